// The store's product tiles, pooled entries of the product tabs' tile views. Each shows one product
// record: its picture (or the reward icon of an equipment-like item), name, description lines,
// price icon and price, the highlight effect, and an overlay that says why it cannot be bought.
//   - UWS_btnPrize: with a lock toggle, and the period and event badges of real-money coin products.
//   - UWS_btnPrize2: with a buy button, the bonus topaz line and a struck-through old price.
// A click asks the record whether one may be bought and opens the purchase popup for it; a
// purchase made there refreshes the tile (and, for a coin product of UWS_btnPrize2, the store).
// As list entries they rebuild every view from the record they are handed; the lock lives in the
// record, so it follows the product across reused entries.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/NiagaraSystemWidget.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/UserWidget.h"

class FJsonObject;
class UData_Product;
class UWS_IconCoin;
class UWS_RewardItem;
class UWL_Purchase_PrizePopup;

namespace AwStoreTile
{
	// The item id of the bonus topaz a product lists among its display items.
	constexpr int32 BonusTopazItemID = 6019;
	// Whether the reward icon stands for the product (its first display item is equipment-like).
	bool UsesRewardIcon(const UData_Product& Product, int32& OutItemID);
	// The blocking overlay: shown unless the product can be bought and is not locked.
	void ViewLockPanel(UOverlay* Overlay, UImage* Back, UTextBlock* Text, EBuyState State, bool bLock);
	// Opens the purchase popup over the newest popup for the product, with the completion the popup
	// runs after a successful purchase; the popup, or null when it could not be made.
	UWL_Purchase_PrizePopup* OpenPurchasePopup(UData_Product* Product, const FServerResponseDelegate& OnCompleted);
	// Refreshes the open store screen, when one is open.
	void RefreshOpenStore();
}

class UWS_btnPrize : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_btnPrize, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_btnPrize.WS_btnPrize_C'");

	TObjectPtr<UImage> img_Prize;
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Exp1;
	TObjectPtr<UTextBlock> txt_Exp2;
	TObjectPtr<UTextBlock> txt_Exp3;
	TObjectPtr<UTextBlock> txt_Topaz;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UScaleBox> ScaleBox_NeedCoin;
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UTextBlock> txt_vMoney;
	TObjectPtr<UOverlay> Overlay_Event;
	TObjectPtr<UTextBlock> txt_Event;
	TObjectPtr<UTextBlock> txt_EventExp;
	TObjectPtr<UOverlay> Overlay_Black;
	TObjectPtr<UImage> img_Black;
	TObjectPtr<UTextBlock> txt_Black;
	TObjectPtr<UButton> btn_Lock;
	TObjectPtr<UImage> img_lock;
	TObjectPtr<UImage> img_unlock;
	TObjectPtr<UNiagaraSystemWidget> fx_Item;
	TObjectPtr<UOverlay> Overlay_DateKind;
	TObjectPtr<UTextBlock> TextBlock_DateKind;
	TObjectPtr<UTextBlock> TextBlock_DateKind_Value;
	TObjectPtr<USizeBox> SizeBox_Event;

	TObjectPtr<UData_Product> DataBuyPrize;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;

	void UpdateData();
	bool UpdateIcon();
	void ViewEvent();
	void ViewLock();
	void ViewLockPanel(EBuyState State, bool bLock);

	void Button_Clicked();
	void ButtonLock_Clicked();
	void Button_Sound_Released();
	void Call_StoreTypeGame();
	void OnPurchaseCompleted(int32 Result, const TSharedPtr<FJsonObject>& Answer);

	FString DescribeForDump() const override;
};

class UWS_btnPrize2 : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_btnPrize2, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_btnPrize2.WS_btnPrize2_C'");

	TObjectPtr<UImage> img_Prize;
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Exp1;
	TObjectPtr<UTextBlock> txt_Exp3;
	TObjectPtr<UTextBlock> txt_Topaz;
	TObjectPtr<UButton> btn_BuyButton;
	TObjectPtr<UScaleBox> ScaleBox_NeedCoin;
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UTextBlock> txt_vMoney;
	TObjectPtr<UOverlay> Overlay_Event;
	TObjectPtr<UTextBlock> txt_Event;
	TObjectPtr<UOverlay> Overlay_Black;
	TObjectPtr<UImage> img_Black;
	TObjectPtr<UTextBlock> txt_Black;
	TObjectPtr<UNiagaraSystemWidget> fx_Item;
	TObjectPtr<URichTextBlock> txt_Strike;
	TObjectPtr<UOverlay> Overlay_Topaz;

	TObjectPtr<UData_Product> DataBuyPrize;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;

	void UpdateData();
	bool UpdateIcon();
	void ViewEvent();

	void Button_Clicked();
	void Button_Sound_Released();
	void Call_StoreTypeGame();
	void OnPurchaseCompleted(int32 Result, const TSharedPtr<FJsonObject>& Answer);

	FString DescribeForDump() const override;
};
