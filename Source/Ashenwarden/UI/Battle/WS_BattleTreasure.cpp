#include "Ashenwarden/UI/Battle/WS_BattleTreasure.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	bool IsTreasureOpen()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return !PlayerData || PlayerData->IsOpenContents(EOpenContent::Content_Treasure, FString());
	}
}

void UWS_BattleTreasure::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Score, "txt_Score");
	B.Bind(ws_RewardBox_0, "ws_RewardBox_0");
	B.Bind(ws_RewardBox_1, "ws_RewardBox_1");
	B.Bind(ws_RewardBox_2, "ws_RewardBox_2");
	B.Bind(Overlay_Lock, "Overlay_Lock");
	B.Bind(ws_BtnSweep, "ws_BtnSweep");
	B.Bind(ws_BtnStart, "ws_BtnStart");
	B.Bind(SizeBox_OpenLevel, "SizeBox_OpenLevel");
	B.Bind(txt_OpenLevel, "txt_OpenLevel");
}

void UWS_BattleTreasure::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UWS_BtnTypeB* Costs[] = {ws_BtnSweep.Get(), ws_BtnStart.Get()};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		Costs[Index]->SetCoinKind(EMoneyKind::TICKET_TREASURE_DUNGEON, 0);
		Costs[Index]->SetButtonIndex(Index);
		Costs[Index]->SetNeedCoin(QVUnitCount(1));
		Costs[Index]->CheckByCoinCount(QVUnitCount(-1));
		Costs[Index]->OnClickDelegate.BindUObject(this, &UWS_BattleTreasure::ButtonClicked);
	}
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2};
	if (IsTreasureOpen())
	{
		SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Visible);
		txt_OpenLevel->SetText(UQVPlayerDataManager::Get()->OpenContents_GetText(EOpenContent::Content_Treasure, FString()));
	}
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
	if (!Row)
	{
		return;
	}
	// The treasure content keeps no score, and no other content's score is shown in its place.
	txt_Score->SetText(FText());
	// Every box is emptied first, so that no reward of an earlier refill stays on show.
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
	// The treasure content has no sweep.
	ws_BtnSweep->SetVisibility(ESlateVisibility::Collapsed);
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_BattleTreasure::ButtonClicked(int32 Index)
{
	if (!IsTreasureOpen() || Index != 1)
	{
		return;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	QVUnitCount Held;
	if (!PlayerData || !PlayerData->Money_GetCount(Held, EMoneyKind::TICKET_TREASURE_DUNGEON) || Held < QVUnitCount(1))
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	if (UWL_BossSkillSet* Setup = Cast<UWL_BossSkillSet>(UI->MakeDefaultWidget(UWL_BossSkillSet::GetResourcePath(), Opener, 0)))
	{
		Setup->SetStageID(TreasureStageID);
		Setup->SetEvent(FSimpleDelegate::CreateUObject(this, &UWS_BattleTreasure::GotoBossStage), FSimpleDelegate());
	}
}
