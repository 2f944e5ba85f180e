// The growth menu's frame (tabs, locks, counter, help, power-saving and add-ability buttons, the
// remembered tab) and its stats tab (step buttons, row order, texts, training by tap and hold).
#include "Ashenwarden/UI/Reinforce/ReinforceTestFixture.h"

#include "Ashenwarden/UI/Controller/Data_Stats.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Popup/WL_Explanation.h"
#include "Ashenwarden/UI/Reinforce/WS_StatsList.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	// Opens the Passive (player level 30), Advancement (level 100) and Awaken (skill 11 at level 20)
	// contents, or closes them.
	void SetContents(FGameData& Record, bool bPassive, bool bAdvancement, bool bAwaken)
	{
		Record.PlayerInfo_.Money.Level = bAdvancement ? 100 : bPassive ? 30 : 1;
		FSkillInfo& Basic = Record.SkillInfos_.FindOrAdd(11);
		Basic.ID = 11;
		Basic.AwakenLevel = 1;
		Basic.Level = bAwaken ? 20 : 1;
	}

	// The rows the stats list shows, in order.
	TArray<UData_Stats*> Rows(const UWS_StatsList* Page)
	{
		TArray<UData_Stats*> Out;
		for (const TObjectPtr<UObject>& Item : Page->ListView_Stats->GetListItems())
		{
			Out.Add(Cast<UData_Stats>(Item.Get()));
		}
		return Out;
	}
}

// The frame of every tab: page, counter money, help kind, power-saving and add-ability buttons,
// the tab marks; the tab is stored and the next opening shows it again.
TEST_F(FReinforceTest, EachTabShowsItsFrameAndIsRemembered)
{
	SetContents(Record(), true, true, true);
	UWL_Reinforce* Menu = OpenMenu();
	ASSERT_NE(Menu, nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Menu), UILayer::MenuScreen);
	EXPECT_EQ(Menu->GetTabCursor(), 0) << "the first opening after the start";
	const struct
	{
		int32 Tab;
		EMoneyKind Money;  // None: the counter is collapsed
		EExplanationKind Help;  // None: the help button is collapsed
	} Cases[] = {
		{0, EMoneyKind::GOLD, EExplanationKind::Character_Stat},
		{1, EMoneyKind::AWAKENING_STONE, EExplanationKind::Character_Skill},
		{2, EMoneyKind::SKILL_POINT, EExplanationKind::Character_Passive},
		{3, EMoneyKind::ABRASIVE, EExplanationKind::Character_Advancement},
		{4, EMoneyKind::AWAKEN_STONE, EExplanationKind::Character_Awaken},
		{5, EMoneyKind::None, EExplanationKind::None},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Tab);
		Menu->ButtonTab_Clicked(C.Tab);
		EXPECT_EQ(Menu->GetTabCursor(), C.Tab);
		EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Reinforce), C.Tab);
		EXPECT_EQ(Menu->WidgetSwitcher_0->GetActiveWidgetIndex(), C.Tab);
		const bool bFrame = C.Money != EMoneyKind::None;
		EXPECT_EQ(Menu->ws_CoinCount->GetVisibility(), bFrame ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		if (bFrame)
		{
			EXPECT_EQ(Menu->ws_CoinCount->CoinKind, C.Money);
			EXPECT_EQ(Menu->WS_BtnExplanation->ExplanationKind, C.Help);
		}
		EXPECT_EQ(Menu->WS_BtnExplanation->GetVisibility(), bFrame ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		EXPECT_EQ(Menu->ws_BtnTypeA_PowerSavingMode->GetVisibility(), bFrame ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
		EXPECT_EQ(Menu->Overlay_SkillAdd->GetVisibility(), C.Tab == 1 ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}

	// A level refresh of kind Simple1 redraws the frame only; ReflashAll shows the page again.
	Menu->ButtonTab_Clicked(4);
	Menu->WidgetSwitcher_0->SetActiveWidgetIndex(0);
	Menu->UpdateData_Level(EUpdateData_Level::Simple1);
	EXPECT_EQ(Menu->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
	Menu->UpdateData_Level(EUpdateData_Level::ReflashAll);
	EXPECT_EQ(Menu->WidgetSwitcher_0->GetActiveWidgetIndex(), 4);

	// Closed on tab 4, it opens on tab 4; the back button slides it out and closes it once.
	Menu->ButtonBack_Clicked();
	EXPECT_TRUE(Menu->isLock);
	Harness.AdvanceSeconds(0.3);
	EXPECT_FALSE(Menu->IsInViewport());
	EXPECT_EQ(CountSounds("UI_Close"), 1);
	UWL_Reinforce* Again = OpenMenu();
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Again->GetTabCursor(), 4);
	EXPECT_EQ(Again->WidgetSwitcher_0->GetActiveWidgetIndex(), 4);
}

// Tabs 2, 3 and 4 each follow their own content: locked, the button is disabled, the red dot
// collapsed and the lock shown. A remembered tab that is locked now opens tab 0.
TEST_F(FReinforceTest, LockedTabsFollowTheirContents)
{
	const struct
	{
		const char* Name;
		bool bPassive, bAdvancement, bAwaken;
	} Cases[] = {
		{"all closed", false, false, false},
		{"passive only", true, false, false},
		{"awaken only", false, false, true},
		{"all open", true, true, true},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		SetContents(Record(), C.bPassive, C.bAdvancement, C.bAwaken);
		UUICommonDef::SetTapCursor(EMainMenuName::Reinforce, 3);
		UWL_Reinforce* Menu = OpenMenu();
		ASSERT_NE(Menu, nullptr);
		const bool bOpen[] = {C.bPassive, C.bAdvancement, C.bAwaken};
		UWidget* const Locks[] = {Menu->WS_Lock_2, Menu->WS_Lock_3, Menu->WS_Lock_4};
		UWidget* const Dots[] = {Menu->ws_IconIndicate_2, Menu->ws_IconIndicate_3, Menu->ws_IconIndicate_4};
		for (int32 Tab = 2; Tab <= 4; ++Tab)
		{
			const bool bTabOpen = bOpen[Tab - 2];
			EXPECT_EQ(Menu->GetTabButton(Tab)->GetIsEnabled(), bTabOpen) << Tab;
			EXPECT_EQ(Locks[Tab - 2]->GetVisibility(), bTabOpen ? ESlateVisibility::Collapsed : ESlateVisibility::SelfHitTestInvisible) << Tab;
			if (!bTabOpen)
			{
				EXPECT_EQ(Dots[Tab - 2]->GetVisibility(), ESlateVisibility::Collapsed) << Tab;
			}
		}
		EXPECT_EQ(Menu->GetTabCursor(), C.bAdvancement ? 3 : 0);
		EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Reinforce), C.bAdvancement ? 3 : 0);
		Menu->Close(true);
		Harness.RunFrames(1);
	}
}

// The step buttons follow the x10 and x50 contents (occupation stages 301 and 1001 in the sample);
// the chosen step is kept across openings, a stored step other than 10 or 50 reads as 1.
TEST_F(FReinforceTest, StepButtonsFollowTheirContentsAndTheStepIsKept)
{
	const struct
	{
		const char* Name;
		int32 Stage;
		int32 StoredStep;
		bool bX1, bX10, bX50;
		int32 Step;  // after opening
		int32 Cursor;
	} Cases[] = {
		{"x10 closed: no buttons, step 1", 0, 50, false, false, false, 1, 0},
		{"x10 open, x50 closed", 301, 10, true, true, false, 10, 1},
		{"both open keep 50", 1001, 50, true, true, true, 50, 2},
		{"another stored value reads 1", 1001, 7, true, true, true, 1, 0},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Record().ContentInfo_.OccupationStageID = C.Stage;
		UUICommonDef::SetAddStatsLevel(C.StoredStep);
		UWL_Reinforce* Menu = OpenMenu();
		ASSERT_NE(Menu, nullptr);
		UWS_StatsList* Page = Menu->WS_StatsList;
		const auto Shown = [](const UWidget* W) { return W->GetVisibility() == ESlateVisibility::Visible; };
		EXPECT_EQ(Shown(Page->ws_BtnTypeA_x1), C.bX1);
		EXPECT_EQ(Shown(Page->ws_BtnTypeA_x10), C.bX10);
		EXPECT_EQ(Shown(Page->ws_BtnTypeA_x50), C.bX50);
		EXPECT_EQ(UUICommonDef::GetAddStatsLevel(), C.Step);
		EXPECT_EQ(Page->btnCursor, C.Cursor);
		Menu->Close(true);
		Harness.RunFrames(1);
	}
}

// The list: open stats below the maximum first, then maxed, then locked, each in table order; the
// rows' damage tags, lock panel and max mark.
TEST_F(FReinforceTest, StatRowsAreSortedAndShowTheirState)
{
	// MP regeneration opens at player level 30; HP is at its maximum.
	Record().PlayerInfo_.Money.Level = 1;
	Record().StatLevelInfo_.EnhanceLevel_[int32(EEnhanceLevel::HP)] = UQVPlayerDataManager::Enhance_GetMaxLevel(EEnhanceLevel::HP);
	UWL_Reinforce* Menu = OpenMenu();
	ASSERT_NE(Menu, nullptr);
	const TArray<UData_Stats*> Listed = Rows(Menu->WS_StatsList);
	ASSERT_FALSE(Listed.IsEmpty());
	int32 Group = 0;  // 0 open, 1 maxed, 2 locked
	bool bSawMaxed = false;
	bool bSawLocked = false;
	for (const UData_Stats* Stats : Listed)
	{
		const int32 Of = !Stats->IsCondition() ? 2 : Stats->IsMaxLevel() ? 1 : 0;
		EXPECT_GE(Of, Group) << *Stats->GetFTextName().ToString();
		Group = FMath::Max(Group, Of);
		bSawMaxed |= Of == 1;
		bSawLocked |= Of == 2;
	}
	EXPECT_TRUE(bSawMaxed);
	EXPECT_TRUE(bSawLocked);

	Harness.RunFrames(1);
	for (UUserWidget* Entry : Menu->WS_StatsList->ListView_Stats->GetDisplayedEntryWidgets())
	{
		UWS_StatsListBar* Bar = Cast<UWS_StatsListBar>(Entry);
		ASSERT_NE(Bar, nullptr);
		const UData_Stats* Stats = Bar->GetStats();
		ASSERT_NE(Stats, nullptr);
		SCOPED_TRACE(*Stats->GetFTextName().ToString());
		const EEnhanceLevel Kind = Stats->GetEnhanceLevel();
		if (Kind == EEnhanceLevel::AttackPower || Kind == EEnhanceLevel::MagicPower)
		{
			EXPECT_EQ(Bar->txt_StatDesc->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
			EXPECT_EQ(Bar->txt_StatDesc->ColorAndOpacity,
				Kind == EEnhanceLevel::AttackPower ? FLinearColor(1.f, 0.f, 0.f, 1.f) : FLinearColor(1.f, 0.f, 1.f, 1.f));
			EXPECT_TRUE(Bar->txt_StatDesc->GetText().ToString().StartsWith(TEXT("[")));
		}
		else
		{
			EXPECT_EQ(Bar->txt_StatDesc->GetVisibility(), ESlateVisibility::Collapsed);
		}
		const bool bOpen = Stats->IsCondition();
		const bool bMax = Stats->IsMaxLevel();
		EXPECT_EQ(Bar->ws_BtnTypeB->GetVisibility(), bMax || !bOpen ? ESlateVisibility::Hidden : ESlateVisibility::Visible);
		EXPECT_EQ(Bar->ws_BtnTypeA_MaxLevel->GetVisibility(), bMax ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		EXPECT_EQ(Bar->SizeBox_Lock->GetVisibility(), bOpen ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
		if (bMax)
		{
			EXPECT_EQ(Bar->txt_StatLevel->GetText().ToString(), FString("[MAX]"));
		}
		// The row's guide pointer answers to its stat's quest kind and waits with its arrow hidden.
		ASSERT_NE(Bar->WS_QuestGuideDepth, nullptr);
		EXPECT_NE(Bar->WS_QuestGuideDepth->GetVisibility(), ESlateVisibility::Collapsed);
		if (const UImage* Arrow = Bar->WS_QuestGuideDepth->Arrow.Get())
		{
			EXPECT_EQ(Arrow->GetVisibility(), ESlateVisibility::Collapsed);
		}
		if (Kind == EEnhanceLevel::AttackPower)
		{
			EXPECT_EQ(Bar->WS_QuestGuideDepth->Kinds, (TArray<EGuideQuestKind>{EGuideQuestKind::EnhanceLevel_AttackPower}));
		}
	}
}

// A hold on attack power with gold for exactly three steps trains three levels (the first at once),
// stops repeating and releases once while the finger still rests: one combat-power check and one
// early stat sync; the trained levels are in the idle-sync batch.
TEST_F(FReinforceTest, AHoldTrainsUntilTheGoldRunsOutAndReleasesOnce)
{
	UUICommonDef::SetAddStatsLevel(1);
	UWL_Reinforce* Menu = OpenMenu();
	ASSERT_NE(Menu, nullptr);
	Harness.RunFrames(1);
	UWS_StatsListBar* Attack = nullptr;
	for (UUserWidget* Entry : Menu->WS_StatsList->ListView_Stats->GetDisplayedEntryWidgets())
	{
		UWS_StatsListBar* Bar = Cast<UWS_StatsListBar>(Entry);
		if (Bar && Bar->GetStats() && Bar->GetStats()->GetEnhanceLevel() == EEnhanceLevel::AttackPower)
		{
			Attack = Bar;
		}
	}
	ASSERT_NE(Attack, nullptr);
	const int32 Before = Player()->Enhance_GetLevel(EEnhanceLevel::AttackPower);
	FBigInteger Three;
	ASSERT_TRUE(Player()->Enhance_GetUpgradeCost(Three, EEnhanceLevel::AttackPower, 3));
	SetGold(Three.ToInt64());
	Harness.RunFrames(1);
	Attack->UpdateData();
	ASSERT_TRUE(Attack->ws_BtnTypeB->bActivation);

	FAudioRecorder::Get().Reset();
	ASSERT_TRUE(Attack->ws_BtnTypeB->btn_Button->Press());
	Harness.RunFrames(1);
	EXPECT_EQ(Player()->Enhance_GetLevel(EEnhanceLevel::AttackPower), Before + 1) << "the first step at once";
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(Player()->Enhance_GetLevel(EEnhanceLevel::AttackPower), Before + 3);
	EXPECT_EQ(Player()->Money_GetSaturated(EMoneyKind::GOLD), 0);
	EXPECT_EQ(CountSounds("UI_BtnClick"), 1) << "one release while the finger rests";
	Attack->ws_BtnTypeB->btn_Button->Release();
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(Player()->Enhance_GetLevel(EEnhanceLevel::AttackPower), Before + 3) << "nothing more after the finger leaves";
	EXPECT_EQ(Attack->txt_StatLevel->GetText().ToString(), FString::Printf(TEXT("Lv.%d"), Before + 3));
}
