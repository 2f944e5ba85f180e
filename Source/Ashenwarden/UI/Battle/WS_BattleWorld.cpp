/*
 * Shows the player's world boss score, rank and rewards, and routes four buttons by index. The
 * record comes from the client's game data, the rank from the player data manager and the rewards
 * from the stage table, and UpdateData reads them afresh on each construction. ButtonClicked uses
 * the indexes given out in NativeOnInitialized and repeats the conditions for a sweep instead of
 * relying on the button being hidden.
 */
#include "Ashenwarden/UI/Battle/WS_BattleWorld.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

namespace
{
	// Points into the shared game data, or is null while there is no record; callers fetch it
	// again each time instead of keeping it.
	const FDragonRaidInfo* WorldRecord()
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		return Record ? &Record->ContentInfo_.DragonRaidInfo : nullptr;
	}
}

void UWS_BattleWorld::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Score, "txt_Score");
	B.Bind(txt_Rank, "txt_Rank");
	B.Bind(ws_RewardBox_0, "ws_RewardBox_0");
	B.Bind(ws_RewardBox_1, "ws_RewardBox_1");
	B.Bind(ws_RewardBox_2, "ws_RewardBox_2");
	B.Bind(ws_BtnSweep, "ws_BtnSweep");
	B.Bind(ws_BtnStart, "ws_BtnStart");
	B.Bind(ws_BtnRankInfo, "ws_BtnRankInfo");
	B.Bind(ws_BtnShop, "ws_BtnShop");
}

void UWS_BattleWorld::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SetUpCostButton(ws_BtnSweep.Get(), 0, EMoneyKind::TICKET_DRAGON_RAID);
	SetUpCostButton(ws_BtnStart.Get(), 1, EMoneyKind::TICKET_DRAGON_RAID);
	SetUpButton(ws_BtnRankInfo.Get(), 2);
	SetUpButton(ws_BtnShop.Get(), 3);
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2};
	ShowOpenLevel(EOpenContent::Content_DragonRaid);
}

void UWS_BattleWorld::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateData();
}

void UWS_BattleWorld::UpdateData()
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FStageRow* Row = Tables ? Tables->StageTable_FindOrAdd(WorldBossStageID) : nullptr;
	if (!Row)
	{
		return;
	}
	const FDragonRaidInfo* World = WorldRecord();
	// A missing record reads as a score of 0.
	txt_Score->SetText(FText::FromString(World ? QVUnitInt(World->BestScore).ToString(ENumberViewType::Unit) : FString(TEXT("0"))));
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const FRankInfo* Mine = PlayerData ? PlayerData->GetMyRankInfo(ERankContent::WORLD_BOSS) : nullptr;
	// Ranks count from 1: rank 12 fills the {0} of the text with 12, while rank 0 or no entry
	// gives the outside-ranking text.
	if (Mine && Mine->Rank >= 1)
	{
		txt_Rank->SetText(FText::FormatOrdered(UStringMgr::GetStringShort(TEXT("{0}_Rank")), Mine->Rank));
	}
	else
	{
		txt_Rank->SetText(UStringMgr::GetStringShort(TEXT("OutSideRanking")));
	}
	FRewardLook Look;
	Look.bCounts = false;
	FillRewards(RewardList_, Row->Reward_GoldPerMonster, Row->Clear_RewardItems, Look);
	ws_BtnSweep->SetVisibility(World && World->ClearGrade >= 1 ? ESlateVisibility::Visible : ESlateVisibility::Hidden);
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_BattleWorld::ButtonClicked(int32 Index)
{
	// This gate covers the ranking rewards and the store too, though neither needs a ticket.
	if (!IsContentOpen(EOpenContent::Content_DragonRaid))
	{
		return;
	}
	UTableManager* Tables = UTableManager::_Instance.Get();
	switch (Index)
	{
	case 0:
	{
		const FDragonRaidInfo* World = WorldRecord();
		// Needs a ticket, a clear grade of at least 1 and a table row for the stage; if one is
		// missing, the press is ignored.
		if (HoldsTicket(EMoneyKind::TICKET_DRAGON_RAID) && World && World->ClearGrade >= 1 && Tables && Tables->StageTable_FindOrAdd(WorldBossStageID))
		{
			OpenSweep(EBattleKind::WorldBoss, 0);
		}
		return;
	}
	case 1:
		if (HoldsTicket(EMoneyKind::TICKET_DRAGON_RAID))
		{
			if (UWL_BossSkillSet* Setup = OpenSetUp(WorldBossStageID))
			{
				// GotoBossStage runs through the popup's first event, not from this press; the
				// second event is left unbound.
				Setup->SetEvent(FSimpleDelegate::CreateUObject(this, &UWS_BattleWorld::GotoBossStage), FSimpleDelegate());
			}
		}
		return;
	case 2:
		if (UWS_MainMenuC* MenuBar = UUICommonDef::GetMainMenuC())
		{
			MenuBar->Open_RankingWorldBossReward();
		}
		return;
	case 3:
		OpenStore(StoreTab, StoreSubTab);
		return;
	default:
		return;
	}
}
