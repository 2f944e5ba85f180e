// The raid portal records and controller over the sample's eight raid chapters: the cursors and the
// chapter of the player by the raid stage won last, the stages of a chapter by difficulty, the
// difficulty choice at the end of the normal raid, the open flags, rewards, locks, and the dungeon
// names.
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/Table/RaidPortalsTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_Dungeon.h"
#include "Ashenwarden/UI/Controller/Ctrl_RaidPortal.h"

namespace
{
	// Runs the raid portal controller on sample tables, with the player's last raid win as the
	// main input. SetLastWin writes a stage ID into the player record, the controller turns it
	// into cursors, flags and a difficulty, and the tests read these back through the records.
	// Cursors and the chosen difficulty carry over from one step to the next within a test, so the
	// order of the statements matters. A separate test covers the dungeon names without the
	// fixture.
	class RaidPortalControllerTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			ASSERT_NE(UseSampleTables(), nullptr);
			Scope.emplace(FClientDataControllers::Get());
			// Cleared before InitUIData, so the controllers are set up from a record without a
			// raid win.
			SetLastWin(0);
			Client->InitUIData();
			Raid = Client->CtrlBattleGrow.Get();
			ASSERT_NE(Raid, nullptr);
			ASSERT_EQ(Raid->GetDataPortal(EBattleKind::RaidChapter).Num(), 8);
		}
		void TearDown() override
		{
			// Dropped while the base fixture still stands; left to the destructor, the scope would
			// outlive PlayerDataTest::TearDown.
			Scope.reset();
			PlayerDataTest::TearDown();
		}
		void SetLastWin(int32 StageID) { PlayerData->GetGameData().ContentInfo_.LastVictoryRaidStageID = StageID; }
		// Searches by chapter number, not by list position. The tests use the result unchecked, so
		// ask only for 1 to 8.
		UData_RaidPortal* Chapter(int32 Index) const
		{
			for (UData_RaidPortal* Data : Raid->GetDataPortal(EBattleKind::RaidChapter))
			{
				if (Data->GetChapter() == Index)
				{
					return Data;
				}
			}
			return nullptr;
		}
		// Keeps the order of the list, so comparisons with it check the order as well as the
		// content.
		TArray<int32> StageIds(const TArray<UData_RaidPortal*>& List) const
		{
			TArray<int32> Out;
			for (const UData_RaidPortal* Data : List)
			{
				Out.Add(Data->GetStageID());
			}
			return Out;
		}
		UCtrl_RaidPortal* Raid = nullptr;
		// Optional because the scope is built in SetUp, not together with the fixture.
		std::optional<TScopedQVServices<IQVClientDataUI>> Scope;
	};

	TEST_F(RaidPortalControllerTest, CursorsAndTheChapterFollowTheRaidStageWonLast)
	{
		struct FCase
		{
			int32 LastWin;
			int32 Chapter;
			int32 CursorStage;
			int32 Difficult;
		};
		// In these IDs 110402 is difficulty 1, chapter 4, stage 2. A last win of 0 means none yet
		// and falls back to the first stage, 100101.
		for (const FCase Case : {FCase{0, 1, 100101, 0}, FCase{100302, 3, 100302, 0}, FCase{110402, 4, 110402, 1}})
		{
			SetLastWin(Case.LastWin);
			// A negative value means no choice made, so each case derives the difficulty from its
			// own last win instead of keeping the previous one.
			Raid->Select_Difficult = -1;
			Raid->InitChapterCursor();
			EXPECT_EQ(Raid->GetChapterID(), Case.Chapter) << Case.LastWin;
			ASSERT_NE(Raid->GetCursor(true), nullptr);
			EXPECT_EQ(Raid->GetCursor(true)->GetChapter(), Case.Chapter) << Case.LastWin;
			ASSERT_NE(Raid->GetCursor(false), nullptr);
			EXPECT_EQ(Raid->GetCursor(false)->GetStageID(), Case.CursorStage) << Case.LastWin;
			EXPECT_TRUE(Chapter(Case.Chapter)->IsPlaying());
			// In the second case this is the chapter that was playing in the first, so
			// InitChapterCursor must also clear old flags.
			EXPECT_FALSE(Chapter(Case.Chapter == 1 ? 2 : 1)->IsPlaying());
			EXPECT_TRUE(Raid->GetStageAtStageID(Case.CursorStage)->IsPlaying());
			// Before the first win the stage panel lists the normal difficulty.
			EXPECT_EQ(Raid->GetSelectDifficult(), Case.Difficult) << Case.LastWin;
		}
		SetLastWin(0);
		Raid->Select_Difficult = -1;
		EXPECT_EQ(Raid->GetSelectDifficult(), 0);
		EXPECT_LT(Raid->Select_Difficult, 0) << "worked out again after a win";
		// Select_Difficult is deliberately not reset here: the 0 answered without a win was not
		// stored, so this win yields 1.
		SetLastWin(110101);
		EXPECT_EQ(Raid->GetSelectDifficult(), 1);
	}

	TEST_F(RaidPortalControllerTest, TheStagesOfAChapterByDifficultyAndTheEndOfTheNormalRaid)
	{
		EXPECT_EQ(StageIds(Raid->GetDataPortalUtilNotKind(Chapter(3), EBattleKind::RaidStage, 0)), (TArray<int32>{100301, 100302}));
		EXPECT_EQ(StageIds(Raid->GetDataPortalUtilNotKind(Chapter(3), EBattleKind::RaidStage, 1)), (TArray<int32>{110301, 110302}));
		EXPECT_EQ(Raid->GetDataPortalUtilNotKind(Chapter(8), EBattleKind::RaidStage, 0).Num(), 10);
		EXPECT_TRUE(Raid->GetDataPortalUtilNotKind(Raid->ArrayPortal.Last(), EBattleKind::RaidStage, 0).IsEmpty()) << "the last record";
		// This record was never added to the controller's array, so it has no followers to list.
		UData_RaidPortal* Stranger = NewObject<UData_RaidPortal>(Client);
		EXPECT_TRUE(Raid->GetDataPortalUtilNotKind(Stranger, EBattleKind::RaidStage, 0).IsEmpty());
		EXPECT_TRUE(Raid->GetDataPortalUtilNotKind(Chapter(3), EBattleKind::RaidChapter, 0).IsEmpty()) << "a stage follows, not a chapter";

		// At the end of the normal raid the difficulty choice moves the chapter cursor.
		SetLastWin(UCtrl_RaidPortal::LastNormalRaidStageID);
		Raid->InitChapterCursor();
		EXPECT_EQ(Raid->GetCursor(true)->GetChapter(), 8);
		// Chapter 8 ends the normal difficulty, so choosing the next difficulty starts again at
		// chapter 1.
		Raid->SetSelectDifficult(1);
		EXPECT_EQ(Raid->GetCursor(true)->GetChapter(), 1);
		// Chapter 5 is neither 1 nor 8, the two places a difficulty change leads to, so an
		// unwanted move would show.
		Raid->SetCursor(Chapter(5));
		Raid->SetSelectDifficult(1);
		EXPECT_EQ(Raid->GetCursor(true)->GetChapter(), 5) << "the same difficulty again moves nothing";
		Raid->SetSelectDifficult(0);
		EXPECT_EQ(Raid->GetCursor(true)->GetChapter(), 8);
		SetLastWin(100302);
		Raid->SetSelectDifficult(1);
		EXPECT_EQ(Raid->GetCursor(true)->GetChapter(), 8) << "elsewhere the cursor stays";
		EXPECT_EQ(Raid->GetSelectDifficult(), 1);

		// A stage cursor leaves the chapters' flags; the first of two chapter cursors is answered.
		Chapter(2)->SetCursor(true);
		// Chapter 2 was flagged on the record itself, past the controller, so chapter 8 kept its
		// flag and two chapters are now marked.
		Raid->SetCursor(Raid->GetStageAtStageID(100302));
		EXPECT_EQ(Raid->GetCursor(false)->GetStageID(), 100302);
		EXPECT_TRUE(Chapter(8)->IsCursor());
		EXPECT_EQ(Raid->GetCursor(true), Chapter(2));
		// Null is ignored and the stage cursor stays where it was.
		Raid->SetCursor(nullptr);
		EXPECT_EQ(Raid->GetCursor(false)->GetStageID(), 100302);
	}

	TEST_F(RaidPortalControllerTest, OpenFlagsRewardsLocksAndNamesOfTheRecords)
	{
		Chapter(3)->bVisible = true;
		// Takes the record's ID, not the chapter number, and passes the chapter's bVisible on to
		// its stages.
		Raid->SetClickChapter(Chapter(3)->GetID());
		for (UData_RaidPortal* Stage : Raid->GetDataPortalUtilNotKind(Chapter(3), EBattleKind::RaidStage, 1))
		{
			EXPECT_TRUE(Stage->IsChapterOpen()) << Stage->GetStageID();
		}
		EXPECT_FALSE(Raid->GetStageAtStageID(100401)->IsChapterOpen()) << "the next chapter's stages keep theirs";
		// No expectation follows; a call with an unknown ID just has to return.
		Raid->SetClickChapter(99999);

		UData_RaidPortal* First = Raid->GetStageAtStageID(100101);
		const FStageRow* Row = UTableManager::_Instance->StageTable_FindOrAdd(100101);
		ASSERT_TRUE(First && Row);
		const int32 Rewards = Row->Clear_RewardItems.Num();
		// Valid indexes run from 0 to Rewards - 1. Both neighbours of that range are tried, which
		// also works for an empty list.
		EXPECT_EQ(First->GetRewardID(-1), -1);
		EXPECT_EQ(First->GetRewardID(Rewards), -1);
		EXPECT_EQ(First->GetRewardCount(Rewards), 0);
		if (Rewards > 0)
		{
			EXPECT_EQ(First->GetRewardID(0), Row->Clear_RewardItems[0].ItemID);
			EXPECT_EQ(First->GetRewardCount(0), Row->Clear_RewardItems[0].ItemCount);
		}
		EXPECT_TRUE(Chapter(1)->IsStageLock()) << "a chapter is always locked";
		// Compared with the player data's own answer, so the check does not depend on the sample's
		// unlock rules.
		EXPECT_EQ(First->IsStageLock(), PlayerData->Subjugation_IsLock(100101));
		EXPECT_FALSE(Chapter(1)->GetFTextName().IsEmpty());
		ASSERT_NE(Chapter(4)->GetRow(), nullptr);
		EXPECT_NE(Chapter(4)->GetRow()->Sprite.Find(TEXT("T_RaidChapter04")), INDEX_NONE) << "the new chapters have their pictures";

		UData_RaidPortal* Blank = NewObject<UData_RaidPortal>(Client);
		// Without a row every getter below must give a neutral answer instead of reading through
		// null; the lock answers true, so such a record cannot be entered as open.
		Blank->SetData(nullptr);
		EXPECT_EQ(Blank->GetID(), 0);
		EXPECT_EQ(Blank->GetPortalKind(), EBattleKind::None);
		EXPECT_TRUE(Blank->GetFTextName().IsEmpty());
		EXPECT_EQ(Blank->GetFStringBossName().ToString(), TEXT("NoName"));
		EXPECT_TRUE(Blank->IsStageLock());
		EXPECT_FALSE(Blank->IsPlaying());
		EXPECT_EQ(Blank->GetRewardID(0), -1);
		EXPECT_TRUE(Blank->GetUPaperSprite().IsNull());
		EXPECT_TRUE(Blank->GetMonsterImgAsset().IsNull());
	}

	TEST(Dungeon, NamesByKindAndGoldFirst)
	{
		UCtrl_Dungeon* Dungeon = NewObject<UCtrl_Dungeon>();
		EXPECT_EQ(Dungeon->SelectBattleType_, EBattleKind::GoldStage);
		// Compared through the string table rather than with fixed text, so a changed translation
		// does not break the test.
		EXPECT_EQ(Dungeon->GetDungeonName(EBattleKind::WorldBoss).ToString(), UStringMgr::GetStringMenu(TEXT("WorldBossRaid")).ToString());
		EXPECT_EQ(Dungeon->GetDungeonName(EBattleKind::AwakenStage).ToString(), UStringMgr::GetStringMenu(TEXT("AwakenStage")).ToString());
		for (EBattleKind Kind : {EBattleKind::Advancement, EBattleKind::None, EBattleKind::RaidStage, EBattleKind(200)})
		{
			EXPECT_EQ(Dungeon->GetDungeonName(Kind).ToString(), TEXT("None")) << int32(Kind);
		}
		// No fixture cleans up here, so the test itself gives the object up for collection.
		Dungeon->MarkAsGarbage();
	}
}
