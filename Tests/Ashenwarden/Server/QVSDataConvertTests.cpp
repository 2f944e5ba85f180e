// The server's list texts: the shared text rules, the list writers and readers, the record readers
// of text and of JSON objects, and every writer read back by its reader.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Support/TableTestFixture.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Json/JsonValue.h"

namespace
{
	using Convert = UQVSDataConvert;

	// EXPECT doesn't stop the test, so bad text is reported and whatever Object then holds is
	// still returned.
	TSharedPtr<FJsonObject> ParseObject(const char* Text)
	{
		TSharedPtr<FJsonObject> Object;
		EXPECT_TRUE(FJsonSerializer::DeserializeObject(FString(Text), Object)) << Text;
		return Object;
	}

	FDateTime Date(int32 Y, int32 M, int32 D, int32 H = 0, int32 Mi = 0, int32 S = 0)
	{
		return FDateTime(Y, M, D, H, Mi, S);
	}
}

// ---- the shared text rules ----

TEST(QVSDataConvertRules, IntegersReadByTheCLibraryRulesAndSaturate)
{
	struct FCase
	{
		const char* Text;
		int32 As32;
		int64 As64;
	};
	// Leading blanks and one sign are taken, then digits up to the first other character: "3.9"
	// gives 3 and "x" gives 0. Each width clamps on its own, so "2147483648" is MAX_int32 in 32
	// bits but exact in 64. The long run of zeros checks that overflow is judged by value, not by
	// the number of digits.
	const FCase Cases[] = {
		{"42", 42, 42},
		{"  -17", -17, -17},
		{"\t+8", 8, 8},
		{"12abc", 12, 12},
		{"3.9", 3, 3},
		{"x", 0, 0},
		{"-", 0, 0},
		{"", 0, 0},
		{"2147483647", MAX_int32, 2147483647ll},
		{"-2147483648", MIN_int32, -2147483648ll},
		{"2147483648", MAX_int32, 2147483648ll},
		{"-2147483649", MIN_int32, -2147483649ll},
		{"9223372036854775807", MAX_int32, MAX_int64},
		{"9223372036854775808", MAX_int32, MAX_int64},
		{"-9223372036854775808", MIN_int32, MIN_int64},
		{"-99999999999999999999999", MIN_int32, MIN_int64},
		{"000000000000000000000000000000012", 12, 12},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Convert::ReadInt32(C.Text), C.As32) << C.Text;
		EXPECT_EQ(Convert::ReadInt64(C.Text), C.As64) << C.Text;
	}
}

TEST(QVSDataConvertRules, NumericTest)
{
	struct FCase
	{
		const char* Text;
		bool bNumeric;
	};
	// Stricter than the integer readers, because the whole text must fit: an optional sign, digits
	// and at most one point, with at least one digit. "12a" reads as 12 but isn't numeric, and
	// neither are a leading blank or an exponent.
	const FCase Cases[] = {
		{"1001", true}, {"-5", true}, {"+5", true}, {"1.5", true}, {".5", true}, {"5.", true},
		{"1.2.3", false}, {"a", false}, {"12a", false}, {"", false}, {"-", false}, {".", false},
		{" 1", false}, {"1e5", false},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Convert::IsNumericText(C.Text), C.bNumeric) << C.Text;
	}
}

TEST(QVSDataConvertRules, AmountsOfMoreThanEighteenCharactersTakeTheBigForm)
{
	struct FCase
	{
		const char* Text;
		bool bBig;
		const char* Digits;
	};
	// The length of the text decides the form, not its value. 1000000000000000000 would fit in an
	// int64, but it has nineteen characters and so takes the big form. Short texts follow the
	// integer rules, so "12abc" gives 12.
	const FCase Cases[] = {
		{"", false, "0"},
		{"250", false, "250"},
		{"999999999999999999", false, "999999999999999999"},
		{"-99999999999999999", false, "-99999999999999999"},
		{"1000000000000000000", true, "1000000000000000000"},
		{"123456789012345678901234567890", true, "123456789012345678901234567890"},
		{"12abc", false, "12"},
	};
	for (const FCase& C : Cases)
	{
		const QVUnitCount Amount = Convert::ReadAmount(C.Text);
		// IsUnit is true for the big form.
		EXPECT_EQ(Amount.IsUnit(), C.bBig) << C.Text;
		EXPECT_EQ(Amount.ToJsonString(), FString(C.Digits)) << C.Text;
	}
	// A long text that is no number reads as 0 instead of failing.
	EXPECT_TRUE(Convert::ReadAmount("this text is not a number at all").IsZero());
}

// ---- list writers ----

TEST(QVSDataConvertWriters, IntegerListsArePaddedNeverCut)
{
	struct FCase
	{
		TArray<int32> Values;
		int32 MinCount;
		const char* Text;
	};
	// MinCount is a lower bound filled up with zeros: {3, 7} at 4 gives "3,7,0,0", while {1, 2, 3}
	// at 2 keeps all three. An empty list at 3 becomes three zeros, and a negative MinCount adds
	// nothing.
	const FCase Cases[] = {
		{{}, 3, "0,0,0"},
		{{}, 0, ""},
		{{5}, 0, "5"},
		{{3, 7}, 4, "3,7,0,0"},
		{{1, 2, 3}, 2, "1,2,3"},
		{{-1, MAX_int32, MIN_int32}, -4, "-1,2147483647,-2147483648"},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Convert::GetStringByIntArray(C.Values, C.MinCount), FString(C.Text)) << C.Text;
		// The same values, widened, must give the same text from the int64 writer.
		TArray<int64> Wide;
		for (const int32 V : C.Values)
		{
			Wide.Add(V);
		}
		EXPECT_EQ(Convert::GetStringByInt64Array(Wide, C.MinCount), FString(C.Text)) << C.Text;
	}
	EXPECT_EQ(Convert::GetStringByInt64Array({MAX_int64, MIN_int64}, 0), FString("9223372036854775807,-9223372036854775808"));
}

TEST(QVSDataConvertWriters, AddAbilitiesAndAttachments)
{
	// An entry is kind, value, a whole number and a flag joined by ":", and entries are joined by
	// ",". The value is written with six decimals, so 12.5 becomes "12.500000", and the flag is
	// written as 1 or 0.
	FAddAbilityGroup Group;
	EXPECT_EQ(Convert::GetAddAbilityGroupToString(Group), FString(""));
	Group.AddAbilities.Add(FAddAbility{EAddAbilityKind::AttackPower, 12.5f, 3, true});
	Group.AddAbilities.Add(FAddAbility{EAddAbilityKind::MagicPower, 0.25f, 0, false});
	EXPECT_EQ(Convert::GetAddAbilityGroupToString(Group), FString("1:12.500000:3:1,10:0.250000:0:0"));
	// The largest float still writes whole.
	FAddAbilityGroup Huge;
	// In this format the value takes 47 characters: a sign, 39 digits, the point and six decimals.
	// A writer with a short fixed buffer would cut it, and it would read back as another number.
	Huge.AddAbilities.Add(FAddAbility{EAddAbilityKind::HP, -std::numeric_limits<float>::max(), MIN_int32, false});
	// One name serves both directions. The inner call takes a group and writes the text, the outer
	// one takes the text and reads the entries.
	const TArray<FAddAbility> Back = Convert::GetAddAbilityGroupToString(Convert::GetAddAbilityGroupToString(Huge));
	ASSERT_EQ(Back.Num(), 1);
	EXPECT_EQ(Back[0], Huge.AddAbilities[0]);

	EXPECT_EQ(Convert::GetStringByMailAttachmentArray({}), FString(""));
	// The same "#" parts an ID from its amount and one attachment from the next, so the text is a
	// flat run of pairs and has to be read two pieces at a time.
	EXPECT_EQ(Convert::GetStringByMailAttachmentArray({FItemCount(5001, 100), FItemCount(5002, 3)}), FString("5001#100#5002#3"));
}

// ---- list readers ----

TEST(QVSDataConvertReaders, PiecesDropEmptiesAndReadByTheirType)
{
	struct FCase
	{
		const char* Text;
		const TCHAR* Delimiter;
		TArray<FString> Pieces;
		TArray<int32> Ints;
	};
	// Pieces are not trimmed: "  3" keeps its blanks as a string, and the integer reader skips
	// them. A delimiter can be longer than one character. An empty one doesn't split, so "1,2"
	// stays a single piece and reads as 1.
	const FCase Cases[] = {
		{",,7,,8,", TEXT(","), {"7", "8"}, {7, 8}},
		{"", TEXT(","), {}, {}},
		{"x", TEXT(","), {"x"}, {0}},
		{"1#-2#  3", TEXT("#"), {"1", "-2", "  3"}, {1, -2, 3}},
		{"1::2", TEXT("::"), {"1", "2"}, {1, 2}},
		{"1,2", TEXT(""), {"1,2"}, {1}},
		{"4294967296,5", TEXT(","), {"4294967296", "5"}, {MAX_int32, 5}},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Convert::GetStringArrayByString(C.Text, C.Delimiter), C.Pieces) << C.Text;
		EXPECT_EQ(Convert::GetIntArrayByString(C.Text, C.Delimiter), C.Ints) << C.Text;
	}
	// 4294967296 is kept whole here, where the int32 list clamps it. "abc" becomes 0 and is not
	// dropped, so later values keep their positions.
	EXPECT_EQ(Convert::GetInt64ArrayByString("4294967296,-1,abc", TEXT(",")), (TArray<int64>{4294967296ll, -1, 0}));
	// Unlike the integer readers, these understand exponents. 1e50 is beyond a float and becomes
	// infinity, which this reader lets through.
	EXPECT_EQ(Convert::GetFloatArrayByString("1.5, -2,x,1e50", TEXT(",")),
		(TArray<float>{1.5f, -2.0f, 0.0f, std::numeric_limits<float>::infinity()}));
	EXPECT_EQ(Convert::GetDoubleArrayByString("0.1;2.5e3", TEXT(";")), (TArray<double>{0.1, 2500.0}));
}

TEST(QVSDataConvertReaders, AddAbilityEntries)
{
	// An entry needs exactly four fields. Kind 200 is not a known one, yet its entry stays in the
	// list as None with its other values.
	const TArray<FAddAbility> Read = Convert::GetAddAbilityGroupToString(FString("1:12.500000:3:1,2:1:0,9:1.5:2:0:7,200:4:1:5,3:2.25:1:0"));
	// The three-field, five-field and unknown-kind entries: the first two skipped, the last as None.
	ASSERT_EQ(Read.Num(), 3);
	EXPECT_EQ(Read[0], (FAddAbility{EAddAbilityKind::AttackPower, 12.5f, 3, true}));
	// The flag was written as 5. Anything but zero counts as true.
	EXPECT_EQ(Read[1], (FAddAbility{EAddAbilityKind::None, 4.0f, 1, true}));
	EXPECT_EQ(Read[2], (FAddAbility{EAddAbilityKind::HP, 2.25f, 1, false}));
	// Values no roll gives are skipped: the record would save them as nothing and read 0 back.
	const TArray<FAddAbility> Finite = Convert::GetAddAbilityGroupToString(FString("2:inf:4:0,1:nan:1:0,3:1e50:1:0,1:3.5:2:1"));
	// 1e50 overflows a float to infinity, so it is dropped along with "inf" and "nan". Only the
	// last entry is left.
	EXPECT_EQ(Finite, (TArray<FAddAbility>{FAddAbility{EAddAbilityKind::AttackPower, 3.5f, 2, true}}));
	// A "-0" is the zero it means: a negative zero would save as "-0" and load back as 0.
	const TArray<FAddAbility> Zero = Convert::GetAddAbilityGroupToString(FString("4:-0:0:0"));
	ASSERT_EQ(Zero.Num(), 1);
	// Checked by sign bit because -0.0 == 0.0 is true, so a plain comparison would miss a negative
	// zero.
	EXPECT_FALSE(std::signbit(Zero[0].Value));
}

TEST(QVSDataConvertReaders, ItemCountsAndAttachments)
{
	// Here ":" parts the ID from the count and the delimiter parts the entries. "bad" has one
	// field and "1:2:3" has three, so both are skipped, and the count of 22 digits takes the big
	// form.
	const TArray<FItemCount> Items = Convert::GetItemCountArrayByString("6001:10,bad,1:2:3,6002:1234567890123456789012", TEXT(","));
	ASSERT_EQ(Items.Num(), 2);
	EXPECT_EQ(Items[0], FItemCount(6001, 10));
	EXPECT_EQ(Items[1].ItemID, 6002);
	EXPECT_TRUE(Items[1].Count.IsUnit());
	EXPECT_EQ(Items[1].Count.ToJsonString(), FString("1234567890123456789012"));

	EXPECT_EQ(Convert::GetAttachmentArrayByString("5001#100#5002#3", TEXT("#")), (TArray<FItemCount>{FItemCount(5001, 100), FItemCount(5002, 3)}));
	// An id without its amount is left out.
	EXPECT_EQ(Convert::GetAttachmentArrayByString("5001#100#5002", TEXT("#")), (TArray<FItemCount>{FItemCount(5001, 100)}));
	// Two delimiters with nothing around them give no pieces, so no half-filled item appears.
	EXPECT_EQ(Convert::GetAttachmentArrayByString("##", TEXT("#")), TArray<FItemCount>{});
	// A negative amount is left out (taking the mail or the reward would take the items away).
	EXPECT_EQ(Convert::GetAttachmentArrayByString("5001#-2#5002#3#5003#-99999999999999999999999", TEXT("#")), (TArray<FItemCount>{FItemCount(5002, 3)}));
}

TEST(QVSDataConvertReaders, RankKindsOnTheWire)
{
	struct FCase
	{
		ERankContent Content;
		int32 Wire;
	};
	// Contents without a wire number are written as -1. Several of them share it, so it can't be
	// turned back into one content, and the return check below leaves it out.
	const FCase Cases[] = {
		{ERankContent::PVP_Weekly, 5}, {ERankContent::PVP_Season, 6}, {ERankContent::WORLD_BOSS, 4},
		{ERankContent::STAGE_STORY, 10}, {ERankContent::BATTLE_POWER, -1}, {ERankContent::None, -1},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Convert::Convert_RankTypeToInt32(C.Content), C.Wire);
		if (C.Wire != -1)
		{
			EXPECT_EQ(Convert::Convert_Int32ToRankType(C.Wire), C.Content);
		}
	}
	// Unknown numbers, including -1 and both int32 limits, must give None and not be cast to some
	// content.
	for (const int32 Wire : {7, -1, 0, 1, 2, 3, MAX_int32, MIN_int32})
	{
		EXPECT_EQ(Convert::Convert_Int32ToRankType(Wire), ERankContent::None) << Wire;
	}
}

// ---- record readers of text ----

TEST(QVSDataConvertRecords, EquipmentEntriesAndGarbledOnesSkipped)
{
	struct FCase
	{
		const char* Text;
		TArray<FCommonInfo> Records;  // ID, Level, AwakenLevel, Count
	};
	// The text order is ID, count, awaken level, level, which differs from the record's:
	// "1001:1:0:5" is level 5 with a count of 1. The ID must pass the numeric test, so "a" is
	// skipped, but "1.5" passes it and reads as 1. An ID that is too large clamps to MAX_int32,
	// and a repeated ID keeps the later values.
	const FCase Cases[] = {
		{"1001:1:0:5", {{1001, 5, 0, 1}}},
		{"1001:1:0", {}},
		{"a:1:0:5", {}},
		{"1001:1:0:5:9", {}},
		{"", {}},
		{",,1002:2:1:3,,", {{1002, 3, 1, 2}}},
		// Empty fields are dropped like empty entries, so a doubled ":" takes a field away.
		{"1003::1:0:5", {{1003, 5, 0, 1}}},
		{"1001:1:0:5,1001:9:9:9", {{1001, 9, 9, 9}}},
		{"1.5:1:1:1,-7:1:1:1", {{1, 1, 1, 1}, {-7, 1, 1, 1}}},
		{"99999999999:1:1:1", {{MAX_int32, 1, 1, 1}}},
	};
	for (const FCase& C : Cases)
	{
		const TMap<int32, FWeaponInfo> Weapons = Convert::WeaponInfoFromJson(C.Text);
		// Fatal on purpose, because the loop below indexes Records by the position in the map.
		ASSERT_EQ(Weapons.Num(), C.Records.Num()) << C.Text;
		int32 I = 0;
		for (const auto& Pair : Weapons)
		{
			EXPECT_EQ(Pair.Key, C.Records[I].ID) << C.Text;
			// Compared as the shared base, so fields that belong to weapons alone are not checked
			// here.
			EXPECT_EQ(static_cast<const FCommonInfo&>(Pair.Value), C.Records[I]) << C.Text;
			++I;
		}
		// Every equipment kind reads the same entry.
		EXPECT_EQ(Convert::ArmorInfoFromJson(C.Text).Num(), C.Records.Num());
		EXPECT_EQ(Convert::AccessoryInfoFromJson(C.Text).Num(), C.Records.Num());
		EXPECT_EQ(Convert::BeltInfoFromJson(C.Text).Num(), C.Records.Num());
		EXPECT_EQ(Convert::GloveInfoFromJson(C.Text).Num(), C.Records.Num());
		EXPECT_EQ(Convert::TreasureInfoFromJson(C.Text).Num(), C.Records.Num());
	}
	// A repeated key keeps its first place with the later record.
	const TMap<int32, FGloveInfo> Gloves = Convert::GloveInfoFromJson("12001:1:0:1,12002:1:0:1,12001:2:0:7");
	TArray<int32> Keys;
	Gloves.GetKeys(Keys);
	// The keys come out in the order they were first added. 12001 stays in front although its
	// record was replaced by the later one with level 7.
	EXPECT_EQ(Keys, (TArray<int32>{12001, 12002}));
	EXPECT_EQ(Gloves[12001].Level, 7);
}

TEST(QVSDataConvertRecords, ThreeFieldRecordsAndSkills)
{
	// Three fields here: ID, awaken level, level. The count isn't in the text and becomes 1. A
	// fourth field makes the entry invalid, so 30002 is skipped.
	const TMap<int32, FRuneInfo> Runes = Convert::RuneInfoFromJson("30001:2:7,30002:1:1:1");
	ASSERT_EQ(Runes.Num(), 1);
	EXPECT_EQ(Runes[30001], (FRuneInfo{{30001, 7, 2, 1}}));

	const TMap<int32, FArtifactInfo> Artifacts = Convert::ArtifactInfoFromJson("3:4:5,x:1:1");
	ASSERT_EQ(Artifacts.Num(), 1);
	// The last two numbers change places between text and record: "3:4:5" becomes {3, 5, 4}.
	EXPECT_EQ(Artifacts[3], (FArtifactInfo{3, 5, 4}));

	const TMap<int32, FPetInfo> Pets = Convert::PetInfoFromJson("8001:2:30,8002:1");
	ASSERT_EQ(Pets.Num(), 1);
	// The pet record doesn't hold its ID, which is kept as the map key alone. Its two numbers are
	// swapped in the same way as the artifact's.
	EXPECT_EQ(Pets[8001], (FPetInfo{30, 2}));

	const TMap<int32, FBootyInfo> Booties = Convert::BootyInfoFromJson("7:3:9000000000000000000,8:1:99999999999999999999");
	ASSERT_EQ(Booties.Num(), 2);
	EXPECT_EQ(Booties[7].Level, 3);
	// 9000000000000000000 is just below the int64 limit, so it is kept exactly.
	EXPECT_EQ(Booties[7].Count, FBigInteger(int64(9000000000000000000ll)));
	// Beyond int64 the count saturates.
	EXPECT_EQ(Booties[8].Count, FBigInteger(MAX_int64));

	// The level is the third field here, not the last as in the equipment texts. The 0 in fourth
	// place doesn't switch the skill off: bToggleOn is still true.
	const TMap<int32, FSkillInfo> Skills = Convert::SkillInfoFromJson("11:2:5:0,12:1:1");
	ASSERT_EQ(Skills.Num(), 1);
	EXPECT_EQ(Skills[11].ID, 11);
	EXPECT_EQ(Skills[11].AwakenLevel, 2);
	EXPECT_EQ(Skills[11].Level, 5);
	EXPECT_EQ(Skills[11].Count, 0);
	EXPECT_TRUE(Skills[11].bToggleOn);
}

class QVSDataConvertSouls : public FTableTestBase
{
};

TEST_F(QVSDataConvertSouls, KindGradeAndSkillsFromTheSoulTable)
{
	// The row is written before the manager starts, so that the table is in place by then.
	// szSkill_ID_Lvs is a flat run of pairs: skill 14 with 1, then skill 15 with 3.
	WriteTable("SoulsInfo", "SoulsInfoTable", R"({"nID": 2305, "nSoulKind": 3, "nSoulGrade": 5, "szSkill_ID_Lvs": "14#1#15#3"})");
	StartManager();

	const TMap<int32, FSoulInfo> Souls = Convert::SoulInfoFromJson("2305:2:1:4,2101:1:0:1,-2147483648:1:1:1");
	ASSERT_EQ(Souls.Num(), 3);
	const FSoulInfo& Soul = Souls[2305];
	// The row agrees with the ID's own digits: 2305 less 2000 is 305, which gives kind 3 and grade
	// 5.
	EXPECT_EQ(Soul.Kind, 3);
	EXPECT_EQ(Soul.Grade, 5);
	EXPECT_EQ(Soul.Count, 2);
	EXPECT_EQ(Soul.AwakenLevel, 1);
	EXPECT_EQ(Soul.Level, 4);
	ASSERT_EQ(Soul.SkillInfos.Num(), 2);
	// The number paired with the skill ends up in the third place of its record, 1 here and 3 for
	// skill 15. The second place is 1 and the last is 0 in both.
	EXPECT_EQ(Soul.SkillInfos[14], (FSkillInfo{{14, 1, 1, 0}}));
	EXPECT_EQ(Soul.SkillInfos[15], (FSkillInfo{{15, 1, 3, 0}}));
	// A soul without a row has no skills.
	EXPECT_EQ(Souls[2101].Kind, 1);
	EXPECT_EQ(Souls[2101].SkillInfos.Num(), 0);
	// The subtraction has to be done in 64 bits, as MIN_int32 - 2000 doesn't fit in 32. The
	// division then cuts towards zero and gives -21474856.
	EXPECT_EQ(Souls[MIN_int32].Kind, int32((int64(MIN_int32) - 2000) / 100));
}

TEST(QVSDataConvertRecordsNoTables, SoulsWithoutTableManagerHaveNoSkills)
{
	// Without a table manager the kind and grade still come from the ID: 2407 is kind 4, grade 7.
	// The missing manager must not stop the soul from being read.
	const TMap<int32, FSoulInfo> Souls = Convert::SoulInfoFromJson("2407:1:0:1");
	ASSERT_EQ(Souls.Num(), 1);
	EXPECT_EQ(Souls[2407].Kind, 4);
	EXPECT_EQ(Souls[2407].Grade, 7);
	EXPECT_EQ(Souls[2407].SkillInfos.Num(), 0);
}

// ---- record readers of JSON objects ----

TEST(QVSDataConvertJson, Mails)
{
	EXPECT_EQ(Convert::MailInfoFromJson(nullptr), FMailInfo());
	// recv_type 1 gives back an empty mail, so even the mail_id of 9 is not kept.
	EXPECT_EQ(Convert::MailInfoFromJson(ParseObject(R"({"recv_type": 1, "mail_id": 9})")), FMailInfo());

	const FMailInfo Mail = Convert::MailInfoFromJson(ParseObject(
		R"({"recv_type": 0, "mail_id": 9007199254740993, "table_id": 12, "mail_title": "Hi", "mail_desc": "D",
		    "send_date": "2026.01.02-03.04.05", "expire_date": "", "attachment": "5001#100#5002#12345678901234567890"})"));
	// This is 2^53 + 1, which a double can't hold and would round to ...992. The ID must therefore
	// be read without passing through a double.
	EXPECT_EQ(Mail.MailID_, 9007199254740993ll);
	EXPECT_EQ(Mail.MailTableID_, 12);
	EXPECT_EQ(Mail.MailTitle_, FString("Hi"));
	EXPECT_EQ(Mail.Desc_, FString("D"));
	EXPECT_EQ(Mail.send_Date_, Date(2026, 1, 2, 3, 4, 5));
	// An empty date is zero ticks and not an error. The same holds for unreadable text such as
	// "garbage" below.
	EXPECT_EQ(Mail.expire_Date_.GetTicks(), 0);
	EXPECT_EQ(Mail.recv_Type_, 0);
	ASSERT_EQ(Mail.Item_List_.Num(), 2);
	EXPECT_EQ(Mail.Item_List_[1].Count.ToJsonString(), FString("12345678901234567890"));

	// Missing and mistyped keys leave their fields empty; huge numbers saturate.
	const FMailInfo Sparse = Convert::MailInfoFromJson(ParseObject(R"({"recv_type": 1e300, "mail_title": 5, "send_date": "garbage"})"));
	EXPECT_EQ(Sparse.MailID_, 0);
	EXPECT_EQ(Sparse.recv_Type_, MAX_int32);
	EXPECT_EQ(Sparse.send_Date_.GetTicks(), 0);
}

TEST(QVSDataConvertJson, NoticesAndEvents)
{
	EXPECT_EQ(Convert::NoticeInfoFromJson(nullptr), FNoticeInfo());
	EXPECT_EQ(Convert::NoticeInfoFromJson(ParseObject("{}")), FNoticeInfo());

	const FNoticeInfo Notice = Convert::NoticeInfoFromJson(ParseObject(
		R"({"notice_id": 3.9, "notice_arg": ["a", "", "b"], "notice_msg": "m", "notice_interval": 60,
		    "notice_post": [{"title": "t1", "date": "2026.05.06-00.00.00", "desc": "d1"}, 7, {"title": "t2"}]})"));
	// A fraction in a whole-number field is cut, not rounded, so 3.9 gives 3.
	EXPECT_EQ(Notice.NoticeTemplateID, 3);
	EXPECT_EQ(Notice.NoticeTemplateArgs, (TArray<FString>{"a", "b"}));
	EXPECT_EQ(Notice.NoticeMessage, FString("m"));
	EXPECT_EQ(Notice.NoticeInterval, 60);
	// The 7 in the array is no object and is passed over without losing the posts around it. The
	// last post has just a title and is kept.
	ASSERT_EQ(Notice.NoticePost_List.Num(), 2);
	EXPECT_EQ(Notice.NoticePost_List[0].Title, FString("t1"));
	EXPECT_EQ(Notice.NoticePost_List[0].DateTime, Date(2026, 5, 6));
	EXPECT_EQ(Notice.NoticePost_List[0].Desc, FString("d1"));
	EXPECT_EQ(Notice.NoticePost_List[1].Title, FString("t2"));

	// Both keys may hold one value in place of an array, and each then gives a list of one.
	const FNoticeInfo Single = Convert::NoticeInfoFromJson(ParseObject(R"({"notice_arg": "only", "notice_post": {"title": "x"}})"));
	EXPECT_EQ(Single.NoticeTemplateArgs, (TArray<FString>{"only"}));
	ASSERT_EQ(Single.NoticePost_List.Num(), 1);
	const FNoticeInfo OtherKinds = Convert::NoticeInfoFromJson(ParseObject(R"({"notice_arg": 5, "notice_post": "x"})"));
	EXPECT_EQ(OtherKinds.NoticeTemplateArgs.Num(), 0);
	EXPECT_EQ(OtherKinds.NoticePost_List.Num(), 0);

	EXPECT_EQ(Convert::EventInfoFromJson(nullptr), FEventInfo());
	const FEventInfo Event = Convert::EventInfoFromJson(ParseObject(R"({"event_id": 4, "start_date": "2026.01.01-00.00.00", "end_date": "x"})"));
	EXPECT_EQ(Event.EventID, 4);
	EXPECT_EQ(Event.StartDate, Date(2026, 1, 1));
	// An end date that can't be read leaves zero ticks, while the ID and the start date are kept.
	EXPECT_EQ(Event.EndDate.GetTicks(), 0);
}

// ---- writers read back by their readers ----

TEST(QVSDataConvertRoundTrip, EveryWriterReadsBack)
{
	const TArray<TArray<int32>> IntLists = {{}, {0}, {1, -2, MAX_int32, MIN_int32}};
	for (const TArray<int32>& List : IntLists)
	{
		// Written with a MinCount of 0, since padding can't be told from real zeros: an empty list
		// padded to 3 would read back as three zeros.
		EXPECT_EQ(Convert::GetIntArrayByString(Convert::GetStringByIntArray(List, 0), TEXT(",")), List);
	}
	const TArray<int64> Wide = {MAX_int64, MIN_int64, 0, 42};
	EXPECT_EQ(Convert::GetInt64ArrayByString(Convert::GetStringByInt64Array(Wide, 0), TEXT(",")), Wide);

	FAddAbilityGroup Group;
	// These values are exact both in binary and within six decimals, so they compare equal after
	// the trip. A value as small as 0.0000001 would be written as 0.000000 and be lost.
	Group.AddAbilities = {{EAddAbilityKind::None, 0.0f, 0, false}, {EAddAbilityKind::AddEXP, 1234.5f, 7, true},
		{EAddAbilityKind::MP_Regen, -0.125f, -3, false}};
	EXPECT_EQ(Convert::GetAddAbilityGroupToString(Convert::GetAddAbilityGroupToString(Group)), Group.AddAbilities);

	// An amount of 0 is kept, unlike a negative one, and so is the ID of -1. The other amounts
	// cover thirty digits and the int64 limit.
	const TArray<FItemCount> Items = {FItemCount(5001, 100), FItemCount(6002, QVUnitCount(FString("123456789012345678901234567890"))),
		FItemCount(-1, 0), FItemCount(7, QVUnitCount(MAX_int64))};
	const FString Text = Convert::GetStringByMailAttachmentArray(Items);
	EXPECT_EQ(Convert::GetAttachmentArrayByString(Text, TEXT("#")), Items);
	// The other direction too: text read and written again is the same text, so repeated saving
	// doesn't change it.
	EXPECT_EQ(Convert::GetStringByMailAttachmentArray(Convert::GetAttachmentArrayByString(Text, TEXT("#"))), Text);
}
