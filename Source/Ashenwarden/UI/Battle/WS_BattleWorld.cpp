#include "Ashenwarden/UI/Battle/WS_BattleWorld.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Battle/WL_DungeonSweepPopup.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

namespace
{
	const FDragonRaidInfo* WorldRecord()
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		return Record ? &Record->ContentInfo_.DragonRaidInfo : nullptr;
	}

	bool IsWorldOpen()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return !PlayerData || PlayerData->IsOpenContents(EOpenContent::Content_DragonRaid, FString());
	}

	bool HoldsTicket()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		QVUnitCount Held;
		return PlayerData && PlayerData->Money_GetCount(Held, EMoneyKind::TICKET_DRAGON_RAID) && Held >= QVUnitCount(1);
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
	B.Bind(Overlay_Lock, "Overlay_Lock");
	B.Bind(ws_BtnSweep, "ws_BtnSweep");
	B.Bind(ws_BtnStart, "ws_BtnStart");
	B.Bind(ws_BtnRankInfo, "ws_BtnRankInfo");
	B.Bind(ws_BtnShop, "ws_BtnShop");
	B.Bind(SizeBox_OpenLevel, "SizeBox_OpenLevel");
	B.Bind(txt_OpenLevel, "txt_OpenLevel");
}

void UWS_BattleWorld::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UWS_BtnTypeB* Costs[] = {ws_BtnSweep.Get(), ws_BtnStart.Get()};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		Costs[Index]->SetCoinKind(EMoneyKind::TICKET_DRAGON_RAID, 0);
		Costs[Index]->SetButtonIndex(Index);
		Costs[Index]->SetNeedCoin(QVUnitCount(1));
		Costs[Index]->CheckByCoinCount(QVUnitCount(-1));
		Costs[Index]->OnClickDelegate.BindUObject(this, &UWS_BattleWorld::ButtonClicked);
	}
	ws_BtnRankInfo->ButtonIndex = 2;
	ws_BtnShop->ButtonIndex = 3;
	ws_BtnRankInfo->OnClickDelegate.BindUObject(this, &UWS_BattleWorld::ButtonClicked);
	ws_BtnShop->OnClickDelegate.BindUObject(this, &UWS_BattleWorld::ButtonClicked);
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2};
	if (IsWorldOpen())
	{
		SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Visible);
		txt_OpenLevel->SetText(UQVPlayerDataManager::Get()->OpenContents_GetText(EOpenContent::Content_DragonRaid, FString()));
	}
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
	txt_Score->SetText(FText::FromString(World ? QVUnitInt(World->BestScore).ToString(ENumberViewType::Unit) : FString(TEXT("0"))));
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const FRankInfo* Mine = PlayerData ? PlayerData->GetMyRankInfo(ERankContent::WORLD_BOSS) : nullptr;
	if (Mine && Mine->Rank >= 1)
	{
		txt_Rank->SetText(FText::FormatOrdered(UStringMgr::GetStringShort(TEXT("{0}_Rank")), Mine->Rank));
	}
	else
	{
		txt_Rank->SetText(UStringMgr::GetStringShort(TEXT("OutSideRanking")));
	}
	for (const TObjectPtr<UWS_RewardBox>& Box : RewardList_)
	{
		Box->SetVisibility(ESlateVisibility::Collapsed);
	}
	int32 Next = 0;
	if (!(Row->Reward_GoldPerMonster == FBigInteger()))
	{
		ws_RewardBox_0->SetItem(GoldItemID);
		ws_RewardBox_0->SetVisibility(ESlateVisibility::Visible);
		Next = 1;
	}
	for (const FInventoryItemInfo& Item : Row->Clear_RewardItems)
	{
		if (Next >= RewardList_.Num())
		{
			break;
		}
		RewardList_[Next]->SetItem(Item.ItemID);
		RewardList_[Next]->SetVisibility(ESlateVisibility::Visible);
		++Next;
	}
	ws_BtnSweep->SetVisibility(World && World->ClearGrade >= 1 ? ESlateVisibility::Visible : ESlateVisibility::Hidden);
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_BattleWorld::ButtonClicked(int32 Index)
{
	if (!IsWorldOpen())
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	UTableManager* Tables = UTableManager::_Instance.Get();
	switch (Index)
	{
	case 0:
	{
		const FDragonRaidInfo* World = WorldRecord();
		if (!HoldsTicket() || !World || World->ClearGrade < 1 || !Tables || !Tables->StageTable_FindOrAdd(WorldBossStageID))
		{
			return;
		}
		if (UWL_DungeonSweepPopup* Sweep = Cast<UWL_DungeonSweepPopup>(UI->MakeDefaultWidget(UWL_DungeonSweepPopup::GetResourcePath(), Opener, 0)))
		{
			Sweep->OnSweepComplete.BindUObject(this, &UWS_BattleWorld::UpdateData);
			Sweep->SetData(EBattleKind::WorldBoss, 0);
		}
		return;
	}
	case 1:
		if (!HoldsTicket())
		{
			return;
		}
		if (UWL_BossSkillSet* Setup = Cast<UWL_BossSkillSet>(UI->MakeDefaultWidget(UWL_BossSkillSet::GetResourcePath(), Opener, 0)))
		{
			Setup->SetStageID(WorldBossStageID);
			Setup->SetEvent(FSimpleDelegate::CreateUObject(this, &UWS_BattleWorld::GotoBossStage), FSimpleDelegate());
		}
		return;
	case 2:
		if (UWS_MainMenuC* MenuBar = UUICommonDef::GetMainMenuC())
		{
			MenuBar->Open_RankingWorldBossReward();
		}
		return;
	case 3:
		if (UWS_MainMenuC* MenuBar = UUICommonDef::GetMainMenuC())
		{
			UUICommonDef::SetTapCursor(int32(EMainMenuName::Store), StoreTab);
			UUICommonDef::SetTapSubCursor(int32(EMainMenuName::Store), StoreSubTab);
			MenuBar->Open_Store();
		}
		return;
	default:
		return;
	}
}
