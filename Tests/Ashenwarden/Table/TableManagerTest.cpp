// The table manager: binding the loaded tables by name, the answers of its lookups with and without
// their tables, surviving bad files, the game's own content and the sound players.
#include "Support/TableTestFixture.h"

#include <functional>
#include <vector>

#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Table/AbuseTable.h"
#include "Ashenwarden/Table/Abuse_NewTable.h"
#include "Ashenwarden/Table/AssignmentsTable.h"
#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Table/BuyMissionPassInfoTable.h"
#include "Ashenwarden/Table/Collection_EquipTable.h"
#include "Ashenwarden/Table/ContentsControlTable.h"
#include "Ashenwarden/Table/DailyRewardTable.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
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
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/WeaponsTable.h"
#include "Ashenwarden/Table/UpgradeCostTable.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Platform/AudioRecorder.h"

namespace
{
	// Starts a UTableManager over table files and checks what it binds, what its lookups answer
	// and what it counts as errors. Most tests write small files into the fixture's content
	// folder, start the manager and query it; one reads the game's real content and skips itself
	// when there is none. The loader keeps files between manager starts, so a test that rewrites
	// files has to call UnloadAll before the next start. The two tests of empty answers share one
	// list of lookups. A second fixture at the end boots the whole game to record the sounds
	// played.
	class FTableManagerTest : public FTableTestBase
	{
	protected:
		// Goes through the loader because the import report hangs on the asset, and a broken file
		// has an asset even though no table gets bound. Gives null when no asset has the name, so
		// callers assert on the result first.
		const FTableAsset* AssetNamed(const TCHAR* Name)
		{
			for (const FTableAsset* Asset : FTableAssetLoader::LoadTablesInPath(UTableManager::JsonTablePath()))
			{
				if (Asset->AssetName == FName(Name))
				{
					return Asset;
				}
			}
			return nullptr;
		}
	};

	// Every lookup of the system tables with the empty answer it gives when its table is missing
	// (or holds no rows).
	struct FEmptyAnswer
	{
		// Printed when the check fails, as a lambda has no name to show.
		const char* Lookup;
		// True when the lookup gave its empty answer.
		std::function<bool(UTableManager&)> IsEmpty;
	};

	// The empty answer differs by lookup: null, zero, an empty list or text, the None value, or a
	// shared default row. Where a missing table and a table without rows answer differently, as
	// for UpgradeCost_Find, the check accepts both. A new lookup should get an entry here, which
	// then covers it in both tests that use the list.
	std::vector<FEmptyAnswer> EmptyAnswers()
	{
		return {
			{"GuideQuestLoop_Find", [](UTableManager& M) { return M.GuideQuestLoop_Find(1) == nullptr; }},
			{"UpgradeCost_Find", [](UTableManager& M) { return M.UpgradeCost_Find(1) == nullptr || M.UpgradeCost_Find(1)->Cost.isZero(); }},
			{"NoticeTemplate_Find", [](UTableManager& M) { return M.NoticeTemplate_Find(1) == nullptr; }},
			{"GetLoopAssignments", [](UTableManager& M) { return M.GetLoopAssignments().IsEmpty() && M.GetDailyAssignments().IsEmpty(); }},
			{"MissionPass_Find", [](UTableManager& M) { return M.MissionPass_Find(1) == nullptr; }},
			{"Assignment_FindKind", [](UTableManager& M) { return M.Assignment_FindKind(1) == EAssignmentKind::None; }},
			{"Assignment_FindID", [](UTableManager& M) { return M.Assignment_FindID(EAssignmentKind::Hunt) == 0; }},
			{"Assignment_Goal", [](UTableManager& M) { return M.Assignment_Goal(EAssignmentKind::Hunt) == 0; }},
			{"Assignments_Find", [](UTableManager& M) { return M.Assignments_Find(EAssignmentKind::Hunt) == nullptr; }},
			{"DailyReward_Find", [](UTableManager& M) { return M.DailyReward_Find(1) == nullptr && M.DailyReward_All().IsEmpty(); }},
			{"ServerInfo_Find", [](UTableManager& M) { return M.ServerInfo_Find(ESelectServer::Dev) == nullptr; }},
			{"EventInfo_Find", [](UTableManager& M) { return M.EventInfo_Find(1) == nullptr; }},
			{"NetErrorMessage_FindMessage", [](UTableManager& M) { return M.NetErrorMessage_FindMessage(-5).IsEmpty(); }},
			{"ContentControl_Find", [](UTableManager& M) { return M.ContentControl_Find(EOpenContent::Rune, NAME_None) == nullptr; }},
			{"Collection_EquipInfo_GetList_ByMainCategory", [](UTableManager& M) { return M.Collection_EquipInfo_GetList_ByMainCategory(ECollection_EquipMainCategory::EquipSet).IsEmpty(); }},
			{"ShopInfo_GetSubCategories", [](UTableManager& M) { return M.ShopInfo_GetSubCategories(EStoreKind::Game).IsEmpty(); }},
			{"GuideQuestLoop_GetOneLoopAddParam", [](UTableManager& M) { return M.GuideQuestLoop_GetOneLoopAddParam(EGuideQuestKind::Stage_MoveTo) == 0; }},
			{"GuideQuestInfo_Find", [](UTableManager& M)
				{
					// Either no row at all or a default row with kind None and goal 0. Callers
					// have to cope with both forms.
					const FGuideQuestInfoRow* Row = M.GuideQuestInfo_Find(10001, 0);
					return Row == nullptr || (Row->GuideQuestKind == EGuideQuestKind::None && Row->Goal == 0);
				}},
			{"GuideQuestTextInfo_Find", [](UTableManager& M) { return M.GuideQuestTextInfo_Find(EGuideQuestKind::Hunt) == nullptr; }},
			{"GetMissionPasses", [](UTableManager& M) { return M.GetMissionPasses().Battles.IsEmpty() && M.GetMissionPasses().Levels.IsEmpty(); }},
			{"BuyMissionPass_Find", [](UTableManager& M) { return M.BuyMissionPass_Find(EMissionKind::Battle, 1) == nullptr; }},
			{"UpgradeCost_Init_Until500", [](UTableManager& M)
				{
					TMap<int64, FBigInteger> Out;
					// The key 900 lies above 500 and is put in beforehand. The count stays 1 only
					// if the call neither adds prices nor empties the caller's map.
					Out.Add(900, FBigInteger(1));
					M.UpgradeCost_Init_Until500(Out);
					return Out.Num() == 1;
				}},
			{"MailPreset_GetText", [](UTableManager& M)
				{
					// Both texts start out filled, so finding them empty proves that the call
					// clears its outputs and does not just leave them alone.
					FText Title = FText::FromString(TEXT("x")), Desc = FText::FromString(TEXT("x"));
					M.MailPreset_GetText(1, Title, Desc);
					return Title.IsEmpty() && Desc.IsEmpty();
				}},
			{"NoticeTemplate_GetNoticeText", [](UTableManager& M) { return M.NoticeTemplate_GetNoticeText(1, {TEXT("a")}).IsEmpty(); }},
			{"Ranking_Find", [](UTableManager& M)
				{
					// Contents with a ranking table of their own and contents without one, such as
					// None, must behave alike: no row for rank 1 and an empty list.
					for (const ERankContent Content : {ERankContent::None, ERankContent::PVP_Weekly, ERankContent::PVP_Season, ERankContent::WORLD_BOSS,
							 ERankContent::BATTLE_POWER, ERankContent::STAGE_STORY})
					{
						if (M.Ranking_Find(Content, 1) != nullptr || !M.Ranking_GetList(Content).IsEmpty())
						{
							return false;
						}
					}
					// The world boss list is reached by a separate call, which the loop does not
					// cover.
					return M.RankingWorldBoss_GetList().IsEmpty();
				}},
			{"GetAbuse_New_RegexList", [](UTableManager& M) { return M.GetAbuse_New_RegexList().IsEmpty(); }},
			{"FindSoundRow", [](UTableManager& M) { return M.FindSoundRow(FName(TEXT("UI_Upgrade"))) == nullptr; }},
			{"StandardGradeDataTable_Find", [](UTableManager& M)
				{
					// This lookup gives a white row instead of null when the grade is unknown, so
					// callers may read a colour without a check.
					const FGradeDTRow* Row = M.StandardGradeDataTable_Find(3);
					return Row != nullptr && Row->BaseColor == FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
				}},
		};
	}
}

TEST_F(FTableManagerTest, WithoutTablesEveryLookupGivesItsEmptyAnswer)
{
	UTableManager* Tables = StartManager();
	EXPECT_EQ(Tables->GetLoadSummary().NumTablesBound, 0);
	// Code without a manager at hand reaches it through _Instance, so the start must have set it
	// to this very object.
	EXPECT_EQ(UTableManager::_Instance.Get(), Tables);
	for (const FEmptyAnswer& Answer : EmptyAnswers())
	{
		EXPECT_TRUE(Answer.IsEmpty(*Tables)) << Answer.Lookup;
	}
	// The sound players do nothing without their DataTable.
	Tables->PlaySound2D(FName(TEXT("UI_Upgrade")));
	// There is nothing to assert for these calls. With a null world and a null audio component
	// they only have to return without a crash.
	Tables->PlaySound(nullptr, FVector::ZeroVector, FName(TEXT("UI_Upgrade")));
	Tables->PlayBGM(nullptr, nullptr, FName(TEXT("BGM_Login")));
}

TEST_F(FTableManagerTest, EmptyTablesAndBrokenFilesGiveTheEmptyAnswersToo)
{
	// Each system table once, with no rows or as a file that cannot be read.
	const char* Files[][2] = {
		{"GuideQuestLoop", "GuideQuestLoopTable"}, {"UpgradeCost", "UpgradeCostTable"}, {"noticetemplate", "NoticesTable"},
		{"Assignments", "AssignmentsTable"}, {"missionpasses", "MissionPassesTable"}, {"DailyReward", "DailyRewardTable"},
		{"ServerInfos", "ServerInfoTable"}, {"eventinfos", "EventInfoTable"}, {"neterrormessage", "NetErrorMessageTable"},
		{"OpenContents", "ContentsControlTable"}, {"Collection_Equip", "Collection_EquipTable"}, {"ShopInfo", "ShopInfoTable"},
		{"GuideQuestInfo", "GuideQuestsInfoTable"}, {"GuideQuestTextInfo", "GuideQuestsTextInfoTable"},
		{"BuyMissionPassInfo", "BuyMissionPassInfoTable"}, {"mailpreset", "MailPresetTable"}, {"RankingPVP_Week", "RankingPVP_WeekTable"},
		{"RankingPVP_Season", "RankingPVP_SeasonTable"}, {"RankingStage", "RankingStageTable"}, {"abuse_new", "Abuse_NewTable"},
	};
	// The pass with broken files writes over the files of the empty pass at the same paths.
	for (const bool bBroken : {false, true})
	{
		for (const auto& File : Files)
		{
			if (bBroken)
			{
				// The text breaks off inside the first row, after a valid class name. Knowing the
				// class must not be enough to give a half-read table.
				WriteContent(std::string("Tavik/Table/jsons/") + File[0] + ".json", std::string("{ \"Class\": \"") + File[1] + "\", \"Rows\": [ {");
			}
			else
			{
				WriteTable(File[0], File[1], "");
			}
		}
		// The grade DataTable lies in a folder of its own and is no entry of Files, so it does not
		// count towards NumTablesBound below.
		WriteContent("Tavik/Table/DataTable/DT_StandardGrade.json", bBroken ? "{ \"RowStruct\": " : R"({ "RowStruct": "GradeDTRow", "Rows": [] })");
		// Without this the second pass would still see the empty tables of the first, since the
		// loader reads a file once and keeps it.
		FTableAssetLoader::UnloadAll();
		UTableManager* Tables = StartManager();
		// Tables without rows are bound like full ones, giving 20 for the 20 entries of Files.
		// Broken ones leave their slots null.
		EXPECT_EQ(Tables->GetLoadSummary().NumTablesBound, bBroken ? 0 : int32(std::size(Files)));
		if (bBroken)
		{
			// At least one error for each broken table; the broken grade file can add to that.
			EXPECT_GE(Tables->GetLoadSummary().NumErrors, int32(std::size(Files)));
		}
		for (const FEmptyAnswer& Answer : EmptyAnswers())
		{
			EXPECT_TRUE(Answer.IsEmpty(*Tables)) << Answer.Lookup << (bBroken ? " (broken files)" : " (empty tables)");
		}
	}
}

TEST_F(FTableManagerTest, SlotsBindByNameWithoutRegardToCaseAndOnlyToTheirClass)
{
	// Written with capitals here, while other tests write the same table as missionpasses. Both
	// spellings must end up in the same slot.
	WriteTable("MissionPasses", "MissionPassesTable", R"({"nID": 1, "szMissionKind": "Battle", "nStep": 1, "nGoal": 3, "szFree": "6001#1", "szPaid": "6001#2"})");
	// An asset named like a slot but of another class does not bind that slot.
	WriteTable("abuse", "UpgradeCostTable", R"({"nID": 1, "Value": "10", "Acc": "1"})");
	// No slot has this name. The file is still loaded and counted, but it adds nothing to
	// NumTablesBound.
	WriteTable("NoSlotForMe", "WidgetPathsTable", R"({"nID": 1, "szWidgetName": "WL_Shop", "szPath": "/Game/UI/WL_Shop"})");
	WriteContent("Tavik/Table/DataTable/DT_StandardGrade.json", R"({ "RowStruct": "GradeDTRow", "Rows": [
		{ "Name": "3", "BaseColor": { "R": 0.2, "G": 0.4, "B": 1.0, "A": 1.0 } } ] })");

	UTableManager* Tables = StartManager();
	const FTableContainer& C = Tables->GetTableContainer();
	ASSERT_NE(C.MissionPassesTable.Get(), nullptr);
	EXPECT_NE(Tables->MissionPass_Find(1), nullptr);
	// The name picks the slot and the class must then fit. The abuse slot refuses the cost table,
	// and the cost slot does not take it either, because the asset has the wrong name for it.
	EXPECT_EQ(C.Abuse.Get(), nullptr);
	EXPECT_EQ(C.UpgradeCostTable.Get(), nullptr);
	// A slot refused for its class is listed as missing, just like one without a file.
	EXPECT_TRUE(Tables->GetLoadSummary().MissingTables.Contains(FName(TEXT("abuse"))));
	// Every loaded asset is kept by class, bound or not.
	EXPECT_TRUE(Tables->GetTablesByClass().Contains(UUpgradeCostTable::StaticClass()));
	// MissionPasses, abuse and NoSlotForMe. The grade file is a DataTable and is not part of this
	// number.
	EXPECT_EQ(Tables->GetLoadSummary().NumTableFiles, 3);

	// Grade rows are named by their number as text, so grade 3 finds the row named "3".
	const FGradeDTRow* Blue = Tables->StandardGradeDataTable_Find(3);
	EXPECT_FLOAT_EQ(Blue->BaseColor.B, 1.0f);
	EXPECT_FLOAT_EQ(Blue->BaseColor.R, 0.2f);
	// Equal pointers: an unknown number and an unknown name get the same shared fallback row.
	EXPECT_EQ(Tables->StandardGradeDataTable_Find(7), Tables->StandardGradeDataTable_Find(FName(TEXT("99"))));
	EXPECT_EQ(Tables->StandardGradeDataTable_Find(7)->BaseColor, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
	EXPECT_TRUE(Tables->GetDataTablesByRowStruct().Contains(StaticStruct<FGradeDTRow>()));

	// A reload, and a restart of the game, bind the very same tables: pointers stay valid.
	const FMissionPassRow* Row = Tables->MissionPass_Find(1);
	const UMissionPassesTable* Table = C.MissionPassesTable.Get();
	Tables->ReLoadTable();
	EXPECT_EQ(Tables->GetTableContainer().MissionPassesTable.Get(), Table);
	EXPECT_EQ(Tables->MissionPass_Find(1), Row);
	// A second manager start stands for a restart of the game and must hand out the row of the
	// first.
	UTableManager* Again = StartManager();
	EXPECT_EQ(Again->MissionPass_Find(1), Row);
	// Three table files, yet one bound: MissionPasses alone has both the name and the class of a
	// slot.
	EXPECT_EQ(Again->GetLoadSummary().NumTablesBound, 1);
}

TEST_F(FTableManagerTest, TheSummaryCountsEveryErrorItLogs)
{
	// Counts the errors logged on the table category.
	class FErrorLines : public FOutputDevice
	{
	public:
		// Listens for as long as the object lives. The destructor has to take it off the log
		// again, or GLog would keep a pointer to a dead object.
		FErrorLines() { GLog->AddOutputDevice(this); }
		~FErrorLines() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// Errors of other categories and table messages of lower verbosity are left out, as
			// the summary is compared with table errors alone.
			Count += (Verbosity == ELogVerbosity::Error && Category == LogTable.GetCategoryName()) ? 1 : 0;
		}
		int32 Count = 0;
	};
	struct FCase
	{
		const char* Name;
		// Run after the folders have been rebuilt, which is why it is a function: a case that
		// removes a folder would otherwise have its work undone.
		std::function<void()> Prepare;
		int32 Errors;
	};
	// Each case spoils one thing and expects one error. The many slots without a file add none, so
	// a missing table is not an error by itself.
	const FCase Cases[] = {
		{"an asset of another class than its slot's", [this]
			{ WriteTable("abuse", "ServerInfoTable", R"({"nID": 1, "szESelectServer": "Dev", "szStringKey": "Server_Dev", "nState": 1})"); },
			1},
		{"a file that is no table", [this] { WriteContent("Tavik/Table/jsons/DailyReward.json", "{ \"Class\": "); }, 1},
		{"no table folder", [this] { std::filesystem::remove_all(Root / "Content/Tavik/Table/jsons"); }, 1},
		{"no DataTable folder", [this] { std::filesystem::remove_all(Root / "Content/Tavik/Table/DataTable"); }, 1},
	};
	for (const FCase& Case : Cases)
	{
		// Both folders are set up anew, since a folder left missing by an earlier case would count
		// as a further error in the next.
		std::filesystem::remove_all(Root / "Content");
		std::filesystem::create_directories(Root / "Content/Tavik/Table/jsons");
		std::filesystem::create_directories(Root / "Content/Tavik/Table/DataTable");
		Case.Prepare();
		FTableAssetLoader::UnloadAll();
		// Created before the start, so that it hears everything logged during loading, and
		// destroyed at the end of each round, so that counts do not add up across cases.
		FErrorLines Logged;
		const UTableManager* Tables = StartManager();
		// The first check ties the summary to the log, the second both to the expected number. The
		// first alone would also pass if an error were neither logged nor counted.
		EXPECT_EQ(Tables->GetLoadSummary().NumErrors, Logged.Count) << Case.Name;
		EXPECT_EQ(Tables->GetLoadSummary().NumErrors, Case.Errors) << Case.Name;
	}
}

TEST_F(FTableManagerTest, ASoundRowNamingNoUsableAssetPlaysNothing)
{
	// UI_Good is the counterpart: it shows that a well-formed path gives a sound object, so the
	// null sounds below come from the paths and not from the set-up.
	WriteContent("Tavik/Table/DataTable/DT_Sounds.json", R"({ "RowStruct": "SoundDTRow", "Rows": [
		{ "Name": "UI_Good", "SoundName": "UI_Good", "Sound": "/Game/Tavik/Sound/UI_Good.UI_Good" },
		{ "Name": "UI_Empty", "SoundName": "UI_Empty", "Sound": "" },
		{ "Name": "UI_Outside", "SoundName": "UI_Outside", "Sound": "/Game/../../etc/passwd" } ] })");
	UTableManager* Tables = StartManager();
	ASSERT_NE(Tables->FindSoundRow(FName(TEXT("UI_Good"))), nullptr);
	EXPECT_NE(Tables->FindSoundRow(FName(TEXT("UI_Good")))->Sound, nullptr);
	for (const TCHAR* Name : {TEXT("UI_Empty"), TEXT("UI_Outside")})
	{
		const FSoundDTRow* Row = Tables->FindSoundRow(FName(Name));
		ASSERT_NE(Row, nullptr) << *FString(Name);
		EXPECT_EQ(Row->Sound, nullptr) << *FString(Name);
		// A new component for each name, so a null sound afterwards means that PlayBGM has set
		// none.
		UAudioComponent* Audio = NewObject<UAudioComponent>();
		Tables->PlayBGM(nullptr, Audio, FName(Name));
		EXPECT_EQ(Audio->GetSound(), nullptr);
		EXPECT_FALSE(Audio->IsPlaying());
	}
	// Errors and warnings are added up, so the test does not fix which of the two such a path
	// counts as.
	EXPECT_GE(Tables->GetLoadSummary().NumErrors + Tables->GetLoadSummary().NumWarnings, 1);
}

TEST_F(FTableManagerTest, LookupsSearchTheRightTableAndMap)
{
	// Hunt is listed twice on purpose, as a daily assignment with goal 100 and as a loop
	// assignment with goal 500. The goal in the answer tells which list was searched first.
	// Daily_Summon is found in the daily list alone and shows that the search goes on there.
	WriteTable("Assignments", "AssignmentsTable", R"(
		{"nID": 1, "Enable": 1, "szAssignmentKind": "Hunt", "Goal": 100, "RewardItem": "6001#1", "Category": "DAILY"},
		{"nID": 2, "Enable": 1, "szAssignmentKind": "Hunt", "Goal": 500, "RewardItem": "6001#5", "Category": "LOOP"},
		{"nID": 3, "Enable": 1, "szAssignmentKind": "Daily_Summon", "Goal": 3, "RewardItem": "6001#5", "Category": "DAILY"})");
	// The three ranking tables each have a rank 1 and differ in the reward count of 1, 2 or 3, so
	// the count reveals which table answered.
	WriteTable("RankingPVP_Week", "RankingPVP_WeekTable", R"({"nID": 1, "Rank": 1, "Name": "W", "RankingCut": 1, "RewardItems": "6001#1"})");
	WriteTable("RankingPVP_Season", "RankingPVP_SeasonTable", R"({"nID": 1, "Rank": 1, "Name": "S", "RankingCut": 1, "RewardItems": "6001#2"})");
	WriteTable("RankingStage", "RankingStageTable", R"({"nID": 1, "Rank": 1, "Name": "T", "RankingCutEnd": 1, "RewardItems": "6001#3"})");
	// Each row prices a block of levels from its nID on, so these two cover levels 1 to 500 and
	// 501 upwards.
	WriteTable("UpgradeCost", "UpgradeCostTable", R"({"nID": 1, "Value": "10", "Acc": "1"}, {"nID": 501, "Value": "5000", "Acc": "2"})");
	// The same content type is asked for with Belt and with Glove below. Only the pair of type and
	// sub-category may match. The negative limit has to survive reading as it is.
	WriteTable("OpenContents", "ContentsControlTable", R"(
		{"nID": 1, "szOpenContentType": "EquipEnable", "szSubCategoryName": "Belt", "szOpenContent_LimitType": "OccupationStageID", "nLimitValue": -1000})");
	WriteTable("DailyReward", "DailyRewardTable", R"({"nID": 1, "ItemID": 6001, "ItemCount": 100})");

	UTableManager* Tables = StartManager();
	// Loop assignments come first, daily ones second.
	EXPECT_EQ(Tables->Assignments_Find(EAssignmentKind::Hunt)->nID, 2);
	EXPECT_EQ(Tables->Assignment_Goal(EAssignmentKind::Hunt), 500);
	EXPECT_EQ(Tables->Assignment_Goal(EAssignmentKind::Daily_Summon), 3);
	EXPECT_EQ(Tables->Assignment_FindKind(3), EAssignmentKind::Daily_Summon);
	EXPECT_EQ(Tables->Assignment_FindID(EAssignmentKind::Daily_Summon), 3);

	struct FCase
	{
		ERankContent Content;
		// The reward count expected at rank 1; 0 marks a content for which no row may be found.
		int64 Reward;
	};
	for (const FCase Case : {FCase{ERankContent::PVP_Weekly, 1}, FCase{ERankContent::PVP_Season, 2}, FCase{ERankContent::STAGE_STORY, 3},
			 FCase{ERankContent::BATTLE_POWER, 0}, FCase{ERankContent::None, 0}})
	{
		const FRankingRow* Row = Tables->Ranking_Find(Case.Content, 1);
		const TArray<const FRankingRow*>& List = Tables->Ranking_GetList(Case.Content);
		// Without a row there is nothing to read, so these contents end here, before Row and
		// List[0] are used.
		if (Case.Reward == 0)
		{
			EXPECT_EQ(Row, nullptr) << int(Case.Content);
			EXPECT_TRUE(List.IsEmpty()) << int(Case.Content);
			continue;
		}
		ASSERT_NE(Row, nullptr) << int(Case.Content);
		ASSERT_EQ(List.Num(), 1);
		// The list points to the same row objects that the lookup gives, not to copies.
		EXPECT_EQ(List[0], Row);
		EXPECT_EQ(Row->RewardItems[0].Count.ToJsonString(), FString::Printf(TEXT("%lld"), (long long)Case.Reward));
		// A rank past the last row gives null; the search does not fall back to the nearest rank.
		EXPECT_EQ(Tables->Ranking_Find(Case.Content, 2), nullptr);
	}

	EXPECT_EQ(Tables->UpgradeCost_Find(1)->Cost.ToString(), TEXT("10"));
	// Level 1200 has no row of its own and takes the last one that starts at or below it, here
	// 501. In the real content, where a row 1001 exists, it would belong to that block.
	EXPECT_EQ(Tables->UpgradeCost_Find(1200)->ID, 501);
	EXPECT_EQ(Tables->ContentControl_Find(EOpenContent::EquipEnable, FName(TEXT("Belt")))->LimitValue, -1000);
	EXPECT_EQ(Tables->ContentControl_Find(EOpenContent::EquipEnable, FName(TEXT("Glove"))), nullptr);
	EXPECT_EQ(Tables->DailyReward_Find(1)->ItemCount, 100);
	EXPECT_EQ(Tables->DailyReward_All().Num(), 1);
}

TEST_F(FTableManagerTest, BadCellsAreReportedWithFileRowAndColumnAndTheGameStarts)
{
	// Row 1 is good. Row 2 has a word for its id, row 3 a misspelt kind, and row 4 two bad cells:
	// a list where text belongs and a count that is no number. Both cells of row 4 must be
	// reported, so reading goes on after the first fault in a row.
	WriteContent("Tavik/Table/jsons/missionpasses.json", R"({ "Class": "MissionPassesTable", "Rows": [
		{"nID": 1, "szMissionKind": "Battle", "nStep": 1, "nGoal": 5, "szFree": "6001#10", "szPaid": "6001#20"},
		{"nID": "two", "szMissionKind": "Battle", "nStep": 2, "nGoal": 5, "szFree": "6001#10", "szPaid": "6001#20"},
		{"nID": 3, "szMissionKind": "Battel", "nStep": 3, "nGoal": 5, "szFree": "6001#10", "szPaid": "6001#20"},
		{"nID": 4, "szMissionKind": "Battle", "nStep": 4, "nGoal": 5, "szFree": [6001, 10], "szPaid": "6001#x"}
	] })");
	WriteContent("Tavik/Table/jsons/DailyReward.json", R"({ "Class": "DailyRewardTable", "Rows": [ {"nID": 1, )");
	// A good file beside the two faulty ones, to show that their errors do not keep it from being
	// bound.
	WriteTable("ServerInfos", "ServerInfoTable", R"({"nID": 1, "szESelectServer": "Dev", "szStringKey": "Server_Dev", "nState": 1})");

	UTableManager* Tables = StartManager();
	EXPECT_NE(Tables->ServerInfo_Find(ESelectServer::Dev), nullptr);
	// The two kinds of damage differ: a file that cannot be parsed leaves its slot null, while bad
	// cells still give a bound table.
	EXPECT_EQ(Tables->GetTableContainer().DailyRewardTable.Get(), nullptr);
	ASSERT_NE(Tables->GetTableContainer().MissionPassesTable.Get(), nullptr);
	EXPECT_EQ(Tables->MissionPass_Find(1)->FreeRewardItem, FUpgradeNeedItem(6001, 10));

	const FTableAsset* Passes = AssetNamed(TEXT("missionpasses"));
	ASSERT_NE(Passes, nullptr);
	struct FCase
	{
		const char* Row;
		const char* Column;
	};
	for (const FCase Case : {FCase{"row 2", "nID"}, FCase{"row 3", "szMissionKind"}, FCase{"row 4", "szFree"}, FCase{"row 4", "szPaid"}})
	{
		bool bFound = false;
		for (const FString& Error : Passes->Report.Errors)
		{
			// A cell error starts with the path and a comma, followed by row and column, whereas
			// an error of the whole file has a colon after the path. The flag collects over the
			// full list, as the order of the errors is not fixed here.
			bFound |= Error.StartsWith(TEXT("Tavik/Table/jsons/missionpasses.json, ")) && Error.Contains(FString(Case.Row))
				&& Error.Contains(FString::Printf(TEXT("column \"%s\""), Case.Column));
		}
		EXPECT_TRUE(bFound) << Case.Row << " " << Case.Column;
	}
	// Unreadable cells take their defaults; the rows are kept.
	EXPECT_EQ(Tables->MissionPass_Find(3)->MissionKind, EMissionKind::None);
	// The other cells of the row are not affected: nID 4 was read, which is how the row is found
	// at all.
	EXPECT_EQ(Tables->MissionPass_Find(4)->FreeRewardItem, FUpgradeNeedItem());

	const FTableAsset* Daily = AssetNamed(TEXT("DailyReward"));
	ASSERT_NE(Daily, nullptr);
	ASSERT_FALSE(Daily->Report.Errors.IsEmpty());
	EXPECT_TRUE(Daily->Report.Errors[0].StartsWith(TEXT("Tavik/Table/jsons/DailyReward.json: ")));
	// Four bad cells and one broken file make five.
	EXPECT_GE(Tables->GetLoadSummary().NumErrors, 5);
}

TEST_F(FTableManagerTest, TheGameContentLoadsCleanAndHoldsWhatStartUpNeeds)
{
	if (!AwTest::HasGameContent())
	{
		GTEST_SKIP() << "no game content at " << AwTest::GameContentDir().string();
	}
	// Has to come before the start, because the manager loads its files there. From here on the
	// test reads the real content instead of the fixture's folder.
	FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
	UTableManager* Tables = StartManager();
	const FTableLoadSummary& Summary = Tables->GetLoadSummary();
	// Zero warnings as well, so an empty table or an unknown row struct in the content is enough
	// to fail.
	EXPECT_EQ(Summary.NumErrors, 0);
	EXPECT_EQ(Summary.NumWarnings, 0);

	const FTableContainer& C = Tables->GetTableContainer();
	const UQVTableBase* System[] = {C.ShopInfoTable.Get(), C.GuideQuestsInfoTable.Get(), C.GuideQuestLoopTable.Get(),
		C.GuideQuestsTextInfoTable.Get(), C.MissionPassesTable.Get(), C.AssignmentsTable.Get(), C.Collection_EquipTable.Get(),
		C.DailyRewardTable.Get(), C.BuyMissionPassInfoTable.Get(), C.UpgradeCostTable.Get(), C.PlayerInitDBTable.Get(),
		C.RankingStageStory.Get(), C.RankingPvp_Week.Get(), C.RankingPvp_Season.Get(), C.Abuse.Get(), C.AbuseNew.Get(),
		C.NetErrorMessageTable.Get(), C.NoticeTemplateTable.Get(), C.MailPresetTable.Get(), C.ContentsControlTable.Get(),
		C.ServerInfoTable.Get(), C.EventInfoTable.Get()};
	for (int32 Index = 0; Index < int32(std::size(System)); ++Index)
	{
		// A null slot has no name to print, so the message gives its position in the array above.
		ASSERT_NE(System[Index], nullptr) << "system table slot " << Index;
		EXPECT_GT(System[Index]->GetNumRows(), 0) << *System[Index]->GetName();
	}

	// Start-up prices every training level up to 500 and the first level of the next blocks.
	TMap<int64, FBigInteger> Costs;
	Tables->UpgradeCost_Init_Until500(Costs);
	// One price for each level from 1 to 500, without gaps, although the table itself holds rows
	// for blocks of levels.
	EXPECT_EQ(Costs.Num(), 500);
	// 501 and 1001 each begin a block, so the row must carry that very id. A lookup that was off
	// by one would answer with the block before.
	EXPECT_EQ(Tables->UpgradeCost_Find(501)->ID, 501);
	EXPECT_EQ(Tables->UpgradeCost_Find(1001)->ID, 1001);
	for (int32 Day = 1; Day <= 28; ++Day)
	{
		EXPECT_NE(Tables->DailyReward_Find(Day), nullptr) << Day;
	}
	// Asks the DataTable itself, because StandardGradeDataTable_Find answers an unknown grade with
	// its white row and would hide a gap.
	for (int32 Grade = 0; Grade <= 7; ++Grade)
	{
		const UDataTable* Grades = Tables->GetDataTableContainer().DT_StandardGrade.Get();
		ASSERT_NE(Grades, nullptr);
		EXPECT_NE(Grades->FindRow<FGradeDTRow>(FName(FString::Printf(TEXT("%d"), Grade)), TEXT("test")), nullptr) << Grade;
	}
	for (const TCHAR* Sound : {TEXT("UI_Upgrade"), TEXT("UI_BtnClick"), TEXT("BGM_Login"), TEXT("BGM_Story01"), TEXT("BGM_Boss")})
	{
		const FSoundDTRow* Row = Tables->FindSoundRow(FName(Sound));
		ASSERT_NE(Row, nullptr) << *FString(Sound);
		// A row can exist with a null Sound when its path is refused, so finding the row is not
		// enough.
		EXPECT_NE(Row->Sound, nullptr) << *FString(Sound);
	}
	EXPECT_NE(Tables->ServerInfo_Find(ESelectServer::Dev), nullptr);
	EXPECT_NE(Tables->ServerInfo_Find(ESelectServer::Layer1), nullptr);
	// With no row for such a pair the lookup gives null, so each equipment kind named here needs
	// its own.
	EXPECT_NE(Tables->ContentControl_Find(EOpenContent::EquipEnable, FName(TEXT("Glove"))), nullptr);
	EXPECT_NE(Tables->ContentControl_Find(EOpenContent::EquipEnable, FName(TEXT("Belt"))), nullptr);
	// From here on, several calls from the list of empty answers, now with the real tables behind
	// them: the same arguments must give something.
	EXPECT_FALSE(Tables->GetAbuse_New_RegexList().IsEmpty());
	EXPECT_FALSE(Tables->GetMissionPasses().Battles.IsEmpty());
	EXPECT_FALSE(Tables->GetMissionPasses().Daily.IsEmpty());
	EXPECT_FALSE(Tables->Ranking_GetList(ERankContent::PVP_Weekly).IsEmpty());
	EXPECT_FALSE(Tables->NetErrorMessage_FindMessage(-5).IsEmpty());
	EXPECT_FALSE(Tables->NoticeTemplate_GetNoticeText(1, {TEXT("09:00")}).IsEmpty());

	// The battle DataTables that the character set-up, the costumes and the instant damage read.
	const FDataTableContainer& D = Tables->GetDataTableContainer();
	// Checked for null first, then for rows, since a DataTable whose rows were all rejected would
	// still be bound.
	for (const UDataTable* Table : {D.DT_InstanceDamage.Get(), D.DT_Armors.Get(), D.DT_Costume.Get(), D.DT_CharacterPreset.Get()})
	{
		ASSERT_NE(Table, nullptr);
		EXPECT_GT(Table->Num(), 0) << *Table->GetName();
	}
	// The counter hit and the bomb of a dying buff holder.
	for (const TCHAR* Name : {TEXT("Default"), TEXT("BuffBomb")})
	{
		const FInstanceDamageDTRow* Damage = Tables->InstanceDamageDataTable_Find(FName(Name));
		ASSERT_NE(Damage, nullptr) << *FString(Name);
		EXPECT_FALSE(Damage->EffectAsset.IsEmpty()) << *FString(Name);
		EXPECT_GT(Damage->HitCollision.GetMaxLength(), 0.0f) << *FString(Name);
	}
	// Read without a null check because the loop above has already asserted this row.
	const FImpulseData& Push = Tables->InstanceDamageDataTable_Find(FName(TEXT("BuffBomb")))->ImpulseData_;
	EXPECT_TRUE(Push.UseImpulse);
	EXPECT_EQ(Push.ImpulseDir, EImpulseDirection::Radial);
	EXPECT_EQ(Push.AdditiveImpulseVector.Z, 300.0);
	// Every class the player can wear has its body.
	const UArmorsInfoTable* Armors = C.ArmorsInfoTable.Get();
	ASSERT_NE(Armors, nullptr);
	for (const TPair<int32, FClassInfoRow>& Pair : Armors->GetTables())
	{
		// Name2 of the class row is the row name in the armour DataTable. The link is plain text,
		// so renaming either side breaks it without an error at load time.
		const FArmorDTRow* Body = Tables->ArmorsDataTable_Find(Pair.Value.Name2);
		ASSERT_NE(Body, nullptr) << Pair.Key;
		EXPECT_FALSE(Body->SkeletalMesh.IsEmpty()) << Pair.Key;
	}
	// The default body costume every new record wears, found by its row struct as the client data
	// finds it, with weapons of the weapon table.
	const FCostumeInfoDTRow* Dress = D.DT_CostumeMap.Find(30000);
	ASSERT_NE(Dress, nullptr);
	EXPECT_EQ(Dress->CostumeKind, 3) << "Dress";
	// The map gives a pointer to its stored pointer, hence the double step to the table. It has to
	// be the object bound to the DT_Costume slot, or the two ways of finding costumes would read
	// different rows.
	UDataTable* const* Costumes = Tables->GetDataTablesByRowStruct().Find(StaticStruct<FCostumeInfoDTRow>());
	ASSERT_NE(Costumes, nullptr);
	EXPECT_EQ(*Costumes, D.DT_Costume.Get());
	for (const TPair<int32, FCostumeInfoDTRow>& Pair : D.DT_CostumeMap)
	{
		for (const int32 WeaponID : Pair.Value.WeaponIDs)
		{
			// Follows each weapon id of each costume into the weapon table, as loading does not
			// report an id that leads nowhere.
			EXPECT_NE(Tables->WeaponTable_Find(WeaponID), nullptr) << Pair.Key << " weapon " << WeaponID;
		}
	}
	TArray<FTestCharacterInfoGroupDTRow*> Presets;
	D.DT_CharacterPreset->GetAllRows(TEXT("test"), Presets);
	// An empty list would let the loops below pass without checking anything.
	ASSERT_FALSE(Presets.IsEmpty());
	for (const FTestCharacterInfoGroupDTRow* Preset : Presets)
	{
		ASSERT_FALSE(Preset->CharacterInfos.IsEmpty());
		for (const FPlayerCharacterInfo& Info : Preset->CharacterInfos)
		{
			// The same kind of cross-check for presets: an id without a character row would
			// surface only when the preset is used.
			EXPECT_NE(Tables->CharacterTable_Find(Info.CharacterID), nullptr) << Info.CharacterID;
		}
	}

	// The stat names of the training screen and of the unlock texts, by the training row ids.
	FStringTableConstPtr Enhance = FStringTableRegistry::Get().FindOrLoadStringTable(StringTable_Enhance);
	ASSERT_TRUE(Enhance);
	// The training row id doubles as the key of its name, written as a decimal number: row 10 has
	// its text under "10". A new training row needs an entry in both places.
	for (int32 ID = 1; ID <= 10; ++ID)
	{
		EXPECT_NE(Tables->EnhanceLevel_Find(ID), nullptr) << ID;
		EXPECT_TRUE(Enhance->HasEntry(FString::Printf(TEXT("%d"), ID))) << ID;
	}

	// The gold dungeon and world boss pages read their stages; each has its kind, its boss and the
	// world boss its clear rewards.
	struct FContentStage
	{
		// One id joins two tables: the stage row and the battle stage DataTable row must both
		// exist under it.
		int32 StageID;
		EBattleKind Kind;
	};
	for (const FContentStage& Case : {FContentStage{400000, EBattleKind::GoldStage}, FContentStage{200000, EBattleKind::WorldBoss}})
	{
		const FStageRow* Stage = Tables->StageTable_FindOrAdd(Case.StageID);
		ASSERT_NE(Stage, nullptr) << Case.StageID;
		EXPECT_EQ(Stage->StageType, Case.Kind) << Case.StageID;
		// Bosses are ordinary entries of the character table, found by their monster id.
		EXPECT_NE(Tables->CharacterTable_Find(Stage->BossMonster.MonsterID), nullptr) << Case.StageID;
		EXPECT_NE(Tables->BattleStageDataTable_Find(Case.StageID), nullptr) << Case.StageID;
	}
	// Stage 200000 was asserted in the loop above, so the result can be used directly.
	EXPECT_FALSE(Tables->StageTable_FindOrAdd(200000)->Clear_RewardItems.IsEmpty());
	EXPECT_FALSE(Tables->GoldStageInfo_GetList().IsEmpty());
	EXPECT_FALSE(Tables->WorldBossStageInfo_GetList().IsEmpty());

	// The hero's portraits load as sprites.
	EXPECT_NE(Tables->CharacterTable_GetSprite(1).Get(), nullptr);
	EXPECT_NE(Tables->CharacterTable_GetBigImage(1).Get(), nullptr);
}

namespace
{
	// Boots the complete game instead of a bare manager, because these checks need a game instance
	// with its mute flag, a world to play in and the recorder that notes audio calls.
	class FTableSoundTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// If the boot fails, the fatal assertion keeps the test body from running, so the body
			// may rely on the game being up.
			ASSERT_TRUE(Harness.BootGame());
			// Comes after the boot to drop sounds played during start-up, as the test counts calls
			// exactly.
			FAudioRecorder::Get().Reset();
		}

		FQVGameTestHarness Harness;
	};
}

TEST_F(FTableSoundTest, SoundsPlayByTheirRowNameWithinTheBattleCaps)
{
	// The manager that the booted game created for itself; the test starts none of its own.
	UTableManager* Tables = UTableManager::_Instance.Get();
	ASSERT_NE(Tables, nullptr);
	Tables->PlaySound2D(FName(TEXT("BGM_Story01")));
	Tables->PlaySound2D(FName(TEXT("NoSuchSound")));
	const TArray<FAudioCallRecord> Played = FAudioRecorder::Get().GetCalls(EAudioCall::Play2D);
	// Two requests, one call: a name without a row is dropped before it reaches the audio layer.
	ASSERT_EQ(Played.Num(), 1);
	EXPECT_EQ(Played[0].SoundName, TEXT("BGM_Story01"));
	EXPECT_EQ(Played[0].Volume, 1.0f);

	Harness.GetQVGameInstance()->bMuteSound2D = true;
	Tables->PlaySound2D(FName(TEXT("BGM_Story01")));
	// The recorder was not reset, so the count of 1 is still the first call and the muted one has
	// added nothing.
	EXPECT_EQ(FAudioRecorder::Get().Count(EAudioCall::Play2D), 1);
	// Unmuted again, so that the flag has no part in the checks that follow.
	Harness.GetQVGameInstance()->bMuteSound2D = false;

	// Opens a new frame for the battle sound caps. Sounds are limited per frame, so the count of
	// the loop below depends on starting from a fresh one.
	UQVGameUtil::PlayBattleSoundStartFrame();
	for (int32 I = 0; I < 4; ++I)
	{
		Tables->PlaySound(Harness.GetWorld(), FVector(1.0f, 2.0f, 3.0f), FName(TEXT("BGM_Story02")));
	}
	const TArray<FAudioCallRecord> AtLocation = FAudioRecorder::Get().GetCalls(EAudioCall::PlayAtLocation);
	// Of four requests within one frame two get through; the others are dropped, not queued.
	ASSERT_EQ(AtLocation.Num(), 2);
	// The position is passed on unchanged to the audio call.
	EXPECT_EQ(AtLocation[0].Location, FVector(1.0f, 2.0f, 3.0f));

	UAudioComponent* Audio = NewObject<UAudioComponent>();
	Tables->PlayBGM(nullptr, Audio, FName(TEXT("BGM_Story02")));
	ASSERT_NE(Audio->GetSound(), nullptr);
	EXPECT_EQ(Audio->GetSound()->GetName(), TEXT("BGM_Story02"));
	EXPECT_TRUE(Audio->IsPlaying());
	// An unknown name leaves the component as it was: the earlier track stays set and is not
	// cleared.
	Tables->PlayBGM(nullptr, Audio, FName(TEXT("NoSuchSound")));
	EXPECT_EQ(Audio->GetSound()->GetName(), TEXT("BGM_Story02"));
	// The track exists this time, so it is the null component itself that the call has to survive.
	Tables->PlayBGM(nullptr, nullptr, FName(TEXT("BGM_Story02")));
}
