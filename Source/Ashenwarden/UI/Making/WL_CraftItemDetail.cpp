/*
 * Fills and drives the popup for one booty. SetBootyItemID stores the id and the need that the
 * redraw and the purchase read later, so it has to follow initialisation, which only gives the
 * button a starting price. UpdateData draws the amounts and rebuilds the stage list through the
 * portal controller cached at initialisation. A tapped stage passes the checks of
 * ListClickedCallback before PortalStageClicked acts on it, while a purchase changes the player
 * data first and then redraws from it.
 */
#include "Ashenwarden/UI/Making/WL_CraftItemDetail.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_Portal.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Ashenwarden/UI/UIManager.h"

void UWL_CraftItemDetail::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_BootyItem, "WS_BootyItem");
	B.Bind(txt_ItemName, "txt_ItemName");
	B.Bind(ListView_Stage, "ListView_Stage");
	B.Bind(btn_Background, "btn_Background");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(WS_BuyBooty, "WS_BuyBooty");
}

void UWL_CraftItemDetail::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Background->OnClicked.AddUObject(this, &UWL_CraftItemDetail::ButtonBack_Clicked);
	btn_Back->OnClicked.AddUObject(this, &UWL_CraftItemDetail::ButtonBack_Clicked);
	ListView_Stage->OnItemClicked().AddUObject(this, &UWL_CraftItemDetail::ListClickedCallback);
	WS_BuyBooty->SetButtonIndex(0);
	// A price of 1 stands in until SetBootyItemID brings the recipe's need.
	WS_BuyBooty->SetNeedCoin(QVUnitCount(int64(1)));
	WS_BuyBooty->CheckByCoinCount(WS_BuyBooty->NeedCoinCount);
	WS_BuyBooty->OnClickDelegate.BindUObject(this, &UWL_CraftItemDetail::ButtonBuyBooty_Clicked);
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	// Cached once here. If it is null, the stage list stays empty and taps on it are ignored.
	pCtrl_Portal = Client ? Client->CtrlPortal.Get() : nullptr;
}

void UWL_CraftItemDetail::NativeConstruct()
{
	Super::NativeConstruct();
	Tween_Appear();
}

void UWL_CraftItemDetail::SetBootyItemID(int32 ItemID, int64 NeedCount)
{
	WS_BuyBooty->SetNeedCoin(QVUnitCount(NeedCount));
	WS_BuyBooty->CheckByCoinCount(QVUnitCount(NeedCount));
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	txt_ItemName->SetText(Data ? Data->Item_GetName(ItemID) : FText());
	// The id and the need must be stored before UpdateData, which reads both; otherwise a reused
	// popup would redraw its previous booty.
	BootyItemID_ = ItemID;
	BootyNeedCount_ = NeedCount;
	UpdateData();
}

void UWL_CraftItemDetail::UpdateData()
{
	// Without player data the held amount stays 0 and the box is still drawn.
	QVUnitCount Held(int64(0));
	if (const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
	{
		Data->Item_GetCount(Held, BootyItemID_);
	}
	WS_BootyItem->SetItemID(FItemCount(BootyItemID_, Held), BootyNeedCount_);
	UpdateData_StageList();
}

void UWL_CraftItemDetail::UpdateData_StageList()
{
	// The list is emptied before any early return, so a booty with no stages cannot keep showing
	// those of the booty before it.
	ListView_Stage->ClearListItems();
	ListView_Stage->RegenerateAllEntries();
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (!pCtrl_Portal || !Data)
	{
		return;
	}
	// Integer division drops the stage part of the id: 1203 gives chapter 12, and the range asked
	// for below is then chapters 4 to 12.
	const int32 Chapter = Data->GetOccupationStageID() / 100;
	const TArray<UData_Portal*> Stages =
		UCtrl_Portal::GetDataPortal_BootyItemID(BootyItemID_, pCtrl_Portal->GetStagePortal(Chapter - EarlierChapters, Chapter));
	if (Stages.IsEmpty())
	{
		return;
	}
	ListView_Stage->SetListItems(Stages);
	const int32 Cursor = pCtrl_Portal->GetCursorIndex(EBattleKind::StoryStage, Stages);
	// The cursor is used only if it leads to an entry of this list; otherwise the list is not
	// scrolled.
	if (UCtrl_Portal::GetDataPortalAtIndex(Cursor, Stages))
	{
		ListView_Stage->ScrollIndexIntoView(Cursor);
	}
}

void UWL_CraftItemDetail::ListClickedCallback(UObject* Item)
{
	const UData_Portal* Portal = Cast<UData_Portal>(Item);
	if (!Portal || !pCtrl_Portal)
	{
		return;
	}
	// The list can hold stages the player cannot enter yet; a tap on one of those ends here with
	// no effect.
	if (Portal->GetPortalKind() != EBattleKind::StoryStage || !Portal->CanGotoStage())
	{
		return;
	}
	PortalStageClicked(Portal->GetStageID());
}

// Switches automatic occupation off first, whichever way the stage is then entered. An occupation
// war goes to the set-up popup and any other kind is set directly.
void UWL_CraftItemDetail::PortalStageClicked(int32 StageID)
{
	if (UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
	{
		Data->SetAutoOccupation(false);
	}
	UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	if (!Stages)
	{
		return;
	}
	if (Stages->GetBattleKind(StageID) == EBattleKind::OccupationWar)
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		UBaseUIWidget* Opener = UI && UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
		if (UWL_BossSkillSet* Setup = UI ? Cast<UWL_BossSkillSet>(UI->MakeDefaultWidget(UWL_BossSkillSet::GetResourcePath(), Opener, 0)) : nullptr)
		{
			Setup->SetStageID(StageID);
		}
		// Returns even when the popup could not be made, so an occupation war is never started
		// from here without its set-up.
		return;
	}
	Stages->SetStage(StageID, false);
}

// Buys the whole need, not just what is missing: with 25 needed and 10 held it costs 25 sapphires
// and leaves 35 held. A need below 1 is refused before the sound plays.
void UWL_CraftItemDetail::ButtonBuyBooty_Clicked(int32 ButtonIndex)
{
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// The purchase travels only with the idle sync: while one is queued nothing is bought, so the
	// sapphires spent here always reach the server's record with their booty.
	if (!Data || !Data->CanSendIdleSync() || BootyNeedCount_ < 1)
	{
		return;
	}
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
	const QVUnitCount Amount(BootyNeedCount_);
	const bool bSpent = Data->Money_Spend_IfPossible(EMoneyKind::SAPPHIRE, Amount, TEXT("buy_booty"));
	// The booty is added and the purchase recorded only after the spend succeeded; a refused spend
	// changes neither.
	if (bSpent)
	{
		Data->Item_AddCount(BootyItemID_, Amount, TEXT("buy_booty"));
		Data->BootyWithSapphire_Buy(BootyItemID_, BootyNeedCount_);
	}
	// Runs after a failed spend as well, so the held amount and the button's state match the
	// player data again.
	UpdateData();
	WS_BuyBooty->CheckByCoinCount(Amount);
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (bSpent && Client && Client->CtrlActionReward)
	{
		// The controller is shared through the client data manager, so it is reset before this
		// purchase is added to it.
		Client->CtrlActionReward->Reset(ERewardActionType::All);
		Client->CtrlActionReward->AddItem(BootyItemID_, Amount);
		Client->CtrlActionReward->Result_Popup(ERewardPopup::RewardAcquisition, -1);
	}
}

void UWL_CraftItemDetail::ButtonBack_Clicked()
{
	// While the popup is locked the tap is dropped. Otherwise it only starts the shrink, and the
	// closing follows in Tween_DisappearOnComplete.
	if (!isLock)
	{
		Tween_Disappear();
	}
}

FString UWL_CraftItemDetail::DescribeForDump() const
{
	QVUnitCount Held(int64(0));
	if (const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
	{
		Data->Item_GetCount(Held, BootyItemID_);
	}
	FString Stages;
	// Reads the stages back from the list view, so the text reports what the popup lists rather
	// than a new query.
	for (int32 Index = 0; Index < ListView_Stage->GetNumItems(); ++Index)
	{
		if (const UData_Portal* Portal = Cast<UData_Portal>(ListView_Stage->GetItemAt(Index)))
		{
			Stages += FString::Printf(TEXT(" %d"), Portal->GetStageID());
		}
	}
	return FString::Printf(TEXT("material source: booty %d \"%s\" held %s of %lld, price %lld sapphires%s, stages:%s"), BootyItemID_,
		*txt_ItemName->GetText().ToString(), *Held.ToJsonString(), (long long)BootyNeedCount_, (long long)BootyNeedCount_,
		WS_BuyBooty->bActivation ? TEXT("") : TEXT(" (short)"), Stages.IsEmpty() ? TEXT(" none") : *Stages);
}
