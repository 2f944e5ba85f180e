/*
 * Sells one product per opening: SetPrizeData takes the product and the caller's delegate, a body
 * widget or the direct path calls OnPurchaseEvent with a count, and the price's money kind then
 * selects one of three routes. Game money goes straight to the server request, an ad goes through
 * OnAdShown to the same request, and real money goes through the SDK and ends in
 * OnRealMoneyPurchase. ServerState_ is the shared lock: while it is WaitingRecv, SetPrizeData
 * refuses a new product and a further press closes the popup. Success runs the delegate, then
 * ShowReward, then Close.
 */
#include "Ashenwarden/UI/Store/WL_Purchase_PrizePopup.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Store/WS_Purchase.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Json/Json.h"

namespace
{
	bool IsRealMoney(EMoneyKind Kind) { return Kind == EMoneyKind::Won || Kind == EMoneyKind::Dollar; }
}

// The result is used directly as an index into WidgetSwitcher_0, so the numbers must follow the
// order of its pages in the widget asset. Direct also yields -1, which is why SetPrizeData works
// out bDirect separately and rejects a negative page only when the purchase is not direct.
int32 UWL_Purchase_PrizePopup::PageOf(EPurchaseType Type)
{
	switch (Type)
	{
	case EPurchaseType::Single: return 0;
	case EPurchaseType::Package: return 1;
	case EPurchaseType::MultiCount: return 2;
	default: return -1;
	}
}

void UWL_Purchase_PrizePopup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
}

void UWL_Purchase_PrizePopup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ServerState_ = EServerState::None;
}

// A direct purchase leaves the switcher on whatever page was last active, so bDirect_ is tested
// first; otherwise a body from an earlier product would be reported as the current one.
UWS_Purchase_Base* UWL_Purchase_PrizePopup::GetBody() const
{
	return bDirect_ ? nullptr : Cast<UWS_Purchase_Base>(WidgetSwitcher_0->GetActiveWidget());
}

// Every check that can reject the product runs before pData_, ResultDelegate_ and bDirect_ are
// written, so a rejected call leaves the earlier product and delegate in place. Most rejections
// also close the popup; the one for a purchase still waiting leaves it open.
void UWL_Purchase_PrizePopup::SetPrizeData(UData_Product* Product, const FServerResponseDelegate& Delegate, EPurchaseType PurchaseType)
{
	if (!Product)
	{
		Close(true);
		return;
	}
	if (ServerState_ == EServerState::WaitingRecv)
	{
		// The popup is reused while open: taking the new product would hand the answer on its way,
		// and the success its caller waits for, to the new caller's product and delegate.
		UE_LOG(LogAshenwarden, Warning, TEXT("Purchase popup: product %d asked for while a purchase is on its way; ignored"), Product->GetItemID());
		return;
	}
	const FProductInfoRow* Row = Product->GetRow();
	// A kind passed by the caller wins over the one in the product's row. With neither, the kind
	// stays None, which has no page, and the popup closes below.
	const EPurchaseType Type = PurchaseType != EPurchaseType::None ? PurchaseType : (Row ? Row->PurchaseType : EPurchaseType::None);
	const bool bDirect = Type == EPurchaseType::Direct;
	const int32 Page = PageOf(Type);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FGameData* Record = UClientDataManager::GetGameData();
	// A pet already in the player's record blocks the whole product, even when it is one item of
	// several in a package.
	for (const FBuyItemID& Item : Product->GetBuyItems())
	{
		const FItemRow* ItemRow = Tables ? Tables->ItemTable_Find(Item.ItemID) : nullptr;
		if (ItemRow && ItemRow->Category == EItemCategory::PET && Record && Record->Pet_Has(Item.ItemID))
		{
			if (UUIManager* UI = UUIManager::_Instance.Get())
			{
				UI->OpenPopupMessage(FString(TEXT("PurchaseFail_DuplicatedPet")), 0);
			}
			Close(true);
			return;
		}
	}
	if (!bDirect && Page < 0)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Purchase popup: product %d has no purchase body (%s)"), Product->GetItemID(), *EnumToString(Type));
		Close(true);
		return;
	}
	pData_ = Product;
	ResultDelegate_ = Delegate;
	bDirect_ = bDirect;
	// The delegate and bDirect_ must be stored before this branch, because OnPurchaseEvent starts
	// the purchase at once and its completion runs ResultDelegate_.
	if (bDirect)
	{
		WidgetSwitcher_0->SetVisibility(ESlateVisibility::Collapsed);
		OnPurchaseEvent(1);
		return;
	}
	// Makes the switcher visible again in case the popup was last used for a direct purchase,
	// which collapses it.
	WidgetSwitcher_0->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	WidgetSwitcher_0->SetActiveWidgetIndex(Page);
	UWS_Purchase_Base* Body = Cast<UWS_Purchase_Base>(WidgetSwitcher_0->GetWidgetAtIndex(Page));
	if (!Body)
	{
		Close(true);
		return;
	}
	Body->SetData(pData_);
	Body->PurchaseEvent.BindUObject(this, &UWL_Purchase_PrizePopup::OnPurchaseEvent);
	Body->CloseEvent.BindUObject(this, &UWL_Purchase_PrizePopup::OnCloseEvent);
}

// Entry point for the bodies' purchase event and for direct purchases. Only a positive count with
// a product set gets past the first test; a zero count does nothing and leaves the popup open.
void UWL_Purchase_PrizePopup::OnPurchaseEvent(int32 Count)
{
	if (Count <= 0 || !pData_)
	{
		return;
	}
	if (ServerState_ == EServerState::WaitingRecv)
	{
		Close(true);
		return;
	}
	const EMoneyKind Kind = pData_->GetNeedCoinKind();
	const int32 ItemID = pData_->GetItemID();
	if (IsRealMoney(Kind))
	{
		// Paid in the platform store and verified by the server, one unit per store purchase: the
		// game-money path below would send it unpaid (a Won or Dollar price passes BuyIfPossible),
		// granting a paid product for nothing.
		USDKManager* SDK = USDKManager::_Instance.Get();
		// This route does not call BuyIfPossible, so the buy state is checked here before the
		// store is opened.
		if (!SDK || pData_->GetBuyState() != EBuyState::Can)
		{
			Close(true);
			return;
		}
		// Set before the call, so that if the completion runs inside Purchase, the final state it
		// writes is not overwritten with WaitingRecv.
		ServerState_ = EServerState::WaitingRecv;
		SDK->Purchase(ItemID, TDelegate<void(int32)>::CreateUObject(this, &UWL_Purchase_PrizePopup::OnRealMoneyPurchase, ItemID));
		return;
	}
	if (Kind == EMoneyKind::AD_VIDEO30)
	{
		USDKManager* SDK = USDKManager::_Instance.Get();
		if (!SDK || !pData_->BuyIfPossible(Count))
		{
			Close(true);
			return;
		}
		// Nothing is requested from the server yet. Count travels as a bound argument, and
		// OnAdShown sends the purchase once the ad has ended with a result of 0 or more.
		SDK->ShowAds(TDelegate<void(int32)>::CreateUObject(this, &UWL_Purchase_PrizePopup::OnAdShown, Count));
		return;
	}
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (pData_->BuyIfPossible(Count))
	{
		// ItemID and Count are bound to the callback, so the answer is logged and rewarded for
		// what was sent rather than for whatever pData_ holds when it arrives.
		const bool bSent = Server && Server->send_PurchaseProduct(ItemID, Count, pData_->GetDateKind(),
			FServerResponseDelegate::CreateUObject(this, &UWL_Purchase_PrizePopup::resp_PurchaseProduct, ItemID, Count));
		if (bSent)
		{
			ServerState_ = EServerState::WaitingRecv;
		}
		else
		{
			Close(true);
		}
		return;
	}
	// From here BuyIfPossible has refused. A product that is not in the Can state leaves the popup
	// open without a message. If the money would cover the price, something else caused the
	// refusal and the popup closes; otherwise the lack of money is reported and the popup stays
	// open.
	if (pData_->GetBuyState() != EBuyState::Can)
	{
		return;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Both factors are widened before multiplying: 100 units at 50,000,000 make 5,000,000,000,
	// which would overflow int32.
	if (PlayerData && PlayerData->Money_Spend_If(Kind, QVUnitCount(int64(Count) * int64(pData_->GetNeedCoinCount()))))
	{
		Close(true);
		return;
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->OpenPopupMessage(ECommonErrCode::LackMoney);
	}
}

void UWL_Purchase_PrizePopup::OnAdShown(int32 Result, int32 Count)
{
	if (Result < 0)
	{
		UE_LOG(LogAshenwarden, Display, TEXT("Purchase popup: the ad gave no reward (%d); nothing is bought"), Result);
		Close(true);
		return;
	}
	if (!pData_)
	{
		return;
	}
	const int32 ItemID = pData_->GetItemID();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	const bool bSent = Server && Server->send_PurchaseProduct(ItemID, Count, pData_->GetDateKind(),
		FServerResponseDelegate::CreateUObject(this, &UWL_Purchase_PrizePopup::resp_PurchaseProduct, ItemID, Count));
	if (!bSent)
	{
		Close(true);
	}
}

void UWL_Purchase_PrizePopup::OnRealMoneyPurchase(int32 Result, int32 ItemID)
{
	if (Result != USDKManager::PurchaseDelivered)
	{
		// Cancelled, refused or failed: nothing was granted.
		UE_LOG(LogAshenwarden, Display, TEXT("Purchase popup: product %d was not bought through the store (%d)"), ItemID, Result);
		ServerState_ = EServerState::ResultError;
		Close(true);
		return;
	}
	UE_LOG(LogAshenwarden, Display, TEXT("Purchase popup: product %d delivered through the store, its receipt confirmed by the server"), ItemID);
	ServerState_ = EServerState::ResultSuccess;
	// The store route has no server JSON to pass on, so the caller's delegate receives result 0
	// with a null answer and must accept that.
	ResultDelegate_.ExecuteIfBound(0, TSharedPtr<FJsonObject>());
	ShowReward(ItemID, 1);
	Close(true);
}

void UWL_Purchase_PrizePopup::resp_PurchaseProduct(int32 Result, const TSharedPtr<FJsonObject>& Answer, int32 ItemID, int32 Count)
{
	ServerState_ = EServerState::ResultError;
	if (Result != 0)
	{
		UE_LOG(LogAshenwarden, Display, TEXT("Purchase popup: product %d x%d refused by the server (%d)"), ItemID, Count, Result);
		Close(true);
		return;
	}
	ServerState_ = EServerState::ResultSuccess;
	ResultDelegate_.ExecuteIfBound(0, Answer);
	UE_LOG(LogAshenwarden, Display, TEXT("Purchase popup: product %d x%d bought"), ItemID, Count);
	ShowReward(ItemID, Count);
	Close(true);
}

// Builds the reward list from the product table by ItemID, not from pData_. It shows nothing for
// an unknown product, for a row whose BuyItemPaymentType is not 0, or for an empty item list; the
// purchase itself is unaffected.
void UWL_Purchase_PrizePopup::ShowReward(int32 ItemID, int32 Count)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FProductInfoRow* Row = Tables ? Tables->ProductInfo_Find(ItemID) : nullptr;
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!Row || Row->BuyItemPaymentType != 0 || !Client || !Client->CtrlActionReward)
	{
		return;
	}
	TArray<FItemCount> Items;
	for (const FBuyItemID& Item : Row->BuyItemIDs)
	{
		// Big-integer arithmetic keeps large grants from overflowing. An item with Count 500
		// bought 3 times is shown as 1500; for a count of 1 the multiplication is skipped.
		FBigInteger Amount(Item.Count);
		if (Count >= 2)
		{
			Amount *= FBigInteger(Count);
		}
		Items.Add(FItemCount(Item.ItemID, QVUnitCount(Amount)));
	}
	if (Items.IsEmpty())
	{
		return;
	}
	// Reset clears the way for this purchase's items, so it has to come before AddItem, and the
	// popup call comes last.
	Client->CtrlActionReward->Reset(ERewardActionType::Single);
	Client->CtrlActionReward->AddItem(Items);
	Client->CtrlActionReward->Result_CommonPopup(ERewardPopup::Purchase, -1);
}

// The body's close request plays the shrink tween, whose completion calls Close; the purchase
// paths call Close directly.
void UWL_Purchase_PrizePopup::OnCloseEvent()
{
	Tween_Disappear();
}

FString UWL_Purchase_PrizePopup::DescribeForDump() const
{
	if (!pData_)
	{
		return TEXT("purchase popup: no product");
	}
	const UWS_Purchase_Base* Body = GetBody();
	return FString::Printf(TEXT("purchase popup: product %d (%s, %s), server %s%s%s"), pData_->GetItemID(), *pData_->GetFTextName().ToString(),
		bDirect_ ? TEXT("direct") : TEXT("with a body"), *EnumToString(ServerState_), Body ? TEXT("; ") : TEXT(""),
		Body ? *Body->DescribeForDump() : TEXT(""));
}
