// The skill table: rows, awaken groups, passive kinds, the awaken stone, the cost factors and the
// balancing totals.
#include "Support/TableTestFixture.h"

#include "Ashenwarden/Table/SkillsTable.h"

namespace
{
	class FSkillTableTest : public FTableTestBase
	{
	protected:
		// Extra holds raw JSON members and gets its comma only when it is not empty, as a trailing
		// comma would make the object malformed. Columns that are not passed are absent from the
		// row, which lets the tests observe how missing columns are read.
		static std::string SkillRow(int32 ID, int32 SkillID, int32 Awaken, const std::string& Extra = "")
		{
			return "{\"nID\": " + std::to_string(ID) + ", \"nSkillID\": " + std::to_string(SkillID) + ", \"nAwakenLv\": " + std::to_string(Awaken)
				+ (Extra.empty() ? "" : ", " + Extra) + "}";
		}
	};
}

TEST_F(FSkillTableTest, CostFactorsGrowInSinglePrecisionAndStopAtTheInt32Limit)
{
	const TArray<int32> Facts = USkillsTable::MakeCostFacts();
	// The size is asserted first because the checks below index up to 227.
	ASSERT_EQ(Facts.Num(), 228);
	EXPECT_EQ(Facts[0], 1);
	EXPECT_EQ(Facts[8], 10);
	EXPECT_EQ(Facts[27], 2000);
	// From here each factor is the previous one times 1.5 with the fraction cut: 10125 x 1.5 =
	// 15187.5 is stored as 15187.
	EXPECT_EQ((TArray<int32>{Facts[28], Facts[29], Facts[30], Facts[31], Facts[32]}), (TArray<int32>{3000, 4500, 6750, 10125, 15187}));
	float Previous = float(Facts[27]);
	for (int32 Index = 28; Index < 228; ++Index)
	{
		// Each step starts from the stored integer, not from the running product, so cut fractions
		// do not accumulate: 15187 x 1.5 is used, not 15187.5 x 1.5.
		const float Product = Previous * 1.5f;
		// The bound is written as 2 to the 31st because a float cannot hold MAX_int32 exactly.
		// Converting a product at or above it to int32 would be undefined, so it has to be tested
		// before the cast.
		EXPECT_EQ(Facts[Index], Product >= 2147483648.0f ? MAX_int32 : int32(Product)) << Index + 1;
		Previous = float(Facts[Index]);
	}
	// Index 62 is the first at the limit; from there on 1.5 times the limit exceeds it again, so
	// the factors stay put.
	EXPECT_LT(Facts[61], MAX_int32);
	EXPECT_EQ(Facts[62], MAX_int32);
	EXPECT_EQ(Facts[227], MAX_int32);

	// Exact equality with 1.414f means the root is kept to three decimals. The cost totals further
	// down depend on that value, and a negative input gives 0 instead of NaN.
	EXPECT_EQ(USkillsTable::Sqrt2(2), 1.414f);
	EXPECT_EQ(USkillsTable::Sqrt2(4), 2.0f);
	EXPECT_EQ(USkillsTable::Sqrt2(-4), 0.0f);
	// The count is 10 x (2 x 3)^2 = 360, so a zero in either factor makes it 0.
	EXPECT_EQ(USkillsTable::AwakenStoneCount(2, 3), 360);
	EXPECT_EQ(USkillsTable::AwakenStoneCount(0, 3), 0);
	// 10 x (50000 x 1)^2 wraps like the 32-bit product it is.
	EXPECT_EQ(USkillsTable::AwakenStoneCount(50000, 1), int64(int32(uint32(10) * 50000u * 50000u)));
}

TEST_F(FSkillTableTest, RowsReadTheirColumns)
{
	FTableImportReport Report;
	// Three rows share one import: 101 fills its columns, 102 leaves the optional ones out and 103
	// has an item id without a count.
	USkillsTable* Table = Import<USkillsTable>(SkillRow(101, 105, 2, R"("nRarity": 3, "szAwakenItems": "1001#5#1002#7", "szDataName": "SK_FireBall",
		"szSkillType": "Active", "szPassiveSkill": "None", "szSkillTarget": "target", "szSkillActionType": "ESkillActionType::Range_ATTACK",
		"szDamageType": "Flame", "szDeathActionType": "Explosion", "fRange": 300.5, "fCoolTime": 12, "nMaxLevel": 10,
		"szScript03": "Att$100#Broken#Mes$Flame@p&30@t&3", "szDescription_Parser": "Dmg$1#Bad#Cool$2$3#Dmg$f@3@Att",
		"szEquipEffect": "AttSPD_P$2##AdditionalAttack$ActionID&3#AttackPower_P$Value:2")") + "," + SkillRow(102, 106, 1) + "," + SkillRow(103, 107, 1, R"("szAwakenItems": "1001#5#1002")"),
		&Report);
	ASSERT_NE(Table, nullptr);
	const FSkillRow* Row = Table->FindRow(101);
	ASSERT_NE(Row, nullptr);
	// The description id is the skill id 105 as text, not the row id 101.
	EXPECT_STREQ(*Row->DescStringID, "105");
	EXPECT_EQ(Row->DataName, FName("sk_fireball"));
	EXPECT_EQ(Row->SkillType, ESkillType::Active);
	// Kind names match regardless of case, and the next column shows that a name qualified with
	// its enumeration is accepted too.
	EXPECT_EQ(Row->SkillTarget, ESkillTarget::TARGET);
	EXPECT_EQ(Row->SkillActionType, ESkillActionType::Range_ATTACK);
	EXPECT_EQ(Row->DamageType, EDamageType::Flame);
	EXPECT_EQ(Row->DeathActionType, EDeathActionType::Explosion);
	EXPECT_EQ(Row->Range, 300.5f);
	EXPECT_EQ(Row->CoolTime, 12.0f);
	// The third item is not in the column: 6028 is appended after the listed pairs with the stone
	// count for rarity 3 and awaken level 2, 10 x (3 x 2)^2 = 360.
	EXPECT_EQ(Row->AwakenItems, (TArray<FUpgradeNeedItem>{{1001, 5}, {1002, 7}, {6028, 360}}));
	// Ten script strings, one parsed column under its number; an entry the language keeps nothing of
	// is dropped and reported with its column.
	ASSERT_EQ(Row->szScriptList.Num(), 10);
	EXPECT_TRUE(Row->szScriptList[0].IsEmpty());
	// The raw list counts from 0 and the parsed map from 1, so szScript03 is found at index 2 here
	// and under key 3 below.
	EXPECT_FALSE(Row->szScriptList[2].IsEmpty());
	ASSERT_EQ(Row->ScriptData.Num(), 1);
	ASSERT_NE(Row->ScriptData.Find(3), nullptr);
	// Broken sits between two good entries, and dropping it must not cost the Mes entry that
	// follows.
	EXPECT_EQ(Row->ScriptData.Find(3)->HitDataList.Num(), 1);
	EXPECT_EQ(Row->ScriptData.Find(3)->MesDataList.Num(), 1);
	EXPECT_TRUE(Report.Mentions(TEXT("szScript03")));
	// Entries naming no stat are dropped and reported.
	ASSERT_EQ(Row->EquipEffectData.Num(), 2);
	EXPECT_TRUE(Report.Mentions(TEXT("szEquipEffect")));
	// The description arguments: only the well-formed entry is kept; the others are reported.
	EXPECT_EQ(Row->TextParserDatas.Num(), 1);
	// Keys are found regardless of case. The surviving entry is Dmg$f@3@Att, where f selects the
	// float format and 3 the action whose Att value is shown, giving 100.00 in the text below.
	ASSERT_NE(Row->TextParserDatas.Find(TEXT("dmg")), nullptr);
	EXPECT_EQ(Row->TextParserDatas.Find(TEXT("Dmg"))->ActionID, 3);
	EXPECT_EQ(Row->TextParserDatas.Find(TEXT("Dmg"))->Parser_ValueType, ESkillTextParser_ValueType::EFloat);
	EXPECT_TRUE(Report.Mentions(TEXT("szDescription_Parser")));
	EXPECT_STREQ(*Row->GetTextDataParser(FText::FromString(TEXT("{Dmg}%")), 1).ToString(), "100.00%");

	// Missing columns read 0: Range loses its 150 default, the stone count is 0.
	const FSkillRow* Bare = Table->FindRow(102);
	ASSERT_NE(Bare, nullptr);
	EXPECT_EQ(Bare->Range, 0.0f);
	// The stone entry is appended even when its count is 0, so the list is never empty for an
	// imported row here.
	EXPECT_EQ(Bare->AwakenItems, (TArray<FUpgradeNeedItem>{{6028, 0}}));
	EXPECT_EQ(Bare->SkillType, ESkillType::None);
	EXPECT_EQ(Bare->ScriptData.Num(), 0);
	EXPECT_EQ(Bare->szScriptList.Num(), 10);
	// A last value without a count is dropped and reported.
	EXPECT_EQ(Table->FindRow(103)->AwakenItems, (TArray<FUpgradeNeedItem>{{1001, 5}, {6028, 0}}));
	EXPECT_TRUE(Report.Mentions(TEXT("szAwakenItems")));
	// This total sums the stones of all three rows, 360 + 0 + 0.
	EXPECT_EQ(Table->AWAKE_STONE_AWAKE_UP, 360);
	EXPECT_EQ(FSkillRow().Range, 150.0f);
	EXPECT_EQ(FSkillRow().AwakenLevel, 1);
}

TEST_F(FSkillTableTest, KindsTheEnumerationsLackReadNoneWithoutAWord)
{
	FTableImportReport Report;
	// The six columns cover different misses: unknown words, an empty text and an unknown name
	// behind a valid enumeration prefix.
	USkillsTable* Table = Import<USkillsTable>(SkillRow(201, 301, 1, R"("szSkillType": "Sideways", "szPassiveSkill": "Luck_P",
		"szSkillTarget": "ALL", "szSkillActionType": "", "szDamageType": "Plasma", "szDeathActionType": "EDeathActionType::Implosion")"),
		&Report);
	ASSERT_NE(Table, nullptr);
	const FSkillRow* Row = Table->FindRow(201);
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Row->SkillType, ESkillType::None);
	EXPECT_EQ(Row->PassiveSkillType, EPassiveSkill::None);
	EXPECT_EQ(Row->SkillTarget, ESkillTarget::None);
	EXPECT_EQ(Row->SkillActionType, ESkillActionType::None);
	EXPECT_EQ(Row->DamageType, EDamageType::None);
	EXPECT_EQ(Row->DeathActionType, EDeathActionType::None);
	for (const TCHAR* Column : {TEXT("szSkillType"), TEXT("szPassiveSkill"), TEXT("szSkillTarget"), TEXT("szSkillActionType"),
			 TEXT("szDamageType"), TEXT("szDeathActionType")})
	{
		EXPECT_FALSE(Report.Mentions(Column)) << "nothing is reported: " << Column;
	}
	// Asking for None has to give 0; otherwise ordinary skills without a passive kind would be
	// found as passives.
	EXPECT_EQ(Table->FindSkillID_ByPassiveSkill(EPassiveSkill::None), 0) << "a kind read as None registers nothing";
}

TEST_F(FSkillTableTest, AwakenGroupsPassivesAndDuplicates)
{
	// Order matters in this data: rows 3 and 4 compete for one passive kind, rows 5 and 6 for one
	// awaken level, and the last row repeats id 3 with another rarity.
	USkillsTable* Table = Import<USkillsTable>(SkillRow(1, 1001, 1, R"("nMaxLevel": 10, "nRarity": 1)") + "," + SkillRow(2, 1001, 2, R"("nMaxLevel": 20, "nRarity": 1)") + ","
		+ SkillRow(3, 2001, 1, R"("szPassiveSkill": "AttackPower_P")") + "," + SkillRow(4, 2002, 1, R"("szPassiveSkill": "AttackPower_P")") + ","
		+ SkillRow(5, 3001, 1, R"("nRarity": 1, "szDataName": "first")") + "," + SkillRow(6, 3001, 1, R"("nRarity": 1, "szDataName": "second")") + ","
		+ SkillRow(3, 2001, 1, R"("szPassiveSkill": "AttackPower_P", "nRarity": 2)"));
	ASSERT_NE(Table, nullptr);
	const FSkillAwakenGroup* Group = Table->FindSkillAwakenGroup(1001);
	ASSERT_NE(Group, nullptr);
	EXPECT_EQ(Group->TableMap.Num(), 2);
	// The group's map is keyed by awaken level, not by row id; the two merely coincide at 2 for
	// this skill.
	EXPECT_EQ(Group->TableMap.Find(2)->ID, 2);
	EXPECT_EQ(Table->GetMaxAwakenLevel(1001), 2);
	EXPECT_EQ(Table->GetMaxAwakenLevel(999), 0);
	EXPECT_EQ(static_cast<FSkillRow*>(Table->Find(2))->AwakenLevel, 2);
	// The pointer type decides the result: id 2 resolves through the table's own Find but gives
	// null through a const base pointer.
	EXPECT_EQ(static_cast<const UQVTableBase*>(Table)->Find(2), nullptr);
	// The first row of a passive kind wins.
	EXPECT_EQ(Table->FindSkillID_ByPassiveSkill(EPassiveSkill::AttackPower_P), 2001);
	EXPECT_EQ(Table->FindSkillID_ByPassiveSkill(EPassiveSkill::HP_P), 0);
	EXPECT_FALSE(Table->PassiveSkillIDs.Contains(EPassiveSkill::None));
	// Same skill and awaken level under two ids: both rows, the group keeps the later.
	EXPECT_NE(Table->FindRow(5), nullptr);
	EXPECT_EQ(Table->FindSkillAwakenGroup(3001)->TableMap.Find(1)->DataName, FName("second"));
	// A repeated id replaces the row in Tables, but both rows added their stones.
	EXPECT_EQ(Table->Tables.Num(), 6);
	EXPECT_EQ(Table->FindRow(3)->Rarity, 2);
	// The terms follow import order, 10 x (rarity x awaken level)^2 each. Row 3 counts twice, as 0
	// without a rarity and as 40 with rarity 2.
	EXPECT_EQ(Table->AWAKE_STONE_AWAKE_UP, 10 + 40 + 0 + 0 + 10 + 10 + 40);
	TArray<FSkillAwakenGroup> Groups;
	Table->GetSKillAwakenGroupList(Groups);
	// Six stored rows form four groups, one for each skill id.
	ASSERT_EQ(Groups.Num(), 4);
	EXPECT_EQ(Groups[0].SkillID, 1001);
	EXPECT_EQ(Groups[3].SkillID, 3001);
}

TEST_F(FSkillTableTest, TotalsAndTheAwakenLevelCheck)
{
	// LevelUp is the stone cost without rarity and LevelUpTest the cost with the rarity factor. In
	// these cases rows without a Grade feed SkillPoint, while rows with one feed the two stone
	// totals.
	struct FCase
	{
		const char* Name;
		std::string Rows;
		int64 SkillPoint;
		int64 LevelUp;
		int64 LevelUpTest;
		int64 AllLevel;
		bool bValid;
	};
	const FCase Cases[] = {
		// 1 x 10 + 2 x (20 - 10).
		{"skill point", SkillRow(1, 1001, 1, R"("nMaxLevel": 10)") + "," + SkillRow(2, 1001, 2, R"("nMaxLevel": 20)"), 30, 0, 0, 20, true},
		// Grade 1, two levels: (trunc(1 x 1) + 1) + (trunc(1.414 x 2) + 1) = 5; rarity 2 (factor 2): (trunc(1.414 x 2) + 1) + (trunc(2 x 4) + 1) = 12.
		{"level costs", SkillRow(1, 11, 1, R"("nMaxLevel": 2, "Grade": 1, "nRarity": 2)"), 0, 5, 12, 2, true},
		// A level range that does not grow costs nothing.
		{"no growth", SkillRow(1, 11, 1, R"("nMaxLevel": 2, "Grade": 1, "nRarity": 1)") + "," + SkillRow(2, 11, 2, R"("nMaxLevel": 2, "Grade": 1, "nRarity": 1)"),
			0, 5, 5, 2, true},
		// A grade outside the factors costs each level 1 (its factor counts as 0).
		{"grade outside", SkillRow(1, 11, 1, R"("nMaxLevel": 3, "Grade": 229, "nRarity": 0)"), 0, 3, 3, 3, true},
		{"gap", SkillRow(1, 1001, 1) + "," + SkillRow(2, 1001, 2) + "," + SkillRow(3, 1001, 4), 0, 0, 0, 0, false},
		{"no first", SkillRow(1, 1001, 2) + "," + SkillRow(2, 1001, 3), 0, 0, 0, 0, false},
		{"empty", "", 0, 0, 0, 0, true},
	};
	for (const FCase& Case : Cases)
	{
		FTableImportReport Report;
		USkillsTable* Table = Import<USkillsTable>(Case.Rows, &Report);
		ASSERT_NE(Table, nullptr) << Case.Name;
		EXPECT_EQ(Table->SKILL_POINT, Case.SkillPoint) << Case.Name;
		EXPECT_EQ(Table->AWAKE_STONE_LEVELUP, Case.LevelUp) << Case.Name;
		EXPECT_EQ(Table->AWAKE_STONE_LEVELUP_TEST, Case.LevelUpTest) << Case.Name;
		EXPECT_EQ(Table->ActiveSkillAllLevel_, Case.AllLevel) << Case.Name;
		// The awaken levels of a skill must run from 1 without a hole: 1, 2, 4 and 2, 3 both fail,
		// while a table with no rows passes.
		EXPECT_EQ(Table->CheckData(), Case.bValid) << Case.Name;
	}
}

TEST_F(FSkillTableTest, AHugeLevelRangeDoesNotStallTheImport)
{
	FTableImportReport Report;
	// Summing this range level by level would take over two billion steps. The cost is left at 0
	// and reported instead, yet the range still counts in full toward the level total.
	USkillsTable* Table = Import<USkillsTable>(SkillRow(1, 11, 1, R"("nMaxLevel": 2147483647, "Grade": 1)"), &Report);
	ASSERT_NE(Table, nullptr);
	EXPECT_EQ(Table->AWAKE_STONE_LEVELUP, 0);
	EXPECT_EQ(Table->ActiveSkillAllLevel_, MAX_int32);
	EXPECT_TRUE(Report.Mentions(TEXT("too many")));
}
