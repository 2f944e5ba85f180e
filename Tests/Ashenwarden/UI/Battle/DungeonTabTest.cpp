// The dungeon tab: the page and title bar of the selected dungeon kind (the others show gold), the
// selection marks of the dungeon buttons, the one centring of the map picture; the gold page's
// record, reward, sweep button and its two cost buttons.
#include "Ashenwarden/UI/Battle/BattleMenuTestFixture.h"

#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"

// Each test opens the battle menu through the fixture, switches to the dungeon tab and reads the
// widgets back. The kind on show comes from one shared field, SelectBattleType_ on the dungeon
// controller, so a test that wants another page first writes it before opening the tab or calls
// UpdateData afterwards. Clear grades go into the player record and tickets through SetTickets;
// the page's ButtonClicked is then called directly and any popup is looked up by name. A record
// changed under an open page has to be brought in by UpdateData or by a sweep's answer before the
// checks.
class FDungeonTabTest : public FBattleMenuTest
{
protected:
	// Returns null when the menu did not open, so callers assert before using it. The frames after
	// SetTab give the widgets a layout pass, without which cached geometry, read by the centring
	// test, would not be filled in. Whatever the first display should show must be set before this
	// call.
	UWS_BattleDungeon* OpenDungeonTab()
	{
		UWL_Battle* Menu = OpenMenu();
		if (!Menu)
		{
			return nullptr;
		}
		Menu->SetTab(UWL_Battle::DungeonTab);
		Harness.RunFrames(2);
		return Menu->ws_BattleDungeon.Get();
	}
	static UCtrl_Dungeon* Dungeon() { return UClientDataManager::_Instance->CtrlDungeon.Get(); }
	// Collects the marked kinds in button order. A list is returned rather than one kind so that a
	// stale second mark, or no mark at all, fails the comparison with a one-element list.
	static TArray<EBattleKind> Selected(const UWS_WorldMapDungeon* Map)
	{
		TArray<EBattleKind> Kinds;
		for (const TObjectPtr<UWS_DungeonBtn>& Button : Map->DungeonBtnList_)
		{
			if (Button->Overlay_Select->GetVisibility() == ESlateVisibility::Visible)
			{
				Kinds.Add(Button->BattleType_);
			}
		}
		return Kinds;
	}
};

TEST_F(FDungeonTabTest, TheSelectedKindChoosesThePageAndTheTitleBarAndTheMarks)
{
	UWS_BattleDungeon* Tab = OpenDungeonTab();
	ASSERT_NE(Tab, nullptr);
	UWS_WorldMapDungeon* Map = Tab->ws_WorldMap.Get();
	EXPECT_EQ(Tab->WidgetSwitcher_0->GetActiveWidgetIndex(), 0) << "gold by default";
	EXPECT_EQ(Selected(Map), (TArray<EBattleKind>{EBattleKind::GoldStage}));
	// Pins the count so that the tap loop further down cannot pass by running over an empty list.
	EXPECT_EQ(Map->DungeonBtnList_.Num(), 6);
	EXPECT_EQ(Map->WS_DungeonBtn_Treasure->GetVisibility(), ESlateVisibility::Visible) << "no content row: open";

	// Written by other screens before the tab shows.
	const struct
	{
		EBattleKind Kind;
		int32 Page;
	} Cases[] = {
		{EBattleKind::DefenceStage, 1}, {EBattleKind::WorldBoss, 2}, {EBattleKind::Pvp, 3}, {EBattleKind::Treasure, 4},
		{EBattleKind::AwakenStage, 5}, {EBattleKind::Wings, 0}, {EBattleKind::Advancement, 0}, {EBattleKind::OccupationWar, 0},
		{EBattleKind::RaidStage, 0}, {EBattleKind::StoryChapter, 0}, {EBattleKind::None, 0}, {EBattleKind::GoldStage, 0},
	};
	// Page 0 is both the gold page and the fallback for kinds without a page here, so the index
	// alone cannot tell them apart. The title bar check does: Wings gives page 0 but a title bar
	// of kind Wings.
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(*EnumToString(Case.Kind));
		Dungeon()->SelectBattleType_ = Case.Kind;
		Tab->UpdateData();
		EXPECT_EQ(Tab->WidgetSwitcher_0->GetActiveWidgetIndex(), Case.Page);
		EXPECT_EQ(Tab->ws_BattleTitle->BattleType_, Case.Kind);
	}
	// The raid falls back to page 0, yet its title bar must show the raid ticket: the coin follows
	// the selected kind, not the page on show.
	Dungeon()->SelectBattleType_ = EBattleKind::RaidStage;
	Tab->UpdateData();
	EXPECT_EQ(Tab->ws_BattleTitle->ws_CoinCount_1->CoinKind, EMoneyKind::TICKET_RAID_DUNGEON);

	// A tap: the controller, the marks, the page and the title bar follow; the same button again
	// changes nothing.
	for (const TObjectPtr<UWS_DungeonBtn>& Button : Map->DungeonBtnList_)
	{
		SCOPED_TRACE(*EnumToString(Button->BattleType_));
		ASSERT_TRUE(Button->btn_Button->Click());
		EXPECT_EQ(Dungeon()->SelectBattleType_, Button->BattleType_);
		EXPECT_EQ(Selected(Map), (TArray<EBattleKind>{Button->BattleType_}));
		// The expected page comes from GetPageIndex, so this checks that the page follows the tap;
		// the literal page numbers are pinned by the table above.
		EXPECT_EQ(Tab->WidgetSwitcher_0->GetActiveWidgetIndex(), UWS_BattleDungeon::GetPageIndex(Button->BattleType_));
		EXPECT_EQ(Tab->ws_BattleTitle->BattleType_, Button->BattleType_);
		EXPECT_FALSE(Button->txt_Name->GetText().IsEmpty());
		// A second tap must not work as a toggle: if it cleared the mark, the list would come back
		// empty.
		ASSERT_TRUE(Button->btn_Button->Click());
		EXPECT_EQ(Selected(Map), (TArray<EBattleKind>{Button->BattleType_}));
	}
}

TEST_F(FDungeonTabTest, TheMapCentresItsPictureOnceWhateverIsSelected)
{
	Dungeon()->SelectBattleType_ = EBattleKind::Pvp;
	UWS_BattleDungeon* Tab = OpenDungeonTab();
	ASSERT_NE(Tab, nullptr);
	UWS_WorldMapDungeon* Map = Tab->ws_WorldMap.Get();
	// An assertion, because the arithmetic below means nothing until the map has measured its
	// geometry and dropped this flag.
	ASSERT_FALSE(Map->bUnKnown_GeometrySize_);
	// The offset is negative and the group is larger than the view by that amount, so adding it
	// gives the view back. With sizes chosen for illustration, a group of 1200 and an offset of
	// -200 give a view of 1000; a picture of 1400 then needs (1000 - 1400) / 2 = -200, which
	// agrees.
	const FVector2D View = Map->wg_TopGroup->GetCachedGeometry().GetAbsoluteSize() + Map->GetMapOffset();
	const FVector2D Picture = Map->img_WorldMap->GetCachedGeometry().GetLocalSize();
	EXPECT_NEAR(Map->GetMapOffset().X, (View.X - Picture.X) / 2, 0.01);
	EXPECT_NEAR(Map->GetMapOffset().Y, (View.Y - Picture.Y) / 2, 0.01);
	// Strictly below zero means the picture is wider than the view. Equal or unmeasured sizes
	// would satisfy the two checks above with an offset of 0.
	EXPECT_LT(Map->GetMapOffset().X, 0.0);
}

TEST_F(FDungeonTabTest, TheGoldPageShowsItsRecordAndOpensTheSetUpOrTheSweep)
{
	Record().ContentInfo_.GoldDungeonInfo.ClearGrade = 0;
	UWS_BattleDungeon* Tab = OpenDungeonTab();
	ASSERT_NE(Tab, nullptr);
	UWS_BattleGold* Gold = Tab->ws_BattleGold.Get();
	EXPECT_EQ(Gold->SizeBox_OpenLevel->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Gold->ws_BtnTypeB_0->GetVisibility(), ESlateVisibility::Hidden) << "never cleared: no sweep, its place kept";
	EXPECT_EQ(Gold->ws_BtnTypeB_1->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Gold->Overlay_Lock->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Gold->ws_RewardBox_0->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Gold->ws_RewardBox_0->GetItemID(), UWS_BattleGold::GoldItemID);
	EXPECT_EQ(Gold->ws_RewardBox_0->txt_Count->GetVisibility(), ESlateVisibility::Collapsed) << "no amount";
	for (UWS_RewardBox* Box : {Gold->ws_RewardBox_1.Get(), Gold->ws_RewardBox_2.Get()})
	{
		EXPECT_EQ(Box->GetVisibility(), ESlateVisibility::Collapsed);
	}
	EXPECT_EQ(Gold->txt_BestStep->GetText().ToString(), FString(TEXT("0")));

	// No ticket: nothing opens; a ticket: enter opens the set-up on the gold stage.
	SetTickets(EMoneyKind::TICKET_GOLD_DUNGEON, 0);
	Gold->ButtonClicked(1);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet"))), nullptr);
	SetTickets(EMoneyKind::TICKET_GOLD_DUNGEON, 2);
	// Tickets are in hand by now, so a missing sweep popup can come only from the clear grade.
	// Calling the handler directly also shows that it refuses by itself and does not rely on the
	// button being hidden.
	Gold->ButtonClicked(0);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))), nullptr) << "never cleared";
	Gold->ButtonClicked(1);
	UWL_BossSkillSet* Setup = Cast<UWL_BossSkillSet>(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet"))));
	ASSERT_NE(Setup, nullptr);
	EXPECT_EQ(Setup->StageID_, UWS_BattleGold::GoldStageID);
	Setup->Close(true);
	Harness.RunFrames(1);

	// Cleared once: the sweep shows and opens the sweep popup on the gold stage, whose answer
	// refreshes the page.
	Record().ContentInfo_.GoldDungeonInfo.ClearGrade = 7;
	Gold->UpdateData();
	EXPECT_EQ(Gold->ws_BtnTypeB_0->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Gold->txt_BestStep->GetText().ToString(), FString(TEXT("7")));
	Gold->ButtonClicked(0);
	UWL_DungeonSweepPopup* Sweep = Cast<UWL_DungeonSweepPopup>(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))));
	ASSERT_NE(Sweep, nullptr);
	EXPECT_EQ(Sweep->StageID, UWS_BattleGold::GoldStageID);
	EXPECT_EQ(Sweep->BattleKind, EBattleKind::GoldStage);
	// The grade goes from 7 to 8 without a call to UpdateData, so the new text below can come only
	// from the sweep's answer. That answer carries code 0 and a null payload, and the refresh must
	// still happen.
	Record().ContentInfo_.GoldDungeonInfo.ClearGrade = 8;
	Sweep->resp_DungeonSweep(0, nullptr);
	EXPECT_EQ(Gold->txt_BestStep->GetText().ToString(), FString(TEXT("8")));
}

TEST_F(FDungeonTabTest, TheDefencePageOpensOnTheFirstStageNotClearedAndRemembersTheOneChosen)
{
	// Story progress stands at 301, which is what makes the requirement of 305 set further down
	// one that is not met.
	Progress(301, 301);
	Dungeon()->SelectBattleType_ = EBattleKind::DefenceStage;
	Record().ContentInfo_.DefenceDungeonInfo.ClearGrade = 0;
	UWS_BattleDungeon* Tab = OpenDungeonTab();
	ASSERT_NE(Tab, nullptr);
	UWS_BattleDefence* Page = Tab->ws_BattleDefence.Get();
	ASSERT_NE(Page, nullptr);
	// The stepping below counts on index 2 being the last row.
	ASSERT_EQ(Page->StageRowList_.Num(), 3);
	EXPECT_EQ(Page->CurSelectIndex_, 0) << "a new player: the first stage";
	EXPECT_EQ(Page->txt_StageName->GetText().ToString(), FString(TEXT("Area 1")));
	EXPECT_EQ(Page->ws_BtnTypeB_0->GetVisibility(), ESlateVisibility::Collapsed) << "the stage to play: no sweep";
	EXPECT_EQ(Page->Overlay_Lock->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Page->HorizontalBox_NeedPower->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(UI()->ContentSelectIndex_.DefenceIndex, 0);

	// Stepping: the ends hold, each step is remembered; a stage beyond the next to play is covered.
	const struct
	{
		const char* Press;
		int32 Index;
		ESlateVisibility Cover;
	} Steps[] = {{"prev", 0, ESlateVisibility::Collapsed}, {"next", 1, ESlateVisibility::Visible}, {"next", 2, ESlateVisibility::Visible},
		{"next", 2, ESlateVisibility::Visible}, {"prev", 1, ESlateVisibility::Visible}};
	// The index goes 0, 0, 1, 2, 2, 1. The clicks at both ends still register and only the index
	// holds. With a clear grade of 0, index 0 is the stage to play, so 1 and 2 are covered. The
	// walk ends on index 1, where the reward checks and the next refresh start.
	for (const auto& Step : Steps)
	{
		SCOPED_TRACE(Step.Press);
		ASSERT_TRUE((FString(Step.Press) == TEXT("next") ? Page->btn_Next : Page->btn_Prev)->Click());
		EXPECT_EQ(Page->CurSelectIndex_, Step.Index);
		EXPECT_EQ(UI()->ContentSelectIndex_.DefenceIndex, Step.Index);
		EXPECT_EQ(Page->Overlay_Lock->GetVisibility(), Step.Cover);
	}
	// The rewards of a stage without gold start at the first box.
	EXPECT_EQ(Page->ws_RewardBox_0->GetItemID(), 6001);
	EXPECT_EQ(Page->ws_RewardBox_1->GetItemID(), 6002);
	EXPECT_EQ(Page->ws_RewardBox_2->GetVisibility(), ESlateVisibility::Collapsed);

	// Cleared stages show the sweep, unless their story stage is not occupied yet.
	Record().ContentInfo_.DefenceDungeonInfo.ClearGrade = 3;
	// Grade 3 clears all three stages, so the cover seen after stepping back to 500001 can come
	// only from this requirement. The refresh itself still shows index 1, stage 500002, which
	// stays open. The text splits 305 into 305 / 100 = 3 and 305 % 100 = 5, giving 3-5.
	UTableManager::_Instance->StageTable_FindOrAdd(500001)->RequiredStage = 305;
	Page->UpdateData();
	EXPECT_EQ(Page->ws_BtnTypeB_0->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Page->Overlay_Lock->GetVisibility(), ESlateVisibility::Collapsed);
	ASSERT_TRUE(Page->btn_Prev->Click());
	EXPECT_EQ(Page->Overlay_Lock->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Page->ws_BtnTypeB_0->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Page->TextBlock_AfterLevel->GetText().ToString(), FString(TEXT("Opens after stage 3-5")));

	// Sweep and enter use the row shown.
	SetTickets(EMoneyKind::TICKET_DEFENSE_DUNGEON, 2);
	// Steps off the first row on purpose: index 1 is stage 500002, so a page that passed on the
	// first row's stage would fail both popup checks below.
	ASSERT_TRUE(Page->btn_Next->Click());
	Page->ButtonClicked(UWS_BattleDefence::SweepButton);
	UWL_DungeonSweepPopup* Sweep = Cast<UWL_DungeonSweepPopup>(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))));
	ASSERT_NE(Sweep, nullptr);
	EXPECT_EQ(Sweep->StageID, 500002);
	EXPECT_EQ(Sweep->BattleKind, EBattleKind::DefenceStage);
	Sweep->Close(true);
	Harness.RunFrames(1);
	Page->ButtonClicked(1);
	UWL_BossSkillSet* Setup = Cast<UWL_BossSkillSet>(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet"))));
	ASSERT_NE(Setup, nullptr);
	EXPECT_EQ(Setup->StageID_, 500002);
}

TEST_F(FDungeonTabTest, TheWorldBossPageShowsTheRankTheRewardsAndOpensTheSetUpOrTheSweep)
{
	Dungeon()->SelectBattleType_ = EBattleKind::WorldBoss;
	Record().ContentInfo_.DragonRaidInfo.ClearGrade = 0;
	UWS_BattleDungeon* Tab = OpenDungeonTab();
	ASSERT_NE(Tab, nullptr);
	UWS_BattleWorld* Page = Tab->ws_BattleWorld.Get();
	ASSERT_NE(Page, nullptr);
	EXPECT_EQ(Tab->WidgetSwitcher_0->GetActiveWidgetIndex(), 2);
	// The rank line: none, 0 and 1.
	const struct
	{
		bool bEntry;
		int32 Rank;
		const char* Text;
	} Ranks[] = {{false, 0, "Unranked"}, {true, 0, "Unranked"}, {true, 1, "Rank 1"}};
	for (const auto& Case : Ranks)
	{
		SCOPED_TRACE(Case.Text);
		// Emptied for each case so that no entry carries over. A missing entry and an entry with
		// rank 0 must read the same.
		Record().ContentInfo_.Cur_RankInfos.Empty();
		if (Case.bEntry)
		{
			Record().ContentInfo_.Cur_RankInfos.FindOrAdd(ERankContent::WORLD_BOSS).Rank = Case.Rank;
		}
		Page->UpdateData();
		EXPECT_EQ(Page->txt_Rank->GetText().ToString(), FString(Case.Text));
	}
	// Stage 200000 gives gold and two items: the gold item first, then the first two items only.
	EXPECT_EQ(Page->ws_RewardBox_0->GetItemID(), UWS_BattleWorld::GoldItemID);
	// Gold takes box 0 and moves the items along by one: 6001 is in box 1 here but in box 0 on the
	// defence page, whose stage gives no gold.
	EXPECT_EQ(Page->ws_RewardBox_1->GetItemID(), 6001);
	EXPECT_EQ(Page->ws_RewardBox_2->GetItemID(), 6002);
	EXPECT_EQ(Page->ws_BtnSweep->GetVisibility(), ESlateVisibility::Hidden) << "never cleared";

	SetTickets(EMoneyKind::TICKET_DRAGON_RAID, 0);
	Page->ButtonClicked(1);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet"))), nullptr);
	SetTickets(EMoneyKind::TICKET_DRAGON_RAID, 1);
	Page->ButtonClicked(0);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))), nullptr) << "never cleared: no sweep";
	Page->ButtonClicked(1);
	UWL_BossSkillSet* Setup = Cast<UWL_BossSkillSet>(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet"))));
	ASSERT_NE(Setup, nullptr);
	EXPECT_EQ(Setup->StageID_, UWS_BattleWorld::WorldBossStageID);
	Setup->Close(true);
	Harness.RunFrames(1);
	Record().ContentInfo_.DragonRaidInfo.ClearGrade = 2;
	Page->UpdateData();
	EXPECT_EQ(Page->ws_BtnSweep->GetVisibility(), ESlateVisibility::Visible);
	Page->ButtonClicked(0);
	UWL_DungeonSweepPopup* Sweep = Cast<UWL_DungeonSweepPopup>(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))));
	ASSERT_NE(Sweep, nullptr);
	EXPECT_EQ(Sweep->StageID, UWS_BattleWorld::WorldBossStageID);
	// Only the binding is checked here; no answer is played into this popup as the gold test does.
	EXPECT_TRUE(Sweep->OnSweepComplete.IsBound());
}

TEST_F(FDungeonTabTest, TheTreasurePageShowsOnlyItsOwnRewardsAndHasNoSweep)
{
	Dungeon()->SelectBattleType_ = EBattleKind::Treasure;
	// Grade 3 would be enough to show the sweep on the world boss page, which reads this same
	// record, so the treasure page must leave it alone.
	Record().ContentInfo_.DragonRaidInfo.ClearGrade = 3;
	Record().ContentInfo_.DragonRaidInfo.BestScore = FBigInteger(TEXT("123456"));
	UWS_BattleDungeon* Tab = OpenDungeonTab();
	ASSERT_NE(Tab, nullptr);
	UWS_BattleTreasure* Page = Tab->ws_BattleTreasure.Get();
	ASSERT_NE(Page, nullptr);
	EXPECT_EQ(Tab->WidgetSwitcher_0->GetActiveWidgetIndex(), 4);
	// A box left on show by an earlier refill is emptied; the world boss's score and sweep are not
	// the treasure's.
	Page->ws_RewardBox_2->SetVisibility(ESlateVisibility::Visible);
	Page->UpdateData();
	// The two items stand in the opposite order to the world boss page, so rewards taken from that
	// stage would be noticed.
	EXPECT_EQ(Page->ws_RewardBox_0->GetItemID(), 6002);
	EXPECT_EQ(Page->ws_RewardBox_1->GetItemID(), 6001);
	EXPECT_EQ(Page->ws_RewardBox_2->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_TRUE(Page->txt_Score->GetText().IsEmpty());
	EXPECT_EQ(Page->ws_BtnSweep->GetVisibility(), ESlateVisibility::Collapsed);

	SetTickets(EMoneyKind::TICKET_TREASURE_DUNGEON, 1);
	// A ticket is held and the shared record has a clear grade, so neither can explain the missing
	// popup: index 0 must do nothing on this page.
	Page->ButtonClicked(0);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup"))), nullptr);
	Page->ButtonClicked(1);
	UWL_BossSkillSet* Setup = Cast<UWL_BossSkillSet>(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet"))));
	ASSERT_NE(Setup, nullptr);
	EXPECT_EQ(Setup->StageID_, UWS_BattleTreasure::TreasureStageID);
}
