// The store's package tiles, pooled entries of the package tab. A tile shows one package product:
// its picture and price, its contents and daily gifts as two tile views of content entries, the
// purchase limit of its period with the count bought, and an overlay when it cannot be bought.
//   - UWS_btnPrize_Package2: the full tile: the name and two description lines, the bonus topaz
//     badge (the topaz is summed there, not listed), the event badge, a background by period and
//     the package red dot. The package purchase body embeds one and turns its click into the
//     purchase (ClickDelegate).
//   - UWS_btnPrize_Package: lists every content entry (topaz included) and has no badges,
//     background or red dot.
//   - UWS_btnPrize_Package3: as the full tile without the name and description lines.
// A click asks the record whether one may be bought and opens the purchase popup; a purchase made
// there refreshes the tile and the open store.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class FJsonObject;
class UData_Product;
class UWS_IconCoin;
class UWS_IconIndicate;

// What the three tiles share; each tile class sets its form.
class UWS_btnPrize_PackageBase : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_btnPrize_PackageBase, UUserWidget)

public:
	enum class EForm : uint8
	{
		Plain,  // UWS_btnPrize_Package
		Full,   // UWS_btnPrize_Package2
		NoText, // UWS_btnPrize_Package3
	};

	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_Back;
	TObjectPtr<UTextBlock> TextBlock_Topaz;
	TObjectPtr<UImage> img_Prize;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Exp1;
	TObjectPtr<UTextBlock> txt_Exp2;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UScaleBox> ScaleBox_NeedCoin;
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UTextBlock> txt_vMoney;
	TObjectPtr<UOverlay> Overlay_Black;
	TObjectPtr<UTextBlock> txt_Black;
	TObjectPtr<UTileView> TileView_Prizes;
	TObjectPtr<UTileView> TileView_Prizes_Daily;
	TObjectPtr<UOverlay> Overlay_Topaz;
	TObjectPtr<UOverlay> Overlay_PurchaseKind;
	TObjectPtr<UTextBlock> txt_PurchaseKind;
	TObjectPtr<UTextBlock> txt_PurchaseBuyCount;
	TObjectPtr<UTextBlock> TextNow;
	TObjectPtr<UOverlay> Overlay_Daily;
	TObjectPtr<UOverlay> Overlay_Event;
	TObjectPtr<UTextBlock> TextBlock_Event;
	TObjectPtr<UTextBlock> txt_Event;
	TObjectPtr<UTextBlock> txt_EventExp;
	TObjectPtr<UWS_IconIndicate> WS_IconIndicate;

	TObjectPtr<UData_Product> DataBuyPrize_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;

	void UpdateData();
	void ViewLock();
	void Button_Clicked();
	void Button_Sound_Released();
	void Call_StoreTypeGame();
	void OnPurchaseCompleted(int32 Result, const TSharedPtr<FJsonObject>& Answer);

	// The background page of a period (Forever takes page 4) and its menu-string key (empty: none).
	static int32 BackIndexOf(EDateKind Kind);
	static const TCHAR* PurchaseKindKeyOf(EDateKind Kind);
	// The package red dot of a sub-category (0 limited, 1 growth, 2 best); None for others.
	static EIndicateMenuKind IndicateKindOf(int32 SubCategory);

	FString DescribeForDump() const override;

protected:
	void ClearRedDot();
	// A click runs this instead of opening the purchase popup, when bound (the full tile only).
	FSimpleDelegate* ClickDelegateOf();
	FSimpleDelegate OwnClickDelegate_;
	EForm Form = EForm::Full;
};

class UWS_btnPrize_Package : public UWS_btnPrize_PackageBase
{
	AW_CLASS(UWS_btnPrize_Package, UWS_btnPrize_PackageBase)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_btnPrize_Package.WS_btnPrize_Package_C'");
	UWS_btnPrize_Package() { Form = EForm::Plain; }
};

class UWS_btnPrize_Package2 : public UWS_btnPrize_PackageBase
{
	AW_CLASS(UWS_btnPrize_Package2, UWS_btnPrize_PackageBase)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_btnPrize_Package2.WS_btnPrize_Package2_C'");
	UWS_btnPrize_Package2() { Form = EForm::Full; }
	// Shows a product (the package purchase body's preview).
	void SetData(UData_Product* Product);
	FSimpleDelegate& ClickDelegate = OwnClickDelegate_;
};

class UWS_btnPrize_Package3 : public UWS_btnPrize_PackageBase
{
	AW_CLASS(UWS_btnPrize_Package3, UWS_btnPrize_PackageBase)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_btnPrize_Package3.WS_btnPrize_Package3_C'");
	UWS_btnPrize_Package3() { Form = EForm::NoText; }
};
