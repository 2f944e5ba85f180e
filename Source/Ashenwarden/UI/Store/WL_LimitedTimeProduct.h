// UWL_LimitedTimeProduct: the popup of one open limited-time offer: its text (the offer's menu text
// with its target), the picture page of its kind, the items its product gives as tiles, the price
// and the time left, counted down once a second from the time the offer's button had left. The buy
// button buys a free offer at once with the purchase request and hands every other offer to the
// purchase popup (which pays game money, an ad or real money through the verified store flow). A
// successful purchase removes the offer, refreshes the main screen's offer list and closes the
// popup; the countdown running out closes it too. Opened from an offer's button and by the player
// data's reward-popup step (the newest offer); closing releases that step's mark.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class UData_LimitedTimeProduct;
class UData_Reward;
class UWS_RewardItem;

// One tile of the popup: the first item of a reward record.
class UWS_LimitedTimeProductItem : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_LimitedTimeProductItem, UUserWidget)

public:
	TObjectPtr<UWS_RewardItem> WS_RewardItem;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void NativeOnEntryReleased() override;
};

class UWL_LimitedTimeProduct : public UBasePopupWidget, public IQVRewardPopup
{
	AW_CLASS(UWL_LimitedTimeProduct, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/UIComponent/LimitedTimeProduct/WL_LimitedTimeProduct.WL_LimitedTimeProduct_C'");
	}
	// The picture page of an offer kind; -1 for a kind outside the eight.
	static int32 PageOf(ELimitedTimeProductKind Kind);

	TObjectPtr<UTextBlock> TextDesc;
	TObjectPtr<UTileView> TileView_Item;
	TObjectPtr<UButton> ButtonPurchase;
	TObjectPtr<UButton> ButtonClose;
	TObjectPtr<UTextBlock> TextTime;
	TObjectPtr<UTextBlock> TextPrice;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_Image;

	TArray<TObjectPtr<UData_Reward>> ArrayReward_;
	FTimerHandle SecondTimerHandle;
	// The time left, as a span counted down by this popup.
	FTimespan Time_;
	// The offer shown (the player data owns it); weak, as a bought or expired offer's record goes.
	TWeakObjectPtr<UData_LimitedTimeProduct> Data_;

	void SetData(const UData_LimitedTimeProduct* Data);
	void SetRewardData(const FTimespan& Time, const TArray<FBuyItemID>& Items);
	void UpdateData() override;
	void SecondTime();

	void ButtonPurchase_Clicked();
	void ButtonClose_Clicked();
	void ButtonBack_Clicked();
	void Button_Sound_Released();
	virtual void ListClickedCallback(UObject* Item) {}
	void resp_PurchaseProduct(int32 Result, const TSharedPtr<FJsonObject>& Answer, int32 ProductID);
	void OnPurchaseCompleted(int32 Result, const TSharedPtr<FJsonObject>& Answer);

	// The reward-popup step hands over the offer by id.
	void SetLimitedTimeProduct(int32 OfferID) override;

	bool IsPurchasePending() const { return bPurchasePending_; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void OnClose() override;
	FString DescribeForDump() const override;

private:
	void StopCountdown();
	// After a successful purchase: the offer leaves the open offers, the list refreshes, the popup
	// closes.
	void FinishPurchase();
	bool bPurchasePending_ = false;
};
