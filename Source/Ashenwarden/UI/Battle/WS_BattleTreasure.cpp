/*
 * Fills the treasure page from the stage table row and opens the boss set-up popup from its start
 * button. NativeOnInitialized gives the buttons their indexes and collects the reward boxes, which
 * UpdateData then hands to FillRewards on each construction. A press arrives in ButtonClicked by
 * index, and the popup's first event leads on to GotoBossStage.
 */
#include "Ashenwarden/UI/Battle/WS_BattleTreasure.h"

#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"

void UWS_BattleTreasure::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Score, "txt_Score");
	B.Bind(ws_RewardBox_0, "ws_RewardBox_0");
	B.Bind(ws_RewardBox_1, "ws_RewardBox_1");
	B.Bind(ws_RewardBox_2, "ws_RewardBox_2");
	B.Bind(ws_BtnSweep, "ws_BtnSweep");
	B.Bind(ws_BtnStart, "ws_BtnStart");
}

void UWS_BattleTreasure::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SetUpCostButton(ws_BtnSweep.Get(), 0, EMoneyKind::TICKET_TREASURE_DUNGEON);
	SetUpCostButton(ws_BtnStart.Get(), 1, EMoneyKind::TICKET_TREASURE_DUNGEON);
	// Must be filled before the first UpdateData, which passes this list to FillRewards.
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2};
	ShowOpenLevel(EOpenContent::Content_Treasure);
}

void UWS_BattleTreasure::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateData();
}

void UWS_BattleTreasure::UpdateData()
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FStageRow* Row = Tables ? Tables->StageTable_FindOrAdd(TreasureStageID) : nullptr;
	// Without a row the page keeps what it showed, lock overlay included.
	if (!Row)
	{
		return;
	}
	// The treasure content keeps no score, and no other content's score is shown in its place.
	txt_Score->SetText(FText());
	FRewardLook Look;
	Look.bCounts = false;
	FillRewards(RewardList_, Row->Reward_GoldPerMonster, Row->Clear_RewardItems, Look);
	// The treasure content has no sweep.
	ws_BtnSweep->SetVisibility(ESlateVisibility::Collapsed);
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_BattleTreasure::ButtonClicked(int32 Index)
{
	// Index 1 is the start button; index 0, the collapsed sweep button, is turned away.
	if (!IsContentOpen(EOpenContent::Content_Treasure) || Index != 1 || !HoldsTicket(EMoneyKind::TICKET_TREASURE_DUNGEON))
	{
		return;
	}
	if (UWL_BossSkillSet* Setup = OpenSetUp(TreasureStageID))
	{
		Setup->SetEvent(FSimpleDelegate::CreateUObject(this, &UWS_BattleTreasure::GotoBossStage), FSimpleDelegate());
	}
}
