// The growth menu's advancement ladder: the rows' states and rewards (also on a reused row), the
// name with its stage bracket, the list's scroll target and header, and the challenge: one set-up
// popup for the trial stage however often it is pressed, free again after a cancel or a missing
// popup, and auto-advancement on with the press (a cancel leaves it on).
#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Advancement/WS_Advancement.h"
#include "Ashenwarden/UI/Advancement/WS_AdvancementListBar.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Engine/Framework/GameplayStatics.h"

namespace
{
	class FAdvancementTest : public FPopupTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/MainMenu/Advancement/WS_Advancement.json", "UI/MainMenu/Advancement/WS_AdvancementList.json",
					 "UI/MainMenu/Advancement/WS_AdvancementListBar.json", "UI/Kit/WS_BtnTab.json", "UI/Kit/WS_IconItemBox.json",
					 "UI/Kit/WS_IconIndicate.json", "UI/Common/WS_RewardItem.json", "UI/Common/WS_QuestGuideDepth.json",
					 "UI/MainMenu/Reinforce/WS_SkillHotKeySlot.json", "Tavik/Table/jsons/Stages.json", "Tavik/Table/jsons/Items.json",
					 "StringTables/MenuStrings.csv", "StringTables/ShortStrings.csv"})
			{
				CopyContent(Path);
			}
			if (bWithSetupPopup)
			{
				CopyContent("UI/MainMenu/Common/Message/WL_BossSkillSet.json");
			}
			else
			{
				// A set-up popup whose layout cannot be read: the UI manager makes none.
				Harness.WriteFile("Content/UI/MainMenu/Common/Message/WL_BossSkillSet.json", "{\"Class\": ");
			}
			// Steps 1-5 with 2, 0, 1, 3 and 2 rewards; step 3 needs no stage.
			Harness.WriteFile("Content/Tavik/Table/jsons/AdvancementsInfo.json", R"({"Class": "AdvancementsInfoTable", "Rows": [
				{"nID": 1, "Name": "Adv_1", "OpenLevel": 1, "OpenStage": 105, "Value": 2, "Sprite": "", "RewardItems": "6001#100#6020#10"},
				{"nID": 2, "Name": "Adv_2", "OpenLevel": 1, "OpenStage": 110, "Value": 3, "Sprite": "", "RewardItems": ""},
				{"nID": 3, "Name": "Adv_3", "OpenLevel": 1, "OpenStage": 0, "Value": 4, "Sprite": "", "RewardItems": "6001#300"},
				{"nID": 4, "Name": "Adv_4", "OpenLevel": 1, "OpenStage": 120, "Value": 5, "Sprite": "", "RewardItems": "6001#400#6020#40#6002#4"},
				{"nID": 5, "Name": "Adv_5", "OpenLevel": 1, "OpenStage": 125, "Value": 6, "Sprite": "", "RewardItems": "6001#500#6020#50"}
			]})");
			FPopupTest::SetUp();
		}

		static FGameData& Record() { return *UClientDataManager::GetGameData(); }
		static UQVPlayerDataManager& Player() { return *UQVPlayerDataManager::Get(); }
		static UCtrl_Advancement& Ladder() { return *UClientDataManager::_Instance->CtrlAdvancement; }
		static UData_Advancement* Step(int32 ID) { return Ladder().GetMap().FindRef(ID).Get(); }
		static void Stand(int32 Level, int32 Stage)
		{
			Player().Advancement_SetLevel(Level);
			Record().ContentInfo_.OccupationStageID = Stage;
		}
		UWS_AdvancementListBar* MakeRow()
		{
			UWS_AdvancementListBar* Row = CreateWidget<UWS_AdvancementListBar>(Harness.GetWorld());
			if (Row)
			{
				Row->AddToViewport(0);
				Harness.RunFrames(1);
			}
			return Row;
		}
		UWL_BossSkillSet* Setup() const { return Cast<UWL_BossSkillSet>(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet")))); }
		// A player on step 3 with auto-advancement off presses the challenge of step 4 (its stage reached).
		UWS_AdvancementListBar* ChallengeStep4()
		{
			Stand(3, 120);
			Player().SetAutoAdvancement(false);
			UWS_AdvancementListBar* Row = MakeRow();
			if (Row)
			{
				Row->NativeOnListItemObjectSet(Step(4));
				Row->RunChallenge(0);
				Harness.RunFrames(1);
			}
			return Row;
		}

		bool bWithSetupPopup = true;
	};

	// The content with a broken set-up popup layout.
	class FAdvancementWithoutSetupTest : public FAdvancementTest
	{
	protected:
		void SetUp() override
		{
			bWithSetupPopup = false;
			FAdvancementTest::SetUp();
		}
	};

}

// A player on step 3: step 1 the state line and no button, step 2 and 3 completed, step 4 an active
// button once the stage is reached and a disabled one before, step 5 disabled; rewards 0 to 2 shown
// on one reused row; the name's bracket only with a required stage.
TEST_F(FAdvancementTest, RowsShowEachStepsStateAndRewards)
{
	UWS_AdvancementListBar* Row = MakeRow();
	ASSERT_NE(Row, nullptr);
	const struct
	{
		int32 Step, Stage;
		bool bButton, bEnabled;
		const char* State;  // the state line, when it shows
		int32 Rewards;
	} Cases[] = {
		{1, 120, false, false, nullptr, 2}, {2, 120, false, false, "Completed", 0}, {3, 120, false, false, "Completed", 1},
		{4, 120, true, true, nullptr, 2}, {4, 119, true, false, nullptr, 2}, {5, 120, true, false, nullptr, 2}, {3, 120, false, false, "Completed", 1},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "step " << C.Step << " at stage " << C.Stage);
		Stand(3, C.Stage);
		Row->NativeOnListItemObjectSet(Step(C.Step));
		EXPECT_EQ(Row->ws_BtnTypeA_Challenge->IsVisible(), C.bButton);
		if (C.bButton)
		{
			EXPECT_EQ(Row->ws_BtnTypeA_Challenge->GetIsEnabled(), C.bEnabled);
		}
		EXPECT_EQ(Row->txt_State->IsVisible(), !C.bButton);
		if (C.State)
		{
			EXPECT_EQ(Row->txt_State->GetText().ToString().GetStd(), C.State);
		}
		EXPECT_EQ((Row->WS_IconItemBox->IsVisible() ? 1 : 0) + (Row->WS_IconItemBox2->IsVisible() ? 1 : 0), C.Rewards);
		if (C.Rewards > 0)
		{
			EXPECT_EQ(Row->WS_IconItemBox->GetVisibility(), ESlateVisibility::HitTestInvisible);
		}
		EXPECT_EQ(Row->txt_Name->GetText().ToString().Contains(TEXT("[")), C.Step != 3) << *Row->txt_Name->GetText().ToString();
	}
}

// The list scrolls to the row after the challengeable one, else to index 1 (nothing beyond the
// last row); the header names the current step without the bracket.
TEST_F(FAdvancementTest, TheListScrollsPastTheChallengeableStep)
{
	const struct
	{
		int32 Level, Stage, Target;
	} Cases[] = {{3, 120, 2}, {3, 119, 1}, {5, 200, 1}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "level " << C.Level << " stage " << C.Stage);
		Stand(C.Level, C.Stage);
		TArray<UData_Advancement*> Steps;
		for (int32 ID = C.Level; ID <= 5; ++ID)
		{
			Steps.Add(Step(ID));
		}
		EXPECT_EQ(UWS_AdvancementList::ScrollTarget(Steps), C.Target);
	}
	Stand(3, 120);
	UClass* PanelClass = FWidgetLayouts::LoadWidgetClass(TEXT("/Game/UI/MainMenu/Advancement/WS_Advancement.WS_Advancement_C"));
	ASSERT_NE(PanelClass, nullptr);
	UWS_Advancement* Panel = Cast<UWS_Advancement>(CreateWidget<UUserWidget>(Harness.GetWorld(), PanelClass));
	ASSERT_NE(Panel, nullptr);
	Panel->AddToViewport(0);
	Harness.RunFrames(1);
	UWS_AdvancementList* List = Cast<UWS_AdvancementList>(Panel->WidgetSwitcher_0->GetChildAt(0));
	ASSERT_NE(List, nullptr) << Panel->WidgetSwitcher_0->GetChildrenCount() << " "
							 << (Panel->WidgetSwitcher_0->GetChildAt(0) ? *Panel->WidgetSwitcher_0->GetChildAt(0)->GetClass()->GetName() : "none");
	EXPECT_EQ(Panel->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
	EXPECT_GE(List->ListView_Advancement->GetNumItems(), 3);
	EXPECT_FALSE(List->txt_Name->GetText().ToString().Contains(TEXT("[")));
	EXPECT_EQ(List->txt_Name->GetText().ToString(), FString("3 Step")) << "the number and the short \"Step\" text";
	Panel->ButtonTab0_Clicked();
	EXPECT_EQ(Panel->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
}

// Two presses open one set-up popup for the trial; the press itself turns auto-advancement on,
// and a cancel frees the row and leaves it on (so saved); the pending press belongs to the row
// widget, so a row given another step stays pending until the popup answers.
TEST_F(FAdvancementTest, TheChallengeOpensOneSetupPopupAndSwitchesAutoAdvancementOnThatACancelLeavesOn)
{
	UWS_AdvancementListBar* Row = ChallengeStep4();
	ASSERT_NE(Row, nullptr);
	UWL_BossSkillSet* Popup = Setup();
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->StageID_, UWS_AdvancementListBar::TrialStageID);
	EXPECT_TRUE(Player().IsAutoAdvancement()) << "on as the set-up is asked for";
	Row->RunChallenge(0);
	EXPECT_TRUE(Row->RunChallengeOn);
	EXPECT_EQ(Setup(), Popup);

	// The player cancels the set-up.
	Harness.AdvanceSeconds(0.3);
	Popup->ButtonCancel_Clicked(0);
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(Setup(), nullptr);
	EXPECT_FALSE(Row->RunChallengeOn);
	EXPECT_TRUE(Player().IsAutoAdvancement()) << "a cancel leaves it on";
	const USaveOptionData* Saved = Cast<USaveOptionData>(UGameplayStatics::LoadGameFromSlot(USaveOptionData::GetSlotName(), USaveOptionData::UserIndex));
	ASSERT_NE(Saved, nullptr);
	EXPECT_EQ(Saved->ContentsOptionData_.AutoAdvancement, 1);

	// The next press opens it again; the row given another step meanwhile is still pending.
	Player().SetAutoAdvancement(false);
	Row->RunChallenge(0);
	Harness.RunFrames(1);
	ASSERT_NE(Setup(), nullptr);
	EXPECT_TRUE(Player().IsAutoAdvancement());
	Row->NativeOnListItemObjectSet(Step(5));
	EXPECT_TRUE(Row->RunChallengeOn) << "the pending press is the row widget's, not the step's";
	Row->CancelAdvancement();
	EXPECT_FALSE(Row->RunChallengeOn);
}

// When the set-up popup cannot be made the press still turns auto-advancement on, and the row is
// freed at once, so the next press tries again.
TEST_F(FAdvancementWithoutSetupTest, AChallengeWithoutASetupPopupFreesTheRow)
{
	UWS_AdvancementListBar* Row = ChallengeStep4();
	ASSERT_NE(Row, nullptr);
	EXPECT_EQ(Setup(), nullptr);
	EXPECT_FALSE(Row->RunChallengeOn);
	EXPECT_TRUE(Player().IsAutoAdvancement());
}
