// The awaken and PvP pages of the dungeon tab: the awaken ladder's first stage, its stepping, cover
// texts and sweep button by clear level and story stage, the entry test in front of every button,
// sweep and enter on the row shown, the automatic run switched on by the enter press; the PvP
// page's rank lines, victory and defeat rewards, start behind its ticket and lock, the continuous
// PvP switched on as the set-up opens (a cancel leaves it on); both pages' unlock panels.
#include "Ashenwarden/UI/Battle/BattleMenuTestFixture.h"

#include "Ashenwarden/Manager/OptionManager.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"

namespace
{
	class FDungeonPagesTest : public FBattleMenuTest
	{
	protected:
		void SetUp() override
		{
			FBattleMenuTest::SetUp();
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			UI()->ContentSelectIndex_ = FContentSelectIndex();
			UQVPlayerDataManager::Get()->SetAutoAwaken(false);
			UQVPlayerDataManager::Get()->SetAutoPvp(false);
		}

		template <typename TPage>
		TPage* OpenPage(EBattleKind Kind, TObjectPtr<TPage> UWS_BattleDungeon::*Page)
		{
			UClientDataManager::_Instance->CtrlDungeon->SelectBattleType_ = Kind;
			UWL_Battle* Menu = OpenMenu();
			if (!Menu)
			{
				return nullptr;
			}
			Menu->SetTab(UWL_Battle::DungeonTab);
			Harness.RunFrames(2);
			UWS_BattleDungeon* Tab = Menu->ws_BattleDungeon.Get();
			if (!Tab || Tab->WidgetSwitcher_0->GetActiveWidgetIndex() != UWS_BattleDungeon::GetPageIndex(Kind))
			{
				return nullptr;
			}
			return (Tab->*Page).Get();
		}

		UWL_BossSkillSet* SetUpPopup() { return Cast<UWL_BossSkillSet>(UI()->GetPopupWidgetByName(FName(TEXT("WL_BossSkillSet")))); }
		UWL_DungeonSweepPopup* SweepPopup() { return Cast<UWL_DungeonSweepPopup>(UI()->GetPopupWidgetByName(FName(TEXT("WL_DungeonSweepPopup")))); }

		// The set-up popup answered and shrunk away (its outcome runs once it is gone).
		void Answer(UWL_BossSkillSet* Setup, bool bOk)
		{
			Harness.AdvanceSeconds(0.3);
			bOk ? Setup->ButtonOk_Clicked(0) : Setup->ButtonCancel_Clicked(0);
			Harness.AdvanceSeconds(0.3);
		}

		static FString Text(const UTextBlock* Block) { return Block->GetText().ToString(); }
	};

	// With the awaken stages and PvP locked by the content control table.
	class FLockedPagesTest : public FDungeonPagesTest
	{
	protected:
		void SetUp() override
		{
			if (AwTest::HasGameContent())
			{
				Harness.WriteFile("Content/Tavik/Table/jsons/OpenContents.json", R"({"Class": "ContentsControlTable", "Rows": [
					{"nID": 1, "szOpenContentType": "Content_PVP", "szSubCategoryName": "", "szOpenContent_LimitType": "PlayerLevel", "szLimitType_Sub": "", "nLimitValue": 40, "szOverrideStringKey": "", "Contents_NotOpen": ""},
					{"nID": 2, "szOpenContentType": "Content_AwakenStage", "szSubCategoryName": "", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 1501, "szOverrideStringKey": "", "Contents_NotOpen": ""}]})");
			}
			FDungeonPagesTest::SetUp();
		}
	};
}

TEST_F(FDungeonPagesTest, TheAwakenPageOpensOnTheFirstStageNotClearedAndStepsWithinItsLadder)
{
	Record().ContentInfo_.AwakenStageInfo.ClearGrade = 0;
	UWS_BattleAwaken* Page = OpenPage(EBattleKind::AwakenStage, &UWS_BattleDungeon::ws_BattleAwaken);
	ASSERT_NE(Page, nullptr);
	ASSERT_EQ(Page->StageRowList_.Num(), 2);
	EXPECT_EQ(Page->CurSelectIndex_, 0) << "a new player: the first stage";
	EXPECT_EQ(UI()->ContentSelectIndex_.AwakenStageIndex, 0);
	EXPECT_EQ(Text(Page->txt_StageName), FString(TEXT("Area 1")));
	EXPECT_EQ(Page->ws_BtnTypeB_Enter->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Page->ws_BtnTypeB_Sweep->GetVisibility(), ESlateVisibility::Collapsed) << "the stage to play: no sweep";
	EXPECT_EQ(Page->Overlay_Lock->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Page->SizeBox_OpenLevel->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Page->img_Monster->GetVisibility(), ESlateVisibility::Collapsed) << "the boss has no big image";
	// Stage 800001 gives no gold: its one clear item in the first box, with its amount.
	EXPECT_EQ(Page->ws_RewardBox_0->GetItemID(), 6001);
	EXPECT_EQ(Text(Page->ws_RewardBox_0->txt_Count), FString(TEXT("80")));
	EXPECT_EQ(Page->ws_RewardBox_1->GetVisibility(), ESlateVisibility::Collapsed);

	// The ends hold and each step is remembered.
	const struct
	{
		const char* Press;
		int32 Index;
	} Steps[] = {{"prev", 0}, {"next", 1}, {"next", 1}, {"prev", 0}, {"next", 1}};
	for (const auto& Step : Steps)
	{
		SCOPED_TRACE(Step.Press);
		ASSERT_TRUE((FString(Step.Press) == TEXT("next") ? Page->btn_Next : Page->btn_Prev)->Click());
		EXPECT_EQ(Page->CurSelectIndex_, Step.Index);
		EXPECT_EQ(UI()->ContentSelectIndex_.AwakenStageIndex, Step.Index);
		EXPECT_EQ(Text(Page->txt_StageName), FString::Printf("Area %d", Step.Index + 1));
	}
	// The remembered stage is shown again by the next opening; one beyond the list shows the last.
	UI()->ContentSelectIndex_.AwakenStageIndex = 7;
	Page->NativeConstruct();
	EXPECT_EQ(Page->CurSelectIndex_, 1);
	EXPECT_EQ(UI()->ContentSelectIndex_.AwakenStageIndex, 7) << "the remembered value itself is kept";
}

TEST_F(FDungeonPagesTest, TheAwakenCoverAndSweepFollowTheClearLevelAndTheStoryStage)
{
	UWS_BattleAwaken* Page = OpenPage(EBattleKind::AwakenStage, &UWS_BattleDungeon::ws_BattleAwaken);
	ASSERT_NE(Page, nullptr);
	FStageRow* Second = UTableManager::_Instance->StageTable_FindOrAdd(800002);
	ASSERT_NE(Second, nullptr);
	constexpr ESlateVisibility Shown = ESlateVisibility::SelfHitTestInvisible;
	constexpr ESlateVisibility Gone = ESlateVisibility::Collapsed;
	const struct
	{
		const char* Why;
		int32 Cleared;
		int32 Required;
		int32 Occupied;
		ESlateVisibility Cover;
		ESlateVisibility StoryText;
		ESlateVisibility PreviousText;
		ESlateVisibility Sweep;
	} Cases[] = {
		{"cleared, no story stage asked", 2, 0, 0, Gone, Gone, Gone, ESlateVisibility::Visible},
		{"the next to play", 1, 0, 0, Gone, Gone, Gone, Gone},
		{"beyond the next to play", 0, 0, 0, ESlateVisibility::Visible, Gone, Shown, Gone},
		{"beyond, and its story stage not occupied", 0, 305, 301, ESlateVisibility::Visible, Shown, Shown, Gone},
		{"cleared, but its story stage not occupied", 2, 305, 301, ESlateVisibility::Visible, Shown, Gone, Gone},
		{"cleared, its story stage occupied", 2, 305, 305, Gone, Gone, Gone, ESlateVisibility::Visible},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		Record().ContentInfo_.AwakenStageInfo.ClearGrade = Case.Cleared;
		Second->RequiredStage = Case.Required;
		Progress(Case.Occupied, Case.Occupied);
		Page->CurSelectIndex_ = 1;
		Page->UpdateData();
		EXPECT_EQ(Page->Overlay_Lock->GetVisibility(), Case.Cover);
		if (Case.Cover == ESlateVisibility::Visible)
		{
			EXPECT_EQ(Page->txt_RequireStageBlock->GetVisibility(), Case.StoryText);
			EXPECT_EQ(Page->txt_PreStageBlock->GetVisibility(), Case.PreviousText);
		}
		EXPECT_EQ(Page->ws_BtnTypeB_Sweep->GetVisibility(), Case.Sweep);
	}
	EXPECT_EQ(Text(Page->txt_RequireStageBlock), FString(TEXT("Opens after stage 3-5")));
	Second->RequiredStage = 0;
}

TEST_F(FDungeonPagesTest, TheAwakenButtonsActOnlyThroughTheEntryTestAndEnterSwitchesTheAutoRunOn)
{
	Record().ContentInfo_.AwakenStageInfo.ClearGrade = 1;
	UWS_BattleAwaken* Page = OpenPage(EBattleKind::AwakenStage, &UWS_BattleDungeon::ws_BattleAwaken);
	ASSERT_NE(Page, nullptr);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();

	// No ticket, or a stage two beyond the clear level: no button does anything.
	for (const auto& [Tickets, Index] : {std::pair{0, 0}, std::pair{1, 1}})
	{
		SCOPED_TRACE(Tickets);
		Record().ContentInfo_.AwakenStageInfo.ClearGrade = Index == 0 ? 1 : 0;
		SetTickets(EMoneyKind::TICKET_AWAKEN_DUNGEON, Tickets);
		Page->CurSelectIndex_ = Index;
		Page->UpdateData();
		EXPECT_FALSE(Page->CanStageEnter());
		for (int32 Button : {UWS_BattleAwaken::SweepButton, UWS_BattleAwaken::EnterButton, UWS_BattleAwaken::ShopButton})
		{
			Page->ButtonClicked(Button);
		}
		EXPECT_EQ(SetUpPopup(), nullptr);
		EXPECT_EQ(SweepPopup(), nullptr);
		EXPECT_FALSE(PlayerData->IsAutoAwaken());
	}

	// A cleared stage and a ticket: the sweep popup on the row shown, bound to the page's refresh.
	// Listed with a gap (the first row missing), index 0 is the row 800002, never 800001.
	Record().ContentInfo_.AwakenStageInfo.ClearGrade = 2;
	SetTickets(EMoneyKind::TICKET_AWAKEN_DUNGEON, 2);
	Page->StageRowList_.RemoveAt(0);
	Page->CurSelectIndex_ = 0;
	Page->ButtonClicked(UWS_BattleAwaken::SweepButton);
	UWL_DungeonSweepPopup* Sweep = SweepPopup();
	ASSERT_NE(Sweep, nullptr);
	EXPECT_EQ(Sweep->BattleKind, EBattleKind::AwakenStage);
	EXPECT_EQ(Sweep->StageID, 800002);
	EXPECT_TRUE(Sweep->OnSweepComplete.IsBound());
	Sweep->Close(true);
	Harness.RunFrames(1);

	// Enter: the set-up popup on the row's own id, and the automatic run on with the press, saved
	// at once, before the stage starts; a cancel leaves it on, an OK enters the stage.
	Page->ButtonClicked(UWS_BattleAwaken::EnterButton);
	UWL_BossSkillSet* Setup = SetUpPopup();
	ASSERT_NE(Setup, nullptr);
	EXPECT_EQ(Setup->StageID_, 800002);
	EXPECT_TRUE(PlayerData->IsAutoAwaken()) << "on as the set-up is asked for";
	const USaveOptionData* Saved = Cast<USaveOptionData>(UGameplayStatics::LoadGameFromSlot(USaveOptionData::GetSlotName(), USaveOptionData::UserIndex));
	ASSERT_NE(Saved, nullptr);
	EXPECT_EQ(Saved->ContentsOptionData_.AutoAwaken, 1);
	EXPECT_EQ(Harness.GetProxy()->CountSent(2700), 0);
	Answer(Setup, false);
	EXPECT_TRUE(PlayerData->IsAutoAwaken()) << "a cancel leaves it on";
	PlayerData->SetAutoAwaken(false);
	Page->ButtonClicked(UWS_BattleAwaken::EnterButton);
	Setup = SetUpPopup();
	ASSERT_NE(Setup, nullptr);
	Answer(Setup, true);
	EXPECT_TRUE(PlayerData->IsAutoAwaken());
	EXPECT_EQ(Harness.GetProxy()->CountSent(2700), 1);
}

TEST_F(FDungeonPagesTest, ThePvpPageShowsTheRanksThePowerAndBothRewardLists)
{
	UWS_BattlePVP* Page = OpenPage(EBattleKind::Pvp, &UWS_BattleDungeon::ws_BattlePvp);
	ASSERT_NE(Page, nullptr);
	EXPECT_EQ(Page->SizeBox_OpenLevel->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Page->Overlay_Lock->GetVisibility(), ESlateVisibility::Collapsed);

	// A rank line: no entry and rank 0 are unranked; the refresh leaves an entry for both contents.
	const struct
	{
		bool bEntry;
		int32 Season;
		int32 Week;
		const char* SeasonText;
		const char* WeekText;
	} Ranks[] = {{false, 0, 0, "Unranked", "Unranked"}, {true, 0, 12, "Unranked", "Rank 12"}, {true, 3, 0, "Rank 3", "Unranked"}};
	for (const auto& Case : Ranks)
	{
		SCOPED_TRACE(Case.SeasonText);
		TMap<ERankContent, FRankInfo>& Mine = Record().ContentInfo_.Cur_RankInfos;
		Mine.Empty();
		if (Case.bEntry)
		{
			Mine.FindOrAdd(ERankContent::PVP_Season).Rank = Case.Season;
			Mine.FindOrAdd(ERankContent::PVP_Weekly).Rank = Case.Week;
		}
		Page->UpdateData();
		EXPECT_EQ(Text(Page->txt_SeasonRank), FString(Case.SeasonText));
		EXPECT_EQ(Text(Page->txt_WeekRank), FString(Case.WeekText));
		EXPECT_TRUE(Mine.Contains(ERankContent::PVP_Season) && Mine.Contains(ERankContent::PVP_Weekly));
	}
	EXPECT_EQ(Text(Page->txt_NeedPower), UQVPlayerDataManager::Get()->GetCombatPower().ToString(ENumberViewType::Unit));

	// Stage 300000: gold and two clear items (the gold box opens no tooltip), two defeat items.
	const struct
	{
		UWS_RewardBox* Box;
		int32 Item;
		ESlateVisibility Look;
	} Boxes[] = {{Page->ws_RewardBox_0.Get(), 6002, ESlateVisibility::HitTestInvisible}, {Page->ws_RewardBox_1.Get(), 6001, ESlateVisibility::Visible},
		{Page->ws_RewardBox_2.Get(), 6002, ESlateVisibility::Visible}, {Page->ws_RewardBoxD_0.Get(), 6001, ESlateVisibility::HitTestInvisible},
		{Page->ws_RewardBoxD_1.Get(), 6002, ESlateVisibility::HitTestInvisible}, {Page->ws_RewardBoxD_2.Get(), 0, ESlateVisibility::Collapsed}};
	for (const auto& Case : Boxes)
	{
		SCOPED_TRACE(*Case.Box->GetName());
		EXPECT_EQ(Case.Box->GetVisibility(), Case.Look);
		if (Case.Item)
		{
			EXPECT_EQ(Case.Box->GetItemID(), Case.Item);
			EXPECT_EQ(Case.Box->txt_Count->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << "with its amount";
		}
	}
	EXPECT_EQ(Text(Page->ws_RewardBoxD_0->txt_Count), FString(TEXT("10")));

	// Four defeat rewards show the first three; one afterwards empties the boxes it no longer uses.
	FStageRow* Row = UTableManager::_Instance->StageTable_FindOrAdd(UWS_BattlePVP::PvpStageID);
	const TArray<FInventoryItemInfo> Kept = Row->Defeat_RewardItems;
	Row->Defeat_RewardItems = {{6001, 1}, {6002, 2}, {6003, 3}, {6004, 4}};
	Page->UpdateData();
	EXPECT_EQ(Page->ws_RewardBoxD_2->GetItemID(), 6003);
	EXPECT_EQ(Page->ws_RewardBoxD_2->GetVisibility(), ESlateVisibility::HitTestInvisible);
	Row->Defeat_RewardItems = {{6001, 1}};
	Page->UpdateData();
	EXPECT_EQ(Page->ws_RewardBoxD_1->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Page->ws_RewardBoxD_2->GetVisibility(), ESlateVisibility::Collapsed);
	Row->Defeat_RewardItems = Kept;
}

TEST_F(FDungeonPagesTest, ThePvpStartNeedsATicketAndSwitchesTheContinuousPvpOnAsTheSetUpOpens)
{
	UWS_BattlePVP* Page = OpenPage(EBattleKind::Pvp, &UWS_BattleDungeon::ws_BattlePvp);
	ASSERT_NE(Page, nullptr);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	SetTickets(EMoneyKind::TICKET_PVP, 0);
	Page->ButtonClicked(UWS_BattlePVP::StartButton);
	EXPECT_EQ(SetUpPopup(), nullptr);
	EXPECT_FALSE(PlayerData->IsAutoPvp()) << "no ticket: the switch stays as it was";

	// The continuous PvP panel on the page shows the switch.
	UWS_ContinuousPvp* Panel = Cast<UWS_ContinuousPvp>(Page->GetWidgetFromName(FName(TEXT("ws_ContinuousPvp"))));
	ASSERT_NE(Panel, nullptr);
	Harness.RunFrames(1);
	EXPECT_EQ(Text(Panel->Text_Remainder), FString(TEXT("Off")));

	// No sweep and no enter index: nothing.
	SetTickets(EMoneyKind::TICKET_PVP, 1);
	Page->ButtonClicked(1);
	EXPECT_EQ(SetUpPopup(), nullptr);
	EXPECT_EQ(SweepPopup(), nullptr);
	EXPECT_FALSE(PlayerData->IsAutoPvp());

	Page->ButtonClicked(UWS_BattlePVP::StartButton);
	UWL_BossSkillSet* Setup = SetUpPopup();
	ASSERT_NE(Setup, nullptr);
	EXPECT_EQ(Setup->StageID_, UWS_BattlePVP::PvpStageID);
	EXPECT_TRUE(PlayerData->IsAutoPvp()) << "on as the set-up is asked for";
	Harness.RunFrames(1);
	EXPECT_EQ(Text(Panel->Text_Remainder), FString(TEXT("On"))) << "the panel under the set-up follows";
	Answer(Setup, false);
	EXPECT_EQ(SetUpPopup(), nullptr);
	EXPECT_EQ(Harness.GetProxy()->CountSent(2700), 0);
	// A cancelled set-up leaves the switch on, and so it is saved.
	EXPECT_TRUE(PlayerData->IsAutoPvp()) << "a cancel leaves it on";
	const USaveOptionData* Saved = Cast<USaveOptionData>(UGameplayStatics::LoadGameFromSlot(USaveOptionData::GetSlotName(), USaveOptionData::UserIndex));
	ASSERT_NE(Saved, nullptr);
	EXPECT_EQ(Saved->ContentsOptionData_.AutoPvp, 1);

	Page->ButtonClicked(UWS_BattlePVP::StartButton);
	Setup = SetUpPopup();
	ASSERT_NE(Setup, nullptr);
	Answer(Setup, true);
	EXPECT_TRUE(PlayerData->IsAutoPvp());
	UQVTestRecordingProxy* Proxy = Harness.GetProxy();
	ASSERT_EQ(Proxy->CountSent(2700), 1);
	EXPECT_TRUE(Proxy->SentJson[Proxy->Sent.IndexOfByKey(2700)].Contains("\"id\": 300000"));

	// The panel's cancel changes nothing.
	ASSERT_TRUE(Panel->ButtonCancel->Click());
	EXPECT_TRUE(PlayerData->IsAutoPvp());
}

TEST_F(FLockedPagesTest, LockedPagesShowTheirUnlockConditionAndStartNothing)
{
	Record().ContentInfo_.AwakenStageInfo.ClearGrade = 1;
	SetTickets(EMoneyKind::TICKET_PVP, 3);
	SetTickets(EMoneyKind::TICKET_AWAKEN_DUNGEON, 3);
	UWS_BattlePVP* Pvp = OpenPage(EBattleKind::Pvp, &UWS_BattleDungeon::ws_BattlePvp);
	ASSERT_NE(Pvp, nullptr);
	EXPECT_EQ(Pvp->SizeBox_OpenLevel->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_FALSE(Text(Pvp->txt_OpenLevel).IsEmpty());
	EXPECT_FALSE(Pvp->CanStageEnter());
	// The start button is active (tickets held), and still nothing starts.
	Pvp->ButtonClicked(UWS_BattlePVP::StartButton);
	EXPECT_EQ(SetUpPopup(), nullptr);
	EXPECT_FALSE(UQVPlayerDataManager::Get()->IsAutoPvp());

	UWS_BattleDungeon* Tab = Cast<UWL_Battle>(UI()->GetPopupWidgetByName(FName(TEXT("WL_Battle"))))->ws_BattleDungeon.Get();
	UWS_BattleAwaken* Awaken = Tab->ws_BattleAwaken.Get();
	ASSERT_NE(Awaken, nullptr);
	UClientDataManager::_Instance->CtrlDungeon->SelectBattleType_ = EBattleKind::AwakenStage;
	Tab->UpdateData();
	EXPECT_EQ(Awaken->SizeBox_OpenLevel->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_FALSE(Text(Awaken->txt_OpenLevel).IsEmpty());
	EXPECT_EQ(Awaken->Overlay_Lock->GetVisibility(), ESlateVisibility::Collapsed) << "the unlock panel covers the page, not the cover";
	for (int32 Button : {UWS_BattleAwaken::SweepButton, UWS_BattleAwaken::EnterButton, UWS_BattleAwaken::ShopButton})
	{
		Awaken->ButtonClicked(Button);
	}
	EXPECT_EQ(SetUpPopup(), nullptr);
	EXPECT_EQ(SweepPopup(), nullptr);
}
