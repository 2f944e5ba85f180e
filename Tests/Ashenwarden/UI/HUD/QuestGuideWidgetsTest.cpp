#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/UI/Controller/Ctrl_GuideQuest.h"
#include "Ashenwarden/UI/HUD/QuestGuideWidgets.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

namespace
{
	// The HUD fixture with the game's guide quests.
	class FQuestGuideWidgetsTest : public FHUDTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Table : {"GuideQuestInfo", "GuideQuestTextInfo", "GuideQuestLoop"})
			{
				CopyContent(std::string("Tavik/Table/jsons/") + Table + ".json");
			}
			CopyContent("UI/HUD/WS_QuestGuide.json");
			CopyContent("UI/HUD/WS_SpeechBox.json");
			FHUDTest::SetUp();
		}

		// The record on quest ID in the state given.
		void StartQuest(int32 ID, EGuideQuestState State)
		{
			FGameData* Record = UClientDataManager::GetGameData();
			ASSERT_NE(Record, nullptr);
			Record->GuideQuest_.ID = ID;
			Player()->GuideQuest_New(0);
			Record->GuideQuest_.CompleteCount = 0;
			Player()->GuideQuest_SetState(State);
		}

		static const FGameData& Record() { return *UClientDataManager::GetGameData(); }
	};
}

// A tap on a finished quest claims it once: the record moves to the next quest with no progress and
// the finished id waits in the idle sync's batch, kept there until the server accepts it. The panel
// shows the next quest without progress; a second tap claims nothing more. The answer's next quest
// redraws the panel with its progress.
TEST_F(FQuestGuideWidgetsTest, TapOnAFinishedQuestClaimsItThroughTheIdleSync)
{
	StartQuest(7, EGuideQuestState::Complete);
	UWS_QuestGuide* Panel = MakeHUDWidget<UWS_QuestGuide>("WS_QuestGuide");
	ASSERT_NE(Panel, nullptr);
	ASSERT_NE(Panel->pCtrlGuideQuest.Get(), nullptr);
	TickFor(Panel, Frame);
	EXPECT_EQ(Panel->FlipbookHitIt->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << "claimable";

	Panel->ButtonLarge_Clicked();
	EXPECT_EQ(Record().GuideQuest_.ID, 8);
	EXPECT_EQ(Record().GuideQuest_.CompleteCount, 0);
	EXPECT_EQ(Player()->GuideQuest_GetState(), EGuideQuestState::Finish);
	const FBattleSyncData* Batch = Player()->FindIdleSyncBatch();
	ASSERT_NE(Batch, nullptr);
	EXPECT_EQ(Batch->GuideQuestID, 7) << "the finished quest, kept for the server";
	const std::string Shown = TextOf(Panel->txt_sQuestExp0);
	EXPECT_EQ(Shown.back(), ' ') << "no progress while the answer is awaited: " << Shown;
	EXPECT_EQ(Shown.find('('), std::string::npos) << Shown;

	Panel->ButtonLarge_Clicked();
	EXPECT_EQ(Record().GuideQuest_.ID, 8) << "claimed once";
	TickFor(Panel, Frame);
	EXPECT_EQ(Panel->FlipbookHitIt->GetVisibility(), ESlateVisibility::Collapsed);

	// The answer made quest 8 current; the idle sync's handler redraws every panel.
	Player()->GuideQuest_New(0);
	Player()->GuideQuest_SetState(EGuideQuestState::Progressing);
	UI()->QuestGuide_ResSetState();
	EXPECT_NE(TextOf(Panel->txt_sQuestExp0).find("(0 / 1)"), std::string::npos) << TextOf(Panel->txt_sQuestExp0);
}

// A tap on a running quest leads to its content: a quest to move on through the stages turns the
// automatic occupation on; without a main menu bar the screens of the other kinds stay shut; a
// quest reaching its goal becomes claimable on the same frame.
TEST_F(FQuestGuideWidgetsTest, TapOnARunningQuestLeadsToItsContent)
{
	const struct
	{
		int32 ID;
		const char* What;
	} Cases[] = {
		{2, "stages: the auto occupation on"},
		{4, "weapon: no bar, nothing opens"},
		{1, "attack: no bar, nothing opens"},
	};
	for (const auto& Case : Cases)
	{
		StartQuest(Case.ID, EGuideQuestState::Progressing);
		UWS_QuestGuide* Panel = MakeHUDWidget<UWS_QuestGuide>("WS_QuestGuide");
		ASSERT_NE(Panel, nullptr);
		const int32 Popups = History()->GetPopupCount();
		Panel->ButtonLarge_Clicked();
		EXPECT_EQ(History()->GetPopupCount(), Popups) << Case.What;
		EXPECT_EQ(Record().GuideQuest_.ID, Case.ID) << Case.What << ": nothing claimed";
		EXPECT_EQ(Player()->GuideQuest_GetState(), EGuideQuestState::Progressing) << Case.What;
	}

	StartQuest(4, EGuideQuestState::Progressing);
	UWS_QuestGuide* Panel = MakeHUDWidget<UWS_QuestGuide>("WS_QuestGuide");
	ASSERT_NE(Panel, nullptr);
	UClientDataManager::GetGameData()->GuideQuest_.CompleteCount = 1;
	TickFor(Panel, Frame);
	EXPECT_EQ(Player()->GuideQuest_GetState(), EGuideQuestState::Complete);
	EXPECT_EQ(Panel->FlipbookHitIt->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << "on the same frame";
}

// With the main menu bar, a tap on a running quest sets the pages its kind leads to: the bag's
// equipment page on the family's tab, the summon page, the battle menu's content page.
TEST_F(FQuestGuideWidgetsTest, TapOnARunningQuestSetsThePagesOfItsKind)
{
	UWS_MainMenuC* Menu = NewObject<UWS_MainMenuC>(UI());
	UI()->pMainMenuC_ = Menu;
	const struct
	{
		int32 ID;
		EMainMenuName Page;
		int32 Outer;
		EMainMenuName SubPage;
		int32 Tab;
	} Cases[] = {
		{4, EMainMenuName::Inventory, 0, EMainMenuName::Equip, 0},
		{12, EMainMenuName::Inventory, 0, EMainMenuName::Equip, 1},
		{5, EMainMenuName::Store, 0, EMainMenuName::Summon, 0},
		{16, EMainMenuName::Battle, 2, EMainMenuName::Battle, 2},
	};
	// Before the game has moved to any stage, the battle quest's stage cursor takes the last played.
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	ASSERT_NE(Client, nullptr);
	Client->CurStageID_ = 0;
	UClientDataManager::GetGameData()->ContentInfo_.LastPlayStageID = 107;
	for (const auto& Case : Cases)
	{
		for (EMainMenuName Page : {Case.Page, Case.SubPage})
		{
			UUICommonDef::SetTapCursor(Page, 9);
		}
		StartQuest(Case.ID, EGuideQuestState::Progressing);
		UWS_QuestGuide* Panel = MakeHUDWidget<UWS_QuestGuide>("WS_QuestGuide");
		ASSERT_NE(Panel, nullptr);
		Panel->ButtonLarge_Clicked();
		EXPECT_EQ(UUICommonDef::GetTapCursor(Case.Page), Case.Outer) << Case.ID;
		EXPECT_EQ(UUICommonDef::GetTapCursor(Case.SubPage), Case.Tab) << Case.ID;
	}
	EXPECT_EQ(Client->CurStageID_, 107) << "filled from the last played stage";
	UI()->pMainMenuC_ = nullptr;
}

// While a quest runs the panel follows it frame by frame: its progress, and another quest made
// current without the answer's redraw. A frame in which nothing moved draws nothing.
TEST_F(FQuestGuideWidgetsTest, ARunningQuestIsRedrawnWhenItsProgressOrQuestMoves)
{
	StartQuest(5, EGuideQuestState::Progressing);
	UWS_QuestGuide* Panel = MakeHUDWidget<UWS_QuestGuide>("WS_QuestGuide");
	ASSERT_NE(Panel, nullptr);
	TickFor(Panel, Frame);
	EXPECT_NE(TextOf(Panel->txt_sQuestExp0).find("(0 / 10)"), std::string::npos) << TextOf(Panel->txt_sQuestExp0);

	Panel->txt_sQuestExp0->SetText(FText::FromString(TEXT("as drawn")));
	TickFor(Panel, 3 * Frame);
	EXPECT_EQ(TextOf(Panel->txt_sQuestExp0), "as drawn") << "nothing moved, nothing redrawn";

	UClientDataManager::GetGameData()->GuideQuest_.CompleteCount = 3;
	TickFor(Panel, Frame);
	EXPECT_NE(TextOf(Panel->txt_sQuestExp0).find("(3 / 10)"), std::string::npos) << TextOf(Panel->txt_sQuestExp0);

	StartQuest(9, EGuideQuestState::Progressing);
	TickFor(Panel, Frame);
	EXPECT_NE(TextOf(Panel->txt_sQuestExp0).find("(0 / 100)"), std::string::npos) << TextOf(Panel->txt_sQuestExp0);
	EXPECT_NE(TextOf(Panel->txt_vRewardCount).find("300"), std::string::npos) << TextOf(Panel->txt_vRewardCount);
}
