/*
 * Fills the shop screen from empty: Update_EventData clears it, then gives the event's shops a tab
 * record and a product page at the same index, so that Select_CategoryIndex picks both. A tab tap
 * runs CategoryButton_Click, which moves that index, updates the displayed tabs and switches the
 * page. The pages turn product ids into records shared through the product controller. The time
 * left is written once by the fill and then by the base class's countdown, which ends itself once
 * the end date has passed.
 */
#include "Ashenwarden/UI/MainMenu/Events/Store/WL_EventShop.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Store/WS_BtnTab_SubCategory.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"

namespace
{
	// The product record of an id: the controller's, or a new one made from the event product row
	// and registered with the controller (null without either).
	UData_Product* FindOrAddProduct(UCtrl_Product* Products, int32 ProductID)
	{
		// The controller is needed even for a new record: it is the record's outer and the place
		// that keeps it.
		if (!Products)
		{
			return nullptr;
		}
		// Looking here first keeps one record per product id: a second shop with the same id, or a
		// refill of the screen, finds the one registered before.
		if (UData_Product* Known = Products->FindDataProduct(ProductID))
		{
			return Known;
		}
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FEventProductInfoRow* Row = Tables ? Tables->EventProductInfo_Find(ProductID) : nullptr;
		if (!Row)
		{
			return nullptr;
		}
		UData_Product* Made = NewObject<UData_Product>(Products);
		Made->SetTableData(Row);
		Products->AddProduct(Made);
		return Made;
	}
}

// ---- UWS_EventShop_ProductView --------------------------------------------------------------------

void UWS_EventShop_ProductView::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(TileView_Product, "TileView_Product");
}

void UWS_EventShop_ProductView::SetData(int32 InShopID)
{
	// The id is kept even when it has no row, so the dump still names the shop asked for.
	ShopID = InShopID;
	ProductList.Empty();
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FEventShopInfoRow* Shop = Tables ? Tables->EventShopInfo_Find(ShopID) : nullptr;
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	UCtrl_Product* Products = Client ? Client->CtrlBuyGame.Get() : nullptr;
	if (Shop)
	{
		for (const int32 ProductID : Shop->EventProductIDs)
		{
			// An id that gives no record leaves no gap: ids 11, 12, 13 with nothing for 12 list 11
			// and 13, still in the row's order. Without the controller the list stays empty.
			if (UData_Product* Product = FindOrAddProduct(Products, ProductID))
			{
				ProductList.Add(Product);
			}
		}
	}
	TileView_Product->ClearListItems();
	TileView_Product->RegenerateAllEntries();
	TileView_Product->SetListItems(ProductList);
}

FString UWS_EventShop_ProductView::DescribeForDump() const
{
	FString Ids;
	for (const TObjectPtr<UData_Product>& Product : ProductList)
	{
		Ids += FString::Printf(TEXT("%s%d"), Ids.IsEmpty() ? TEXT("") : TEXT(" "), Product ? Product->GetItemID() : 0);
	}
	return FString::Printf(TEXT("shop %d, products [%s]"), ShopID, *Ids);
}

// ---- UWL_EventShop --------------------------------------------------------------------------------

void UWL_EventShop::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_EventName, "txt_EventName");
	B.Bind(txt_RemainTime, "txt_RemainTime");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(WS_CoinCount, "WS_CoinCount");
	B.Bind(ListView_SubCategory, "ListView_SubCategory");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(WS_EventShop_ProductView, "WS_EventShop_ProductView");
}

void UWL_EventShop::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Bound here and not in the fill: a second fill would add the handlers again and one tap would
	// run them twice.
	btn_Back->OnClicked.AddUObject(this, &UWL_EventShop::ButtonBack_Click);
	ListView_SubCategory->OnEntryWidgetGenerated().AddUObject(this, &UWL_EventShop::CategoryListView_EntryWidgetGenerated);
}

void UWL_EventShop::ButtonBack_Click()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
	Close(true);
}

void UWL_EventShop::CategoryListView_EntryWidgetGenerated(UUserWidget& Widget)
{
	if (UWS_BtnTab_SubCategory* Tab = Cast<UWS_BtnTab_SubCategory>(&Widget))
	{
		// The tab has a single binding, which this replaces, so a tab widget reported more than
		// once still answers a tap once.
		Tab->OnSubCategoryClicked.BindUObject(this, &UWL_EventShop::CategoryButton_Click);
	}
}

void UWL_EventShop::CategoryButton_Click(int32 Index)
{
	if (Index == Select_CategoryIndex)
	{
		return;
	}
	// The tab records point at this very field, so it must hold the new index before the tabs are
	// told to update.
	Select_CategoryIndex = Index;
	for (UUserWidget* Entry : ListView_SubCategory->GetDisplayedEntryWidgets())
	{
		if (UWS_BtnTab_SubCategory* Tab = Cast<UWS_BtnTab_SubCategory>(Entry))
		{
			Tab->UpdateButtonState();
		}
	}
	UpdateData();
}

void UWL_EventShop::UpdateData()
{
	Super::UpdateData();
	// Page k belongs to tab k because Update_EventData adds both in the same order, with the
	// designed page as 0.
	WidgetSwitcher_0->SetActiveWidgetIndex(Select_CategoryIndex);
}

UWS_EventShop_ProductView* UWL_EventShop::GetPage(int32 Index) const
{
	return Cast<UWS_EventShop_ProductView>(WidgetSwitcher_0->GetWidgetAtIndex(Index));
}

void UWL_EventShop::ClearShops()
{
	// The designed page stays the first child; the pages made for further shops go.
	while (WidgetSwitcher_0->GetNumWidgets() > 1)
	{
		// Removing from the end leaves the earlier indices unchanged: with three pages, 2 goes
		// first, then 1, and 0 remains.
		WidgetSwitcher_0->RemoveChildAt(WidgetSwitcher_0->GetNumWidgets() - 1);
	}
	SubCategoryList.Empty();
	ListView_SubCategory->ClearListItems();
	WS_EventShop_ProductView->SetData(0);
	// Only the switcher returns to 0. Select_CategoryIndex is left alone so that the coming fill
	// can keep the player's selection.
	WidgetSwitcher_0->SetActiveWidgetIndex(0);
	// Nothing of the last event stays shown or counting.
	StopCountdown();
	txt_EventName->SetText(FText::GetEmpty());
	txt_RemainTime->SetText(FText::GetEmpty());
}

void UWL_EventShop::Update_EventData()
{
	// A reused screen is rebuilt from empty: tabs and pages appended to the last fill's would repeat.
	ClearShops();
	UTableManager* Tables = UTableManager::_Instance.Get();
	pEventInfoRow = Tables ? Tables->EventInfo_Find(CurEventID) : nullptr;
	if (!pEventInfoRow)
	{
		// This return and the one for an event without shops leave the screen as ClearShops made
		// it: no tabs, name or countdown.
		return;
	}
	const TArray<const FEventShopInfoRow*> Shops = AwEventShop::ShopsOfEvent(*Tables, *pEventInfoRow);
	if (Shops.IsEmpty())
	{
		return;
	}
	auto AddTab = [this](int32 Index, const FEventShopInfoRow& Shop) {
		UData_SubCategory* Tab = NewObject<UData_SubCategory>(this);
		Tab->ButtonIndex = Index;
		Tab->ButtonName = UStringMgr::GetEventString(Shop.CategoryName);
		Tab->StoreKind = EStoreKind::None;
		// The tab gets the field's address, not a copy, so one assignment changes the selection
		// for all tabs. The address is good only while this screen exists.
		Tab->pSelectIndex = &Select_CategoryIndex;
		SubCategoryList.Add(Tab);
	};
	WS_EventShop_ProductView->SetData(Shops[0]->ID);
	AddTab(0, *Shops[0]);
	for (int32 k = 1; k < Shops.Num(); ++k)
	{
		// Using the designed page's own class gives the further pages the same blueprint layout,
		// which the plain C++ class would not carry.
		UWS_EventShop_ProductView* Page = CreateWidget<UWS_EventShop_ProductView>(this, WS_EventShop_ProductView->GetClass());
		if (!Page)
		{
			// Stopping, rather than skipping this shop, keeps tab and page indices equal. If the
			// page for shop 2 cannot be made, tabs and pages 0 and 1 remain.
			break;
		}
		WidgetSwitcher_0->AddChild(Page);
		Page->SetData(Shops[k]->ID);
		AddTab(k, *Shops[k]);
	}
	// The index may come from an earlier fill with more shops: with two tabs, 1 is kept and 2
	// falls back to 0. It is settled before the list view receives the tabs that point at it.
	if (!SubCategoryList.IsValidIndex(Select_CategoryIndex))
	{
		Select_CategoryIndex = 0;
	}
	ListView_SubCategory->SetListItems(SubCategoryList);
	UpdateData();
	Update_StaticData();
}

void UWL_EventShop::Update_StaticData()
{
	const FEventInfo* Schedule = GetSchedule();
	if (!Schedule)
	{
		return;
	}
	txt_EventName->SetText(pEventInfoRow ? UStringMgr::GetEventString(pEventInfoRow->TitleKey) : FText::GetEmpty());
	WS_CoinCount->SetMoneyKind(Payment_MoneyKind, 0);
	// Written here as well as in Update_Timer, because the timer first fires a second after it
	// starts.
	txt_RemainTime->SetText(UStringMgr::GetString_TimeSpan_Remain(Schedule->EndDate - GetGameServices().GetServerTime()));
	StartCountdown();
}

void UWL_EventShop::Update_Timer()
{
	const FEventInfo* Schedule = GetSchedule();
	if (!Schedule)
	{
		return;
	}
	const FTimespan Left = Schedule->EndDate - GetGameServices().GetServerTime();
	// Exactly zero still counts as running. With 0.4 seconds left the time is shown; a second
	// later the value is -0.6, so the countdown stops and the expiry text replaces it.
	if (Left.GetTicks() < 0)
	{
		StopCountdown();
		txt_RemainTime->SetText(UStringMgr::GetStringShort(TEXT("Expiration")));
		return;
	}
	txt_RemainTime->SetText(UStringMgr::GetString_TimeSpan_Remain(Left));
}

FString UWL_EventShop::DescribeForDump() const
{
	FString Tabs;
	for (const TObjectPtr<UData_SubCategory>& Tab : SubCategoryList)
	{
		Tabs += FString::Printf(TEXT("%s\"%s\""), Tabs.IsEmpty() ? TEXT("") : TEXT(" "), Tab ? *Tab->ButtonName.ToString() : TEXT(""));
	}
	const UWS_EventShop_ProductView* Page = GetPage(WidgetSwitcher_0->GetActiveWidgetIndex());
	return FString::Printf(TEXT("event %d \"%s\", paid in %s, %s; tabs [%s] selected %d; page %d of %d: %s"), CurEventID,
		*txt_EventName->GetText().ToString(), *EnumToString(Payment_MoneyKind), *txt_RemainTime->GetText().ToString(), *Tabs,
		Select_CategoryIndex, WidgetSwitcher_0->GetActiveWidgetIndex(), WidgetSwitcher_0->GetNumWidgets(),
		Page ? *Page->DescribeForDump() : TEXT("none"));
}
