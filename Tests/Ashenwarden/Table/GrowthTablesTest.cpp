// The growth tables: player skills, passive and awake skills, awakening, stat enhancement, souls,
// pets and the auto-grow plan.
#include "Support/TableTestFixture.h"

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Table/AutoGrowTable.h"
#include "Ashenwarden/Table/AwakeSkillsTable.h"
#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/Table/EnhanceLevelsInfoTable.h"
#include "Ashenwarden/Table/PassiveSkillTable.h"
#include "Ashenwarden/Table/PetsTable.h"
#include "Ashenwarden/Table/PlayerSkillsTable.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"

namespace
{
	// Adds nothing to FTableTestBase and only gives these tests a suite name of their own. Each
	// test imports its own rows from text, so none relies on rows loaded by another.
	class FGrowthTablesTest : public FTableTestBase
	{
	};

	// Reduces a list of rows to their skill ids in list order, so that one comparison checks both
	// which rows are present and how they are ordered. The pointers are read without a null check,
	// so the list must hold real rows.
	TArray<int32> SkillIDsOf(const TArray<const FPlayerSkillRow*>& List)
	{
		TArray<int32> Out;
		for (const FPlayerSkillRow* Row : List)
		{
			Out.Add(Row->SkillID);
		}
		return Out;
	}
}

TEST_F(FGrowthTablesTest, PlayerSkillsAreKeyedBySkillAndListedInTableOrder)
{
	// Row 3 spells its category in lower case and still has to reach the battle list, so the
	// category text is matched without regard to case. Row 7 repeats the skill id of row 1 to show
	// what a duplicate does.
	UPlayerSkillsTable* Table = Import<UPlayerSkillsTable>(R"(
		{"nID": 1, "nSkillID": 1003, "szName": "Third", "bEnable": 1, "szSkillCategory": "BattleSkill"},
		{"nID": 2, "nSkillID": 5001, "szName": "Passive", "bEnable": 1, "szSkillCategory": "PassiveSkill"},
		{"nID": 3, "nSkillID": 1001, "szName": "First", "bEnable": 1, "szSkillCategory": "battleskill"},
		{"nID": 4, "nSkillID": 1002, "szName": "Off", "bEnable": 0, "szSkillCategory": "BattleSkill"},
		{"nID": 5, "nSkillID": 1005, "szName": "NoFlag", "szSkillCategory": "BattleSkill"},
		{"nID": 6, "nSkillID": 1006, "szName": "Unlisted", "bEnable": 1, "szSkillCategory": "Ultimate"},
		{"nID": 7, "nSkillID": 1003, "szName": "ThirdAgain", "bEnable": 1, "szSkillCategory": "BattleSkill"})");
	ASSERT_NE(Table, nullptr);

	// 1003 comes before 1001 because the order is that of first appearance, not of the number. Row
	// 7 replaces row 1 where it stands, so 1003 is listed once and stays in front.
	EXPECT_EQ(SkillIDsOf(Table->GetBattleSkillList()), (TArray<int32>{1003, 1001}));
	EXPECT_EQ(SkillIDsOf(Table->GetPassiveSkillList()), (TArray<int32>{5001}));
	// Disabled rows are absent; the replaced row keeps its place with the later values.
	EXPECT_EQ(Table->FindRow(1002), nullptr);
	// A row without bEnable is treated like one with bEnable 0.
	EXPECT_EQ(Table->FindRow(1005), nullptr);
	ASSERT_NE(Table->FindRow(1003), nullptr);
	EXPECT_EQ(Table->FindRow(1003)->ID, 7);
	EXPECT_EQ(Table->FindRow(1003)->SkillName.ToString(), FString(TEXT("ThirdAgain")));
	// An unknown category is stored as None and listed nowhere.
	ASSERT_NE(Table->FindRow(1006), nullptr);
	EXPECT_EQ(Table->FindRow(1006)->SkillCategory, EPlayerSkillCategory::None);
	// The row id is not the key.
	EXPECT_EQ(Table->Find(1), nullptr);
	// The repeated skill id and the unknown category do not make CheckData fail.
	EXPECT_TRUE(Table->CheckData());

	// Importing no rows still yields a table object. Its lists are empty and a lookup gives null.
	UPlayerSkillsTable* Empty = Import<UPlayerSkillsTable>("");
	ASSERT_NE(Empty, nullptr);
	EXPECT_TRUE(Empty->GetBattleSkillList().IsEmpty());
	EXPECT_TRUE(Empty->GetPassiveSkillList().IsEmpty());
	EXPECT_EQ(Empty->Find(1001), nullptr);
}

TEST_F(FGrowthTablesTest, PassiveAndAwakeSkillRows)
{
	// Slot 01 of row 1 has a count of 9 but item id 0, so it must leave no entry, while slot 03
	// has a fractional count. Row 3 fills slots 01 and 05 only, and the two must end up next to
	// each other with no blanks for the slots between.
	UAwakeSkillsTable* Awake = Import<UAwakeSkillsTable>(R"(
		{"nID": 1, "nAwakeNeededItemID01": 0, "nAwakeNeededItemCount01": 9, "nAwakeNeededItemID03": 6028, "nAwakeNeededItemCount03": 12.8},
		{"nID": 2},
		{"nID": 3, "nAwakeNeededItemID01": 6028, "nAwakeNeededItemCount01": 1, "nAwakeNeededItemID05": 6029, "nAwakeNeededItemCount05": 2})");
	ASSERT_NE(Awake, nullptr);
	ASSERT_NE(Awake->FindRow(1), nullptr);
	// The count 12.8 is cut to 12, not rounded to 13.
	EXPECT_EQ(Awake->FindRow(1)->AwakeNeededItems, (TArray<FUpgradeNeedItem>{FUpgradeNeedItem(6028, 12)}));
	EXPECT_TRUE(Awake->FindRow(2)->AwakeNeededItems.IsEmpty());
	EXPECT_EQ(Awake->FindRow(3)->AwakeNeededItems, (TArray<FUpgradeNeedItem>{FUpgradeNeedItem(6028, 1), FUpgradeNeedItem(6029, 2)}));

	// Row 11 has nothing but its id, which pins the defaults for missing columns: Buff as the type
	// and Always as the condition.
	UPassiveSkillTable* Passive = Import<UPassiveSkillTable>(R"(
		{"nID": 10, "szPassiveType": "ForceActiveSkill", "szPassiveActiveCondition": "Attack_Critical", "fCoolTime": 2.5, "nLinkTableID": 1001},
		{"nID": 11})");
	ASSERT_NE(Passive, nullptr);
	const FPassiveSkillRow* Row = Passive->FindRow(10);
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Row->PassiveType, EPassiveType::ForceActiveSkill);
	EXPECT_EQ(Row->ActiveConditionType, EPassiveActiveConditionType::Attack_Critical);
	EXPECT_FLOAT_EQ(Row->CoolTime, 2.5f);
	EXPECT_EQ(Row->LinkTableID, 1001);
	EXPECT_EQ(Passive->FindRow(11)->PassiveType, EPassiveType::Buff);
	EXPECT_EQ(Passive->FindRow(11)->ActiveConditionType, EPassiveActiveConditionType::Always);
	EXPECT_EQ(Import<UPassiveSkillTable>("")->Find(10), nullptr);
}

TEST_F(FGrowthTablesTest, AwakenLevelsClampFromAboveAndTheLastLevelCostsNothing)
{
	// The import succeeds even with an unknown stat name, so the report is the place where that
	// problem can be seen.
	FTableImportReport Report;
	// The ids 1, 2 and 5 leave a gap at 3 and 4, and the highest nAwakenLv, 9, sits on a row that
	// is not the last. Both are needed to tell a level taken from the id apart from one taken from
	// the grade.
	UAwakenInfosTable* Table = Import<UAwakenInfosTable>(R"(
		{"nID": 1, "nAwakenLv": 1, "nAwakenStep": 1, "NeedItemID": 6035, "NeedCount": "1.5E3",
		 "StatType01": "AttackPower_P", "StatValue01": "10", "NextAddValue01": "5",
		 "StatType02": "Speed", "StatValue02": "99", "NextAddValue02": "99",
		 "StatType03": "HP_P", "StatValue03": "20", "NextAddValue03": "7"},
		{"nID": 2, "nAwakenLv": 9, "nAwakenStep": 2, "NeedCount": "40"},
		{"nID": 5, "nAwakenLv": 2, "nAwakenStep": 1, "NeedCount": "70",
		 "StatType01": "HP_P", "StatValue01": "30", "NextAddValue01": "8",
		 "StatType02": "HP_Regen_P", "StatValue02": "3", "NextAddValue02": "1"})", &Report);
	ASSERT_NE(Table, nullptr);
	// The unknown stat name is reported and leaves no entry; the later slot fills the next entry.
	EXPECT_TRUE(Report.Mentions(TEXT("StatType02")));
	const FAwakenInfoRow* First = Table->FindRow(1);
	ASSERT_NE(First, nullptr);
	// A number written as text in exponent form is accepted: "1.5E3" becomes 1500.
	EXPECT_EQ(First->NeedCount, 1500);
	// The three lists run in parallel, so a dropped slot has to vanish from all of them. Slot 02
	// is gone, and index 1 holds HP_P, 20 and 7, which come from slot 03.
	EXPECT_EQ(First->StatTypeList, (TArray<EAwaken_Stat>{EAwaken_Stat::AttackPower_P, EAwaken_Stat::HP_P}));
	EXPECT_EQ(First->StatValueList, (TArray<int32>{10, 20}));
	EXPECT_EQ(First->StatNextAddValueList, (TArray<int32>{5, 7}));

	// MaxLevel follows the largest id, not the grade.
	EXPECT_EQ(Table->GetMaxLevel(), 5);
	struct FCase
	{
		int32 Level;
		int32 Expected;
	};
	// An expected 0 stands for no row. Levels 7 and 1000 lie above the largest id and fall back to
	// row 5. Level 3 lies in the gap and finds nothing, since only the upper end is clamped, and 0
	// and -1 find nothing either.
	for (const FCase& Case : {FCase{1, 1}, FCase{3, 0}, FCase{5, 5}, FCase{7, 5}, FCase{1000, 5}, FCase{0, 0}, FCase{-1, 0}})
	{
		const FAwakenInfoRow* Row = Table->FindRow(Case.Level);
		EXPECT_EQ(Row ? Row->ID : 0, Case.Expected) << "level " << Case.Level;
	}
	// Row 5 was imported with a cost of 70 and next values of 8 and 1. As the last level it has
	// nothing to grow into, so these are zeroed, while its own stat values stay. The zeroed list
	// keeps its two entries and so stays parallel to the others.
	const FAwakenInfoRow* Last = Table->FindRow(5);
	EXPECT_EQ(Last->NeedCount, 0);
	EXPECT_EQ(Last->StatNextAddValueList, (TArray<int32>{0, 0}));
	EXPECT_EQ(Last->StatValueList, (TArray<int32>{30, 3}));

	UAwakenInfosTable* Empty = Import<UAwakenInfosTable>("");
	EXPECT_EQ(Empty->GetMaxLevel(), 0);
	EXPECT_EQ(Empty->Find(1), nullptr);
}

TEST_F(FGrowthTablesTest, EnhanceRowsAreFoundByIdAndByStatKind)
{
	UEnhanceLevelsInfoTable* Table = Import<UEnhanceLevelsInfoTable>(R"(
		{"nID": 1, "Enable": 1, "Enhance": "AttackPower", "szStatsSort": "1", "TableExplanation": "x", "Sprite": "/Game/S.S", "fAttr": 3, "nNeedCoin": 4, "nCurrLevel": 5},
		{"nID": 2, "Enable": 0, "Enhance": "HP", "szStatsSort": "2"},
		{"nID": 3, "Enable": 1, "Enhance": "Luck", "szStatsSort": "3"},
		{"nID": 4, "Enable": 1, "Enhance": "AttackPower", "szStatsSort": "4"})");
	ASSERT_NE(Table, nullptr);
	const FEnhanceLevelsInfoRow* Row = Table->FindRow(1);
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Row->Enhance, EEnhanceLevel::AttackPower);
	EXPECT_EQ(Row->szEnhance, FString(TEXT("AttackPower")));
	EXPECT_EQ(Row->Sprite, FString(TEXT("/Game/S.S")));
	// The source row gives 3, 4 and 5 for these three fields, yet they stay zero: the import does
	// not fill them from the columns.
	EXPECT_EQ(Row->fAttr, 0.f);
	EXPECT_EQ(Row->nNeedCoin, 0);
	EXPECT_EQ(Row->nCurrLevel, 0);
	// A disabled row is still found; an unknown kind keeps its text and takes the None entry.
	ASSERT_NE(Table->FindRow(2), nullptr);
	EXPECT_EQ(Table->FindIDByEnhance(EEnhanceLevel::HP), 2);
	EXPECT_EQ(Table->FindRow(3)->Enhance, EEnhanceLevel::None);
	EXPECT_EQ(Table->FindRow(3)->szEnhance, FString(TEXT("Luck")));
	EXPECT_EQ(Table->FindIDByEnhance(EEnhanceLevel::None), 3);
	// Two rows of one kind: the later row's id; both rows stay.
	EXPECT_EQ(Table->FindIDByEnhance(EEnhanceLevel::AttackPower), 4);
	EXPECT_EQ(Table->GetTables().Num(), 4);
	// A kind without a row answers 0. That can be told from a real answer because no row here has
	// id 0, as the next check shows.
	EXPECT_EQ(Table->FindIDByEnhance(EEnhanceLevel::MP), 0);
	EXPECT_EQ(Table->Find(0), nullptr);
}

TEST_F(FGrowthTablesTest, SoulRowsReadPairsAndStatSlots)
{
	UQVTableBase* Raw = Import<USoulsInfoTable>(R"(
		{"nID": 2101, "nSoulKind": 1, "nSoulGrade": 1, "szDataName": "Soul_Wisp", "szSkill_ID_Lvs": "501#2#502",
		 "szUpgradeNeedItems": "2101#10#2102#5", "szAwakeNeedItems": "2101", "MaxAwakeLevel": 5, "nMaxAwakeLevel": 9,
		 "nPossessValue01": 0, "szPossessType01": "HP", "nPossessValue02": 2.9, "szPossessType02": "MP",
		 "nEquipValue01": 10, "szEquipType01": "AttackPower", "nEquipValue02": 15, "szEquipType02": "Luck",
		 "nEquipValue03": 20, "szEquipType03": "AttackPower", "nEquipValue04": -2.9, "szEquipType04": "FatalDamage"},
		{"nID": 2201, "szSkill_ID_Lvs": "501#2#501#3", "szUpgradeNeedItems": "2101#10"})");
	// Cast gives null for a null pointer as well as for a wrong type, so the single assertion
	// below covers a failed import too.
	USoulsInfoTable* Table = Cast<USoulsInfoTable>(Raw);
	ASSERT_NE(Table, nullptr);
	const FSoulInfoRow* Row = Table->FindRow(2101);
	ASSERT_NE(Row, nullptr);
	// FName compares without regard to case, so "Soul_Wisp" equals "soul_wisp".
	EXPECT_EQ(Row->DataName, FName(TEXT("soul_wisp")));
	// The text is read in pairs of id and level: 501#2 forms a pair, and the trailing 502 has no
	// level and is dropped.
	EXPECT_EQ(Row->Skill_ID_AwakenLevel.Num(), 1);
	EXPECT_EQ(Row->Skill_ID_AwakenLevel.FindRef(501), 2);
	EXPECT_EQ(Row->UpgradeNeedItems, (TArray<FUpgradeNeedItem>{FUpgradeNeedItem(2101, 10), FUpgradeNeedItem(2102, 5)}));
	// A lone id without a count makes no pair, so the list stays empty.
	EXPECT_TRUE(Row->AwakeNeedItems.IsEmpty());
	// The row has both MaxAwakeLevel (5) and nMaxAwakeLevel (9), and the value comes from the
	// column without the prefix.
	EXPECT_EQ(Row->MaxAwakeLevel, 5);
	// HP has the value 0 and is left out, so MP is the one entry, with 2.9 cut to 2.
	EXPECT_EQ(Row->Possess_Stats.Num(), 1);
	EXPECT_EQ(Row->Possess_Stats.FindRef(ESoulStat::MP), 2);
	// Of four filled slots two entries remain: Luck is not a known stat, and AttackPower occurs
	// twice.
	EXPECT_EQ(Row->Equip_Stats.Num(), 2);
	// The later slot overwrites the earlier one. Adding them up would give 30.
	EXPECT_EQ(Row->Equip_Stats.FindRef(ESoulStat::AttackPower), 20);
	// The fraction is cut toward zero, so -2.9 becomes -2 and not -3.
	EXPECT_EQ(Row->Equip_Stats.FindRef(ESoulStat::FatalDamage), -2);

	const FSoulInfoRow* Second = Table->FindRow(2201);
	ASSERT_NE(Second, nullptr);
	// For a repeated skill id the last pair wins: 501#2 is replaced by 501#3.
	EXPECT_EQ(Second->Skill_ID_AwakenLevel.FindRef(501), 3);
	EXPECT_EQ(Second->UpgradeNeedItems, (TArray<FUpgradeNeedItem>{FUpgradeNeedItem(2101, 10)}));
	EXPECT_EQ(Table->Find(9999), nullptr);
	// The first argument lands in the hundreds and the second in the units, on top of 2000: 2000 +
	// 3 * 100 + 2 = 2302. Row 2101, with kind and grade both 1, follows the same pattern.
	EXPECT_EQ(UQVConvert_IDUtil::Soul_GetID(3, 2), 2302);
}

TEST_F(FGrowthTablesTest, PetRowsListTheirStatsInSlotOrder)
{
	UPetsTable* Table = Import<UPetsTable>(R"(
		{"nID": 1, "szDataName": "Pet_Fox", "szNameKor": "Ember Fox", "Grade": 2, "RandomLevelUp": 1,
		 "nEquipValue01": 0, "szEquipType01": "Gold", "nEquipValue02": 15, "szEquipType02": "WeaponDrop",
		 "nPossessValue01": 5, "szPossessType01": "Exp", "nPossessValue02": 7, "szPossessType02": "Exp",
		 "nEquipValue03": 99, "szEquipType03": "Dice", "MaxAwakeLevel": 10},
		{"nID": 2, "szDataName": "Pet_Owl"})");
	ASSERT_NE(Table, nullptr);
	const FPetInfoRow* Row = Table->FindRow(1);
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Row->NameKor, FName(TEXT("ember fox")));
	// The index counts the stats that were kept, not the slots. Slot 01 has the value 0 and is
	// skipped, so WeaponDrop from slot 02 sits at index 0. An index past the end or below zero
	// gives None.
	EXPECT_EQ(Row->GetEquipStatIndex(0), EPetStat::WeaponDrop);
	EXPECT_EQ(Row->GetEquipStatIndex(1), EPetStat::None);
	EXPECT_EQ(Row->GetEquipStatIndex(-1), EPetStat::None);
	EXPECT_EQ(Row->Equip_Stats.Num(), 1);
	// Exp fills both possess slots. The later value 7 replaces 5, and the stat is listed once, so
	// index 1 is already past the end.
	EXPECT_EQ(Row->Possess_Stats.FindRef(EPetStat::Exp), 7);
	EXPECT_EQ(Row->GetPossessStatIndex(0), EPetStat::Exp);
	EXPECT_EQ(Row->GetPossessStatIndex(1), EPetStat::None);
	EXPECT_EQ(Row->MaxAwakeLevel, 10);
	// An imported row takes its column; only a row never imported keeps the default 1.
	EXPECT_EQ(Table->FindRow(2)->RandomLevelUp, 0);
	EXPECT_EQ(FPetInfoRow().RandomLevelUp, 1);
	EXPECT_EQ(FPetInfoRow().GetEquipStatIndex(0), EPetStat::None);
	EXPECT_EQ(Table->Find(3), nullptr);
}

TEST_F(FGrowthTablesTest, AutoGrowRowsAreSortedByPriority)
{
	// Row 2 lacks SkillLevel02 and row 3 has no levels at all, to show how gaps are filled. Rows 1
	// and 4 share skill 1001, and rows 2 and 4 share priority 9.
	UAutoGrowTable* Table = Import<UAutoGrowTable>(R"(
		{"nID": 1, "SkillID": 1001, "SkillName": "A", "Group": 0, "Priority": 5, "SkillLevel01": 1, "SkillLevel02": 2, "SkillLevel03": 3},
		{"nID": 2, "SkillID": 1002, "SkillName": "B", "Group": 1, "Priority": 9, "SkillLevel01": 1, "SkillLevel03": 3},
		{"nID": 3, "SkillID": 1003, "SkillName": "C", "Group": 1, "Priority": 1},
		{"nID": 4, "SkillID": 1001, "SkillName": "A2", "Group": 2, "Priority": 9})");
	ASSERT_NE(Table, nullptr);
	TArray<int32> Priorities;
	for (const FAutoGrowRow& Row : Table->GetSortedTables())
	{
		Priorities.Add(Row.Priority);
		// The level list has three entries even for row 3, which gives none of the columns.
		EXPECT_EQ(Row.SkillLevels.Num(), 3);
	}
	// Highest priority first. Only the numbers are compared, so the order of the two rows with
	// priority 9 is left open.
	EXPECT_EQ(Priorities, (TArray<int32>{9, 9, 5, 1}));
	// Rows sharing a skill id: one entry (the later values), both rows in the plan.
	EXPECT_EQ(Table->GetTables().Num(), 3);
	EXPECT_EQ(Table->GetTables().FindChecked(1001).nID, 4);
	// Row 2 is looked up by nID, since its place among the rows of equal priority is not fixed by
	// this test.
	const FAutoGrowRow* B = nullptr;
	for (const FAutoGrowRow& Row : Table->GetSortedTables())
	{
		B = Row.nID == 2 ? &Row : B;
	}
	ASSERT_NE(B, nullptr);
	// The missing middle level is stored as 0 and not closed up, so the index still tells the
	// level: the 3 stays at index 2.
	EXPECT_EQ(B->SkillLevels, (TArray<int32>{1, 0, 3}));
	// Find gives null even for 1001, which is a key of GetTables, so a lookup by skill id has to
	// go through that map.
	EXPECT_EQ(Table->Find(1001), nullptr);
	EXPECT_TRUE(Import<UAutoGrowTable>("")->GetSortedTables().IsEmpty());
}
