// The HUD's skill bar, auto-skill button and auto-content switch on the game's layouts, sample
// skills and stages, in a battle level whose player controller is the battle one: groups and tabs,
// slot presses by skill kind, the empty slot's jump by game mode, the short-of-MP marks, the auto
// button's switch and turn, the switch's label, stage text and stored switch by stage kind.
#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"
#include "Ashenwarden/UI/HUD/SkillHotKeyWidgets.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillHotKeySlot.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/Framework/World.h"

// A battle mode whose content kind the test chooses.
class ASkillBarTestMode : public ABattleGameMode
{
	AW_CLASS(ASkillBarTestMode, ABattleGameMode)

public:
	ASkillBarTestMode() { PlayerControllerClass = ABattlePlayerController::StaticClass(); }
	EGameMode Kind = EGameMode::Battle;
	EGameMode GetGameMode() const override { return Kind; }
};

namespace
{
	// The battle controller's auto-play switch as the game instance answers it.
	class FAutoPlaySwitch : public IQVGameServices
	{
	public:
		bool bAuto = false;
		bool IsBattleAutoPlay() const override { return bAuto; }
		bool SetBattleAutoPlay(bool bOn) override
		{
			bAuto = bOn;
			return true;
		}
	};

	const FLinearColor Red(1.f, 0.f, 0.f, 1.f);
	const FLinearColor Grey(0.5f, 0.5f, 0.5f, 1.f);

	class FSkillBarTest : public FHUDTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/HUD/WS_SkillHotKey.json", "UI/HUD/WS_AutoKey.json", "UI/HUD/WS_AutoOccupation.json",
					 "UI/MainMenu/Reinforce/WS_SkillHotKeySlot.json", "Tavik/Table/jsons/Skills.json", "Tavik/Table/jsons/playerskills.json",
					 "Tavik/Table/DataTable/DT_Skills.json", "Tavik/Table/jsons/Stages.json", "StringTables/MenuStrings.csv",
					 "StringTables/ShortStrings.csv"})
			{
				CopyContent(Path);
			}
			Harness.AddMap(TEXT("SkillBar_Test"), TEXT(R"({"GameMode": "SkillBarTestMode", "Actors": [{"Class": "PlayerStart", "PlayerStartTag": "Our"}]})"));
			FHUDTest::SetUp();
			GI()->OpenLevel(FName(TEXT("SkillBar_Test")), true, FString());
			Harness.RunFrames(2);
			// 201 and 202 are learned; group 0 holds 201 in slot 0 and 202 in slot 1, group 1 202 alone.
			FGameData& Record = *UClientDataManager::GetGameData();
			Record.SkillInfos_.Reset();
			for (const int32 Id : {201, 202})
			{
				FSkillInfo& Info = Record.SkillInfos_.FindOrAdd(Id);
				Info.ID = Id;
				Info.AwakenLevel = 1;
				Info.Level = 1;
			}
			Record.EquipInfo_ = FEquipInfo();
			Record.EquipInfo_.ActiveSkillSlot1_ = {201, 202, 0, 0, 0, 0, 0, 0, 11};
			Record.EquipInfo_.ActiveSkillSlot2_ = {202, 0, 0, 0, 0, 0, 0, 0, 11};
			HotKeys()->LoadHotkeyData();
		}

		void TearDown() override
		{
			if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
			{
				Stages->SetStageRow(nullptr);
			}
			FHUDTest::TearDown();
		}

		static UCtrl_SkillHotKey* HotKeys() { return UClientDataManager::_Instance->CtrlSkillHotKey.Get(); }
		static FEquipInfo& Equip() { return UClientDataManager::GetGameData()->EquipInfo_; }
		ASkillBarTestMode* Mode() const { return Harness.GetWorld()->GetAuthGameMode<ASkillBarTestMode>(); }

		// The bar on screen (so that its timer runs), with the group the record keeps.
		UWS_SkillHotKey* ShowBar()
		{
			UWS_SkillHotKey* Bar = MakeHUDWidget<UWS_SkillHotKey>("WS_SkillHotKey");
			if (Bar)
			{
				Bar->AddToViewport(0);
				Harness.RunFrames(1);
			}
			return Bar;
		}

		static TArray<int32> Shown(const UWS_SkillHotKey* Bar)
		{
			TArray<int32> Ids;
			for (const UWS_SkillHotKeySlot* Slot : Bar->HotKeys)
			{
				Ids.Add(Slot->GetSkillID());
			}
			return Ids;
		}

		static TArray<FLinearColor> Tints(const UWS_SkillHotKey* Bar)
		{
			TArray<FLinearColor> Out;
			for (const auto& Tab : Bar->img_Tab)
			{
				Out.Add(Tab->ColorAndOpacity);
			}
			return Out;
		}

		// Enters a stage of the sample stage table.
		static void PlayStage(int32 ID)
		{
			UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
			FStageRow Row;
			Row.ID = ID;
			if (const FStageRow* Found = UTableManager::_Instance->StageTable_FindOrAdd(ID))
			{
				Row = *Found;
			}
			Stages->SetStageRow(&Row);
		}
	};
}

// The eight slots show the group the record keeps, its tab red; a tab or SetTabCursor switching the
// group drops the hero's chosen skill, stores the group and redraws; the tab already selected, or
// the same group asked again, changes nothing.
TEST_F(FSkillBarTest, GroupsFollowTheRecordAndTheTabs)
{
	UWS_SkillHotKey* Bar = ShowBar();
	ASSERT_NE(Bar, nullptr);
	ASSERT_EQ(Bar->HotKeys.Num(), 8);
	EXPECT_EQ(Bar->TabCursor_, 0);
	EXPECT_EQ(Shown(Bar), (TArray<int32>{201, 202, 0, 0, 0, 0, 0, 0}));
	EXPECT_EQ(Tints(Bar), (TArray<FLinearColor>{Red, Grey, Grey, Grey}));

	AQVPlayerCharacter* Hero = Player()->GetPlayerCharacter<AQVPlayerCharacter>();
	const struct
	{
		const char* Name;
		int32 Cursor; // a tab press when bTab
		bool bTab;
		bool bShowTab;
		int32 Stored;
		int32 Group;
		bool bDropsTheChosenSkill;
	} Cases[] = {
		{"tab 1", 1, true, true, 0, 1, true},
		{"tab 1 again", 1, true, true, 1, 1, false},
		{"out of range: group 0", 7, false, true, 1, 0, true},
		{"the record's group, tabs collapsed", -1, false, false, 2, 2, true},
		{"-2: the record's group again", -2, false, true, 2, 2, false},
		{"below 0: group 0", -3, false, true, 2, 0, true},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Equip().Select_ActiveSkillSlot = C.Stored;
		if (Hero)
		{
			Hero->Select_ActiveSkillID = 201;
		}
		if (C.bTab)
		{
			const FEventReply Reply = Bar->img_Tab[C.Cursor]->MouseButtonDown();
			EXPECT_TRUE(Reply.IsEventHandled());
		}
		else
		{
			Bar->SetTabCursor(C.Cursor, C.bShowTab);
			EXPECT_EQ(Bar->CanvasPanel_Tab->GetVisibility(), C.bShowTab ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		}
		EXPECT_EQ(Bar->TabCursor_, C.Group);
		EXPECT_EQ(Equip().Select_ActiveSkillSlot, C.bDropsTheChosenSkill ? C.Group : C.Stored) << "stored only on a switch";
		if (Hero)
		{
			EXPECT_EQ(Hero->Select_ActiveSkillID, C.bDropsTheChosenSkill ? 0 : 201);
		}
		TArray<FLinearColor> Expected = {Grey, Grey, Grey, Grey};
		Expected[C.Group] = Red;
		EXPECT_EQ(Tints(Bar), Expected);
	}
	Equip().Select_ActiveSkillSlot = 0;
	Bar->SetTabCursor(0, true);
	EXPECT_EQ(Shown(Bar), (TArray<int32>{201, 202, 0, 0, 0, 0, 0, 0}));
	Bar->SetTabCursor(1, true);
	EXPECT_EQ(Shown(Bar), (TArray<int32>{202, 0, 0, 0, 0, 0, 0, 0})) << "the new group's slots";
}

// A filled slot: an active skill becomes the hero's next skill, a toggle skill switches with each
// press, any other kind changes nothing. An empty slot opens the growth menu on its skill page in
// the story battle and the occupation war only, and never while locked; a press outside the slots
// does nothing.
TEST_F(FSkillBarTest, SlotPressesByKindAndEmptySlotsByGameMode)
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	const_cast<FSkillRow*>(Tables->SkillTable_Find_BySkillID(202, 1))->SkillType = ESkillType::Toggle_Active_Passive;
	UWS_SkillHotKey* Bar = ShowBar();
	ASSERT_NE(Bar, nullptr);
	FSkillInfo* Toggle = UClientDataManager::GetGameData()->GetSkillInfo(202);
	ASSERT_NE(Toggle, nullptr);
	Toggle->bToggleOn = true;
	for (const bool bOnAfter : {false, true})
	{
		Bar->HotKeys[1]->Button_Clicked();
		EXPECT_EQ(Toggle->bToggleOn, bOnAfter);
		EXPECT_EQ(Bar->HotKeys[1]->switch_ToggleActive->GetActiveWidgetIndex(), bOnAfter ? 0 : 1);
	}
	Bar->HotKeys[0]->Button_Clicked();
	EXPECT_FALSE(Bar->HotKeys[0]->bEnable_ActiveSkillSelect) << "handed over and cleared";
	if (AQVPlayerCharacter* Hero = Player()->GetPlayerCharacter<AQVPlayerCharacter>())
	{
		EXPECT_EQ(Hero->Select_ActiveSkillID, 201);
	}
	for (const int32 Outside : {-1, 8})
	{
		Bar->SlotClicked(Outside);
		Bar->beUsed(Outside);
	}
	EXPECT_TRUE(Toggle->bToggleOn) << "nothing changed";

	UWS_MainMenuC* Menu = NewObject<UWS_MainMenuC>(UI());
	UI()->pMainMenuC_ = Menu;
	const struct
	{
		EGameMode Kind;
		bool bLocked;
		bool bOpens;
	} Cases[] = {{EGameMode::Battle, false, true}, {EGameMode::OccupationWar, false, true}, {EGameMode::Battle, true, false},
		{EGameMode::Raid, false, false}, {EGameMode::Gold, false, false}, {EGameMode::PVP, false, false}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(int32(C.Kind));
		ASSERT_NE(Mode(), nullptr);
		Mode()->Kind = C.Kind;
		Bar->bLockEmptySlotClick = C.bLocked;
		UUICommonDef::SetTapCursor(EMainMenuName::Reinforce, 4);
		UUICommonDef::SetTapCursor(EMainMenuName::Skill, 2);
		Bar->HotKeys[5]->Button_Clicked();
		EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Reinforce), C.bOpens ? 1 : 4);
		EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Skill), C.bOpens ? 0 : 2);
	}
	UI()->pMainMenuC_ = nullptr;
}

// Every 0.1 s each filled slot compares the player's maximum MP with its skill's MP use: the
// player here has less than 201's 30, so its slot shows the mark; an empty slot never does.
TEST_F(FSkillBarTest, ShortOfMPMarksWithinATenthOfASecond)
{
	ASSERT_LT(Player()->GetMaxMP(), 30);
	UWS_SkillHotKey* Bar = ShowBar();
	ASSERT_NE(Bar, nullptr);
	ASSERT_NE(Bar->HotKeys[0]->GetSkillRow(), nullptr);
	Bar->HotKeys[0]->wg_MpWarning->SetVisibility(ESlateVisibility::Collapsed);
	Harness.AdvanceSeconds(0.15);
	EXPECT_EQ(Bar->HotKeys[0]->wg_MpWarning->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	EXPECT_EQ(Bar->HotKeys[2]->wg_MpWarning->GetVisibility(), ESlateVisibility::Collapsed);
}

// The auto button: a press flips the controller's auto play, the record and the idle-sync batch;
// while on, its image turns 45 degrees a second; while off it re-reads the switch after 2 s.
TEST_F(FSkillBarTest, AutoKeySwitchesTurnsAndRereads)
{
	FAutoPlaySwitch Switch;
	TScopedQVServices<IQVGameServices> Installed(Switch);
	FAutoPlaySwitch* Controller = &Switch;
	UWS_AutoKey* Key = MakeHUDWidget<UWS_AutoKey>("WS_AutoKey");
	ASSERT_NE(Key, nullptr);
	EXPECT_FALSE(Key->bAuto);
	EXPECT_EQ(Key->img_AutoOn->GetVisibility(), ESlateVisibility::Hidden);

	Key->Button_Clicked();
	EXPECT_TRUE(Key->bAuto);
	EXPECT_TRUE(Controller->bAuto);
	EXPECT_EQ(UClientDataManager::GetGameData()->ContentInfo_.AutoSkillOn, 1);
	EXPECT_EQ(Key->img_AutoOn->GetVisibility(), ESlateVisibility::Visible);
	Key->DeltaTime = 0.f;
	TickFor(Key, 1.0f);
	EXPECT_NEAR(Key->img_AutoOn->RenderTransform.Angle, 45.f, 0.01f);
	TickFor(Key, 3.0f);
	EXPECT_NEAR(Key->img_AutoOn->RenderTransform.Angle, 180.f, 0.05f) << "no reset while on";

	Key->Button_Clicked();
	EXPECT_FALSE(Key->bAuto);
	EXPECT_FALSE(Controller->bAuto);
	EXPECT_EQ(Key->img_AutoOn->GetVisibility(), ESlateVisibility::Hidden);
	// Switched on elsewhere: shown after the next re-read, not before.
	Controller->bAuto = true;
	Key->DeltaTime = 0.f;
	TickFor(Key, 2.0f);
	EXPECT_FALSE(Key->bAuto);
	TickFor(Key, 0.05f);
	EXPECT_TRUE(Key->bAuto);
	EXPECT_EQ(Key->img_AutoOn->GetVisibility(), ESlateVisibility::Visible);
}

// The auto-content switch by the stage's kind: label, stage text, position, and which stored
// switch it reads and writes; a kind without a switch shows no label and stores nothing.
TEST_F(FSkillBarTest, AutoContentSwitchByStageKind)
{
	const struct
	{
		int32 StageID;
		const char* Label;
		const char* StageText; // null: collapsed
		double Y;
		int32 FContentsOptions::*Switch;
	} Cases[] = {
		{101, "Auto Occupation", nullptr, 316, &FContentsOptions::AutoOccupation},
		{110102, "Auto Subjugation", "101-2", 240, &FContentsOptions::AutoSubjugation},
		{100202, "Auto Subjugation", "2-2", 240, &FContentsOptions::AutoSubjugation},
		{300000, "Auto PvP", nullptr, 316, &FContentsOptions::AutoPvp},
		{600000, "Auto Advancement", "(level + 1) Step", 316, &FContentsOptions::AutoAdvancement},
		{800001, "Auto Play", "5 Step", 240, &FContentsOptions::AutoAwaken},
		{400000, "", nullptr, 316, nullptr},
	};
	UClientDataManager::GetGameData()->ContentInfo_.AwakenStageInfo.ClearGrade = 4;
	ASSERT_NE(UOptionManager::_Instance.Get(), nullptr);
	FContentsOptions& Options = UOptionManager::_Instance->GetContentsOption();
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.StageID);
		PlayStage(C.StageID);
		if (C.Switch)
		{
			Options.*C.Switch = 0;
		}
		UCanvasPanel* Canvas = NewObject<UCanvasPanel>(UI());
		UWS_AutoOccupation* Switch = MakeHUDWidget<UWS_AutoOccupation>("WS_AutoOccupation");
		ASSERT_NE(Switch, nullptr);
		UCanvasPanelSlot* At = Cast<UCanvasPanelSlot>(Canvas->AddChild(Switch));
		At->SetPosition(FVector2D(7, -1));
		Switch->NativeOnInitialized();
		EXPECT_EQ(TextOf(Switch->Text_AutoNext), C.Label);
		EXPECT_EQ(Switch->Text_StageID->GetVisibility(), C.StageText ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
		if (C.StageText)
		{
			// The advancement step is the one after the player's level.
			const std::string Expected = C.StageID == 600000 ? std::to_string(Player()->Advancement_GetLevel() + 1) + " Step" : C.StageText;
			EXPECT_EQ(TextOf(Switch->Text_StageID), Expected);
		}
		EXPECT_EQ(At->GetPosition(), FVector2D(-76, C.Y));
		// The stored switch (off here), else the widget's own, on since its making.
		const bool bBefore = C.Switch == nullptr;
		EXPECT_EQ(Switch->CheckBox_AutoOccupation->IsChecked(), bBefore);
		// The player's tap on the switch.
		Switch->CheckBox_AutoOccupation->SetIsChecked(!bBefore);
		Switch->CheckBox_AutoOccupation->OnCheckStateChanged.Broadcast(!bBefore);
		EXPECT_EQ(Switch->bAuto, !bBefore);
		if (C.Switch)
		{
			EXPECT_EQ(Options.*C.Switch, 1) << "stored";
		}
		EXPECT_EQ(Switch->GetAutoState(), !bBefore) << "read back";
	}
}
