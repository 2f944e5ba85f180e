// The content result popup: title, panel and page by kind and outcome, the reward rows of four, the
// defeat hints, the arena block, its one close (timer, OK or hint) running the opener's callback once,
// and the list row of reward records.
#include "Ashenwarden/UI/Popup/RewardPopupsTestFixture.h"

#include "Ashenwarden/UI/Popup/Reward/WL_ContentResult.h"

namespace
{
	class FContentResultTest : public FRewardPopupsTest
	{
	protected:
		UWL_ContentResult* Result(bool bVictory, ERewardKind Kind, int32* Closes = nullptr, int32* Seconds = nullptr)
		{
			Rewards()->Result_Content(bVictory, Kind, FSimpleDelegate::CreateLambda([Closes] { if (Closes) ++*Closes; }),
				FSimpleDelegate::CreateLambda([Seconds] { if (Seconds) ++*Seconds; }));
			return OpenPopup<UWL_ContentResult>("WL_ContentResult");
		}
	};
}

TEST_F(FContentResultTest, TitlePanelAndPageFollowTheKindAndTheOutcome)
{
	const struct
	{
		ERewardKind Kind;
		bool bVictory;
		bool bVictoryTitle;
		const char* Panel; // the one panel shown, "" for none
		int32 Page;        // -1: the layout's page
		int32 VictorySounds;
		bool bHintsLinked;
	} Cases[] = {
		{ERewardKind::None, true, true, "", -1, 1, false},
		{ERewardKind::None, false, false, "", -1, 0, false},
		{ERewardKind::RaidStage, true, true, "Stage_Clear", 0, 1, false},
		{ERewardKind::RaidStage, false, false, "Stage_Clear_Fail", 2, 0, true},
		{ERewardKind::GoldStage, false, false, "Stage_Clear_Fail", 2, 0, true},
		{ERewardKind::AwakenStage, true, true, "Stage_Clear", 0, 1, false},
		{ERewardKind::Pvp, true, true, "GetReward", 0, 0, false},
		{ERewardKind::Pvp, false, true, "GetReward", 0, 0, false},
		{ERewardKind::Advancement, true, true, "Stage_Clear", 0, 1, false},
		{ERewardKind::Advancement, false, false, "Defeat", 2, 0, true},
		{ERewardKind::Mail, true, true, "", -1, 1, false},
		{ERewardKind::Mail, false, false, "", -1, 0, false},
	};
	for (const auto& Case : Cases)
	{
		const FString Name = FString::Printf("%s %s", *EnumToString(Case.Kind), Case.bVictory ? "won" : "lost");
		FAudioRecorder::Get().Reset();
		UI()->SetMainMenu_StartOpen(EMainMenuName::None);
		UWL_ContentResult* Popup = Result(Case.bVictory, Case.Kind);
		ASSERT_NE(Popup, nullptr) << *Name;
		EXPECT_EQ(Popup->Title_Victory->GetVisibility() == ESlateVisibility::SelfHitTestInvisible, Case.bVictoryTitle) << *Name;
		EXPECT_EQ(Popup->Title_Defeat->GetVisibility() == ESlateVisibility::SelfHitTestInvisible, !Case.bVictoryTitle) << *Name;
		for (UWidget* Panel : {(UWidget*)Popup->Victory, (UWidget*)Popup->Stage_Clear, (UWidget*)Popup->Defeat, (UWidget*)Popup->TimeOver,
				 (UWidget*)Popup->Stage_Clear_Fail, (UWidget*)Popup->GetReward})
		{
			const bool bShown = Panel->GetVisibility() != ESlateVisibility::Collapsed;
			EXPECT_EQ(bShown, Panel->GetFName() == FName(Case.Panel)) << *Name << " " << *Panel->GetName();
		}
		EXPECT_EQ(Popup->WidgetSwitcher_Page->GetActiveWidgetIndex(), Case.Page < 0 ? 0 : Case.Page) << *Name;
		EXPECT_EQ(CountSounds("UI_Victory"), Case.VictorySounds) << *Name;
		if (Case.Kind == ERewardKind::Pvp)
		{
			const UWS_ContentRewards* Block = Cast<UWS_ContentRewards>(Popup->WidgetSwitcher_Page->GetActiveWidget());
			ASSERT_NE(Block, nullptr);
			EXPECT_EQ(Block->TextBlockTitle->GetVisibility(), ESlateVisibility::Collapsed) << "the arena's block has no title";
		}
		// A hint: with the hints linked it asks for the bag on its first tab and closes the popup.
		UWS_DefeatReward* Hints = Cast<UWS_DefeatReward>(Popup->WidgetSwitcher_Page->GetChildAt(UWL_ContentResult::HintPage));
		ASSERT_NE(Hints, nullptr);
		Hints->ButtonEquip_Clicked();
		EXPECT_EQ(UI()->GetMainMenu_StartOpen(), Case.bHintsLinked ? EMainMenuName::Inventory : EMainMenuName::None) << *Name;
		EXPECT_EQ(Popup->isClose, Case.bHintsLinked) << *Name;
		Popup->Close(true);
	}
}

// Rows of four in the controller's order, read while the popup is built; the controller is emptied.
TEST_F(FContentResultTest, RewardsMakeRowsOfFour)
{
	const struct
	{
		int32 Items;
		TArray<int32> Rows;
	} Cases[] = {{0, {}}, {4, {4}}, {5, {4, 1}}, {9, {4, 4, 1}}, {31, {4, 4, 4, 4, 4, 4, 4, 3}}};
	for (const auto& Case : Cases)
	{
		Collect(Case.Items);
		UWL_ContentResult* Popup = Result(true, ERewardKind::RaidStage);
		ASSERT_NE(Popup, nullptr);
		const UWS_ContentRewards* Block = Cast<UWS_ContentRewards>(Popup->WidgetSwitcher_Page->GetChildAt(UWL_ContentResult::RewardPage));
		ASSERT_NE(Block, nullptr);
		EXPECT_EQ(RowFill(Block->VerticalBoxSlot), Case.Rows) << Case.Items;
		EXPECT_TRUE(Rewards()->GetRewardItems().IsEmpty()) << "the controller empties its items";
		Popup->Close(true);
	}
}

// The close runs the first callback once, whichever way it comes; the second callback never runs.
TEST_F(FContentResultTest, ItClosesOnceAndRunsTheFirstCallback)
{
	const struct
	{
		const char* Way;
		double SecondsBefore;
	} Cases[] = {{"timer", 0.0}, {"ok", 0.5}, {"exit", 0.5}, {"back key", 0.5}};
	for (const auto& Case : Cases)
	{
		int32 Closes = 0;
		int32 Seconds = 0;
		FAudioRecorder::Get().Reset();
		UWL_ContentResult* Popup = Result(false, ERewardKind::DefenceStage, &Closes, &Seconds);
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Popup), UWL_ContentResult::ContentResultLayer);
		const TWeakObjectPtr<UWL_ContentResult> Shown(Popup);
		Harness.AdvanceSeconds(Case.SecondsBefore);
		const FString Way(Case.Way);
		if (Way == "ok")
		{
			EXPECT_EQ(Tap(Popup->ButtonOK), "released and clicked");
		}
		else if (Way == "exit")
		{
			Popup->Exit();
		}
		else if (Way == "back key")
		{
			UI()->Call_AndroidBackButton();
		}
		Harness.AdvanceSeconds(1.2);
		EXPECT_EQ(Closes, 1) << Case.Way;
		EXPECT_EQ(Seconds, 0) << Case.Way;
		EXPECT_EQ(CountSounds("UI_Close"), Way == "back key" ? 0 : 1) << Case.Way << ": the back key closes without a sound";
		// Closed, it is destroyed with its tree: nothing holds a result once it is gone.
		EXPECT_FALSE(Shown.IsValid()) << Case.Way;
		EXPECT_FALSE(Rewards()->IsContentResultOpen()) << Case.Way;
	}
}

// A second result while one is open closes that one first (its callback runs) and shows its own
// items, not the rows of the first.
TEST_F(FContentResultTest, ASecondResultShowsItsOwnRewards)
{
	int32 FirstCloses = 0;
	Collect(2);
	UWL_ContentResult* First = Result(true, ERewardKind::RaidStage, &FirstCloses);
	ASSERT_NE(First, nullptr);
	Collect(5);
	UWL_ContentResult* Second = Result(true, ERewardKind::GoldStage);
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(Second, First);
	EXPECT_EQ(FirstCloses, 1);
	const UWS_ContentRewards* Block = Cast<UWS_ContentRewards>(Second->WidgetSwitcher_Page->GetChildAt(UWL_ContentResult::RewardPage));
	EXPECT_EQ(RowFill(Block->VerticalBoxSlot), TArray<int32>({4, 1}));
}

// Nothing writes the arena ranks: the block shows 0 with the up arrow.
TEST_F(FContentResultTest, TheArenaBlockShowsTheRankChange)
{
	UWL_ContentResult* Popup = Result(true, ERewardKind::Pvp);
	ASSERT_NE(Popup, nullptr);
	TArray<UWS_PVPRanking*> Blocks;
	AwUMG::ForEachWidget(Popup, [&Blocks](UWidget* Widget)
		{
			if (UWS_PVPRanking* Block = Cast<UWS_PVPRanking>(Widget))
			{
				Blocks.Add(Block);
			}
			return true;
		});
	ASSERT_EQ(Blocks.Num(), 1);
	UWS_PVPRanking* Rank = Blocks[0];
	EXPECT_EQ(Rank->TextRanking->GetText().ToString(), FString("0"));
	EXPECT_EQ(Rank->Image_Arrow_Up->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_EQ(Rank->Image_Arrow_Down->GetVisibility(), ESlateVisibility::Collapsed);
	Rank->MakeReward(false, 1200, 35);
	EXPECT_EQ(Rank->TextRankDown->GetText().ToString(), FString("35"));
	EXPECT_EQ(Rank->Image_Arrow_Down->GetVisibility(), ESlateVisibility::HitTestInvisible);
}

// The list row shows a record (disabled when its flag says so) and collapses for anything else.
TEST_F(FContentResultTest, TheListRowShowsARewardRecord)
{
	UWS_RewardItemBox* Row = Cast<UWS_RewardItemBox>(UI()->MakeUserWidget(
		"WidgetBlueprint'/Game/UI/MainMenu/Common/ContentReward/WS_RewardItemBox.WS_RewardItemBox_C'", nullptr, false, -1));
	ASSERT_NE(Row, nullptr);
	const struct
	{
		bool bRecord;
		bool bDisabled;
		bool bShown;
		bool bEnabled;
	} Cases[] = {{true, false, true, true}, {true, true, true, false}, {false, false, false, true}};
	for (const auto& Case : Cases)
	{
		UData_RewardItem* Record = NewObject<UData_RewardItem>(Row);
		Record->ItemID = 6002;
		Record->Count = FBigInteger(int32(250));
		Record->DisableFlag = Case.bDisabled;
		Row->NativeOnListItemObjectSet(Case.bRecord ? (UObject*)Record : (UObject*)Row);
		EXPECT_EQ(Row->GetVisibility() != ESlateVisibility::Collapsed, Case.bShown);
		if (Case.bShown)
		{
			EXPECT_EQ(Row->WS_RewardItem->GetItemID(), 6002);
			EXPECT_EQ(Row->WS_RewardItem->Overlay_MainGroup->GetIsEnabled(), Case.bEnabled);
		}
	}
}
