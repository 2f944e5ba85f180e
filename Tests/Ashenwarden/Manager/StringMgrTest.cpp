// The string manager's lookups against the game's own string tables, and the clock text.
#include <gtest/gtest.h>

#include "Support/SourceTree.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/Abuse_NewTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Config/Paths.h"
#include "Engine/Text/Internationalization.h"
#include "Engine/Text/Regex.h"
#include "Engine/Text/StringTable.h"

namespace
{
	// What a lookup of an unknown key reads as. Tests that compare two lookups with each other
	// also compare with this, because two failed lookups would agree.
	const char* const Missing = "<MISSING STRING TABLE ENTRY>";

	// The string table registry, the culture and the content root are process-wide, so this
	// fixture puts them back to a known state before and after each test.
	class StringMgrTest : public ::testing::Test
	{
	protected:
		// The content root is set before any lookup because tables are loaded by id on demand from
		// it. The registry is emptied so that a table loaded earlier under another root is not
		// reused.
		void SetUp() override
		{
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			FStringTableRegistry::Get().Reset();
			FInternationalization::Get().ResetForTests();
		}
		// Undoes SetUp in the reverse order, with the content root last, so no table loaded from
		// the game's directory outlives that root.
		void TearDown() override
		{
			FInternationalization::Get().ResetForTests();
			FStringTableRegistry::Get().Reset();
			FPaths::ResetRoots();
		}

		// Looks a key up directly in the stat table, as the expected side for the lookups that go
		// through an enum.
		static FString Stat(const TCHAR* Key) { return UStringMgr::GetStringStat(Key).ToString(); }
	};
}

TEST_F(StringMgrTest, EveryTableLoadsByItsId)
{
	const FName Ids[] = {StringTable_NoticeTemplates, StringTable_ErrorMsg, StringTable_NetError, StringTable_Mail,
		StringTable_Menu, StringTable_Long, StringTable_Short, StringTable_Shop, StringTable_Stat, StringTable_MessageBox,
		StringTable_Unit, StringTable_Format, StringTable_ItemName, StringTable_ItemDesc, StringTable_CharacterName,
		StringTable_Explanation, StringTable_SpeechBubble, StringTable_SkillDesc, StringTable_SkillAwakenDesc,
		StringTable_ProductName, StringTable_ProductExp1, StringTable_ProductExp2, StringTable_ArtifactExp,
		StringTable_ShopInfo, StringTable_Enhance, StringTable_SkillName, StringTable_GuideQuestTextExp1,
		StringTable_GuideQuestTextExp2, StringTable_Assignments, StringTable_Event};
	// Ties the list to its expected length: a table id added to or dropped from the array has to
	// be reflected here as well.
	ASSERT_EQ(UE_ARRAY_COUNT(Ids), 30u);
	for (const FName& Id : Ids)
	{
		EXPECT_NE(FStringTableRegistry::Get().FindOrLoadStringTable(Id), nullptr) << *Id.ToString();
	}
	// Numbers are keyed by their decimal text.
	EXPECT_EQ(UStringMgr::Get_ItemTable_Name(3001).ToString(), FString("Dice"));
	// Id 0 is a real key with its own entry, not a mark for "no item", so the lookup must not
	// return early on zero.
	EXPECT_EQ(UStringMgr::Get_ItemTable_Name(0).ToString(), FString("Nothing"));
	// The number overload and the text overload must reach the same entry: 11 becomes the key
	// "11".
	EXPECT_EQ(UStringMgr::GetSkillName(11).ToString(), UStringMgr::GetSkillName(FString("11")).ToString());
	FName Table;
	FString Key;
	// Asks the text for its table and key instead of its words, so the check holds whether or not
	// the table has such an entry. The sign must survive the conversion: -7 becomes "-7".
	ASSERT_TRUE(UStringMgr::Get_ArtifactExp(-7).GetTableIdAndKey(Table, Key));
	EXPECT_EQ(Key, FString("-7"));
	EXPECT_EQ(Table, StringTable_ArtifactExp);
	// A missing key shows the placeholder, which is not empty.
	const FText Absent = UStringMgr::GetStringShort(TEXT("NoSuchKey"));
	EXPECT_EQ(Absent.ToString(), FString(Missing));
	EXPECT_FALSE(Absent.IsEmpty());
}

TEST_F(StringMgrTest, TextsStayBoundAndFollowTheCulture)
{
	// Both texts are made before the culture changes and are read again afterwards. A lookup that
	// returned a finished string instead of a bound text would still read English at the second
	// check.
	const FText Story = UStringMgr::GetString_BattleKind(EBattleKind::StoryStage);
	// A formatted text must follow the culture too: the number 2 stays, while the pattern around
	// it changes from "2d" to "2일".
	const FText Day = UStringMgr::GetString_TimeSpan(FTimespan(2, 0, 0, 0));
	EXPECT_EQ(Story.ToString(), FString("Story"));
	EXPECT_EQ(Day.ToString(), FString("2d"));
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ko")));
	EXPECT_EQ(Story.ToString(), FString("스토리"));
	EXPECT_EQ(Day.ToString(), FString("2일"));
	// FormatStrings is not translated.
	EXPECT_EQ(UStringMgr::GetStringFormats(TEXT("{0}%")).ToString(), FString("{0}%"));
}

TEST_F(StringMgrTest, AContentRowsEnglishTextShowsInThePlayersLanguage)
{
	struct FCase
	{
		FName Table;
		const char* Key;
		const char* English;
		const char* Korean;
	};
	// The last three rows repeat the English in the Korean column because no translation applies
	// to them. "Blue Slime" uses an existing key, but the entry reads "Slime", so translating it
	// would show the wrong name.
	const FCase Cases[] = {
		{StringTable_Menu, "Server 1", "Server 1", "\xEC\x84\x9C\xEB\xB2\x84 1"},  // 서버 1
		{StringTable_CharacterName, "slime", "Slime", "\xEC\x8A\xAC\xEB\x9D\xBC\xEC\x9E\x84"},  // 슬라임
		// An entry whose English reads another text, a key no table holds, no key: the row's own text.
		{StringTable_CharacterName, "slime", "Blue Slime", "Blue Slime"},
		{StringTable_Menu, "Server 99", "Server 99", "Server 99"},
		{StringTable_Menu, "", "Server 1", "Server 1"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.English);
		// Made once under English and then read in both cultures, so the same text object has to
		// change its words.
		const FText Text = UStringMgr::GetRowText(Case.Table, Case.Key, Case.English);
		EXPECT_EQ(Text.ToString(), FString(Case.English));
		ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ko")));
		EXPECT_EQ(Text.ToString(), FString(Case.Korean));
		// Back to English before the next case, whose first expectation reads the English words.
		ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("en")));
	}
}

TEST_F(StringMgrTest, BattleKindNames)
{
	struct FCase
	{
		EBattleKind Kind;
		const char* Text;
	};
	// Chapter and stage kinds share one name. The kinds with an empty text have no name to show,
	// and the value 200, cast from a plain number, must fall into that same empty result.
	const FCase Cases[] = {
		{EBattleKind::StoryChapter, "Story"}, {EBattleKind::StoryStage, "Story"}, {EBattleKind::RaidChapter, "Raid"},
		{EBattleKind::RaidStage, "Raid"}, {EBattleKind::DefenceStage, "Defence"}, {EBattleKind::GoldStage, "Gold Dungeon"},
		{EBattleKind::WorldBoss, "World Boss"}, {EBattleKind::Pvp, "Arena"}, {EBattleKind::Advancement, "Advancement"},
		{EBattleKind::OccupationWar, "Occupation War"}, {EBattleKind::AwakenStage, "Awakening"}, {EBattleKind::None, ""},
		{EBattleKind::Treasure, ""}, {EBattleKind::Wings, ""}, {EBattleKind(200), ""},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(UStringMgr::GetString_BattleKind(C.Kind).ToString(), FString(C.Text)) << int(C.Kind);
	}
	// An unnamed kind gives a truly empty text, not the placeholder, which would count as filled.
	EXPECT_TRUE(UStringMgr::GetString_BattleKind(EBattleKind::Wings).IsEmpty());
}

TEST_F(StringMgrTest, StatNamesOfEachFamily)
{
	struct FCase
	{
		FText Text;
		const TCHAR* Key;
	};
	// The enum names and the table keys differ in places: CriticalDamage shows "CriticalPower",
	// FatalDamage shows "FatalPower", and the _P values use the name without the suffix. Weapon
	// stats are picked by index, and indexes 0 and 4 share "AttackPower".
	const FCase Cases[] = {
		{UStringMgr::GetStringStat_Soul(ESoulStat::CriticalDamage), TEXT("CriticalPower")},
		{UStringMgr::GetStringStat_Soul(ESoulStat::FatalDamage), TEXT("FatalPower")},
		{UStringMgr::GetStringStat_Soul(ESoulStat::MPRegen), TEXT("MPRegen")},
		{UStringMgr::GetStringStat_Armor(EClassStat::HPRegen), TEXT("HPRegen")},
		{UStringMgr::GetStringStat_Accessory(EAccessoryStat::AttackSpeed), TEXT("AttackSpeed")},
		{UStringMgr::GetStringStat_Weapon(0), TEXT("AttackPower")},
		{UStringMgr::GetStringStat_Weapon(2), TEXT("CriticalChance")},
		{UStringMgr::GetStringStat_Weapon(4), TEXT("AttackPower")},
		{UStringMgr::GetStringStat_Weapon(6), TEXT("CriticalPower")},
		{UStringMgr::GetStringStat_Belt(EBeltStat::MagicResist), TEXT("MagicResist")},
		{UStringMgr::GetStringStat_Glove(EGloveStat::PenetrationMagicResist), TEXT("PenetrationMagicResist")},
		{UStringMgr::GetStringStat_Wing(EWingStat::FatalDamage), TEXT("FatalPower")},
		{UStringMgr::GetStringStat_Wing(EWingStat::FatalChance), TEXT("FatalChance")},
		{UStringMgr::GetStringStat_CollectionEquip(ECollectionEquip_Stat::HP_P), TEXT("HP")},
		{UStringMgr::GetStringStat_Awaken(EAwaken_Stat::MagicPower_P), TEXT("MagicPower")},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(C.Text.ToString(), Stat(C.Key)) << C.Key;
		// Needed beside the comparison above: if the key were absent from the table, both sides
		// would read the placeholder and still be equal.
		EXPECT_NE(C.Text.ToString(), FString(Missing)) << C.Key;
	}
	// Values without a name give an empty text instead of a failed lookup. They include enum
	// members that have no stat name, the None and Max ends, and weapon indexes on both sides of
	// the valid range, -1 and 7.
	const FText Empties[] = {
		UStringMgr::GetStringStat_Belt(EBeltStat::SpecialHP),
		UStringMgr::GetStringStat_CollectionEquip(ECollectionEquip_Stat::HP_Regen_P),
		UStringMgr::GetStringStat_Awaken(EAwaken_Stat::HP_Regen_P),
		UStringMgr::GetStringStat_Weapon(7),
		UStringMgr::GetStringStat_Weapon(-1),
		UStringMgr::GetStringStat_Soul(ESoulStat::None),
		UStringMgr::GetStringStat_Soul(ESoulStat::Max),
		UStringMgr::GetStringStat_Glove(EGloveStat::Max),
	};
	for (const FText& Text : Empties)
	{
		EXPECT_TRUE(Text.IsEmpty()) << Text.ToString().GetStd();
	}
}

TEST_F(StringMgrTest, OneUnitTimeSpans)
{
	struct FCase
	{
		FTimespan Span;
		const char* Text;
	};
	// The largest unit that is not zero is shown and the rest is cut, not rounded: 86399 seconds
	// are 23 hours, 59 minutes and 59 seconds, which read "23h". Zero and negative spans read
	// "0s", and a large number is grouped, as in "1,200d".
	const FCase Cases[] = {
		{FTimespan::FromSeconds(86400), "1d"},
		{FTimespan::FromSeconds(86399), "23h"},
		{FTimespan::FromSeconds(3599), "59m"},
		{FTimespan::FromSeconds(59), "59s"},
		{FTimespan::FromMinutes(90), "1h"},
		{FTimespan(1, 23, 0, 0), "1d"},
		{FTimespan(0), "0s"},
		{FTimespan::FromSeconds(-5), "0s"},
		{FTimespan(-3, 0, 0, 0), "0s"},
		{FTimespan(1200, 0, 0, 0), "1,200d"},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(UStringMgr::GetString_TimeSpan(C.Span).ToString(), FString(C.Text)) << C.Span.GetTicks();
	}
	// With three arguments FTimespan takes hours, minutes and seconds, so this is two hours; the
	// four-argument form used above starts with days.
	EXPECT_EQ(UStringMgr::GetString_TimeSpan_Remain(FTimespan(2, 0, 0)).ToString(), FString("2h left"));
	EXPECT_EQ(UStringMgr::GetString_TimeSpan_Ago(FTimespan(0, 5, 0)).ToString(), FString("5m ago"));
}

TEST_F(StringMgrTest, PercentPattern)
{
	// The pattern is static and may still be filled from an earlier use. Clearing it first proves
	// that OnPostInitialize loads it.
	UStringMgr::TextFormat_Percent = FText();
	UStringMgr* Manager = NewObject<UStringMgr>();
	Manager->OnPostInitialize();
	EXPECT_EQ(UStringMgr::TextFormat_Percent.ToString(), FString("{0}%"));
	// Below one thousand two decimals are kept, so 999.994 stays "999.99%"; from there on the
	// decimals go and the thousands are grouped. 1234.5 and 2500.5 both end on an even whole
	// number, so these cases do not tell cutting from rounding half to even.
	EXPECT_EQ(UStringMgr::GetPercentText(12.5).ToString(), FString("12.50%"));
	EXPECT_EQ(UStringMgr::GetPercentText(999.994).ToString(), FString("999.99%"));
	EXPECT_EQ(UStringMgr::GetPercentText(1234.5).ToString(), FString("1,234%"));
	EXPECT_EQ(UStringMgr::GetPercentText(2500.5).ToString(), FString("2,500%"));
	Manager->MarkAsGarbage();
}

TEST_F(StringMgrTest, ClockText)
{
	struct FCase
	{
		float Seconds;
		const char* Text;
	};
	// Parts are not padded with zeros: 125 seconds are 2 minutes and 5 seconds, "2:5". Fractions
	// are cut and negative times read "0". Whole days drop out: 90000 seconds are one day and one
	// hour, which reads like 3600, and exactly one day reads "0".
	const FCase Cases[] = {
		{0.0f, "0"}, {-3.0f, "0"}, {59.9f, "59"}, {61.0f, "1:1"}, {125.0f, "2:5"}, {3600.0f, "1:0"},
		{3661.0f, "1:1:1"}, {90000.0f, "1:0"}, {86399.0f, "23:59:59"}, {86400.0f, "0"},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(UCtrl_StringData::GetTimeText(C.Seconds).ToString(), FString(C.Text)) << C.Seconds;
	}
}

TEST_F(StringMgrTest, UnitWordsComeFromTheFormatTable)
{
	UCtrl_StringData* Data = NewObject<UCtrl_StringData>();
	Data->SetNumberUnit();
	// The length is asserted before the indexes below are used, as the last one, 26, needs all 27
	// entries.
	ASSERT_EQ(Data->GetArrayNumUnit().Num(), 27);
	// Each step in the list is a factor of ten thousand: index 1 is 10^4 and index 2 is 10^8.
	EXPECT_EQ(Data->GetArrayNumUnit()[1], FString("만"));
	EXPECT_EQ(Data->GetArrayNumUnit()[2], FString("억"));
	EXPECT_EQ(Data->GetArrayNumUnit()[18], FString("겁"));
	EXPECT_EQ(Data->GetArrayNumUnit()[26], FString("광"));
	// 12 times 10^8 plus 3456 times 10^4 plus 7890 gives 1,234,567,890. The spaces between the
	// groups must not stop the reading.
	EXPECT_EQ(Data->GetKorNumString_To_NumString(FString("12억 3456만 7890"), true), FString("1,234,567,890"));
	Data->MarkAsGarbage();
}

TEST_F(StringMgrTest, ForbiddenWords)
{
	// "a.b" and "(x" hold characters with a meaning in a regular expression. They have to be
	// matched literally: an unescaped dot would also refuse "axb", and an open bracket would make
	// the whole pattern invalid.
	const TArray<FString> Words = {TEXT("bad"), TEXT("a.b"), TEXT("(x"), TEXT("욕")};
	const TArray<FString> Patterns = {UAbuse_NewTable::BuildPattern(Words, 0, Words.Num())};
	struct FCase
	{
		const char* Text;
		bool bAccepted;
	};
	// A word counts when no other letter touches it, with a plural "s" allowed: "bads" is refused,
	// "badge" and "notbad" pass. Digits and punctuation do not shield a word, so "9bad9" is
	// refused. Korean letters count as letters too, so "욕설" passes.
	const FCase Cases[] = {
		{"", true},
		{"hello", true},
		{"bad", false},
		{"so BAD!", false},
		{"bads", false},
		{"badge", true},
		{"notbad", true},
		{"9bad9", false},
		{"a.b", false},
		{"axb", true},
		{"(x)", false},
		{"욕", false},
		{"욕설", true},
	};
	// The compiled form carries the case flag itself; without it "so BAD!" would pass here. Both
	// overloads must give the same answer for each case.
	const TArray<FRegexPattern> Compiled = {FRegexPattern(Patterns[0], ERegexPatternFlags::CaseInsensitive)};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(UStringMgr::ProfanityFilter_Check(FString(C.Text), Patterns), C.bAccepted) << C.Text;
		EXPECT_EQ(UStringMgr::ProfanityFilter_Check(FString(C.Text), Compiled), C.bAccepted) << C.Text << " (compiled)";
	}
	EXPECT_TRUE(UStringMgr::ProfanityFilter_Check(FString("bad"), TArray<FString>()));
	// A pattern that does not compile refuses the text instead of letting it through.
	EXPECT_FALSE(UStringMgr::ProfanityFilter_Check(FString("hello"), TArray<FString>{TEXT("(unclosed")}));
	// Without the table manager there is no word list: accepted.
	EXPECT_TRUE(UStringMgr::ProfanityFilter_NewFilter_Check_Regex(FString("bad")));
}

TEST_F(StringMgrTest, ForbiddenWordCheckThatRunsOutOfTimeRefusesTheText)
{
	// A pattern that backtracks without end on this text: the check is cut off by the time limit,
	// and a text the filter could not check is not passed as clean.
	const TArray<FRegexPattern> Runaway = {FRegexPattern(TEXT("(a+)+$"), ERegexPatternFlags::CaseInsensitive)};
	// The final "b" keeps the match from reaching the end, so the ways to split the forty letters
	// are tried, and their number doubles with each letter.
	const FString Text = FString(std::string(40, 'a') + "b");
	EXPECT_FALSE(UStringMgr::ProfanityFilter_Check(Text, Runaway));
	EXPECT_FALSE(UStringMgr::ProfanityFilter_Check(Text, Runaway)) << "every time, not only the first";
	// The same pattern fails at once on a text without an "a", so the refusals above come from the
	// time limit and not from the pattern as such.
	EXPECT_TRUE(UStringMgr::ProfanityFilter_Check(FString("bbbb"), Runaway));
	// An invalid compiled pattern refuses too.
	EXPECT_FALSE(UStringMgr::ProfanityFilter_Check(FString("hello"), TArray<FRegexPattern>{FRegexPattern(TEXT("(unclosed"))}));
}

TEST_F(StringMgrTest, TheGameCheckMatchesWithTheWordTablePatternsCompiledAtLoad)
{
	FSubsystemCollection<UGameInstanceSubsystem> Collection;
	UTableManager* Tables = NewObject<UTableManager>();
	Tables->Initialize(Collection);
	ASSERT_EQ(UTableManager::_Instance.Get(), Tables);
	// An empty list would accept every text, so the refusals below need the patterns to be there
	// first.
	ASSERT_FALSE(Tables->GetAbuse_New_RegexList().IsEmpty());

	// Read after Initialize, so that the patterns compiled while the tables load are not counted
	// against the checks.
	const int64 Before = FRegexPattern::GetNumCompiled();
	for (int32 Line = 0; Line < 10; ++Line)
	{
		// The number makes each text different, so ten separate checks have to run without
		// compiling.
		EXPECT_FALSE(UStringMgr::ProfanityFilter_NewFilter_Check_Regex(FString::Printf(TEXT("you IDIOT %d"), Line)));
		EXPECT_TRUE(UStringMgr::ProfanityFilter_NewFilter_Check_Regex(TEXT("see you at the raid tonight")));
		EXPECT_TRUE(UStringMgr::ProfanityFilter_NewFilter_Check_Regex(TEXT("idiotic")));
	}
	EXPECT_EQ(FRegexPattern::GetNumCompiled(), Before) << "a check compiles nothing";

	// The table manager is ended and collected inside the test because the fixture's TearDown does
	// not touch it, and the forbidden-word test relies on there being none.
	Tables->Deinitialize();
	Tables->MarkAsGarbage();
	FObjectSystem::CollectGarbage();
}
