/*
 * Fills the gold dungeon page from the player's saved dungeon record and routes its two ticket
 * buttons to the sweep popup or the battle set-up. Initialization wires the buttons and gathers
 * the reward boxes, which UpdateData then fills on every construct. The record is looked up anew
 * at each use instead of being kept.
 */
#include "Ashenwarden/UI/Battle/WS_BattleGold.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Points into the live game data, or is null while there is none; callers then behave as for a
	// dungeon at grade 0.
	const FGoldDungeonInfo* GoldRecord()
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		return Record ? &Record->ContentInfo_.GoldDungeonInfo : nullptr;
	}
}

void UWS_BattleGold::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Score, "txt_Score");
	B.Bind(txt_BestStep, "txt_BestStep");
	B.Bind(ws_RewardBox_0, "ws_RewardBox_0");
	B.Bind(ws_RewardBox_1, "ws_RewardBox_1");
	B.Bind(ws_RewardBox_2, "ws_RewardBox_2");
	B.Bind(ws_BtnTypeB_0, "ws_BtnTypeB_0");
	B.Bind(ws_BtnTypeB_1, "ws_BtnTypeB_1");
}

void UWS_BattleGold::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SetUpCostButton(ws_BtnTypeB_0.Get(), 0, EMoneyKind::TICKET_GOLD_DUNGEON);
	SetUpCostButton(ws_BtnTypeB_1.Get(), 1, EMoneyKind::TICKET_GOLD_DUNGEON);
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2};
	ShowOpenLevel(EOpenContent::Content_GoldDungeon);
}

void UWS_BattleGold::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateData();
}

void UWS_BattleGold::UpdateData()
{
	const FGoldDungeonInfo* Gold = GoldRecord();
	const int32 Grade = Gold ? Gold->ClearGrade : 0;
	txt_Score->SetText(FText::FromString(Gold ? QVUnitInt(Gold->BestScore).ToString(ENumberViewType::Unit) : FString(TEXT("0"))));
	txt_BestStep->SetText(FText::AsNumber(Grade));
	// Score and step are already written by now, so they show even when the stage row is missing.
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables || !Tables->StageTable_FindOrAdd(GoldStageID))
	{
		return;
	}
	// The gold dungeon's reward is its gold, whose amount depends on the damage dealt: the gold box
	// shows (any amount but zero does), without an amount.
	FRewardLook Look;
	Look.bCounts = false;
	FillRewards(RewardList_, FBigInteger(1), {}, Look);
	// Grade 0 hides the sweep button, grade 1 shows it; ButtonClicked tests the same limit again
	// before it opens the sweep.
	ws_BtnTypeB_0->SetVisibility(Grade < 1 ? ESlateVisibility::Hidden : ESlateVisibility::Visible);
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_BattleGold::ButtonClicked(int32 Index)
{
	// Runs before the index is looked at, so sweeping needs an open dungeon and a ticket just as
	// entering does.
	if (!IsContentOpen(EOpenContent::Content_GoldDungeon) || !HoldsTicket(EMoneyKind::TICKET_GOLD_DUNGEON))
	{
		return;
	}
	if (Index != SweepButton)
	{
		OpenSetUp(GoldStageID);
		return;
	}
	const FGoldDungeonInfo* Gold = GoldRecord();
	if (Gold && Gold->ClearGrade >= 1)
	{
		OpenSweep(EBattleKind::GoldStage, 0);
	}
}

FString UWS_BattleGold::DescribeForDump() const
{
	const FGoldDungeonInfo* Gold = GoldRecord();
	return FString::Printf("gold best step %d%s", Gold ? Gold->ClearGrade : 0, IsContentOpen(EOpenContent::Content_GoldDungeon) ? "" : " locked");
}
