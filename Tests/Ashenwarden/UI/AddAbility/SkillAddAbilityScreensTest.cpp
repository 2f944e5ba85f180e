// The skills' own added-ability screen and the two embedded panels on the game's layouts: dice paid
// by a held roll button and by an auto run and recorded at their end (none for a run the close cuts
// short, none by the panels), the slim
// row's colour by the value's place in its range, the panels' lines, labels, payment and when they
// send.
#include "Ashenwarden/UI/AddAbility/AddAbilityScreensTestFixture.h"

#include <cmath>

#include "Ashenwarden/UI/AddAbility/WL_BSkillAddAbility.h"
#include "Ashenwarden/UI/AddAbility/WS_AddAbilityList.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"

namespace
{
	class FSkillAddAbilityScreensTest : public FAddAbilityScreensTest
	{
	protected:
		template <typename T>
		T* Place(const TCHAR* Path)
		{
			T* Widget = Cast<T>(UI()->MakeUserWidget(Path, nullptr, true, 5));
			Harness.RunFrames(2);
			return Widget;
		}
		UWL_BSkillAddAbility* OpenSkillScreen() { return Place<UWL_BSkillAddAbility>(UWL_BSkillAddAbility::GetResourcePath()); }
	};

	// A press, two repeats and the release with a roll of 3: nine dice spent and nine recorded at the
	// release.
	TEST_F(FSkillAddAbilityScreensTest, AHeldRollButtonRecordsItsDiceAtTheRelease)
	{
		SetTotalSkillLevel(900);
		SetDice(20);
		UWL_BSkillAddAbility* Screen = OpenSkillScreen();
		ASSERT_NE(Screen, nullptr);
		ASSERT_EQ(Screen->ws_BtnChange->NeedCoinCount, QVUnitCount(int64(3)));
		Screen->ws_BtnChange->Button_Pressed();
		EXPECT_EQ(Screen->GetBackupDiceCount(), QVUnitCount(int64(20)));
		Harness.AdvanceSeconds(0.5 + 0.05);
		EXPECT_EQ(Batch().SkillAddAbility.UsedDice, 0) << "not while held";
		Screen->ws_BtnChange->Button_Released();
		EXPECT_EQ(HeldDice(), 11);
		EXPECT_EQ(Batch().SkillAddAbility.UsedDice, 9);
	}

	// Starting auto spends one roll; a stop right away records exactly that price, a close in the
	// middle of the run records nothing although its dice are spent.
	TEST_F(FSkillAddAbilityScreensTest, AnAutoRunRecordsItsDiceAtTheStopAndNoneWhenClosed)
	{
		SetTotalSkillLevel(600);
		SetDice(30);
		for (const bool bClose : {false, true})
		{
			Batch() = FBattleSyncData();
			UWL_BSkillAddAbility* Screen = OpenSkillScreen();
			ASSERT_NE(Screen, nullptr);
			const int64 Before = HeldDice();
			Screen->StartAuto({K::AddGold}, true);
			EXPECT_EQ(HeldDice(), Before - 2);
			if (bClose)
			{
				Harness.AdvanceSeconds(0.6);
				Screen->Close(true);
			}
			else
			{
				Screen->OnAutoChangeStop(0);
				Screen->Close(true);
			}
			Harness.RunFrames(1);
			EXPECT_LT(HeldDice(), Before);
			EXPECT_EQ(Batch().SkillAddAbility.UsedDice, bClose ? 0 : 2) << (bClose ? "closed" : "stopped");
		}
	}

	// The slim row's colour row: the value's place in its kind's range, in sixths, truncated.
	TEST_F(FSkillAddAbilityScreensTest, TheSlimRowIsColouredByTheValuesPlaceInItsRange)
	{
		struct FCase
		{
			float Progress;
			int32 Row;
		};
		for (const FCase Case : {FCase{0.f, 0}, FCase{0.4f, 2}, FCase{0.99f, 5}, FCase{1.f, 6}, FCase{-0.5f, 0}, FCase{2.f, 6}, FCase{NAN, 0}})
		{
			EXPECT_EQ(UWS_BSkillAddAbilityBar::ProgressColorRow(Case.Progress), Case.Row) << Case.Progress;
		}
		EXPECT_EQ(AwAddAbility::GradeColor(99), FLinearColor(1.f, 1.f, 1.f, 1.f)) << "no grade row: white";

		SetTotalSkillLevel(300);
		const float Min = Player()->AddAbility_MinValue(K::HP);
		const float Max = Player()->AddAbility_MaxValue(K::HP);
		ASSERT_LT(Min, Max);
		Player()->Skill_SetAddAbility(0, 0, K::HP, Min + 0.4f * (Max - Min), 1, false);
		UWL_BSkillAddAbility* Screen = OpenSkillScreen();
		ASSERT_NE(Screen, nullptr);
		ASSERT_EQ(Screen->ListView_BSkill->GetNumItems(), 2);
		UWS_BSkillAddAbilityBar* Open = Row<UWS_BSkillAddAbilityBar>(*Screen->ListView_BSkill, 0);
		ASSERT_NE(Open, nullptr);
		EXPECT_EQ(Open->txt_Exp->ColorAndOpacity, AwAddAbility::GradeColor(2));
		EXPECT_EQ(Open->txt_Level->GetText().ToString(), TEXT("Lv.300"));

		// The next line: its level, how it opens, no ability text.
		UWS_BSkillAddAbilityBar* Next = Row<UWS_BSkillAddAbilityBar>(*Screen->ListView_BSkill, 1);
		ASSERT_NE(Next, nullptr);
		EXPECT_EQ(Next->txt_Level->GetText().ToString(), TEXT("Lv.600"));
		EXPECT_EQ(Next->txt_LockExp->GetText().ToString(), TEXT("Total skill level 300 / 600"));
		EXPECT_EQ(Next->SizeBox_Lock->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(Next->txt_Exp->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_FALSE(Next->Clicked_Toggle());
	}

	// The skill panel: lines by total skill level, its "Change x" label, the button collapsed once
	// every open line is locked, a paid roll sent at once with no dice recorded; the lines built again
	// when the levels
	// rose past them.
	TEST_F(FSkillAddAbilityScreensTest, TheSkillPanelShowsItsLinesAndSendsEachPaidRoll)
	{
		Harness.GetProxy()->SessionID_ = TEXT("session");
		Harness.GetProxy()->UserID_ = 7;
		SetTotalSkillLevel(1200);
		SetDice(10);
		UWS_BSkillAddAbilityList* Panel = Place<UWS_BSkillAddAbilityList>(TEXT("/Game/UI/MainMenu/AddAbility/WS_BSkillAddAbilityList"));
		ASSERT_NE(Panel, nullptr);
		EXPECT_EQ(Panel->ListView_BSkill->GetNumItems(), 5);
		EXPECT_EQ(Panel->ws_BtnTypeB->txt_tName->GetText().ToString(), TEXT("Change x 4"));

		UQVTestRecordingProxy* Proxy = Harness.GetProxy();
		const int32 Before = Proxy->CountSent(int32(EServerAction::IdleSync));
		Panel->Check_RunDice(0);
		EXPECT_EQ(HeldDice(), 6);
		ASSERT_EQ(Proxy->CountSent(int32(EServerAction::IdleSync)), Before + 1) << "sent right after the paid roll";
		EXPECT_NE(Proxy->SentJson.Last().Find(TEXT("\"used_dice\": 0")), INDEX_NONE) << *Proxy->SentJson.Last();

		for (int32 Index = 0; Index < 4; ++Index)
		{
			Panel->ListClickedCallback(Panel->ListView_BSkill->GetItemAt(Index));
		}
		EXPECT_EQ(Panel->ws_BtnTypeB->GetVisibility(), ESlateVisibility::Collapsed);

		// The levels rise far past the lines built: the panel builds them again.
		Record().SkillInfos_[201].Level = 4500;
		Panel->SetTabCursor(1);
		EXPECT_EQ(Panel->ListView_BSkill->GetNumItems(), 16);
		EXPECT_EQ(Panel->GetSelectTab(), 1);
	}

	// The advancement panel spends the price of a roll, records none of it and sends nothing until the
	// button is let go.
	TEST_F(FSkillAddAbilityScreensTest, TheAdvancementPanelSendsAtTheRelease)
	{
		Harness.GetProxy()->SessionID_ = TEXT("session");
		Harness.GetProxy()->UserID_ = 7;
		Player()->Advancement_SetLevel(10);
		SetDice(10);
		UWS_AddAbilityList* Panel = Place<UWS_AddAbilityList>(TEXT("/Game/UI/MainMenu/AddAbility/WS_AddAbilityList"));
		ASSERT_NE(Panel, nullptr);
		EXPECT_EQ(Panel->ListView_Ability->GetNumItems(), 2);
		UQVTestRecordingProxy* Proxy = Harness.GetProxy();
		const int32 Before = Proxy->CountSent(int32(EServerAction::IdleSync));
		Panel->Check_RunDice(0);
		EXPECT_EQ(HeldDice(), 8);
		EXPECT_EQ(Proxy->CountSent(int32(EServerAction::IdleSync)), Before) << "nothing before the release";
		EXPECT_EQ(Batch().AdvancementAddAbility.UsedDice, 0);
		Panel->Check_RunDice_Released(0);
		ASSERT_EQ(Proxy->CountSent(int32(EServerAction::IdleSync)), Before + 1);
		EXPECT_NE(Proxy->SentJson.Last().Find(TEXT("\"used_dice\": 0")), INDEX_NONE) << *Proxy->SentJson.Last();
	}
}
