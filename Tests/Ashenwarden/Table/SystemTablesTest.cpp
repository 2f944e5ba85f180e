// The system tables: how each imports its rows, groups them and answers its own lookups, on small
// inline tables.
#include "Support/TableTestFixture.h"

#include "Ashenwarden/Table/AbuseTable.h"
#include "Ashenwarden/Table/Abuse_NewTable.h"
#include "Ashenwarden/Table/AssignmentsTable.h"
#include "Ashenwarden/Table/BuyMissionPassInfoTable.h"
#include "Ashenwarden/Table/Collection_EquipTable.h"
#include "Ashenwarden/Table/ContentsControlTable.h"
#include "Ashenwarden/Table/DailyRewardTable.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/GuideQuestLoopTable.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Ashenwarden/Table/GuideQuestsTextInfoTable.h"
#include "Ashenwarden/Table/MailPresetTable.h"
#include "Ashenwarden/Table/MissionPassesTable.h"
#include "Ashenwarden/Table/NetErrorMessageTable.h"
#include "Ashenwarden/Table/NoticesTable.h"
#include "Ashenwarden/Table/PlayerInitDBTable.h"
#include "Ashenwarden/Table/RankingTables.h"
#include "Ashenwarden/Table/ServerInfoTable.h"
#include "Ashenwarden/Table/ShopInfoTable.h"
#include "Ashenwarden/Table/UpgradeCostTable.h"
#include "Ashenwarden/Table/WidgetAutoTable.h"
#include "Ashenwarden/Table/WidgetPathsTable.h"
#include "Engine/Text/Regex.h"

#include <limits>

namespace
{
	// Adds nothing to the base fixture. It gives the tests below their own suite name, and each
	// test gets a fresh fixture object, so no table or report carries over through a member.
	class FSystemTablesTest : public FTableTestBase
	{
	};

	// Keeps row order and repeated ids, so comparing the result with a literal list checks
	// membership, order and count at once.
	TArray<int32> IdsOf(const TArray<FMissionPassRow>& Rows)
	{
		TArray<int32> Ids;
		for (const FMissionPassRow& Row : Rows)
		{
			Ids.Add(Row.ID);
		}
		return Ids;
	}

	// Matches with the table's own compiled patterns, as the filter does.
	bool Filtered(const UAbuse_NewTable& Table, const FString& Text)
	{
		// Stops at the first pattern that hits. An empty pattern list refuses nothing.
		for (const FRegexPattern& Pattern : Table.GetCompiledRegexList())
		{
			FRegexMatcher Matcher(Pattern, Text);
			// A matcher that ends in an error counts as a hit, so a line that could not be checked
			// is refused instead of let through.
			if (Matcher.FindNext() || Matcher.HasError())
			{
				return true;
			}
		}
		return false;
	}
}

TEST_F(FSystemTablesTest, MissionPassesAreGroupedByPassAndPage)
{
	FTableImportReport Report;
	// Row 4 comes twice with different goals, and row 2 leaves out PaidMoneyKind. The remaining
	// rows cover kinds with and without a group of their own.
	UMissionPassesTable* Table = Import<UMissionPassesTable>(R"(
		{"nID": 1, "szMissionKind": "Level", "nStep": 3, "nGoal": 10, "szFree": "1001#500", "PaidMoneyKind": "LEVEL_PASS", "szPaid": "6001#50"},
		{"nID": 2, "szMissionKind": "Level", "nStep": 3, "nGoal": 20, "szFree": "1001#600", "szPaid": "6001#60"},
		{"nID": 3, "szMissionKind": "Level", "nStep": 4, "nGoal": 30, "szFree": "1001#700", "szPaid": "6001#70"},
		{"nID": 4, "szMissionKind": "Battle", "nStep": 1, "nGoal": 5, "szFree": "6001", "szPaid": ""},
		{"nID": 5, "szMissionKind": "Gold", "nStep": 1, "nGoal": 5, "szFree": "6001#1", "szPaid": "6001#2"},
		{"nID": 6, "szMissionKind": "Battle_NeedPass", "nStep": 1, "nGoal": 5, "szFree": "6001#1", "szPaid": "6001#2"},
		{"nID": 7, "szMissionKind": "PointSoul", "nStep": 1, "nGoal": 5, "szFree": "6001#1", "szPaid": "6001#2"},
		{"nID": 4, "szMissionKind": "Battle", "nStep": 1, "nGoal": 8, "szFree": "6001#9", "szPaid": "6001#10"})", &Report);
	ASSERT_NE(Table, nullptr);
	const FMissionPassesData& Data = Table->GetMissionPasses();

	// Levels is keyed by nStep, not by id: rows 1 and 2 share step 3 and row 3 has step 4, so
	// three Level rows make two groups.
	ASSERT_EQ(Data.Levels.Num(), 2);
	EXPECT_EQ(IdsOf(Data.Levels.FindChecked(3).Passes), (TArray<int32>{1, 2}));
	EXPECT_EQ(IdsOf(Data.Levels.FindChecked(4).Passes), (TArray<int32>{3}));
	// Kinds without a group are found by id only; a _NeedPass row's twin is the next value.
	EXPECT_NE(Table->FindRow(5), nullptr);
	// The paid kind is the enum value after the row's own kind. For Battle_NeedPass that is Level,
	// and for the plain Level of row 1 further down it is Level_NeedPass.
	EXPECT_EQ(Table->FindRow(6)->PaidMissionKind, EMissionKind::Level);
	EXPECT_EQ(IdsOf(Data.PointSouls), (TArray<int32>{7}));
	// A step given twice is stored once by id, as its later row, and listed twice in its group.
	ASSERT_EQ(Data.Battles.Num(), 2);
	// The group keeps both rows in table order, goal 5 and then goal 8, while the lookup by id
	// sees only the second.
	EXPECT_EQ(Data.Battles[0].Goal, 5);
	EXPECT_EQ(Data.Battles[1].Goal, 8);
	EXPECT_EQ(Table->FindRow(4)->Goal, 8);
	// The first row 4 had the short pair "6001". The later row replaces it whole, so its "6001#9"
	// gives item 6001 with count 9.
	EXPECT_EQ(Table->FindRow(4)->FreeRewardItem, FUpgradeNeedItem(6001, 9));
	EXPECT_TRUE(Report.Mentions(TEXT("nID")));

	const FMissionPassRow* First = Table->FindRow(1);
	EXPECT_EQ(First->PaidMissionKind, EMissionKind::Level_NeedPass);
	EXPECT_EQ(First->FreeRewardItem, FUpgradeNeedItem(1001, 500));
	EXPECT_EQ(First->PaidRewardItem, FUpgradeNeedItem(6001, 50));
	// A row without the column reads as None and does not take over the LEVEL_PASS of the row
	// before it.
	EXPECT_EQ(Table->FindRow(2)->PaidMoneyKind, EMoneyKind::None);
}

TEST_F(FSystemTablesTest, ShortItemPairsGiveAZeroItemAndAreReported)
{
	FTableImportReport Report;
	UMissionPassesTable* Table = Import<UMissionPassesTable>(R"(
		{"nID": 1, "szMissionKind": "Daily", "nStep": 1, "nGoal": 1, "szFree": "6001", "szPaid": ""})", &Report);
	ASSERT_NE(Table, nullptr);
	// "6001" has an id but no count. The id is not kept with a count of 0: the whole item falls
	// back to the default, the same result as for the empty cell.
	EXPECT_EQ(Table->FindRow(1)->FreeRewardItem, FUpgradeNeedItem());
	EXPECT_EQ(Table->FindRow(1)->PaidRewardItem, FUpgradeNeedItem());
	// The report has to name both the column and the row, so that the bad cell can be found in the
	// table.
	EXPECT_TRUE(Report.Mentions(TEXT("szFree")));
	EXPECT_TRUE(Report.Mentions(TEXT("row 1")));

	FTableImportReport AssignmentReport;
	// The same rule holds in another table, here for both reward columns of one row.
	UAssignmentsTable* Assignments = Import<UAssignmentsTable>(R"(
		{"nID": 9, "Enable": 1, "szAssignmentKind": "Hunt", "Goal": 100, "RewardItem": "6001", "AddRewardItem": "7", "Category": "LOOP"})", &AssignmentReport);
	ASSERT_NE(Assignments, nullptr);
	// FindChecked needs the key to exist, so this also shows that a row with bad item pairs is
	// still stored under its kind.
	const FAssignmentRow& Row = Assignments->GetLoopTables().FindChecked(EAssignmentKind::Hunt);
	EXPECT_EQ(Row.RewardItem, FUpgradeNeedItem());
	EXPECT_EQ(Row.AddRewardItem, FUpgradeNeedItem());
	EXPECT_TRUE(AssignmentReport.Mentions(TEXT("RewardItem")));
}

TEST_F(FSystemTablesTest, RankingTiersKeepTableOrderAndTheirOwnColumns)
{
	FTableImportReport Report;
	// The last row has nID 7 but Rank 1, so it shares its tier with the Gold row. The cells of
	// RewardItems hold two pairs, one pair and half a pair.
	URankingPVP_SeasonTable* Season = Import<URankingPVP_SeasonTable>(R"(
		{"nID": 3, "Rank": 3, "Name": "Bronze", "Level": 1, "RankingCut": 100, "RequiredScore": 10, "RewardItems": "5001#10#5002#20", "SpritePath": "/Game/UI/Rank/Bronze.Bronze"},
		{"nID": 1, "Rank": 1, "Name": "Gold", "Level": 3, "RankingCut": 1, "RequiredScore": 1000, "RewardItems": "5001#300"},
		{"nID": 2, "Rank": 2, "Name": "Silver", "Level": 2, "RankingCut": 10, "RequiredScore": 100, "RewardItems": "5001"},
		{"nID": 7, "Rank": 1, "Name": "Gold2", "Level": 3, "RankingCut": 2, "RequiredScore": 900, "RewardItems": "5001#400"})", &Report);
	ASSERT_NE(Season, nullptr);
	TArray<int32> Ranks;
	for (const FRankingRow* Row : Season->GetTableList())
	{
		Ranks.Add(Row->Rank);
	}
	// Neither sorted by rank nor by nID: the tiers stay as the table lists them. Rank 1 keeps its
	// second place although its content comes from the fourth row.
	EXPECT_EQ(Ranks, (TArray<int32>{3, 1, 2}));
	const FRankingRow* Bronze = Season->FindRow(3);
	ASSERT_NE(Bronze, nullptr);
	// No column of these rows gives Kind or RankType. Both come from the table class, which is why
	// the stage table below answers differently.
	EXPECT_EQ(Bronze->Kind, ERankKind::WEEKLY);
	EXPECT_EQ(Bronze->RankType, ERankContent::PVP_Season);
	// Only the first pair of "5001#10#5002#20" becomes a reward; item 5002 is not taken.
	ASSERT_EQ(Bronze->RewardItems.Num(), 1);
	EXPECT_EQ(Bronze->RewardItems[0].ItemID, 5001);
	// Count is compared as text because it is a big number that may not fit a built-in integer.
	EXPECT_EQ(Bronze->RewardItems[0].Count.ToJsonString(), TEXT("10"));
	// Here a short pair gives an empty list. The mission pass table gives a zero item for the same
	// kind of cell.
	EXPECT_TRUE(Season->FindRow(2)->RewardItems.IsEmpty());
	// The later row of a tier replaces the earlier; a tier whose nID differs from Rank is reported.
	EXPECT_EQ(Season->FindRow(1)->RequiredScore, 900);
	// Four rows but three tiers, since the replaced row must not stay in the list beside its
	// successor.
	EXPECT_EQ(Season->GetTableList().Num(), 3);
	EXPECT_EQ(Season->FindRow(0), nullptr);
	EXPECT_TRUE(Report.Mentions(TEXT("differs from Rank")));

	// This table is given RankingCutEnd instead of RankingCut, with a negative value, and a reward
	// count too large for 64 bits.
	URankingStageTable* Stage = Import<URankingStageTable>(R"(
		{"nID": 1, "Rank": 1, "Name": "Top", "Level": 1, "RankingCutEnd": -5, "RewardItems": "6001#1234567890123456789012345"})");
	ASSERT_NE(Stage, nullptr);
	const FRankingRow* Top = Stage->FindRow(1);
	EXPECT_EQ(Top->Kind, ERankKind::None);
	EXPECT_EQ(Top->RankType, ERankContent::STAGE_STORY);
	// The -5 must not reach the row: the cut is 0.
	EXPECT_EQ(Top->RankingCut, 0);
	ASSERT_EQ(Top->RewardItems.Num(), 1);
	// The count has 25 digits, while int64 ends at 19, so an exact result shows that it never
	// passed through an integer or a double.
	EXPECT_EQ(Top->RewardItems[0].Count.ToJsonString(), TEXT("1234567890123456789012345"));

	URankingPVPTable* Combined = Import<URankingPVPTable>(R"(
		{"nID": 1, "Rank": 1, "RankKind": "SEASON"}, {"nID": 2, "Rank": 1, "RankKind": "WEEKLY"}, {"nID": 3, "Rank": 2, "RankKind": "Monthly"})");
	ASSERT_NE(Combined, nullptr);
	// The combined table splits its rows by RankKind. "Monthly" is neither kind, so the third row
	// shows up in neither group and each holds one row.
	EXPECT_EQ(Combined->GetSeasonTables().Num(), 1);
	EXPECT_EQ(Combined->GetWeeklyTables().Num(), 1);
}

TEST_F(FSystemTablesTest, AssignmentsSplitLoopAndDailyRowsOfOneKind)
{
	// Both rows are of kind Hunt. One map by kind could hold just one of them, so Category decides
	// which of two maps a row goes into.
	UAssignmentsTable* Table = Import<UAssignmentsTable>(R"(
		{"nID": 1, "Enable": 1, "szAssignmentKind": "Hunt", "Goal": 1500, "RewardItem": "6001#-1", "AddRewardItem": "6002#30", "Category": "LOOP"},
		{"nID": 2, "Enable": 0, "szAssignmentKind": "Hunt", "Goal": 5, "RewardItem": "6001#10", "Category": "DAILY"})");
	ASSERT_NE(Table, nullptr);
	const FAssignmentRow& Loop = Table->GetLoopTables().FindChecked(EAssignmentKind::Hunt);
	const FAssignmentRow& Daily = Table->GetDailyTables().FindChecked(EAssignmentKind::Hunt);
	EXPECT_EQ(Loop.nID, 1);
	// A count of -1 is a complete pair and is kept as written, neither clamped nor treated as a
	// short pair.
	EXPECT_EQ(Loop.RewardItem, FUpgradeNeedItem(6001, -1));
	EXPECT_EQ(Loop.AddRewardItem, FUpgradeNeedItem(6002, 30));
	// The goal is also stored as display text with digit grouping: 1500 becomes "1,500".
	EXPECT_EQ(Loop.TextGoal.ToString(), TEXT("1,500"));
	// Enable 0 does not drop the row. It is stored with the flag off, and the caller has to look
	// at it.
	EXPECT_FALSE(Daily.Enable);
	// The map from kind to id has one entry per kind, so the later row wins and Hunt gives 2. The
	// reverse map still knows row 1.
	EXPECT_EQ(Table->GetKindToID().FindRef(EAssignmentKind::Hunt), 2);
	EXPECT_EQ(Table->GetIDToKind().FindRef(1), EAssignmentKind::Hunt);

	// The strings are written after the import, so the texts below can only come out right if they
	// are looked up when asked for and not stored in the row at load.
	WriteStrings("AssignmentsStrings", "1,\"Hunt {0} monsters\"\n");
	WriteStrings("MenuStrings", "AdditionalAcquisition,\"Additional {0}\"\n");
	// The placeholder takes the grouped text of the goal, not the bare number.
	EXPECT_EQ(Loop.GetExp().ToString(), TEXT("Hunt 1,500 monsters"));
	// The number is the count 30 of AddRewardItem, not its item id 6002.
	EXPECT_EQ(Loop.GetAddRewardExp().ToString(), TEXT("Additional 30"));
}

TEST_F(FSystemTablesTest, UpgradeCostAnswersMissingLevelsWithTheLastRow)
{
	std::string Rows;
	for (int Level = 1; Level <= 500; ++Level)
	{
		// Each entry ends in a comma, so the rows appended after the loop join on without a
		// separator of their own. A level costs ten times its number.
		Rows += "{\"nID\": " + std::to_string(Level) + ", \"Value\": \"" + std::to_string(Level * 10) + "\", \"Acc\": \"1\"},";
	}
	// Level 501 uses exponent notation, and 1001 has a cost of 30 digits. Levels 502 to 1000 are
	// missing on purpose, to give the lookups a gap.
	Rows += R"({"nID": 501, "Value": "1.5E4", "Acc": "20"}, {"nID": 1001, "Value": "123456789012345678901234567890", "Acc": "300"})";
	FTableImportReport Report;
	UUpgradeCostTable* Table = Import<UUpgradeCostTable>(Rows, &Report);
	ASSERT_NE(Table, nullptr);
	// The gap from 502 to 1000 is no error; the load reports holes among levels 1 to 500.
	EXPECT_EQ(Report.Errors.Num(), 0);
	EXPECT_EQ(Table->GetLastID(), 1001);
	const auto* Row501 = static_cast<const FUpgradeCostRow*>(Table->Find(501));
	EXPECT_EQ(Row501->Cost.ToString(), TEXT("15000"));
	// Addresses are compared, so the answer has to be the last row itself and not a copy. 750 lies
	// in the gap, and 0 on the next line lies below the first level.
	EXPECT_EQ(Table->Find(750), &Table->GetLastUpgradeCost());
	EXPECT_EQ(Table->Find(0), &Table->GetLastUpgradeCost());
	EXPECT_EQ(Table->GetLastUpgradeCost().Cost.ToString(), TEXT("123456789012345678901234567890"));

	TMap<int64, FBigInteger> Cache;
	// Two entries are in the cache beforehand: 7 lies in the range to be filled, 900 outside it.
	Cache.Add(7, FBigInteger(1));
	Cache.Add(900, FBigInteger(1));
	Table->Init_Until500(Cache);
	// 500 levels are filled in. Key 7 is one of them and key 900 is extra, which gives 501.
	EXPECT_EQ(Cache.Num(), 501);
	// The old value 1 is overwritten with the cost from the table, 7 * 10.
	EXPECT_EQ(Cache.FindChecked(7).ToString(), TEXT("70"));
	// Entries above the filled range are left alone, so the call does not empty the map first.
	EXPECT_EQ(Cache.FindChecked(900).ToString(), TEXT("1"));

	// Levels missing below 501 are reported at load and left out of the start-up cache.
	FTableImportReport GapReport;
	// Only levels 1 and 3 exist, so 500 - 2 = 498 are missing.
	UUpgradeCostTable* Gappy = Import<UUpgradeCostTable>(R"({"nID": 1, "Value": "10", "Acc": "1"}, {"nID": 3, "Value": "30", "Acc": "1"})", &GapReport);
	ASSERT_NE(Gappy, nullptr);
	EXPECT_TRUE(GapReport.Mentions(TEXT("498 of the levels 1 to 500")));
	TMap<int64, FBigInteger> GapCache;
	Gappy->Init_Until500(GapCache);
	EXPECT_EQ(GapCache.Num(), 2);
	EXPECT_EQ(Gappy->GetLastID(), 3);
}

TEST_F(FSystemTablesTest, DailyRewardsInitialRecordAndCollections)
{
	// The ids are sparse and 5 comes twice, so a position in the array is not a day number.
	UDailyRewardTable* Daily = Import<UDailyRewardTable>(R"(
		{"nID": 1, "ItemID": 6001, "ItemCount": 100}, {"nID": 5, "ItemID": 6002, "ItemCount": 1},
		{"nID": 101, "ItemID": 6003, "ItemCount": 7}, {"nID": 5, "ItemID": 6004, "ItemCount": 2})");
	ASSERT_NE(Daily, nullptr);
	// A day given twice is listed once, as its later row, in the earlier row's place.
	ASSERT_EQ(Daily->GetArray().Num(), 3);
	// Order by first appearance is 1, 5, 101. The second row 5 takes over index 1 instead of
	// moving to the end.
	EXPECT_EQ(Daily->GetArray()[1].ItemID, 6004);
	EXPECT_EQ(Daily->FindRow(5)->ItemID, 6004);
	EXPECT_EQ(Daily->FindRow(101)->ItemCount, 7);

	UPlayerInitDBTable* Init = Import<UPlayerInitDBTable>(R"({"nID": 3, "ID": 1001, "Category": "Weapon", "AwakenLevel": 1, "Level": 2, "Count": 1})");
	ASSERT_NE(Init, nullptr);
	// The table is keyed by nID 3. The ID column, 1001, is plain data of the row.
	ASSERT_TRUE(Init->GetTables().Contains(3));
	EXPECT_EQ(Init->GetTables().FindChecked(3).ID, 1001);

	// StatType02 of the first row is empty although StatValue02 is 9, which would shift the two
	// lists against each other if only the type were skipped.
	UCollection_EquipTable* Collections = Import<UCollection_EquipTable>(R"(
		{"nID": 1, "szCollection_EquipMainCategory": "EquipSet", "Collections": "1001#1002", "AwakenLevel": 1,
		 "StatType01": "AttackPower_P", "StatValue01": 5, "StatType02": "", "StatValue02": 9, "StatType03": "HP_P", "StatValue03": 7},
		{"nID": 2, "szCollection_EquipMainCategory": "SoulSet", "Collections": "2101"},
		{"nID": 3, "szCollection_EquipMainCategory": "EquipSet", "Collections": "1003"})");
	ASSERT_NE(Collections, nullptr);
	const TArray<const FCollection_EquipInfoRow*>* EquipSet = Collections->GetListByMainCategory(ECollection_EquipMainCategory::EquipSet);
	ASSERT_NE(EquipSet, nullptr);
	ASSERT_EQ(EquipSet->Num(), 2);
	EXPECT_EQ((*EquipSet)[0]->ID, 1);
	EXPECT_EQ((*EquipSet)[1]->ID, 3);
	EXPECT_EQ((*EquipSet)[0]->StatTypeList, (TArray<ECollectionEquip_Stat>{ECollectionEquip_Stat::AttackPower_P, ECollectionEquip_Stat::HP_P}));
	// The 9 is dropped together with its empty type, so index 1 is HP_P in the one list and 7 in
	// the other.
	EXPECT_EQ((*EquipSet)[0]->StatValueList, (TArray<int64>{5, 7}));
	EXPECT_TRUE((*EquipSet)[1]->StatTypeList.IsEmpty());
	// A category without rows gives null, not an empty list, so callers have to check before they
	// use it.
	EXPECT_EQ(Collections->GetListByMainCategory(ECollection_EquipMainCategory::ClassSet), nullptr);
}

TEST_F(FSystemTablesTest, MessageTablesTakeTheirTextsFromStringTables)
{
	WriteStrings("NetErrorStrings", "-5,\"Session expired\"\n3,\"Not enough gold\"\n");
	WriteStrings("NoticeTemplates", "Server_Open,\"Open at {0} ({1})\"\nserver_check_1,\"lower\"\n");
	WriteStrings("MailStrings", "Mail_Title_1,\"Welcome\"\n");

	// The szMessage cells hold filler that must not show up. The shown text is found in
	// NetErrorStrings by nID, negative ids included.
	UNetErrorMessageTable* Errors = Import<UNetErrorMessageTable>(R"(
		{"nID": -5, "szMessage": "x"}, {"nID": 3, "szMessage": "y"}, {"nID": 4, "szMessage": "has no string"})");
	ASSERT_NE(Errors, nullptr);
	EXPECT_EQ(Errors->FindMessage(-5).ToString(), TEXT("Session expired"));
	EXPECT_EQ(Errors->FindMessage(3).ToString(), TEXT("Not enough gold"));
	// A row without a string and an id without a row both give an empty text, so a caller cannot
	// tell the two apart.
	EXPECT_TRUE(Errors->FindMessage(4).IsEmpty());
	EXPECT_TRUE(Errors->FindMessage(99).IsEmpty());

	FTableImportReport NoticeReport;
	// Rows 7 and 8 share one key, row 9 writes its key in lower case, and row 10 names a key that
	// NoticeTemplates does not hold.
	UNoticesTable* Notices = Import<UNoticesTable>(R"(
		{"nID": 7, "szStringTableKey": "Server_Open"}, {"nID": 8, "szStringTableKey": "Server_Open"},
		{"nID": 9, "szStringTableKey": "server_check_1"}, {"nID": 10, "szStringTableKey": "Server_Party"})", &NoticeReport);
	ASSERT_NE(Notices, nullptr);
	EXPECT_NE(Notices->FindRow(7), nullptr);
	// Both ids lead to the same row object, because the key decides which row is meant.
	EXPECT_EQ(Notices->FindRow(7), Notices->FindRow(8));
	// The key finds its enum value without regard to case, but the row keeps the key exactly as
	// the table wrote it.
	EXPECT_EQ(Notices->FindRow(9)->NoticeTemplateType, ENoticeTemplateType::Server_Check_1);
	EXPECT_EQ(Notices->FindRow(9)->StringTableKey, TEXT("server_check_1"));
	EXPECT_EQ(Notices->FindRow(10), nullptr);
	EXPECT_FALSE(NoticeReport.HasProblems()) << "a dropped row is not reported";
	// The arguments fill {0} and {1} in the order of the list.
	EXPECT_EQ(Notices->GetNoticeText(7, {TEXT("09:00"), TEXT("UTC")}).ToString(), TEXT("Open at 09:00 (UTC)"));
	// An inserted argument is not expanded again, so the "{1}" given for {0} stays literal. The
	// second {1} stays too, since no argument was passed for it.
	EXPECT_EQ(Notices->GetNoticeText(7, {TEXT("{1}")}).ToString(), TEXT("Open at {1} ({1})"));
	EXPECT_EQ(Notices->GetNoticeText(9, {}).ToString(), TEXT("lower"));
	EXPECT_TRUE(Notices->GetNoticeText(10, {}).IsEmpty());

	// Only the title key has a text in MailStrings, so the description comes back empty while the
	// title is still filled.
	UMailPresetTable* Mail = Import<UMailPresetTable>(R"({"nID": 1, "szTitleKey": "Mail_Title_1", "szDescKey": "Mail_Desc_1"})");
	ASSERT_NE(Mail, nullptr);
	FText Title, Desc;
	Mail->GetMailText(1, Title, Desc);
	EXPECT_EQ(Title.ToString(), TEXT("Welcome"));
	EXPECT_TRUE(Desc.IsEmpty());
	// Title still holds "Welcome" from the call before. An unknown id has to clear it, or the text
	// of another mail would be shown.
	Mail->GetMailText(2, Title, Desc);
	EXPECT_TRUE(Title.IsEmpty());
}

TEST_F(FSystemTablesTest, WordFiltersKeepWordsAsWritten)
{
	// The old list is a plain copy of the column: the empty word and the repeated "b" both stay,
	// in table order.
	UAbuseTable* Old = Import<UAbuseTable>(R"({"nID": 1, "Kor": "b"}, {"nID": 2, "Kor": ""}, {"nID": 3, "Kor": "b"})");
	ASSERT_NE(Old, nullptr);
	EXPECT_EQ(Old->GetKorWords(), (TArray<FString>{TEXT("b"), TEXT(""), TEXT("b")}));

	// A cell gives its first part between # signs that is not empty: "bad#ignored" gives bad and
	// "#worse" gives worse. "#" and the missing cell give no word.
	UAbuse_NewTable* Table = Import<UAbuse_NewTable>(R"(
		{"nID": 1, "Kor": "bad#ignored"}, {"nID": 2, "Kor": "#worse"}, {"nID": 3, "Kor": "#"}, {"nID": 4})");
	ASSERT_NE(Table, nullptr);
	EXPECT_EQ(Table->GetWordList(), (TArray<FString>{TEXT("bad"), TEXT("worse")}));
	ASSERT_EQ(Table->GetRegexList().Num(), 1);
	// The word must have no letter or combining mark on either side, and one trailing s is
	// allowed. Without the guards "bad" would also refuse "badly".
	EXPECT_EQ(Table->GetRegexList()[0], TEXT("(?<![\\p{L}\\p{M}])(bad|worse)s?(?![\\p{L}\\p{M}])"));

	struct FCase
	{
		const char* Text;
		bool bRefused;
	};
	// Digits and punctuation do not count as letters, so "2bad" and "bad!" are refused, while
	// "badss" passes because only one s is optional. The byte escapes stand in literals of their
	// own because a hex escape would otherwise go on into the "ba" of "bad".
	const FCase Cases[] = {
		{"bad", true}, {"Bad", true}, {"BADS", true}, {"bad!", true}, {"2bad", true}, {"a bad day", true},
		{"badly", false}, {"xbad", false}, {"badss", false}, {"\xC3\xA9" "bad", false}, {"e\xCC\x81" "bad", false},
		{"\xED\x95\x9C" "bad", false}, {"", false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Filtered(*Table, FString(Case.Text)), Case.bRefused) << Case.Text;
	}
}

TEST_F(FSystemTablesTest, WordFilterCompilesEachPatternOnceAtTheImport)
{
	// Words of letters only ("w" and the digits of the row as "a" to "j"), so that no word is a
	// whole word inside another.
	auto Word = [](int32 I)
	{
		std::string Out = "w";
		for (char Digit : std::to_string(I))
		{
			// Each digit becomes one letter, so row 12 gives "wbc" and no two rows share a word.
			Out += char('a' + (Digit - '0'));
		}
		return Out;
	};
	std::string Rows;
	// Patterns hold up to 300 words, so 700 rows make blocks of 300, 300 and 100.
	for (int32 I = 0; I < 700; ++I)
	{
		Rows += std::string(I ? "," : "") + "{\"nID\": " + std::to_string(I) + ", \"Kor\": \"" + Word(I) + "\"}";
	}
	// The counter is static and may already have moved in earlier tests, so only the difference
	// across a step means anything.
	const int64 BeforeImport = FRegexPattern::GetNumCompiled();
	UAbuse_NewTable* Table = Import<UAbuse_NewTable>(Rows);
	ASSERT_NE(Table, nullptr);
	ASSERT_EQ(Table->GetRegexList().Num(), 3);
	EXPECT_EQ(FRegexPattern::GetNumCompiled(), BeforeImport + 3);
	const TArray<FRegexPattern>& Compiled = Table->GetCompiledRegexList();
	ASSERT_EQ(Compiled.Num(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_TRUE(Compiled[Index].IsValid());
		// The two lists run in parallel: the compiled pattern at an index has to come from the
		// source string at the same index.
		EXPECT_EQ(Compiled[Index].GetSourceString().GetStd(), Table->GetRegexList()[Index].GetStd());
		EXPECT_EQ(Compiled[Index].GetFlags(), ERegexPatternFlags::CaseInsensitive);
	}

	// Checking lines compiles nothing more.
	const int64 AfterImport = FRegexPattern::GetNumCompiled();
	for (int32 Line = 0; Line < 20; ++Line)
	{
		// The steps of 30 run from row 0 to row 570, so hits fall in the first and in the second
		// block.
		EXPECT_TRUE(Filtered(*Table, FString(("line with " + Word(Line * 30) + " in it").c_str())));
		// A line without a hit has to go through each of the patterns, which is where a compile
		// per check would show in the counter.
		EXPECT_FALSE(Filtered(*Table, TEXT("a clean line")));
	}
	EXPECT_EQ(FRegexPattern::GetNumCompiled(), AfterImport);

	// A stored list changed after the import: only the changed entry is compiled again, and a
	// shortened list is followed without compiling.
	Table->RegexList[1] = UAbuse_NewTable::BuildPattern({TEXT("other")}, 0, 1);
	EXPECT_TRUE(Filtered(*Table, TEXT("the other one")));
	// Row 300 was the first word of the replaced second block and no longer matches. Row 299, the
	// last word of the first block, still does.
	EXPECT_FALSE(Filtered(*Table, FString(Word(300).c_str())));
	EXPECT_TRUE(Filtered(*Table, FString(Word(299).c_str())));
	// One entry differs from what was compiled, so the counter moves by exactly one although three
	// lines were checked since.
	EXPECT_EQ(FRegexPattern::GetNumCompiled(), AfterImport + 1);
	Table->RegexList.Pop();
	EXPECT_EQ(Table->GetCompiledRegexList().Num(), 2);
	// Row 650 was in the third block, which the Pop removed. Its old compiled pattern must not go
	// on matching.
	EXPECT_FALSE(Filtered(*Table, FString(Word(650).c_str())));
	EXPECT_EQ(FRegexPattern::GetNumCompiled(), AfterImport + 1);
}

TEST_F(FSystemTablesTest, WordFilterPatternsComeInBlocksAndEscapeEveryWord)
{
	auto Words = [](int32 Count)
	{
		std::string Rows;
		for (int32 I = 0; I < Count; ++I)
		{
			// The comma goes in front of each row except the first, so a count of 0 leaves an
			// empty string and imports a table without rows.
			Rows += std::string(I ? "," : "") + "{\"nID\": " + std::to_string(I) + ", \"Kor\": \"w" + std::to_string(I) + "\"}";
		}
		return Rows;
	};
	struct FCase
	{
		int32 Words;
		int32 Patterns;
	};
	// The counts sit on the edges of a block of 300: no word needs no pattern, 300 fill one
	// exactly, 301 start a second and 600 fill two.
	for (const FCase Case : {FCase{0, 0}, FCase{300, 1}, FCase{301, 2}, FCase{600, 2}})
	{
		UAbuse_NewTable* Table = Import<UAbuse_NewTable>(Words(Case.Words));
		ASSERT_NE(Table, nullptr);
		EXPECT_EQ(Table->GetRegexList().Num(), Case.Patterns) << Case.Words;
		if (Case.Words == 301)
		{
			// Words count from w0, so the 301st is w300 and stands alone in the second block.
			EXPECT_EQ(Table->GetRegexList()[1], TEXT("(?<![\\p{L}\\p{M}])(w300)s?(?![\\p{L}\\p{M}])"));
		}
	}

	// Words holding pattern syntax match themselves and cannot open the filter to everything or
	// break its block.
	FTableImportReport Report;
	// Left unescaped, "(x" would open a group, ".*" would match anything, "q|" would add an empty
	// alternative, and the backslash after z would swallow the separator that follows it.
	UAbuse_NewTable* Table = Import<UAbuse_NewTable>(R"(
		{"nID": 1, "Kor": "a.c"}, {"nID": 2, "Kor": "(x"}, {"nID": 3, "Kor": ".*"}, {"nID": 4, "Kor": "q|"}, {"nID": 5, "Kor": "z\\"}, {"nID": 6, "Kor": "foe"})", &Report);
	ASSERT_NE(Table, nullptr);
	EXPECT_EQ(Report.Errors.Num(), 0);
	ASSERT_EQ(Table->GetRegexList().Num(), 1);
	EXPECT_TRUE(FRegexPattern(Table->GetRegexList()[0], ERegexPatternFlags::CaseInsensitive).IsValid());
	EXPECT_TRUE(Filtered(*Table, TEXT("a.c")));
	// The dot stands for itself; as a wildcard it would refuse this text.
	EXPECT_FALSE(Filtered(*Table, TEXT("abc")));
	EXPECT_TRUE(Filtered(*Table, TEXT("(x")));
	// Passes only if neither ".*" nor an empty alternative has got into the pattern.
	EXPECT_FALSE(Filtered(*Table, TEXT("hello")));
	// "foe" comes after the odd words in the same block, so a hit shows that they did not break
	// the alternatives behind them.
	EXPECT_TRUE(Filtered(*Table, TEXT("the FOE")));
	EXPECT_TRUE(Filtered(*Table, TEXT("z\\")));
}

TEST_F(FSystemTablesTest, EventSubEventsArePairedAndAnOddLastKindIsDropped)
{
	FTableImportReport Report;
	// Sub-events are kind and value in turn. Row 1 has an empty part between its pairs, row 2 has
	// none at all, and row 3 ends in a kind without a value.
	UEventInfoTable* Table = Import<UEventInfoTable>(R"(
		{"nID": 1, "szMain_EventType": "Store", "nMain_EventValue": 100, "szSub_EventTypes": "Store#101##Store#102", "szEventCoinAcquireType": "Drop", "szBanner_Image": "/Game/UI/Event/Banner1.Banner1"},
		{"nID": 2, "szMain_EventType": "Binggo", "nUIType": 2, "szSub_EventTypes": ""},
		{"nID": 3, "szMain_EventType": "Raffle", "szSub_EventTypes": "Party#5#Store"})", &Report);
	ASSERT_NE(Table, nullptr);
	const FEventInfoRow* Store = Table->FindRow(1);
	// The empty part between the two # signs is skipped before pairing. Counted as a part, it
	// would shift Store and 102 out of step.
	EXPECT_EQ(Store->Sub_EventType_List, (TArray<EEventType>{EEventType::Store, EEventType::Store}));
	EXPECT_EQ(Store->Sub_EventVal_List, (TArray<int32>{101, 102}));
	EXPECT_EQ(Store->EventCoinAcquireType, EEventCoinAcquireType::Drop);
	EXPECT_TRUE(Table->FindRow(2)->Sub_EventType_List.IsEmpty());
	EXPECT_TRUE(Table->FindRow(2)->Sub_EventVal_List.IsEmpty());
	const FEventInfoRow* Odd = Table->FindRow(3);
	// Raffle is not a known event type. The row is kept with None, and the report names the word.
	EXPECT_EQ(Odd->Main_EventType, EEventType::None);
	// Party is unknown too but has a value, so its pair stays as None and 5. The last Store has no
	// value and is dropped, which keeps both lists the same length.
	EXPECT_EQ(Odd->Sub_EventType_List, (TArray<EEventType>{EEventType::None}));
	EXPECT_EQ(Odd->Sub_EventVal_List, (TArray<int32>{5}));
	EXPECT_TRUE(Report.Mentions(TEXT("Raffle")));
	EXPECT_TRUE(Report.Mentions(TEXT("has no value")));
}

TEST_F(FSystemTablesTest, ContentRowsAreFoundByContentAndSubCategory)
{
	// Rows 2 and 4 share both content and sub-category, and row 3 has no sub-category column at
	// all.
	UContentsControlTable* Table = Import<UContentsControlTable>(R"(
		{"nID": 1, "szOpenContentType": "Rune", "szSubCategoryName": "", "szOpenContent_LimitType": "PlayerLevel", "nLimitValue": 30},
		{"nID": 2, "szOpenContentType": "EquipEnable", "szSubCategoryName": "Glove", "szOpenContent_LimitType": "OccupationStageID", "nLimitValue": 5000},
		{"nID": 3, "szOpenContentType": "Making", "szOpenContent_LimitType": "OpenContentType", "szLimitType_Sub": "Rune"},
		{"nID": 4, "szOpenContentType": "EquipEnable", "szSubCategoryName": "Glove", "szOpenContent_LimitType": "PlayerLevel", "nLimitValue": 12})");
	ASSERT_NE(Table, nullptr);
	EXPECT_EQ(Table->FindContent(EOpenContent::Rune, NAME_None)->LimitValue, 30);
	// The later of two rows for the same pair answers, so the limit is level 12 of row 4 and not
	// the stage of row 2.
	EXPECT_EQ(Table->FindContent(EOpenContent::EquipEnable, FName(TEXT("Glove")))->ID, 4);
	// A sub-category without a row gives null; the Glove row of the same content does not step in.
	EXPECT_EQ(Table->FindContent(EOpenContent::EquipEnable, FName(TEXT("Belt"))), nullptr);
	EXPECT_EQ(Table->FindContent(EOpenContent::Chatting, NAME_None), nullptr);
	EXPECT_TRUE(Table->CheckData());
	Table->ReloadData();
	// Reading the rows again must pick the same winner as the import did.
	EXPECT_EQ(Table->FindContent(EOpenContent::EquipEnable, FName(TEXT("Glove")))->ID, 4);
}

TEST_F(FSystemTablesTest, AWholeContentIsItsLastRowWithoutASubCategoryAndASubCategoryRowIsNotIt)
{
	// Rows 1 and 3 both stand for the whole of Rune ("None" is no sub-category): the later one
	// answers. EquipEnable has only a sub-category row, so the whole of it has none.
	UContentsControlTable* Table = Import<UContentsControlTable>(R"(
		{"nID": 1, "szOpenContentType": "Rune", "szSubCategoryName": "", "szOpenContent_LimitType": "PlayerLevel", "nLimitValue": 30},
		{"nID": 2, "szOpenContentType": "EquipEnable", "szSubCategoryName": "Glove", "szOpenContent_LimitType": "PlayerLevel", "nLimitValue": 12},
		{"nID": 3, "szOpenContentType": "Rune", "szSubCategoryName": "None", "szOpenContent_LimitType": "PlayerLevel", "nLimitValue": 40})");
	ASSERT_NE(Table, nullptr);
	// The second round asks the same questions after a ReloadData, so the lookup built at the
	// import and the rebuilt one have to agree.
	for (int32 Pass = 0; Pass < 2; ++Pass)
	{
		SCOPED_TRACE(Pass);
		const FContentsControlRow* Rune = Table->FindContent(EOpenContent::Rune, NAME_None);
		ASSERT_NE(Rune, nullptr);
		EXPECT_EQ(Rune->ID, 3);
		// Names compare without regard to case, so "none" is the same name as NAME_None and finds
		// the same row.
		EXPECT_EQ(Table->FindContent(EOpenContent::Rune, FName(TEXT("none"))), Rune);
		EXPECT_EQ(Table->FindContent(EOpenContent::EquipEnable, NAME_None), nullptr);
		EXPECT_EQ(Table->FindContent(EOpenContent::EquipEnable, FName(TEXT("Glove")))->ID, 2);
		Table->ReloadData();
	}
	// Emptied for a new load, the table answers nothing until its rows are read again.
	Table->InitLoad();
	EXPECT_EQ(Table->FindContent(EOpenContent::Rune, NAME_None), nullptr);
}

TEST_F(FSystemTablesTest, ContentChainsAreCheckedAndACycleIsCutClosed)
{
	struct FCase
	{
		const char* Rows;
		// Part of the message that the report must contain, not the whole of it.
		const char* Reason;
	};
	const FCase Invalid[] = {
		{R"({"nID": 1, "szOpenContentType": "Making", "szOpenContent_LimitType": "OpenContentType", "szLimitType_Sub": ""})", "names no content"},
		{R"({"nID": 1, "szOpenContentType": "Making", "szOpenContent_LimitType": "OpenContentType", "szLimitType_Sub": "Dance"})", "is not a content"},
		{R"({"nID": 1, "szOpenContentType": "Making", "szOpenContent_LimitType": "OpenContentType", "szLimitType_Sub": "Rune"})", "has no row"},
		{R"({"nID": 1, "szOpenContentType": "Making", "szOpenContent_LimitType": "OpenContentType", "szLimitType_Sub": "Making"})", "its own content"},
		{R"({"nID": 1, "szOpenContentType": "Rune", "szSubCategoryName": "Page2", "szOpenContent_LimitType": "PlayerLevel", "nLimitValue": 3},
		    {"nID": 2, "szOpenContentType": "Making", "szOpenContent_LimitType": "OpenContentType", "szLimitType_Sub": "Rune"})", "has a sub-category"},
	};
	for (const FCase& Case : Invalid)
	{
		// Each case has its own report, so a reason found for an earlier case cannot satisfy a
		// later one.
		FTableImportReport Report;
		UContentsControlTable* Table = Import<UContentsControlTable>(Case.Rows, &Report);
		// A broken chain is reported but does not stop the import: the table still exists.
		ASSERT_NE(Table, nullptr) << Case.Rows;
		EXPECT_TRUE(Report.Mentions(FString(Case.Reason))) << Case.Rows;
	}

	// Making waits on Rune and Rune on Making: reported at load and cut, so that the question
	// "is Making open" has an answer (closed) instead of an endless walk.
	FTableImportReport Report;
	UContentsControlTable* Table = Import<UContentsControlTable>(R"(
		{"nID": 1, "szOpenContentType": "Rune", "szOpenContent_LimitType": "OpenContentType", "szLimitType_Sub": "Making"},
		{"nID": 2, "szOpenContentType": "Making", "szOpenContent_LimitType": "OpenContentType", "szLimitType_Sub": "Rune"},
		{"nID": 3, "szOpenContentType": "Passive", "szOpenContent_LimitType": "OpenContentType", "szLimitType_Sub": "Making"})", &Report);
	ASSERT_NE(Table, nullptr);
	EXPECT_TRUE(Report.Mentions(TEXT("leads back to itself")));
	int32 Closed = 0;
	for (const EOpenContent Start : {EOpenContent::Rune, EOpenContent::Making, EOpenContent::Passive})
	{
		const FContentsControlRow* Row = Table->FindContent(Start, NAME_None);
		int32 Steps = 0;
		// Follows the rows as a caller would, from a content to the one it waits on. The limit of
		// 10 makes a cycle that was not cut fail the test instead of hanging it; three rows need
		// two steps at most.
		while (Row && Row->ContentLimitType == EContentLimitType::OpenContentType && Steps < 10)
		{
			int64 Next = 0;
			// The content waited on is stored as a name, so it has to be turned into its enum
			// value before the next lookup.
			ASSERT_TRUE(StaticEnum<EOpenContent>()->FindValueByName(Row->ContentLimitType_Sub, Next));
			Row = Table->FindContent(EOpenContent(uint8(Next)), NAME_None);
			++Steps;
		}
		ASSERT_LT(Steps, 10) << *EnumToString(Start);
		ASSERT_NE(Row, nullptr);
		// A cut row becomes a player level limit with the largest int64, which no level can
		// exceed, so it reads as closed without a special case.
		EXPECT_EQ(Row->ContentLimitType, EContentLimitType::PlayerLevel);
		Closed += Row->LimitValue == std::numeric_limits<int64>::max() ? 1 : 0;
	}
	// Passive is not in the cycle but leads into it, so it ends at the same cut row and is closed
	// as well.
	EXPECT_EQ(Closed, 3);
}

TEST_F(FSystemTablesTest, GuideQuestLoopsAreBuiltFromTheirTemplates)
{
	// Template 3 adds to the goal on each loop, 4 sets a fixed one, and 5 and 6 both move the
	// stage, so their AddParam values depend on each other.
	WriteTable("GuideQuestLoop", "GuideQuestLoopTable", R"(
		{"nID": 3, "szName": "Hunt", "Kind": "Hunt", "AddGoal": 5, "OpenLevel": 2},
		{"nID": 4, "szName": "Fixed", "Kind": "Item_Use", "AddGoal": 0, "SetGoal": 7},
		{"nID": 5, "szName": "Stage", "Kind": "Stage_MoveTo", "AddParam": 1, "AddGoal": 1},
		{"nID": 6, "szName": "Stage2", "Kind": "Stage_MoveTo", "AddParam": 49, "AddGoal": 1})");
	// The first row holds the last Hunt goal, 100, from which the Hunt loops go on. Its
	// RewardItems end in an id without a count.
	WriteTable("GuideQuestInfo", "GuideQuestsInfoTable", R"(
		{"nID": 1, "szName": "First", "GuideQuestKind": "Hunt", "Goal": 100, "RewardItems": "6001#10#6002"},
		{"nID": 2, "szName": "Second", "GuideQuestKind": "Stage_MoveTo", "Param": 105, "Goal": 1, "RewardItems": "6001#20"})");
	// The manager is started after both tables are written, because these lookups need the loop
	// templates and the authored quests together.
	UTableManager* Tables = StartManager();
	EXPECT_EQ(Tables->GuideQuestLoop_Find(5)->AddParam, 1);
	// AddParam is summed over the rows of one kind: 1 for the first, then 1 + 49 = 50. The last
	// sum is also what one whole loop adds.
	EXPECT_EQ(Tables->GuideQuestLoop_Find(6)->AddParam, 50);
	EXPECT_EQ(Tables->GuideQuestLoop_GetOneLoopAddParam(EGuideQuestKind::Stage_MoveTo), 50);

	FGuideQuestInfoRow* Authored = Tables->GuideQuestInfo_Find(1, 9);
	ASSERT_NE(Authored, nullptr);
	// An authored quest ignores the loop count: 9 is passed and the goal stays 100.
	EXPECT_EQ(Authored->Goal, 100);
	EXPECT_EQ(Authored->RewardItems, (TArray<FUpgradeNeedItem>{FUpgradeNeedItem(6001, 10)}));

	struct FCase
	{
		int32 ID;
		int32 LoopCount;
		int32 Goal;
		int32 Param;
	};
	// The id less its ten-thousands names the template, so 10003 uses template 3. At loop 2 its
	// goal is 100 + 5 * 3 = 115. For 10006 at loop 51 the stage count is 51 * 50 + 50 = 2600,
	// which StageMoveToParam turns into 6000.
	const FCase Cases[] = {
		{10003, 0, 105, 0}, {10003, 2, 115, 0}, {10004, 5, 7, 0},
		{10005, 0, 2, 901}, {10005, 1, 3, 1001}, {10005, 2, 4, 1101},
		{10006, 0, 2, 950}, {10006, 1, 3, 1050}, {10006, 2, 4, 1150}, {10006, 51, 53, 6000},
		{10099, 3, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		const FGuideQuestInfoRow* Row = Tables->GuideQuestInfo_Find(Case.ID, Case.LoopCount);
		// Even 10099, whose template 99 does not exist, gives a row and not null, with goal and
		// param 0.
		ASSERT_NE(Row, nullptr) << Case.ID;
		EXPECT_EQ(Row->nID, Case.ID);
		EXPECT_EQ(Row->Goal, Case.Goal) << Case.ID << " loop " << Case.LoopCount;
		EXPECT_EQ(Row->Param, Case.Param) << Case.ID << " loop " << Case.LoopCount;
	}
	// Fifty stages normally move the param by 100, as from 950 to 1050 above. Between 2550 and
	// 2600 it moves by 50 only, so these values pin both sides of that step.
	EXPECT_EQ(UGuideQuestsInfoTable::StageMoveToParam(2550), 5950);
	EXPECT_EQ(UGuideQuestsInfoTable::StageMoveToParam(2600), 6000);
	EXPECT_EQ(UGuideQuestsInfoTable::StageMoveToParam(2650), 6100);

	// Quests of one template share its one cached row: the last lookup names it, and it keeps
	// exactly one reward however often it is looked up.
	const FGuideQuestInfoRow* Held = Tables->GuideQuestInfo_Find(20003, 0);
	// Repeats the lookup so that a reward added on each call, instead of set, would show up in the
	// list.
	for (int32 I = 0; I < 3; ++I)
	{
		Tables->GuideQuestInfo_Find(30003, 4);
	}
	EXPECT_EQ(Held, Tables->GuideQuestInfo_Find(30003, 4));
	EXPECT_EQ(Held->nID, 30003);
	// The row now holds the last lookup: 100 + 5 * (4 + 1) = 125. A caller that needs the earlier
	// quest has to copy it before asking for another.
	EXPECT_EQ(Held->Goal, 125);
	EXPECT_EQ(Held->RewardItems, (TArray<FUpgradeNeedItem>{FUpgradeNeedItem(6001, 500)}));
}

TEST_F(FSystemTablesTest, GuideQuestTextsServersPassPricesShopTabsAndWidgets)
{
	WriteStrings("GuideQuestTextExp1Strings", "12,\"Defeat {0} monsters\"\n");
	WriteStrings("GuideQuestTextExp2Strings", "12,\"Go hunting\"\n");
	UGuideQuestsTextInfoTable* Texts = Import<UGuideQuestsTextInfoTable>(R"({"nID": 12, "GuideQuestKind": "Hunt"})");
	ASSERT_NE(Texts, nullptr);
	const FGuideQuestTextInfoRow* Text = Texts->FindKind(EGuideQuestKind::Hunt);
	ASSERT_NE(Text, nullptr);
	// The placeholder is still in the text: the row does not know the goal, so filling it in is
	// left to the caller.
	EXPECT_EQ(Text->GetExp1().ToString(), TEXT("Defeat {0} monsters"));
	EXPECT_EQ(Text->GetExp2().ToString(), TEXT("Go hunting"));
	EXPECT_EQ(Texts->FindKind(EGuideQuestKind::Summon_Soul), nullptr);

	UServerInfoTable* Servers = Import<UServerInfoTable>(R"(
		{"nID": 1, "szESelectServer": "Layer1", "szStringKey": "Server_1", "nState": 0},
		{"nID": 2, "szESelectServer": "Layer1", "szStringKey": "Server_1b", "nState": 1})");
	ASSERT_NE(Servers, nullptr);
	EXPECT_EQ(Servers->GetTables().Num(), 1);
	// Both rows name Layer1, so one server remains and the later row answers for it.
	EXPECT_EQ(Servers->FindServer(ESelectServer::Layer1)->StringKey, TEXT("Server_1b"));
	EXPECT_EQ(Servers->FindServer(ESelectServer::Layer2), nullptr);
	// Without remote configuration every state stays as imported.
	Servers->Update_ServerState();
	EXPECT_EQ(Servers->FindServer(ESelectServer::Layer1)->State, 1);

	UBuyMissionPassInfoTable* Passes = Import<UBuyMissionPassInfoTable>(R"(
		{"nID": 1, "Kind": "Battle", "Level": 1, "ProductID": 501, "Price": 9900, "OrderID": 1},
		{"nID": 2, "Kind": "Fishing", "Level": 1, "ProductID": 502, "Price": 1})");
	ASSERT_NE(Passes, nullptr);
	EXPECT_EQ(Passes->Kind_Find(EMissionKind::Battle, 1)->ProductID, 501);
	EXPECT_EQ(Passes->Kind_Find(EMissionKind::Battle, 2), nullptr);
	EXPECT_EQ(Passes->Kind_Find(EMissionKind::Level, 1), nullptr);
	// Fishing is not a known kind. Its row is kept under None and can be found there by its level.
	EXPECT_EQ(Passes->Kind_Find(EMissionKind::None, 1)->ProductID, 502);

	UShopInfoTable* Shop = Import<UShopInfoTable>(R"(
		{"nID": 1, "StoreKind": "Game", "nSubCategory": 12}, {"nID": 2, "StoreKind": "Game", "nSubCategory": 10},
		{"nID": 3, "StoreKind": "Game", "nSubCategory": -1}, {"nID": 4, "StoreKind": "Game", "nSubCategory": 0})");
	ASSERT_NE(Shop, nullptr);
	// A reload has to clear the lists first; otherwise each tab would be listed twice below.
	Shop->ReloadData();
	const TArray<const FShopInfoRow*>* Game = Shop->GetSubCategories(EStoreKind::Game);
	ASSERT_NE(Game, nullptr);
	TArray<int32> Subs;
	for (const FShopInfoRow* Row : *Game)
	{
		Subs.Add(Row->nSubCategory);
	}
	// Tabs stay in table order, not sorted by number. The -1 is left out, while 0 is a normal tab.
	EXPECT_EQ(Subs, (TArray<int32>{12, 10, 0}));
	// A row left out of the tabs can still be found by its id.
	EXPECT_NE(Shop->Find(3), nullptr);

	UWidgetPathsTable* Paths = Import<UWidgetPathsTable>(R"(
		{"nID": 1, "szWidgetName": "WL_Shop", "szPath": "/Game/UI/A"}, {"nID": 1, "szWidgetName": "WL_Reward", "szPath": "/Game/UI/B"})");
	ASSERT_NE(Paths, nullptr);
	// Two rows with nID 1: the later one replaces the earlier. Find returns the base row type,
	// hence the cast to the row type of this table.
	EXPECT_EQ(static_cast<const FWidgetPathRow*>(Paths->Find(1))->eWidgetName, EWidgetName::WL_Reward);
	EXPECT_EQ(Paths->Find(2), nullptr);
	UWidgetAutoTable* Auto = Import<UWidgetAutoTable>(R"({"nID": 1, "szWidgetAutoName": "SHOP_GUILD", "szWidgetAutoType": "", "szWidgetName2": "WL_Shop", "nButtonNum2": 4})");
	ASSERT_NE(Auto, nullptr);
	const auto* Sequence = static_cast<const FWidgetAutoRow*>(Auto->Find(1));
	EXPECT_EQ(Sequence->eWidgetAutoName, EWidgetAutoName::SHOP_GUILD);
	// An empty type cell reads as PastTheLobby.
	EXPECT_EQ(Sequence->eWidgetAutoType, EWidgetAutoType::PastTheLobby);
	// The second step is filled although the row gives no first one, so a step keeps its number
	// and does not move up.
	EXPECT_EQ(Sequence->eStepWidgetName2, EWidgetName::WL_Shop);
	EXPECT_EQ(Sequence->ButtonNum2, 4);
}
