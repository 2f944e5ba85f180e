// The description parser texts of the skill table: which entries are kept and what they bind, and
// the descriptions they fill at a skill level, on hand-made rows and on the game's sample skills.
#include "Support/ContentFixture.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Table/SkillsTable.h"

#include <limits>

namespace
{
	using FRecord = FSkillScript_TextParserData;

	// Leaves the buff, stun and equip fields at their defaults, so a case that expects one of them
	// sets it on the returned record afterwards.
	FRecord Record(int32 ActionID, ESkillTextParser_ValueType Format, ESkillScriptType Main, ESkillValueDataType Letter = ESkillValueDataType::None)
	{
		FRecord R;
		R.ActionID = ActionID;
		R.Parser_ValueType = Format;
		R.MainType = Main;
		R.ValueDataType = Letter;
		return R;
	}

	// A row with the given action scripts (column number -> text), equip effects and parser text.
	FSkillRow MakeRow(const TMap<int32, FString>& Scripts, const FString& Equip, const FString& Parser)
	{
		// The script's column number becomes its key in ScriptData, and that is the number a
		// parser entry names before its first @. The row keeps both the raw parser text and the
		// parsed map.
		FSkillRow Row;
		for (const TPair<int32, FString>& Script : Scripts)
		{
			Row.ScriptData.Add(Script.Key, UQVSkillScript::ParseScript(Script.Value));
		}
		Row.EquipEffectData = UQVSkillScript::CreateEquipEffectData(Equip);
		Row.szDescParser = Parser;
		Row.TextParserDatas = UQVSkillScript::CreateTextParserData(Parser);
		return Row;
	}

	// ToString formats at once, so the result uses the culture that is current during this call.
	FString Describe(const FSkillRow& Row, const char* Pattern, int32 Level)
	{
		return Row.GetTextDataParser(FText::FromString(Pattern), Level).ToString();
	}

	class FSkillTextParserTest : public FTableTestBase
	{
	};

	class FSkillTextSampleTest : public FGameContentTest
	{
	};
}

TEST_F(FSkillTextParserTest, EntriesAreKeptOrRejectedByTheirTokens)
{
	using E = ESkillTextParser_ValueType;
	FRecord Buff = Record(2, E::EFloat, ESkillScriptType::Buff, ESkillValueDataType::Time);
	Buff.SubType_Buff = ECharacterBuffType::ATT_Up;
	FRecord Mes = Record(1, E::Div100, ESkillScriptType::Mes, ESkillValueDataType::Probability);
	Mes.SubType_Mes = EMesmerizedState::Stun;
	// Action number 0 points at the equip effects instead of a script: the next token is then the
	// effect and the one after it the value kind. ActionID and the script fields therefore stay at
	// their defaults here.
	FRecord Equip;
	Equip.EquipEffectType = EBSkillStat::AdditionalAttack;
	Equip.EquipEffectValueType = EBSkillStat_Value::CoolTime;
	// An unknown buff name does not drop the entry. SubType_Buff stays at its default while the
	// letter after it is still read.
	FRecord UnknownBuff = Record(1, E::EInt, ESkillScriptType::Buff, ESkillValueDataType::Time);
	FRecord Bare;
	Bare.EquipEffectType = EBSkillStat::AttSPD_P;

	struct FCase
	{
		const char* Entry;
		bool bKept;
		FRecord Expected;
	};
	// The number is truncated (1.9 gives action 1), format letters and type names match in any
	// case, and empty tokens are skipped, so 1@@Att@@t reads as 1, Att, t. Buff and Mes need a
	// value letter after their subtype, which is why Bad$1@Buff@ATT_Up is rejected while Dmg$1@Att
	// is kept without one.
	const FCase Cases[] = {
		{"Dmg$1@Att", true, Record(1, E::EInt, ESkillScriptType::Att)},
		{"Sec$f@2@Buff@ATT_Up@t", true, Buff},
		{"Rate$d100@1@Mes@Stun@p", true, Mes},
		{"Cool$0@AdditionalAttack@CoolTime", true, Equip},
		{"Pct$0@AttSPD_P", true, Bare},
		{"Dmg$I@1@Att", true, Record(1, E::EInt, ESkillScriptType::Att)},
		{"Dmg$F@1.9@att@V2", true, Record(1, E::EFloat, ESkillScriptType::Att, ESkillValueDataType::Value02)},
		{"Dmg$-3@Att@x", true, Record(-3, E::EInt, ESkillScriptType::Att)},
		{"Dmg$1@Buff@Nothing@t", true, UnknownBuff},
		{"Dmg$1@Nothing", true, Record(1, E::EInt, ESkillScriptType::None)},
		{"Dmg$1@@Att@@t@ignored", true, Record(1, E::EInt, ESkillScriptType::Att, ESkillValueDataType::Time)},
		{"Bad$1@Buff@ATT_Up", false, {}},
		{"Bad$1@Mes@Stun", false, {}},
		{"Dmg$x@Att", false, {}},
		{"Dmg$1", false, {}},
		{"Dmg$f@1", false, {}},
		{"Dmg$f", false, {}},
		{"Dmg$1.2.3@Att", false, {}},
		{"Dmg$-@Att", false, {}},
		{"Dmg$1@Att$x", false, {}},
		{"Dmg", false, {}},
		{"$1@Att", false, {}},
		{"Dmg$@@", false, {}},
	};
	for (const FCase& Case : Cases)
	{
		FString Name;
		FRecord Out;
		EXPECT_EQ(UQVSkillScript::ParseKeyData_TextParserData(FString(Case.Entry), Name, Out), Case.bKept) << Case.Entry;
		if (Case.bKept)
		{
			EXPECT_EQ(Out, Case.Expected) << Case.Entry;
			// The map builder must agree with the single-entry parser: one record for a kept
			// entry, and none for a rejected one.
			EXPECT_EQ(UQVSkillScript::CreateTextParserData(FString(Case.Entry)).Num(), 1) << Case.Entry;
		}
		else
		{
			EXPECT_EQ(UQVSkillScript::CreateTextParserData(FString(Case.Entry)).Num(), 0) << Case.Entry;
		}
	}

	// A later entry of the same name (ignoring case) replaces the earlier one in its place; empty
	// entries are skipped.
	const TMap<FString, FRecord> Map = UQVSkillScript::CreateTextParserData(TEXT("Dmg$1@Att##Sec$1@Att@t#DMG$f@2@Att#"));
	// Three entries are left once the empty ones are skipped, but Dmg and DMG share a key, which
	// leaves two.
	ASSERT_EQ(Map.Num(), 2);
	EXPECT_EQ(Map.begin()->Key, FString(TEXT("Dmg")));
	// The record comes from the later DMG entry: action 2 with the float format, not action 1 as
	// an integer.
	EXPECT_EQ(*Map.Find(TEXT("dmg")), Record(2, E::EFloat, ESkillScriptType::Att));

	// What the import warns about: dropped entries and names that match nothing, as written.
	EXPECT_EQ(UQVSkillScript::FindTextParserProblems(TEXT("Dmg$1@Att#Bad$1#X$1@Nothing#Y$1@Buff@Nothing@t#Z$1@Att@q#W$0@Nope#V$1@Att@t")),
		(TArray<FString>{TEXT("Bad$1"), TEXT("X$1@Nothing"), TEXT("Y$1@Buff@Nothing@t"), TEXT("Z$1@Att@q"), TEXT("W$0@Nope")}));
	EXPECT_TRUE(UQVSkillScript::FindTextParserProblems(TEXT("")).IsEmpty());
}

TEST_F(FSkillTextParserTest, DescriptionsShowTheValuesOfTheLevel)
{
	// SLvMul adds its factor times the skill level to the base. The attack is 150 + 10 x level:
	// 160 at level 1, 180 at level 3 and 250 at level 10. The buff has no fixed part, so it shows
	// 1.5 x 4 = 6.00 at level 4.
	const FSkillRow Row = MakeRow({{1, TEXT("Att$Fixed&150&SLvMul&10@t&2.5#MaxTarget$5#Buff$ATT_Up@v&SLvMul&1.5@t&10#Mes$Stun@p&30")},
									  {2, TEXT("Att$12345.9")}, {3, TEXT("Att$-2.7")}},
		TEXT("AttSPD_P$5#AdditionalAttack$ActionID&3@CoolTime&SLvMul&0.5"),
		TEXT("Dmg$1@Att#DmgF$f@1@Att#DmgD$d100@1@Att#Sec$f@1@Att@t#Max$1@MaxTarget#Up$f@1@Buff@ATT_Up@v#Stun$1@Mes@Stun@p"
			 "#StunT$1@Mes@Stun@t#Big$2@Att#Neg$3@Att#Four$4@Att#Pct$0@AttSPD_P#Cool$f@0@AdditionalAttack@CoolTime"
			 "#NoKey$0@AdditionalAttack@SearchRange#Nothing$1@Buff@Nothing@t#Shoot$1@Shoot#BadLetter$1@Att@v"));
	struct FCase
	{
		const char* Pattern;
		int32 Level;
		const char* Expected;
	};
	// One value can be bound under several formats: 180 shows as 180, 180.00 and 1.8. Placeholder
	// names match in any case, and a backtick before a brace keeps that brace as plain text.
	const FCase Cases[] = {
		{"{Dmg} {DmgF} {DmgD}", 3, "180 180.00 1.8"},
		{"{dmg}%", 10, "250%"},
		{"{Sec} s, {Max} targets", 1, "2.50 s, 5 targets"},
		{"+{Up}%", 4, "+6.00%"},
		{"{Stun}", 1, "30"},
		{"{Big} {Neg}", 1, "12,345 -2"},
		// Action 4 has no script: no fall-back to action 1.
		{"[{Four}]", 1, "[]"},
		// The equip effect's bare value sits under the key None.
		{"{Pct}% every {Cool} s", 4, "5% every 2.00 s"},
		// Values the row does not hold, and names the parser text does not bind, show as empty.
		{"[{NoKey}][{Nothing}][{StunT}][{Shoot}][{BadLetter}][{Unbound}]", 1, "[][][][][][]"},
		{"`{Dmg`} {Dmg}", 1, "{Dmg} 160"},
		{"no arguments", 1, "no arguments"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_STREQ(*Describe(Row, Case.Pattern, Case.Level), Case.Expected) << Case.Pattern;
	}

	// The numbers follow the culture of the moment the text is shown.
	const FText Text = Row.GetTextDataParser(FText::FromString(TEXT("{Big} / {DmgF}")), 3);
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("de")));
	EXPECT_STREQ(*Text.ToString(), "12.345 / 180,00");
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ko")));
	EXPECT_STREQ(*Text.ToString(), "12,345 / 180.00");

	// Without a row or without names there are no arguments; every listed name gets one.
	EXPECT_EQ(UQVSkillScript::GetTextFormatNameArgs_TextParserData(nullptr, 1, {TEXT("Dmg")}).Num(), 0);
	EXPECT_EQ(UQVSkillScript::GetTextFormatNameArgs_TextParserData(&Row, 1, {}).Num(), 0);
	// Unbound gets an argument although the parser text does not bind it, in line with the empty
	// brackets expected for it above.
	EXPECT_EQ(UQVSkillScript::GetTextFormatNameArgs_TextParserData(&Row, 1, {TEXT("Dmg"), TEXT("Unbound")}).Num(), 2);
}

TEST_F(FSkillTextParserTest, NumberFormatsTruncateFixOrDivide)
{
	using E = ESkillTextParser_ValueType;
	struct FCase
	{
		float Value;
		E Type;
		const char* Expected;
	};
	// The integer format cuts towards zero and clamps to the int32 range, so 3e10 shows the
	// largest int32. 0.125 is exact in binary and thus a true tie at two decimals; it goes to
	// 0.12, not 0.13. Div100 shows at most three decimals and no trailing zeros.
	const FCase Cases[] = {
		{0.5f, E::EInt, "0"},
		{-2.7f, E::EInt, "-2"},
		{1234567.0f, E::EInt, "1,234,567"},
		{3e10f, E::EInt, "2,147,483,647"},
		{-3e10f, E::EInt, "-2,147,483,648"},
		{0.125f, E::EFloat, "0.12"},
		{7.0f, E::EFloat, "7.00"},
		{150.0f, E::Div100, "1.5"},
		{12.3456f, E::Div100, "0.123"},
		{500000.0f, E::Div100, "5,000"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_STREQ(*UQVSkillScript::Convert_ValueToTextParserValue(Case.Value, Case.Type).ToString(), Case.Expected)
			<< Case.Value << " as " << int32(Case.Type);
	}
	// A format value of 7 gives an empty text; it does not fall back to one of the three formats.
	EXPECT_TRUE(UQVSkillScript::Convert_ValueToTextParserValue(1.0f, ESkillTextParser_ValueType(7)).IsEmpty());
	// Converting NaN to an integer is undefined in C++, so the expected 0 has to come from a check
	// made before the cast.
	EXPECT_STREQ(*UQVSkillScript::Convert_ValueToTextParserValue(std::numeric_limits<float>::quiet_NaN(), E::EInt).ToString(), "0");
}

TEST_F(FSkillTextSampleTest, SampleSkillsDescribeThemselvesInEnglishAndKorean)
{
	struct FCase
	{
		int32 SkillID;
		const char* English;
		const char* Korean;
	};
	const FCase Cases[] = {
		{201, "Whirlwind: strikes up to 5 enemies around the hero for 250% damage (2.5x attack).",
			"회오리: 영웅 주위의 적을 최대 5명까지 공격해 250%의 피해를 줍니다 (공격력의 2.5배)."},
		{202, "Fire Blast: deals 300% damage; 30% chance to burn the target for 3.00 s.",
			"화염 폭발: 300%의 피해를 주고, 30% 확률로 대상을 3.00초 동안 불태웁니다."},
		{204, "Arrow Volley: fires 6 arrows of 80% damage, 0.20 s apart.", "화살 세례: 80% 피해의 화살 6발을 0.20초 간격으로 발사합니다."},
		{17, "Soul Strike: an extra attack every 3.00 s, 2 hits.", "영혼 일격: 3.00초마다 추가 공격, 2회 타격."},
	};
	for (const FCase& Case : Cases)
	{
		const FSkillRow* Row = Manager->SkillTable_Find_BySkillID(Case.SkillID, 1);
		ASSERT_NE(Row, nullptr) << Case.SkillID;
		// The pattern comes from a string table and the text is built before the culture is set,
		// so one FText must yield both languages when it is rendered.
		const FText Text = Row->GetTextDataParser(FText::FromStringTable(StringTable_SkillDesc, Row->DescStringID), 1);
		// Needed on each pass, because the previous one left the culture at Korean.
		ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("en")));
		EXPECT_STREQ(*Text.ToString(), Case.English) << Case.SkillID;
		ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ko")));
		EXPECT_STREQ(*Text.ToString(), Case.Korean) << Case.SkillID;
	}
	// Every sample row's parser text is in the language: nothing is dropped at import.
	for (const auto& Entry : Manager->GetTableContainer().SkillTable->Tables)
	{
		EXPECT_TRUE(UQVSkillScript::FindTextParserProblems(Entry.Value.szDescParser).IsEmpty()) << Entry.Key;
		TArray<FString> Entries;
		Entry.Value.szDescParser.ParseIntoArray(Entries, "#", true);
		// Equal counts also prove that no row binds a name twice, since a repeated name would
		// collapse into one map entry.
		EXPECT_EQ(Entry.Value.TextParserDatas.Num(), Entries.Num()) << Entry.Key;
	}
}

TEST_F(FSkillTextSampleTest, AdditionalSkillDescriptionsTellTheFirstGrantedSkillAtItsAwakenLevel)
{
	// The skill id sits under the property None and the awaken level under AwakenLv. Both are
	// stored as floats, which is why fractions such as 202.9 can occur.
	auto Grant = [](EBSkillStat Stat, float SkillID, float AwakenLevel) {
		FSkillAdditionalEffect Effect;
		Effect.StatType = Stat;
		Effect.PropertyMap.FindOrAdd(EBSkillStat_Value::None).ValueMap.Add(ESkillValueType::None, SkillID);
		Effect.PropertyMap.FindOrAdd(EBSkillStat_Value::AwakenLv).ValueMap.Add(ESkillValueType::None, AwakenLevel);
		return Effect;
	};
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("en")));
	FSkillRow Row;
	EXPECT_TRUE(Row.GetAdditionalSkillDesc().IsEmpty()) << "no additional skill";
	Row.AdditionalEffectData.Add(Grant(EBSkillStat::AdditionalAttack, 201.0f, 1.0f));
	EXPECT_TRUE(Row.GetAdditionalSkillDesc().IsEmpty()) << "only an additional attack";
	// The effects pile up in the same row, so each later check also has to step over all the
	// unusable grants added before it.
	Row.AdditionalEffectData.Add(Grant(EBSkillStat::AdditionalSkill, 201.0f, 0.0f));
	Row.AdditionalEffectData.Add(Grant(EBSkillStat::AdditionalSkill, 0.0f, 1.0f));
	Row.AdditionalEffectData.Add(Grant(EBSkillStat::AdditionalSkill, 201.0f, 99.0f));
	EXPECT_TRUE(Row.GetAdditionalSkillDesc().IsEmpty()) << "awaken level 0, skill 0 and a level the skill lacks are skipped";
	// The first usable grant wins: 202.9 and 1.7 truncate to skill 202 at awaken level 1, and the
	// valid grant of skill 201 after it is not described.
	Row.AdditionalEffectData.Add(Grant(EBSkillStat::AdditionalSkill, 202.9f, 1.7f));
	Row.AdditionalEffectData.Add(Grant(EBSkillStat::AdditionalSkill, 201.0f, 1.0f));
	EXPECT_STREQ(*Row.GetAdditionalSkillDesc().ToString(), "Fire Blast: deals 300% damage; 30% chance to burn the target for 3.00 s.")
		<< "skill 202 at awaken level 1 (ids and levels truncated), skill level 20";
}
