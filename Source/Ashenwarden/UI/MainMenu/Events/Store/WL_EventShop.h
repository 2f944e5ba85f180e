// The event shop: the screen of an event whose main kind is a shop. It shows the event's name, the
// player's amount of the event's money, the time left until the event ends, one tab per shop of the
// event (the main shop first, then each shop sub entry whose shop row exists) and, in a switcher,
// one product page per shop; the selected tab's page is the active one.
//
// The tiles are the store's product buttons: a product is bought through its tile and the store's
// purchase popup, so the screen itself sells nothing, opens no wait lock and sends no request. The
// products are the client product controller's records (an event product it does not hold yet is
// added to it once), so a product listed by two shops is one record on both pages.
//
// A repeated fill (the event button reopening the same screen) rebuilds the tabs and pages from
// empty, and the selection stays where it was when that shop still exists. The countdown runs once
// a second from the fill until the event's end; closing the screen does not stop it.
#pragma once

#include "Ashenwarden/UI/MainMenu/Events/WL_EventBase.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class UData_Product;
class UData_SubCategory;
class UWS_CoinCount;
struct FEventInfoRow;

// One product page: the products of one shop as tiles, in the shop row's order.
class UWS_EventShop_ProductView : public UUserWidget
{
	AW_CLASS(UWS_EventShop_ProductView, UUserWidget)

public:
	TObjectPtr<UTileView> TileView_Product;
	// The page's records; the client's product controller owns them.
	TArray<TObjectPtr<UData_Product>> ProductList;
	int32 ShopID = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Fills the page with the products of one shop. A shop without a row, or a product id with
	// neither a record nor an event product row, lists nothing for it: the page may be empty.
	void SetData(int32 InShopID);
	FString DescribeForDump() const override;
};

class UWL_EventShop : public UWL_EventBase
{
	AW_CLASS(UWL_EventShop, UWL_EventBase)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("/Script/UMGEditor.WidgetBlueprint'/Game/UI/MainMenu/Events/Store/WL_EventShop.WL_EventShop_C'");
	}

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_EventName;
	TObjectPtr<UTextBlock> txt_RemainTime;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_CoinCount> WS_CoinCount;
	TObjectPtr<UListView> ListView_SubCategory;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UWS_EventShop_ProductView> WS_EventShop_ProductView;
	int32 Select_CategoryIndex = 0;
	AW_REFLECT_DERIVED(UWL_EventBase, Select_CategoryIndex)
	const FEventInfoRow* pEventInfoRow = nullptr;
	TArray<TObjectPtr<UData_SubCategory>> SubCategoryList;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	void ButtonBack_Click();
	void CategoryListView_EntryWidgetGenerated(UUserWidget& Widget);
	void CategoryButton_Click(int32 Index);
	// Makes the selected tab's page the active one.
	void UpdateData() override;
	// Builds the tabs and pages of the event's shops, then shows its name, money and time left.
	void Update_EventData() override;
	void Update_StaticData();
	void Update_Timer() override;

	UWS_EventShop_ProductView* GetPage(int32 Index) const;
	FString DescribeForDump() const override;

private:
	// Back to the designed look before a fill: no tabs, the designed page alone and empty, no name,
	// no time left and no countdown.
	void ClearShops();
};
