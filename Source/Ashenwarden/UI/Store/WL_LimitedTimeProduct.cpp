/*
 * Draws one limited-time offer, counts its time down and carries out its purchase. An offer comes
 * in by id through SetLimitedTimeProduct or as a record through SetData; SetData passes its
 * lifespan and items to SetRewardData, which starts the one-second timer, wraps the items for the
 * tiles and calls UpdateData. Data_ is the weak reference that drawing and buying both read, so
 * each step tests it again before use. A free offer goes straight to the server and any other
 * through the purchase popup, and both answers meet in FinishPurchase when they succeed. OnClose
 * ends the countdown and clears the pending mark.
 */
#include "Ashenwarden/UI/Store/WL_LimitedTimeProduct.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/QVGameLookups.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/LimitedTimeProductTable.h"
#include "Ashenwarden/Table/RaidPortalsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Controller/Data_LimitedTimeProduct.h"
#include "Ashenwarden/UI/Controller/Data_Reward.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/Store/WL_Purchase_PrizePopup.h"
#include "Ashenwarden/UI/Store/WS_LimitedTimeProductList.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Json/Json.h"

namespace
{
	const TCHAR* const RewardLabel = TEXT("limited_time_product");

	// Gives null when the client data manager or its shop controller is absent, so the caller's
	// one null check covers that as well as a null from the lookup itself.
	UData_Product* FindProduct(int32 ProductID)
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		const UCtrl_Product* Shop = Client ? Client->CtrlBuyGame.Get() : nullptr;
		return Shop ? Shop->FindDataProduct(ProductID) : nullptr;
	}

}

// ---- UWS_LimitedTimeProductItem -----------------------------------------------------------------

void UWS_LimitedTimeProductItem::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_RewardItem, "WS_RewardItem");
}

void UWS_LimitedTimeProductItem::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	const UData_Reward* Reward = Cast<UData_Reward>(Item);
	// Draws only the first item of the record. A null item, an object of another class or a record
	// without items gives a default FItemCount, so a reused tile is not left with its former item.
	WS_RewardItem->SetItemID(Reward && !Reward->GetItems().IsEmpty() ? Reward->GetItems()[0] : FItemCount(), 0);
}

// The tile view pools its entries, so a released tile is reset here and does not carry its item
// over to its next use.
void UWS_LimitedTimeProductItem::NativeOnEntryReleased()
{
	IUserObjectListEntry::NativeOnEntryReleased();
	WS_RewardItem->SetItemID(FItemCount(), 0);
}

// ---- UWL_LimitedTimeProduct ---------------------------------------------------------------------

int32 UWL_LimitedTimeProduct::PageOf(ELimitedTimeProductKind Kind)
{
	// The numbers are child indexes of WidgetSwitcher_Image and have to match the order of its
	// pages in the widget blueprint. A new kind needs a case here and another in UpdateData, which
	// returns before drawing a kind it does not list.
	switch (Kind)
	{
	case ELimitedTimeProductKind::StoryStage: return 0;
	case ELimitedTimeProductKind::RaidStage: return 1;
	case ELimitedTimeProductKind::DefenceStage: return 2;
	case ELimitedTimeProductKind::WorldBoss: return 3;
	case ELimitedTimeProductKind::GoldStage: return 4;
	case ELimitedTimeProductKind::Level: return 5;
	case ELimitedTimeProductKind::Advancement: return 6;
	case ELimitedTimeProductKind::Free: return 7;
	default: return -1;
	}
}

void UWL_LimitedTimeProduct::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(TextDesc, "TextDesc");
	B.Bind(TileView_Item, "TileView_Item");
	B.Bind(ButtonPurchase, "ButtonPurchase");
	B.Bind(ButtonClose, "ButtonClose");
	B.Bind(TextTime, "TextTime");
	B.Bind(TextPrice, "TextPrice");
	B.Bind(WidgetSwitcher_Image, "WidgetSwitcher_Image");
}

void UWL_LimitedTimeProduct::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Bound here because initialization runs once per widget, while NativeConstruct can run again.
	// AddUObject does not look for duplicates, so binding there would make one click run its
	// handler several times.
	ButtonPurchase->OnClicked.AddUObject(this, &UWL_LimitedTimeProduct::ButtonPurchase_Clicked);
	ButtonClose->OnClicked.AddUObject(this, &UWL_LimitedTimeProduct::ButtonClose_Clicked);
	ButtonPurchase->OnReleased.AddUObject(this, &UWL_LimitedTimeProduct::Button_Sound_Released);
	ButtonClose->OnReleased.AddUObject(this, &UWL_LimitedTimeProduct::Button_Sound_Released);
	TileView_Item->OnItemClicked().AddUObject(this, &UWL_LimitedTimeProduct::ListClickedCallback);
}

void UWL_LimitedTimeProduct::NativeConstruct()
{
	Super::NativeConstruct();
	TileView_Item->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	bPurchasePending_ = false;
	Tween_Appear();
	// Draws nothing while no offer is set. SetRewardData calls UpdateData again, so the popup
	// fills in whether the offer arrives before or after construction.
	UpdateData();
}

void UWL_LimitedTimeProduct::SetData(const UData_LimitedTimeProduct* Data)
{
	if (!Data)
	{
		return;
	}
	// Stored before SetRewardData runs, because the UpdateData at its end reads the offer from
	// Data_. The const_cast only satisfies the pointer's type; this class just reads through it.
	Data_ = const_cast<UData_LimitedTimeProduct*>(Data);
	TextPrice->SetText(Data->GetPriceText());
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// Without a table row the call ends with the price written, but with no countdown started and
	// no items set.
	if (!Tables || !Tables->LimitedTimeProduct_Find(Data->GetID()))
	{
		return;
	}
	TArray<FBuyItemID> Items;
	Data->GetBuyItemIDs(Items);
	SetRewardData(Data->GetLifespan(), Items);
}

void UWL_LimitedTimeProduct::SetLimitedTimeProduct(int32 OfferID)
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		return;
	}
	// The id array and the record array run in parallel. With ids 12 and 15, offer 15 is found at
	// index 1 and Records[1] is its record. An unknown id gives -1, which IsValidIndex refuses,
	// and the popup stays as it was.
	const int32 Index = PlayerData->LimitedTimeProduct_DataGetIDs().Find(OfferID);
	const auto& Records = PlayerData->LimitedTimeProduct_DataGetAll();
	if (Records.IsValidIndex(Index))
	{
		SetData(Cast<UData_LimitedTimeProduct>(Records[Index].Get()));
	}
}

void UWL_LimitedTimeProduct::SetRewardData(const FTimespan& Time, const TArray<FBuyItemID>& Items)
{
	Time_ = Time;
	TextTime->SetText(FText::FromString(AwLimitedTime::FormatTimeLeft(Time_)));
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		// Setting the timer on the same handle replaces one that is still running, so a second
		// offer restarts the countdown. Two live timers would take off two steps each second.
		Timers->SetTimer(SecondTimerHandle, this, &UWL_LimitedTimeProduct::SecondTime, 1.0f, true);
	}
	// Each item gets a reward record of its own because a tile shows only the first item of its
	// record: three items make three records and three tiles.
	ArrayReward_.Empty();
	for (int32 I = 0; I < Items.Num(); ++I)
	{
		UData_Reward* Reward = NewObject<UData_Reward>(this);
		Reward->SetReward(I, I, 0, RewardLabel);
		Reward->AddRewardItem(Items[I].ItemID, QVUnitCount(Items[I].Count), RewardLabel);
		ArrayReward_.Add(Reward);
	}
	UpdateData();
}

void UWL_LimitedTimeProduct::UpdateData()
{
	Super::UpdateData();
	const UData_LimitedTimeProduct* Data = Data_.Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FLimitedTimeProductRow* Row = Data && Tables ? Tables->LimitedTimeProduct_Find(Data->GetID()) : nullptr;
	if (!Row)
	{
		return;
	}
	FFormatNamedArguments Arguments;
	const int32 Page = PageOf(Row->Kind);
	// The text argument is worked out before any widget is touched, so a missing raid row or an
	// unlisted kind returns with the former page, text and tiles in place.
	switch (Row->Kind)
	{
	case ELimitedTimeProductKind::StoryStage:
		// The name "0" fills {0} in the offer's menu text. A target in chapter 3, step 12 reads
		// "3-12".
		Arguments.Add(TEXT("0"), FText::FromString(FString::Printf("%d-%d", UQVConvert_IDUtil::StoryStage_ID_To_Chapter(Row->Target),
			UQVConvert_IDUtil::StoryStage_ID_To_ChapterStep(Row->Target))));
		break;
	case ELimitedTimeProductKind::RaidStage:
	{
		// The target is only a stage id; the raid row supplies the chapter index that the stage
		// name also needs.
		const FRaidPortalRow* Raid = Tables->BattleRaid_FindByStageID(Row->Target);
		if (!Raid)
		{
			return;
		}
		Arguments.Add(TEXT("0"), UQVGameLookups::GetText_RaidStageName(Raid->ChapterIndex, Raid->StageID, true));
		break;
	}
	case ELimitedTimeProductKind::WorldBoss:
	case ELimitedTimeProductKind::GoldStage:
	case ELimitedTimeProductKind::Level:
		Arguments.Add(TEXT("0"), FText::AsNumber(Row->Target));
		break;
	// A target of 500012 reads 12.
	case ELimitedTimeProductKind::DefenceStage:
		// Less 500000: the defence ids run from 500001, so less 50000 named the first stage 450001.
		Arguments.Add(TEXT("0"), FText::AsNumber(Row->Target - 500000));
		break;
	case ELimitedTimeProductKind::Advancement:
	case ELimitedTimeProductKind::Free:
		break;
	default:
		return;
	}
	// Page cannot be -1 here: the kinds PageOf does not know have already returned through the
	// default case.
	WidgetSwitcher_Image->SetActiveWidgetIndex(Page);
	TextDesc->SetText(FText::Format(UStringMgr::GetStringMenu(Data->GetMenuStringID()), Arguments));
	// An empty list leaves the tiles alone.
	if (!ArrayReward_.IsEmpty())
	{
		TileView_Item->ClearListItems();
		TileView_Item->RegenerateAllEntries();
		TileView_Item->SetListItems(ArrayReward_);
	}
}

void UWL_LimitedTimeProduct::SecondTime()
{
	Time_ -= FTimespan(AwLimitedTime::StepTicks);
	TextTime->SetText(FText::FromString(AwLimitedTime::FormatTimeLeft(Time_)));
	// Tests for less than one tick rather than for zero, as a span that is no whole number of
	// steps jumps past it: 2.5 steps left go to 1.5, 0.5 and then -0.5, which closes the popup.
	if (Time_.GetTicks() < 1)
	{
		Close(true);
	}
}

void UWL_LimitedTimeProduct::ButtonPurchase_Clicked()
{
	const UData_LimitedTimeProduct* Data = Data_.Get();
	if (!Data || bPurchasePending_)
	{
		// One purchase at a time: a press while one is on its way does nothing.
		return;
	}
	const int32 ProductID = Data->GetProductID();
	UData_Product* Product = FindProduct(ProductID);
	if (!Product)
	{
		return;
	}
	if (Data->GetKind() == ELimitedTimeProductKind::Free)
	{
		if (!Product->BuyIfPossible(1))
		{
			return;
		}
		UServerMgr* Server = UServerMgr::_Instance.Get();
		// The mark is set only when the request went out, so a refused send leaves the button
		// usable. ProductID travels with the delegate and comes back as the last argument of
		// resp_PurchaseProduct.
		if (Server && Server->send_PurchaseProduct(ProductID, 1, Product->GetDateKind(),
				FServerResponseDelegate::CreateUObject(this, &UWL_LimitedTimeProduct::resp_PurchaseProduct, ProductID)))
		{
			bPurchasePending_ = true;
		}
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	UBaseUIWidget* Top = UI && UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	UWL_Purchase_PrizePopup* Purchase =
		UI ? Cast<UWL_Purchase_PrizePopup>(UI->MakeDefaultWidget(UWL_Purchase_PrizePopup::GetResourcePath(), Top, 0)) : nullptr;
	if (Purchase)
	{
		// The outcome comes back through OnPurchaseCompleted; this route does not set
		// bPurchasePending_.
		Purchase->SetPrizeData(Product, FServerResponseDelegate::CreateUObject(this, &UWL_LimitedTimeProduct::OnPurchaseCompleted),
			EPurchaseType::None);
	}
}

void UWL_LimitedTimeProduct::resp_PurchaseProduct(int32 Result, const TSharedPtr<FJsonObject>& Answer, int32 ProductID)
{
	// Cleared before the result is looked at, so that after a failed purchase the player can press
	// again.
	bPurchasePending_ = false;
	if (Result != 0 || !Data_.Get())
	{
		return;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FProductInfoRow* Row = Tables ? Tables->ProductInfo_Find(ProductID) : nullptr;
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	// The reward popup is shown only for a product row of payment type 0 with items. Whatever this
	// test gives, the offer is still finished below.
	if (Row && Row->BuyItemPaymentType == 0 && Client && Client->CtrlActionReward)
	{
		TArray<FItemCount> Items;
		for (const FBuyItemID& Item : Row->BuyItemIDs)
		{
			Items.Add(FItemCount(Item.ItemID, QVUnitCount(Item.Count)));
		}
		if (!Items.IsEmpty())
		{
			Client->CtrlActionReward->Reset(ERewardActionType::Single);
			Client->CtrlActionReward->AddItem(Items);
			Client->CtrlActionReward->Result_CommonPopup(ERewardPopup::Purchase, -1);
		}
	}
	UE_LOG(LogAshenwarden, Display, TEXT("Limited-time offer %d: product %d bought"), Data_->GetID(), ProductID);
	FinishPurchase();
}

void UWL_LimitedTimeProduct::OnPurchaseCompleted(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	if (Result != 0 || !Data_.Get())
	{
		return;
	}
	UE_LOG(LogAshenwarden, Display, TEXT("Limited-time offer %d bought through the purchase popup"), Data_->GetID());
	FinishPurchase();
}

void UWL_LimitedTimeProduct::FinishPurchase()
{
	// Every successful purchase closes the offer, whatever its product's payment type: left open,
	// a bought offer could be bought again.
	const int32 OfferID = Data_.Get() ? Data_->GetID() : 0;
	// The id is read first, as it cannot be had from Data_ after the reset. With Data_ empty, a
	// further press of the buy button returns at its first check.
	Data_.Reset();
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->LimitedTimeProduct_RemoveAfterCheck(OfferID);
	}
	// Comes after the removal, so that the refreshed list is built without the bought offer.
	AwLimitedTime::UpdateRegisteredList();
	Close(true);
}

void UWL_LimitedTimeProduct::ButtonClose_Clicked() { Close(true); }
void UWL_LimitedTimeProduct::ButtonBack_Clicked() { Close(true); }
void UWL_LimitedTimeProduct::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

void UWL_LimitedTimeProduct::StopCountdown()
{
	if (SecondTimerHandle.IsValid())
	{
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			Timers->ClearTimer(SecondTimerHandle);
		}
		// Done even without a timer manager, so a second call finds no valid handle and does
		// nothing.
		SecondTimerHandle.Invalidate();
	}
}

void UWL_LimitedTimeProduct::OnClose()
{
	Super::OnClose();
	// The timer repeats until cleared; left running it would go on calling SecondTime, and through
	// it Close, on a closed popup.
	StopCountdown();
	bPurchasePending_ = false;
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->CloseRewardPopup(ERewardPopup::LimitedTimeProduct);
	}
}

// Takes the texts, page and item count from the widgets rather than from the offer, so the dump
// tells what is on screen.
FString UWL_LimitedTimeProduct::DescribeForDump() const
{
	const UData_LimitedTimeProduct* Data = Data_.Get();
	return FString::Printf("limited-time offer %d page %d: \"%s\", price %s, %s left, %d items%s", Data ? Data->GetID() : 0,
		WidgetSwitcher_Image->GetActiveWidgetIndex(), *TextDesc->GetText().ToString(), *TextPrice->GetText().ToString(),
		*TextTime->GetText().ToString(), TileView_Item->GetNumItems(), bPurchasePending_ ? ", purchase on its way" : "");
}
