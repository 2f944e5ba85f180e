// The raid tab on the booted game: the chapter buttons and their marks, the selection that refills
// the stage panel only when the chapter changed, the one re-centre of the map on the selected
// chapter; the stage panel's stepping, difficulty tabs, rewards, lock and sweep button, and its two
// cost buttons (the boss set-up popup whose OK sends 2700, the sweep popup).
#include "Ashenwarden/UI/Battle/BattleMenuTestFixture.h"

#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Engine/UMG/Panels.h"

class FRaidTabTest : public FBattleMenuTest
{
protected:
	UWS_BattleRaid* OpenRaidTab()
	{
		UWL_Battle* Menu = OpenMenu();
		if (!Menu)
		{
			return nullptr;
		}
		Menu->SetTab(UWL_Battle::RaidTab);
		Harness.RunFrames(2);
		return Menu->ws_BattleGrow.Get();
	}

	static UCtrl_RaidPortal* Raid() { return UClientDataManager::_Instance->CtrlBattleGrow.Get(); }
	static int32 Shown(const UWS_RaidStage* Panel) { return Panel->SelectStageData_ ? Panel->SelectStageData_->GetStageID() : 0; }
	static bool Has(const UWidget* Widget) { return Widget->GetVisibility() != ESlateVisibility::Collapsed; }
};

TEST_F(FRaidTabTest, ChaptersAreMarkedAndSelectingOneRefillsThePanelOnlyWhenTheChapterChanged)
{
	Progress(301, 301);
	UWS_BattleRaid* Tab = OpenRaidTab();
	ASSERT_NE(Tab, nullptr);
	UWS_WorldMap* Map = Tab->ws_WorldMap.Get();
	UWS_RaidStage* Panel = Tab->ws_RaidStage.Get();
	EXPECT_EQ(Tab->ws_BattleTitle->BattleType_, EBattleKind::RaidChapter);
	EXPECT_EQ(Map->WidgetSwitcher_0->GetActiveWidgetIndex(), UWS_WorldMap::RaidPage);
	const TArray<UData_RaidPortal*> Chapters = Raid()->GetDataPortal(EBattleKind::RaidChapter);
	ASSERT_EQ(Map->RaidChapterList_.Num(), Chapters.Num());
	for (int32 Index = 0; Index < Chapters.Num(); ++Index)
	{
		EXPECT_EQ(Map->RaidChapterList_[Index]->pChapterData.Get(), Chapters[Index]);
		EXPECT_EQ(Map->RaidChapterList_[Index]->GetVisibility(), ESlateVisibility::Visible);
	}
	struct FCase
	{
		int32 Button;
		int32 SelectedMark;
		int32 PanelStage;
	};
	// No raid won: chapter 1 plays; the mark follows the selection, the playing mark stays.
	const FCase Cases[] = {{-1, 0, 100101}, {2, 2, 100301}, {7, 7, 100801}, {0, 0, 100101}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Button);
		if (Case.Button >= 0)
		{
			ASSERT_TRUE(Map->RaidChapterList_[Case.Button]->btn_Button->Click());
		}
		for (int32 Index = 0; Index < Map->RaidChapterList_.Num(); ++Index)
		{
			const UWS_RaidChapter* Button = Map->RaidChapterList_[Index].Get();
			EXPECT_EQ(Has(Button->Overlay_Select.Get()), Index == Case.SelectedMark) << Index;
			EXPECT_EQ(Has(Button->Overlay_Playing.Get()), Index == 0) << Index;
		}
		EXPECT_EQ(Shown(Panel), Case.PanelStage);
		EXPECT_EQ(Tab->pData_Stage.Get(), Raid()->GetCursor(true));
	}
	// The same chapter again: the marks are redrawn, the panel is left as it was.
	Panel->txt_StageName->SetText(FText::FromString(TEXT("untouched")));
	const int32 Clicks = CountSounds("UI_BtnClick");
	ASSERT_TRUE(Map->RaidChapterList_[0]->btn_Button->Click());
	EXPECT_EQ(CountSounds("UI_BtnClick"), Clicks + 1);
	EXPECT_EQ(Panel->txt_StageName->GetText().ToString(), FString(TEXT("untouched")));

	// What the tab is handed: a chapter record moves the cursor; a locked stage, another object or
	// nothing at all change nothing.
	Tab->ListClickedCallback(Chapters[4]);
	EXPECT_EQ(Raid()->GetCursor(true), Chapters[4]);
	EXPECT_EQ(Shown(Panel), 100501);
	for (UObject* Item : {static_cast<UObject*>(Raid()->GetStageAtStageID(100803)), static_cast<UObject*>(Panel), static_cast<UObject*>(nullptr)})
	{
		Tab->ListClickedCallback(Item);
		EXPECT_EQ(Raid()->GetCursor(true), Chapters[4]);
	}
}

TEST_F(FRaidTabTest, TheMapReCentresOnceOnTheSelectedChapterHeldToItsEdges)
{
	Progress(301, 301);
	// A raid of chapter 6 won: a chapter far right on the map is the one to play.
	Record().ContentInfo_.LastVictoryRaidStageID = 100602;
	UWS_BattleRaid* Tab = OpenRaidTab();
	ASSERT_NE(Tab, nullptr);
	UWS_WorldMap* Map = Tab->ws_WorldMap.Get();
	ASSERT_FALSE(Map->bUnKnown_GeometrySize_);
	const UWS_RaidChapter* Selected = nullptr;
	for (const TObjectPtr<UWS_RaidChapter>& Button : Map->RaidChapterList_)
	{
		Selected = Button->pChapterData.Get() == Raid()->GetCursor(true) ? Button.Get() : Selected;
	}
	ASSERT_NE(Selected, nullptr);
	EXPECT_GE(Selected->pChapterData->GetChapter(), 6);
	const FGeometry& View = Map->wg_TopGroup->GetCachedGeometry();
	const FVector2D MapSize = Map->img_WorldMap->GetCachedGeometry().GetAbsoluteSize();
	const UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Selected->Slot.Get());
	ASSERT_NE(Slot, nullptr);
	// The chapter's centre to the middle of the view, each axis held between the edges.
	const double S = View.Scale;
	const FVector2D ViewSize = Map->wg_TopGroup->GetParent()->GetCachedGeometry().GetAbsoluteSize();
	const double WantX = std::max(std::min(ViewSize.X / 2 - (Slot->Position.X + Slot->Size.X / 2) * S, 0.0), ViewSize.X - MapSize.X) / S;
	const double WantY = std::max(std::min(ViewSize.Y / 2 - (Slot->Position.Y + Slot->Size.Y / 2) * S, 0.0), ViewSize.Y - MapSize.Y) / S;
	EXPECT_NEAR(Map->GetMapOffset().X, WantX, 0.01);
	EXPECT_NEAR(Map->GetMapOffset().Y, WantY, 0.01);
	EXPECT_LT(Map->GetMapOffset().X, -500.0) << "the chapter lies far to the right";

	// Another chapter later: no second re-centre, the drag still works.
	ASSERT_TRUE(Map->RaidChapterList_[0]->btn_Button->Click());
	Harness.RunFrames(2);
	EXPECT_NEAR(Map->GetMapOffset().X, WantX, 0.01);
	EXPECT_TRUE(Map->MapMove(FVector2D(100, 0)));
}

TEST_F(FRaidTabTest, TheStagePanelStepsAroundItsChapterAndFollowsTheDifficulty)
{
	Progress(301, 301);
	UWS_BattleRaid* Tab = OpenRaidTab();
	ASSERT_NE(Tab, nullptr);
	UWS_RaidStage* Panel = Tab->ws_RaidStage.Get();
	EXPECT_EQ(Panel->RaidStageDataList_.Num(), 3);
	// Columns: the press, the stage shown, the controller's stage cursor (a stage outside the list
	// is not moved by the panel until next or previous), the hard effect.
	struct FCase
	{
		const char* Press;
		int32 Stage;
		int32 Cursor;
		bool bHardFx;
	};
	const FCase Cases[] = {
		{"next", 100102, 100102, false},
		{"next", 100103, 100103, false},
		{"next", 100101, 100101, false},
		{"prev", 100103, 100103, false},
		{"hard", 110101, 100103, true},
		{"next", 110102, 110102, true},
		{"hard", 110102, 110102, true},
		{"normal", 100101, 110102, false},
		{"prev", 100103, 100103, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Press);
		const FString Press(Case.Press);
		const int32 Clicks = CountSounds("UI_BtnClick");
		if (Press == TEXT("next"))
		{
			ASSERT_TRUE(Panel->btn_Next->Click());
		}
		else if (Press == TEXT("prev"))
		{
			ASSERT_TRUE(Panel->btn_Prev->Click());
		}
		else
		{
			ASSERT_TRUE((Press == TEXT("hard") ? Panel->ws_BtnTabB_Difficult_1 : Panel->ws_BtnTabB_Difficult_0)->btn_Button->Click());
		}
		EXPECT_EQ(Shown(Panel), Case.Stage);
		EXPECT_EQ(Raid()->GetCursor(false) ? Raid()->GetCursor(false)->GetStageID() : 0, Case.Cursor);
		EXPECT_EQ(Panel->Fx_Hard->IsActive(), Case.bHardFx);
		EXPECT_GE(CountSounds("UI_BtnClick"), Clicks + 1);
	}
	// Rewards: two clear rewards show two boxes with their amounts and collapse the other two.
	for (int32 Box = 0; Box < UWS_RaidStage::NumRewards; ++Box)
	{
		EXPECT_EQ(Has(Panel->RewardList_[Box].Get()), Box < 2) << Box;
	}
	EXPECT_EQ(Panel->ws_RewardBox_1->txt_Count->GetText().ToString().IsEmpty(), false);

	// Hard on a chapter without hard stages: the panel keeps what it showed.
	ASSERT_TRUE(Panel->ws_BtnTabB_Difficult_1->btn_Button->Click());
	const int32 Before = Shown(Panel);
	Raid()->SetCursor(Raid()->GetDataPortal(EBattleKind::RaidChapter)[1]);
	Panel->UpdateData();
	EXPECT_TRUE(Panel->RaidStageDataList_.IsEmpty());
	EXPECT_EQ(Shown(Panel), Before);

	// The stage cursor in another chapter: the first stage of the chapter, the cursor stays.
	ASSERT_TRUE(Panel->ws_BtnTabB_Difficult_0->btn_Button->Click());
	Raid()->SetCursor(Raid()->GetStageAtStageID(100802));
	Raid()->SetCursor(Raid()->GetDataPortal(EBattleKind::RaidChapter)[2]);
	Panel->UpdateData();
	EXPECT_EQ(Shown(Panel), 100301);
	EXPECT_EQ(Raid()->GetCursor(false)->GetStageID(), 100802);
}

TEST_F(FRaidTabTest, TheLockTheSweepButtonAndTheCostButtonsFollowTheRecord)
{
	Progress(301, 301);
	UTableManager::_Instance->StageTable_FindOrAdd(100101)->RequiredStage = 305;
	UWS_BattleRaid* Tab = OpenRaidTab();
	ASSERT_NE(Tab, nullptr);
	UWS_RaidStage* Panel = Tab->ws_RaidStage.Get();
	ASSERT_EQ(Shown(Panel), 100101);
	EXPECT_EQ(Panel->Overlay_Lock->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_EQ(Panel->HorizontalBox_Lock->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_EQ(Panel->TextBlock_AfterLevel->GetText().ToString(), FString(TEXT("Opens after stage 3-5")));
	SetTickets(EMoneyKind::TICKET_RAID_DUNGEON, 5);
	const int32 Clicks = CountSounds("UI_BtnClick");
	Panel->EnterBtn_Click(UWS_RaidStage::EnterButton);
	EXPECT_EQ(CountSounds("UI_BtnClick"), Clicks) << "a locked stage: nothing, not even the sound";
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet"))), nullptr);

	Progress(305, 305);
	const struct
	{
		int32 LastWon;
		ESlateVisibility Sweep;
	} SweepCases[] = {{100100, ESlateVisibility::Collapsed}, {100101, ESlateVisibility::Visible}, {0, ESlateVisibility::Collapsed}};
	for (const auto& Case : SweepCases)
	{
		Record().ContentInfo_.LastVictoryRaidStageID = Case.LastWon;
		Panel->UpdateData();
		EXPECT_EQ(Panel->SizeBox_ButtonSweep->GetVisibility(), Case.Sweep) << Case.LastWon;
		EXPECT_EQ(Panel->Overlay_Lock->GetVisibility(), ESlateVisibility::Collapsed);
	}

	// No ticket: neither popup opens.
	SetTickets(EMoneyKind::TICKET_RAID_DUNGEON, 0);
	Panel->EnterBtn_Click(UWS_RaidStage::EnterButton);
	Panel->EnterBtn_Click(UWS_RaidStage::SweepButton);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet"))), nullptr);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))), nullptr);

	// One ticket: enter opens the set-up popup on the stage, whose OK sends the entry.
	SetTickets(EMoneyKind::TICKET_RAID_DUNGEON, 1);
	Panel->EnterBtn_Click(UWS_RaidStage::EnterButton);
	UWL_BossSkillSet* Setup = Cast<UWL_BossSkillSet>(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet"))));
	ASSERT_NE(Setup, nullptr);
	EXPECT_EQ(Setup->StageID_, 100101);
	Harness.AdvanceSeconds(0.3);
	Setup->ButtonOk_Clicked(0);
	Harness.RunFrames(1);
	UQVTestRecordingProxy* Proxy = Harness.GetProxy();
	ASSERT_EQ(Proxy->CountSent(2700), 1);
	const FString Body = Proxy->SentJson[Proxy->Sent.IndexOfByKey(2700)];
	EXPECT_TRUE(Body.Contains("\"id\": 100101")) << *Body;
	EXPECT_TRUE(Body.Contains("\"type\": 1")) << *Body;
	Harness.AdvanceSeconds(0.3);

	// Sweep (the stage won): the sweep popup on the raid stage, bound to the panel's refresh.
	Record().ContentInfo_.LastVictoryRaidStageID = 100101;
	Panel->UpdateData();
	Panel->EnterBtn_Click(UWS_RaidStage::SweepButton);
	UWL_DungeonSweepPopup* Sweep = Cast<UWL_DungeonSweepPopup>(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))));
	ASSERT_NE(Sweep, nullptr);
	EXPECT_EQ(Sweep->BattleKind, EBattleKind::RaidStage);
	EXPECT_EQ(Sweep->StageID, 100101);
	EXPECT_TRUE(Sweep->OnSweepComplete.IsBound());
}
