// The added-ability screen and its auto-roll settings on the game's layouts and sample tables: the
// lines shown and their cost by total skill level and locks, the roll paid before it is rolled, the
// question before a free top-grade line is rolled, the auto roll's lock, roll and stop, the
// story-mode group, and the settings popup's choices handed back to its opener.
#include "Ashenwarden/UI/AddAbility/AddAbilityScreensTestFixture.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/AddAbility/WL_SetAutoAddAbility.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/Popup/MessagePopups.h"

namespace
{
	class FAddAbilityScreenTest : public FAddAbilityScreensTest
	{
	protected:
		UWL_SetAutoAddAbility* OpenAutoPopup(UWL_AddAbility* Screen)
		{
			Screen->OnAutoChange(0);
			Harness.RunFrames(1);
			TArray<UWL_SetAutoAddAbility*> Popups = InViewport<UWL_SetAutoAddAbility>();
			return Popups.IsEmpty() ? nullptr : Popups.Last();
		}
	};

	// The lines shown, how many are open, and the cost with locks, by total skill level.
	TEST_F(FAddAbilityScreenTest, SkillLinesShownOpenAndTheirCost)
	{
		struct FCase
		{
			int32 TotalLevel;
			TArray<int32> Locks;
			int32 Shown;
			int32 Open;
			int32 Cost;
		};
		const FCase Cases[] = {
			{299, {}, 1, 0, 0},
			{900, {}, 4, 3, 3},
			{900, {1}, 4, 3, 5},
			{900, {1, 1, 1}, 4, 3, 0},
			{1200, {0, 1}, 5, 4, 6},
		};
		SetDice(100);
		for (const FCase& Case : Cases)
		{
			SetTotalSkillLevel(Case.TotalLevel);
			for (int32 Index = 0; Index < Case.Open; ++Index)
			{
				SetSkillLine(0, Index, K::MP, 1, Case.Locks.IsValidIndex(Index) && Case.Locks[Index] != 0);
			}
			UWL_AddAbility* Screen = OpenScreen(EAddAbilityType::Skill);
			ASSERT_NE(Screen, nullptr);
			const FString Label = FString::Printf(TEXT("total %d"), Case.TotalLevel);
			EXPECT_EQ(Screen->txt_Title->GetText().ToString(), UStringMgr::GetStringMenu(TEXT("SkillAddAbility")).ToString());
			ASSERT_EQ(Screen->ListView_Ability->GetNumItems(), Case.Shown) << *Label;
			int32 Open = 0;
			for (int32 Index = 0; Index < Case.Shown; ++Index)
			{
				Open += Cast<UData_AddAbility>(Screen->ListView_Ability->GetItemAt(Index))->IsAwake() ? 1 : 0;
			}
			EXPECT_EQ(Open, Case.Open) << *Label;
			EXPECT_EQ(Screen->GetDiceUseCount(), Case.Cost) << *Label;
			const ESlateVisibility Buttons = Case.Cost > 0 ? ESlateVisibility::Visible : ESlateVisibility::Hidden;
			EXPECT_EQ(Screen->ws_BtnChange->GetVisibility(), Buttons) << *Label;
			EXPECT_EQ(Screen->ws_BtnAutoChange->GetVisibility(), Buttons) << *Label;
			if (Case.Cost > 0)
			{
				EXPECT_EQ(Screen->ws_BtnChange->NeedCoinCount, QVUnitCount(int64(Case.Cost))) << *Label;
			}
			Screen->Close(true);
			Harness.RunFrames(1);
		}
	}

	// A line not open shows how it opens and takes no tap; an open one locks, turns red and changes
	// the price; locking every open line hides the buttons, unlocking one brings them back.
	TEST_F(FAddAbilityScreenTest, RowsShowTheirStateAndLocksChangeThePrice)
	{
		SetTotalSkillLevel(299);
		UWL_AddAbility* Screen = OpenScreen(EAddAbilityType::Skill);
		ASSERT_NE(Screen, nullptr);
		UWS_AddAbilityBar* Closed = Row<UWS_AddAbilityBar>(*Screen->ListView_Ability, 0);
		ASSERT_NE(Closed, nullptr);
		EXPECT_EQ(Closed->txt_LockExp->GetText().ToString(), TEXT("Total skill level 299 / 300"));
		EXPECT_EQ(Closed->SizeBox_Lock->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(Closed->txt_Exp->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_EQ(Closed->WS_IconGrade->GetVisibility(), ESlateVisibility::Collapsed);
		Screen->ListClickedCallback(Closed->pData_AddAbility);
		EXPECT_EQ(Screen->GetDiceUseCount(), 0) << "a line not open takes no tap";
		Screen->Close(true);
		Harness.RunFrames(1);

		SetTotalSkillLevel(600);
		SetSkillLine(0, 0, K::HP, 4, false);
		SetSkillLine(0, 1, K::MP, 1, false);
		Screen = OpenScreen(EAddAbilityType::Skill);
		ASSERT_NE(Screen, nullptr);
		UWS_AddAbilityBar* First = Row<UWS_AddAbilityBar>(*Screen->ListView_Ability, 0);
		ASSERT_NE(First, nullptr);
		EXPECT_EQ(First->txt_Level->GetText().ToString(), TEXT("Lv.300"));
		EXPECT_EQ(First->Fx_Grade->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << "grade 4";
		EXPECT_EQ(Row<UWS_AddAbilityBar>(*Screen->ListView_Ability, 1)->Fx_Grade->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_EQ(First->txt_Exp->ColorAndOpacity, AwAddAbility::GradeColor(4));
		EXPECT_EQ(Screen->GetDiceUseCount(), 2);

		Screen->ListClickedCallback(First->pData_AddAbility);
		EXPECT_TRUE(SkillLine(0, 0)->Lock);
		EXPECT_EQ(First->img_Lock->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(First->img_BarBackLine->ColorAndOpacity, AwAddAbility::LockedFrame());
		EXPECT_EQ(Screen->GetDiceUseCount(), 4);
		UWS_AddAbilityBar* Second = Row<UWS_AddAbilityBar>(*Screen->ListView_Ability, 1);
		Screen->ListClickedCallback(Second->pData_AddAbility);
		EXPECT_EQ(Screen->GetDiceUseCount(), 0);
		EXPECT_EQ(Screen->ws_BtnChange->GetVisibility(), ESlateVisibility::Hidden);
		Screen->ListClickedCallback(Second->pData_AddAbility);
		EXPECT_EQ(Screen->GetDiceUseCount(), 4);
		EXPECT_EQ(Screen->ws_BtnChange->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(Screen->ws_BtnChange->NeedCoinCount, QVUnitCount(int64(4)));
	}

	// A roll pays first: with enough dice the free lines are rolled, the locked one kept, the dice
	// spent and recorded once; with too few nothing is rolled, spent or recorded.
	TEST_F(FAddAbilityScreenTest, ARollIsPaidBeforeItIsRolled)
	{
		SetTotalSkillLevel(900);
		SetSkillLine(0, 0, K::HP, 2, true);
		SetSkillLine(0, 1, K::None, 0, false);
		SetSkillLine(0, 2, K::None, 0, false);
		struct FCase
		{
			int64 Held;
			bool bRolled;
		};
		for (const FCase Case : {FCase{4, false}, FCase{5, true}, FCase{12, true}})
		{
			SetSkillLine(0, 1, K::None, 0, false);
			SetDice(Case.Held);
			Batch() = FBattleSyncData();
			UWL_AddAbility* Screen = OpenScreen(EAddAbilityType::Skill);
			ASSERT_NE(Screen, nullptr);
			ASSERT_EQ(Screen->GetDiceUseCount(), 5);
			Screen->Check_RunDice(0);
			const FString Label = FString::Printf(TEXT("held %lld"), static_cast<long long>(Case.Held));
			EXPECT_EQ(SkillLine(0, 1)->Kind != K::None, Case.bRolled) << *Label;
			EXPECT_EQ(HeldDice(), Case.bRolled ? Case.Held - 5 : Case.Held) << *Label;
			EXPECT_EQ(Batch().SkillAddAbility.UsedDice, Case.bRolled ? 5 : 0) << *Label;
			EXPECT_EQ(SkillLine(0, 0)->Kind, K::HP) << "the locked line is kept";
			EXPECT_TRUE(SkillLine(0, 0)->Lock);
			if (Case.bRolled)
			{
				UWS_AddAbilityBar* Rolled = Row<UWS_AddAbilityBar>(*Screen->ListView_Ability, 1);
				EXPECT_EQ(Rolled->txt_Exp->GetText().ToString(), Rolled->pData_AddAbility->GetFTextAbilityExp().ToString()) << "redrawn";
			}
			Screen->Close(true);
			Harness.RunFrames(1);
		}
	}

	// A free line at the top grade asks first and stops the hold; OK rolls once and pays, cancel
	// changes nothing.
	TEST_F(FAddAbilityScreenTest, AFreeTopGradeLineAsksBeforeTheRoll)
	{
		SetTotalSkillLevel(300);
		SetDice(10);
		for (const bool bOk : {false, true})
		{
			SetSkillLine(0, 0, K::AttackPower, 5, false);
			UWL_AddAbility* Screen = OpenScreen(EAddAbilityType::Skill);
			ASSERT_NE(Screen, nullptr);
			const int64 Before = HeldDice();
			Screen->Check_RunDice(0);
			TArray<UWL_DefMessagePopup*> Questions = InViewport<UWL_DefMessagePopup>();
			ASSERT_EQ(Questions.Num(), 1);
			EXPECT_EQ(HeldDice(), Before) << "nothing before the answer";
			EXPECT_EQ(SkillLine(0, 0)->GradeIndex, 5);
			if (bOk)
			{
				Questions[0]->ButtonOk_Clicked(0);
			}
			else
			{
				Questions[0]->ButtonCancel_Clicked(0);
			}
			// The question's leaving tween ends.
			Harness.AdvanceSeconds(0.3);
			EXPECT_EQ(HeldDice(), bOk ? Before - 1 : Before) << (bOk ? "ok" : "cancel");
			EXPECT_EQ(Batch().SkillAddAbility.UsedDice, bOk ? 1 : 0);
			Screen->Close(true);
			Harness.RunFrames(1);
			Batch() = FBattleSyncData();
		}
	}

	// Auto: the start pays one roll; a tick that finds a free line of a chosen kind at the grade
	// locks it and rolls nothing; a tick with too few dice stops; closing stops the ticks.
	TEST_F(FAddAbilityScreenTest, TheAutoRollLocksRollsAndStops)
	{
		SetTotalSkillLevel(600);
		SetDice(50);
		UWL_AddAbility* Screen = OpenScreen(EAddAbilityType::Skill);
		ASSERT_NE(Screen, nullptr);
		Screen->StartAuto({K::HP}, false);
		EXPECT_TRUE(Screen->IsAutoRunning());
		EXPECT_TRUE(Screen->IsAutoTimerActive());
		EXPECT_EQ(Screen->HorizontalBox_Change->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_EQ(Screen->WS_BtnAutoChangeStop->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(HeldDice(), 48) << "the start's roll";

		// Line 0 reaches HP grade 4 before the first tick: it is locked, nothing rolled.
		SetSkillLine(0, 0, K::HP, 4, false);
		SetSkillLine(0, 1, K::MP, 1, false);
		Harness.AdvanceSeconds(0.5);
		EXPECT_TRUE(SkillLine(0, 0)->Lock);
		EXPECT_EQ(HeldDice(), 48) << "a tick that locks does not roll";
		EXPECT_EQ(Screen->GetDiceUseCount(), 4) << "one more locked line";
		EXPECT_TRUE(Screen->IsAutoRunning());

		// The next tick rolls the free line for 4.
		Harness.AdvanceSeconds(0.05);
		EXPECT_EQ(HeldDice(), 44);
		EXPECT_EQ(Batch().SkillAddAbility.UsedDice, 6);

		// Dice below the cost: the next tick stops without rolling.
		SetDice(3);
		SetSkillLine(0, 1, K::MP, 1, false);
		Harness.AdvanceSeconds(0.05);
		EXPECT_FALSE(Screen->IsAutoRunning());
		EXPECT_FALSE(Screen->IsAutoTimerActive());
		EXPECT_EQ(HeldDice(), 3);
		EXPECT_EQ(Screen->HorizontalBox_Change->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(Screen->WS_BtnAutoChangeStop->GetVisibility(), ESlateVisibility::Hidden);

		// Closing while the ticks run stops them.
		SetDice(50);
		Screen->StartAuto({K::AddGold}, true);
		ASSERT_TRUE(Screen->IsAutoTimerActive());
		Screen->Close(true);
		const int64 Left = HeldDice();
		Harness.AdvanceSeconds(1.0);
		EXPECT_EQ(HeldDice(), Left) << "no tick after the close";
	}

	// The auto roll ends when its lock leaves nothing to roll.
	TEST_F(FAddAbilityScreenTest, TheAutoRollEndsWhenNothingIsLeftToRoll)
	{
		Player()->Advancement_SetLevel(0);
		SetDice(10);
		UWL_AddAbility* Screen = OpenScreen(EAddAbilityType::Advancement);
		ASSERT_NE(Screen, nullptr);
		EXPECT_EQ(Screen->txt_Title->GetText().ToString(), UStringMgr::GetStringMenu(TEXT("AdvAddAbility")).ToString());
		ASSERT_EQ(Screen->ListView_Ability->GetNumItems(), 1);
		Screen->StartAuto({K::MagicPower}, true);
		ASSERT_TRUE(Screen->IsAutoTimerActive());
		EXPECT_EQ(Batch().AdvancementAddAbility.UsedDice, 1);
		Player()->Advancement_SetAddAbility(0, 0, K::MagicPower, Player()->AddAbility_GetValue(K::MagicPower, 5), 5, false);
		Harness.AdvanceSeconds(0.5);
		EXPECT_FALSE(Screen->IsAutoRunning());
		EXPECT_TRUE(Player()->Advancement_GetAddAbility(0, 0)->Lock);
		EXPECT_EQ(Screen->ws_BtnChange->GetVisibility(), ESlateVisibility::Hidden) << "nothing left to roll";
	}

	// The story-mode box follows the shown group; checking it stores the group as the story group
	// and the group in use.
	TEST_F(FAddAbilityScreenTest, TheStoryBoxStoresTheShownGroup)
	{
		SetTotalSkillLevel(300);
		UWL_AddAbility* Screen = OpenScreen(EAddAbilityType::Skill);
		ASSERT_NE(Screen, nullptr);
		EXPECT_TRUE(Screen->CheckBox_SelectStory->IsChecked()) << "group 0 is the story group at first";
		EXPECT_FALSE(Screen->CheckBox_SelectStory->GetIsEnabled());
		Screen->SetTabCursor(2);
		EXPECT_FALSE(Screen->CheckBox_SelectStory->IsChecked());
		EXPECT_TRUE(Screen->CheckBox_SelectStory->GetIsEnabled());
		EXPECT_EQ(Client()->CtrlBSkill->GetTabCursor_AddAbility(), 2);
		Screen->OnSelectStory(true);
		EXPECT_EQ(Record().SkillAddAbilityGroups_.StoryModeIndex, 2);
		EXPECT_EQ(Record().SkillAddAbilityGroups_.SelectGroupIndex, 2);
		EXPECT_FALSE(Screen->CheckBox_SelectStory->GetIsEnabled());
		Screen->SetTabCursor(0);
		EXPECT_FALSE(Screen->CheckBox_SelectStory->IsChecked());
		EXPECT_TRUE(Screen->CheckBox_SelectStory->GetIsEnabled());
		Screen->SetTabCursor(2);
		EXPECT_TRUE(Screen->CheckBox_SelectStory->IsChecked());
		EXPECT_FALSE(Screen->CheckBox_SelectStory->GetIsEnabled());
		Screen->OnSelectStory(false);
		EXPECT_EQ(Record().SkillAddAbilityGroups_.StoryModeIndex, 2) << "an uncheck does nothing";

		// A second opening shows the group last viewed.
		Screen->Close(true);
		Harness.RunFrames(1);
		Screen = OpenScreen(EAddAbilityType::Skill);
		EXPECT_EQ(Screen->GetSelectTab(), 2);
	}

	// The settings popup: its first look, the order kinds are handed over, the grade choice kept
	// by the opener for the next opening, and back keeping the opener's choice.
	TEST_F(FAddAbilityScreenTest, TheSettingsPopupHandsItsChoiceToTheScreen)
	{
		SetTotalSkillLevel(600);
		SetDice(100);
		UWL_AddAbility* Screen = OpenScreen(EAddAbilityType::Skill);
		ASSERT_NE(Screen, nullptr);
		UWL_SetAutoAddAbility* Popup = OpenAutoPopup(Screen);
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(Popup->GetSelect(), 0) << "the screens start with S or higher";
		EXPECT_TRUE(Popup->GetOptionOns().IsEmpty());
		EXPECT_FALSE(Popup->ws_BtnAutoChange->GetIsEnabled());
		EXPECT_EQ(Popup->ws_BtnAutoChange->NeedCoinCount, QVUnitCount(int64(2)));

		Popup->SetOptionToggle(int32(K::HP));
		EXPECT_TRUE(Popup->ws_BtnAutoChange->GetIsEnabled());
		Popup->SetOptionToggle(int32(K::HP));
		EXPECT_TRUE(Popup->GetOptionOns().IsEmpty());
		EXPECT_FALSE(Popup->ws_BtnAutoChange->GetIsEnabled());
		Popup->SetOptionToggle(0);
		Popup->SetOptionToggle(11);
		EXPECT_TRUE(Popup->GetOptionOns().IsEmpty()) << "kinds without a button";

		Popup->SetOptionToggle(int32(K::HP));
		Popup->SetOptionToggle(int32(K::AttackPower));
		Popup->SetTabCursor(1);
		Popup->AutoChange(0);
		Harness.RunFrames(1);
		EXPECT_EQ(Screen->GetAutoKinds(), (TArray<K>{K::HP, K::AttackPower}));
		EXPECT_TRUE(Screen->GetAutoSS());
		EXPECT_TRUE(Screen->IsAutoRunning());
		EXPECT_TRUE(InViewport<UWL_SetAutoAddAbility>().IsEmpty()) << "start closes the popup";
		Screen->OnAutoChangeStop(0);

		Popup = OpenAutoPopup(Screen);
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(Popup->GetSelect(), 1);
		EXPECT_EQ(Popup->GetOptionOns(), (TArray<K>{K::HP, K::AttackPower}));
		EXPECT_TRUE(Popup->ws_BtnAutoChange->GetIsEnabled());
		Popup->SetOptionToggle(int32(K::MP));
		Popup->SetTabCursor(0);
		Popup->ButtonBack_Clicked();
		Harness.RunFrames(1);
		EXPECT_EQ(Screen->GetAutoKinds(), (TArray<K>{K::HP, K::AttackPower})) << "back keeps the opener's choice";
		EXPECT_TRUE(Screen->GetAutoSS());
		EXPECT_FALSE(Screen->IsAutoRunning());
	}

	// The growth menu's button opens the screen on the skill set, at layer 5; the release of a
	// roll sends the idle sync, which carries the dice used.
	TEST_F(FAddAbilityScreenTest, TheGrowthMenuOpensItAndTheReleaseSendsTheDice)
	{
		Harness.GetProxy()->SessionID_ = TEXT("session");
		Harness.GetProxy()->UserID_ = 7;
		SetTotalSkillLevel(600);
		SetDice(20);
		UWL_Reinforce* Menu = OpenMenu();
		ASSERT_NE(Menu, nullptr);
		Menu->BtnBSkillAddAbility_Clicked(0);
		Harness.RunFrames(2);
		TArray<UWL_AddAbility*> Screens = InViewport<UWL_AddAbility>();
		ASSERT_EQ(Screens.Num(), 1);
		UWL_AddAbility* Screen = Screens[0];
		EXPECT_EQ(Screen->GetAddAbilityType(), EAddAbilityType::Skill);
		bool bLayer5 = false;
		for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntries())
		{
			bLayer5 = bLayer5 || (Entry.Widget.Get() == Screen && Entry.ZOrder == 5);
		}
		EXPECT_TRUE(bLayer5);

		UQVTestRecordingProxy* Proxy = Harness.GetProxy();
		const int32 Before = Proxy->CountSent(int32(EServerAction::IdleSync));
		Screen->Check_RunDice(0);
		Screen->Check_RunDice(0);
		Screen->Check_RunDice_Released(0);
		ASSERT_EQ(Proxy->CountSent(int32(EServerAction::IdleSync)), Before + 1);
		EXPECT_NE(Proxy->SentJson.Last().Find(TEXT("\"used_dice\": 4")), INDEX_NONE) << *Proxy->SentJson.Last();
		EXPECT_EQ(HeldDice(), 16);
	}
}
