/*
 * Drives the store screen: five tabs, each with a list of sub-categories and a view of products or
 * summon prizes. SetTab and SetSubCategory record the selection in TabSelect_ and
 * Select_SubCategory and in the menu's stored cursors, then call UpdateData, which refills the
 * visible view. SubCategoryMap is prepared at initialization and read on tab changes and redraws.
 * NativeConstruct replays the stored cursors, so the screen can open on a chosen tab and
 * sub-category. The tab index is shared by buttons, views, store kinds and switcher pages, which
 * must all keep the same order.
 */
#include "Ashenwarden/UI/Store/WL_Store.h"

#include <algorithm>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/ShopInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/MenuSlideTween.h"
#include "Ashenwarden/UI/Store/WS_BtnTab_SubCategory.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayoutLibrary.h"

namespace
{
	// These are positions in TabKinds below; moving a kind there means changing the matching
	// constant, since UpdateData and FilterProducts give these tabs special treatment.
	constexpr int32 SummonTab = 0;
	constexpr int32 CoinTab = 3;
	constexpr int32 AdTab = 4;
	constexpr EStoreKind TabKinds[UWL_Store::TabCount] = {EStoreKind::Summon, EStoreKind::Game, EStoreKind::Package, EStoreKind::Coin, EStoreKind::Ad};

	// Returns null when the client data manager or its product controller is absent; the callers
	// then work with an empty product list.
	UCtrl_Product* Products()
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlBuyGame.Get() : nullptr;
	}
}

// An index outside the tabs, such as the -1 set before the first selection, maps to None, for
// which SubCategoryMap has no entry.
EStoreKind UWL_Store::StoreKindOfTab(int32 Tab)
{
	return Tab >= 0 && Tab < TabCount ? TabKinds[Tab] : EStoreKind::None;
}

void UWL_Store::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(VerticalBox_0, "VerticalBox_0");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_CoinCount, "ws_CoinCount");
	B.Bind(ws_BtnTabA_0, "ws_BtnTabA_0");
	B.Bind(ws_BtnTabA_1, "ws_BtnTabA_1");
	B.Bind(ws_BtnTabA_2, "ws_BtnTabA_2");
	B.Bind(ws_BtnTabA_3, "ws_BtnTabA_3");
	B.Bind(ws_BtnTabA_4, "ws_BtnTabA_4");
	B.Bind(ListView_SubCategory, "ListView_SubCategory");
	B.Bind(ListView_Summon, "ListView_Summon");
	B.Bind(TileView_Tab02, "TileView_Tab02");
	B.Bind(TileView_Tab03, "TileView_Tab03");
	B.Bind(TileView_Tab04, "TileView_Tab04");
	B.Bind(TileView_Tab05, "TileView_Tab05");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(ws_BtnTypeA_ADTakeAll, "ws_BtnTypeA_ADTakeAll");
}

UWS_BtnTab* UWL_Store::GetTabButton(int32 Tab) const
{
	const TObjectPtr<UWS_BtnTab> Buttons[TabCount] = {ws_BtnTabA_0, ws_BtnTabA_1, ws_BtnTabA_2, ws_BtnTabA_3, ws_BtnTabA_4};
	return Tab >= 0 && Tab < TabCount ? Buttons[Tab].Get() : nullptr;
}

// The order must match TabKinds and the switcher pages: index 0 is the summon list and index 4 the
// ad tiles. The bound widgets are read at call time, so this works only after the bindings are
// filled.
UListView* UWL_Store::GetTabView(int32 Tab) const
{
	UListView* const Views[TabCount] = {ListView_Summon.Get(), TileView_Tab02.Get(), TileView_Tab03.Get(), TileView_Tab04.Get(), TileView_Tab05.Get()};
	return Tab >= 0 && Tab < TabCount ? Views[Tab] : nullptr;
}

void UWL_Store::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUnique(this, &UWL_Store::ButtonBack_Clicked);
	btn_Back->OnReleased.AddUnique(this, &UWL_Store::Button_Sound_Released);
	using FHandler = void (UWL_Store::*)();
	// The click event carries no argument, so every tab has its own handler to supply its index.
	// The array order therefore has to match GetTabButton.
	const FHandler Handlers[TabCount] = {&UWL_Store::ButtonTab0_Clicked, &UWL_Store::ButtonTab1_Clicked, &UWL_Store::ButtonTab2_Clicked,
		&UWL_Store::ButtonTab3_Clicked, &UWL_Store::ButtonTab4_Clicked};
	for (int32 Tab = 0; Tab < TabCount; ++Tab)
	{
		GetTabButton(Tab)->btn_Button->OnClicked.AddUnique(this, Handlers[Tab]);
	}
	ws_BtnTypeA_ADTakeAll->OnClickDelegate.BindUObject(this, &UWL_Store::Button_ADTakeAll_Clicked);
	ws_CoinCount->SetCoinCount();
	ListView_SubCategory->OnEntryWidgetGenerated().AddUObject(this, &UWL_Store::SubCategoryListView_EntryWidgetGenerated);
	// The map has to exist before NativeConstruct, whose SetTab call reads it through
	// MakeSubCategory.
	MakeSubCategoryData();
}

// One request covers the whole ad tab, so the loop only looks for a single product that can still
// be taken and stops after sending. If none is in the Can state, nothing is sent.
void UWL_Store::Button_ADTakeAll_Clicked(int32 /*Index*/)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (!Server)
	{
		return;
	}
	const TArray<TObjectPtr<UObject>> Items = TileView_Tab05->GetListItems();
	for (const TObjectPtr<UObject>& Item : Items)
	{
		const UData_Product* Product = Cast<UData_Product>(Item.Get());
		if (Product && Product->GetBuyState() == EBuyState::Can)
		{
			Server->send_TakeAll_ADProduct(FServerResponseDelegate::CreateUObject(this, &UWL_Store::resp_ADTakeAll));
			return;
		}
	}
}

// Brings the local purchase counts in line with the accepted request. A refusal leaves them
// untouched, so the tiles keep offering what was not taken.
void UWL_Store::resp_ADTakeAll(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	FGameData* Record = UClientDataManager::GetGameData();
	if (Result != 0 || !Record)
	{
		return;
	}
	// Every ad product is taken up to its limit for its period.
	for (const TObjectPtr<UObject>& Item : TileView_Tab05->GetListItems())
	{
		if (const UData_Product* Product = Cast<UData_Product>(Item.Get()))
		{
			Record->Store_SetBuyCounts(Product->GetDateKind(), Product->GetItemID(), Product->GetBuyMaxCount());
		}
	}
	// Redraws the tiles from the new counts without filtering or sorting again; the order changes
	// at the next UpdateData.
	TileView_Tab05->RegenerateAllEntries();
}

void UWL_Store::NativeConstruct()
{
	UUserWidget::NativeConstruct();
	WidgetSwitcher_0->SetActiveWidgetIndex(0);
	// Forces SetTab to see a change and rebuild the sub-category list, even when the screen
	// reopens on the tab it showed last.
	TabSelect_ = -1;
	// Both cursors are read before SetTab, because SetTab stores the first sub-category as the new
	// sub-cursor. With tab 3 and sub-category 2 stored, SetTab(3) first selects that tab's first
	// row, and SetSubCategory(2) then restores the wanted one.
	const int32 Tab = UUICommonDef::GetTapCursor(EMainMenuName::Store);
	const int32 Sub = UUICommonDef::GetTapSubCursor(EMainMenuName::Store);
	SetTab(Tab);
	SetSubCategory(Sub);
	Tween_Appear();
}

// Keeps a sub-category only if at least one enabled product names it, so the player is not offered
// an empty one. Products with SubCategory -1 match every sub-category in FilterProducts but do not
// keep one alive here. The map stores pointers to table rows, so those rows must outlive it.
void UWL_Store::MakeSubCategoryData()
{
	SubCategoryMap.Empty();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	UCtrl_Product* Ctrl = Products();
	for (EStoreKind Kind : TabKinds)
	{
		TArray<const FShopInfoRow*> Rows = Tables ? Tables->ShopInfo_GetSubCategories(Kind) : TArray<const FShopInfoRow*>();
		const TArray<UData_Product*> Enabled = Ctrl ? Ctrl->GetDataProducts(Kind, true) : TArray<UData_Product*>();
		Rows.RemoveAll([&Enabled](const FShopInfoRow* Row) {
			return !Row || !std::any_of(Enabled.begin(), Enabled.end(), [Row](const UData_Product* Product) {
				return Product && Product->GetRow() && Product->GetRow()->SubCategory == Row->nSubCategory;
			});
		});
		SubCategoryMap.Add(Kind, Rows);
	}
}

// The test for the current tab sits here and not in SetTab, because NativeConstruct relies on
// SetTab always redrawing.
void UWL_Store::ButtonTab_Clicked(int32 Tab)
{
	if (TabSelect_ == Tab)
	{
		return;
	}
	// MakeSubCategory writes the sub-cursor only when the tab has sub-categories; clearing it
	// first keeps the previous tab's number from remaining for a tab with none.
	UUICommonDef::SetTapSubCursor(EMainMenuName::Store, 0);
	SetTab(Tab);
}

void UWL_Store::SetTab(int32 Tab)
{
	UUICommonDef::SetTapCursor(EMainMenuName::Store, Tab);
	const int32 Previous = TabSelect_;
	// Must be assigned before MakeSubCategory, which looks up its rows through TabSelect_.
	TabSelect_ = Tab;
	if (Tab != Previous)
	{
		MakeSubCategory();
	}
	for (int32 i = 0; i < TabCount; ++i)
	{
		GetTabButton(i)->SetSelect(i == Tab);
	}
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// Quest groups count from 1 here, so tab 0 reports group 1 and tab 4 reports group 5.
		PlayerData->GuideQuest_SetGroup(TabSelect_ + 1, 0);
	}
	UpdateData();
}

// Bound to the sub-category buttons and also called by NativeConstruct. The cursor is stored even
// when the selection is unchanged, but the redraw is skipped then.
void UWL_Store::SetSubCategory(int32 SubCategory)
{
	UUICommonDef::SetTapSubCursor(EMainMenuName::Store, SubCategory);
	if (Select_SubCategory == SubCategory)
	{
		return;
	}
	// The button data hold a pointer to this member, so it must change before UpdateButtonState is
	// called on the displayed entries.
	Select_SubCategory = SubCategory;
	for (UUserWidget* Entry : ListView_SubCategory->GetDisplayedEntryWidgets())
	{
		if (UWS_BtnTab_SubCategory* Button = Cast<UWS_BtnTab_SubCategory>(Entry))
		{
			Button->UpdateButtonState();
		}
	}
	UpdateData();
}

// Rebuilds the button data for the current tab and selects its first sub-category. When the tab
// has none, the list becomes empty and Select_SubCategory keeps its old value; UpdateData then
// finds no matching row and shows the tab's products without a sub-category filter.
void UWL_Store::MakeSubCategory()
{
	const TArray<const FShopInfoRow*>* Found = SubCategoryMap.Find(StoreKindOfTab(TabSelect_));
	const TArray<const FShopInfoRow*> Rows = Found ? *Found : TArray<const FShopInfoRow*>();
	CurSubCategoryDatas_.Reset();
	for (const FShopInfoRow* Row : Rows)
	{
		UData_SubCategory* Data = NewObject<UData_SubCategory>(this);
		Data->ButtonIndex = Row->nSubCategory;
		Data->ButtonName = FText::FromStringTable(FName(TEXT("/Game/StringTables/ShopInfoStrings.ShopInfoStrings")), Row->CategoryNameKey);
		Data->StoreKind = Row->StoreKind;
		// The entries share this screen's selection through the pointer instead of holding a copy,
		// so the data objects must not be used after the screen is destroyed.
		Data->pSelectIndex = &Select_SubCategory;
		CurSubCategoryDatas_.Add(Data);
	}
	if (!Rows.IsEmpty())
	{
		// Chosen before the list receives its items, so the entries draw with the right one
		// selected.
		Select_SubCategory = Rows[0]->nSubCategory;
		UUICommonDef::SetTapSubCursor(EMainMenuName::Store, Select_SubCategory);
	}
	ListView_SubCategory->SetListItems(CurSubCategoryDatas_);
	// Entries kept from the tab before show the new items' selection.
	ListView_SubCategory->RegenerateAllEntries();
}

// List entries are created on demand and reused, so the click is bound as they are generated. The
// delegate holds one binding, and binding it again replaces the earlier one.
void UWL_Store::SubCategoryListView_EntryWidgetGenerated(UUserWidget& Widget)
{
	if (UWS_BtnTab_SubCategory* Button = Cast<UWS_BtnTab_SubCategory>(&Widget))
	{
		Button->OnSubCategoryClicked.BindUObject(this, &UWL_Store::SetSubCategory);
	}
}

void UWL_Store::MakeSummonList()
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	TArray<UData_SummonPrize*> Rows;
	if (Client && Client->CtrlSummonPrize)
	{
		for (UData_SummonPrize* Row : Client->CtrlSummonPrize->GetStore_SummonPrizeList())
		{
			// A summon row is hidden while its content is locked for the player. If the player
			// data is absent, the lock cannot be tested and the row is shown.
			if (Row && (!PlayerData || PlayerData->IsOpenContents(EOpenContent::Summon, EnumToString(Row->Select_SummonItemKind_))))
			{
				Rows.Add(Row);
			}
		}
	}
	ListView_Summon->SetListItems(Rows);
}

// Turns the tab's products into the displayed order: drop disabled, locked or foreign sub-category
// products, thin out the overlap groups, then put buyable products first. A null SubCategory means
// no sub-category filter, and a product with SubCategory -1 passes under any selection.
TArray<UData_Product*> UWL_Store::FilterProducts(const TArray<UData_Product*>& Products, const FShopInfoRow* SubCategory, bool bCoinTab)
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	TArray<UData_Product*> Kept;
	for (UData_Product* Product : Products)
	{
		const FProductInfoRow* Row = Product ? Product->GetRow() : nullptr;
		if (!Row || !Product->IsEnabled() || (PlayerData && !PlayerData->IsOpenContents(Row->OpenContent, FString())))
		{
			continue;
		}
		if (!SubCategory || Row->SubCategory == -1 || Row->SubCategory == SubCategory->nSubCategory)
		{
			Kept.Add(Product);
		}
	}
	// Of an overlap group, the buyable step of the lowest priority and the steps before it.
	TMap<int32, int32> LowestBuyable;
	// Finds the lowest buyable priority per group. If a group has priorities 1 (already bought), 2
	// and 3 (both buyable), the lowest is 2, so step 3 is removed below while 1 and 2 stay.
	// FindOrAdd seeds a new group with the product's own priority, so the Min starts from a real
	// value.
	for (UData_Product* Product : Kept)
	{
		const FProductInfoRow* Row = Product->GetRow();
		if (Row->UI_OverlapID != 0 && Product->GetBuyState() == EBuyState::Can)
		{
			int32& Lowest = LowestBuyable.FindOrAdd(Row->UI_OverlapID, Row->UI_Overlap_Priority);
			Lowest = FMath::Min(Lowest, Row->UI_Overlap_Priority);
		}
	}
	// A group with no buyable step has no entry in the map and keeps all its products. Products
	// with overlap ID 0 are never entered either, so they are never removed here.
	Kept.RemoveAll([&LowestBuyable](const UData_Product* Product) {
		const int32* Lowest = LowestBuyable.Find(Product->GetRow()->UI_OverlapID);
		return Lowest && Product->GetRow()->UI_Overlap_Priority > *Lowest;
	});
	TArray<UData_Product*> Buyable;
	TArray<UData_Product*> Others;
	for (UData_Product* Product : Kept)
	{
		(Product->GetBuyState() == EBuyState::Can ? Buyable : Others).Add(Product);
	}
	// A stable sort keeps products with equal Sort values in their incoming order. Products that
	// cannot be bought are not sorted; they follow in the order they came.
	std::stable_sort(Buyable.begin(), Buyable.end(), [](const UData_Product* A, const UData_Product* B) { return A->GetRow()->Sort < B->GetRow()->Sort; });
	// On the coin tab, products that cannot be bought now are left out entirely; on the other tabs
	// they stay at the end.
	if (!bCoinTab)
	{
		Buyable.Append(Others);
	}
	return Buyable;
}

// Redraws the selected tab from TabSelect_ and Select_SubCategory; before a tab is chosen,
// TabSelect_ is -1 and nothing happens.
void UWL_Store::UpdateData()
{
	if (TabSelect_ < 0 || TabSelect_ >= TabCount)
	{
		return;
	}
	WidgetSwitcher_0->SetActiveWidgetIndex(TabSelect_);
	const EStoreKind Kind = StoreKindOfTab(TabSelect_);
	const FShopInfoRow* SubCategory = nullptr;
	if (const TArray<const FShopInfoRow*>* Rows = SubCategoryMap.Find(Kind))
	{
		for (const FShopInfoRow* Row : *Rows)
		{
			if (Row->nSubCategory == Select_SubCategory)
			{
				SubCategory = Row;
				break;
			}
		}
	}
	// The coin display follows the sub-category's own money kind and falls back to SAPPHIRE when
	// there is no matching row or the row names none.
	const EMoneyKind Money = SubCategory && SubCategory->ViewMoneyKind != EMoneyKind::None ? SubCategory->ViewMoneyKind : EMoneyKind::SAPPHIRE;
	ws_CoinCount->SetMoneyKind(Money, 0);
	// Summon rows come from another controller and skip the product filter, so this tab returns
	// before the product path.
	if (TabSelect_ == SummonTab)
	{
		MakeSummonList();
		return;
	}
	UCtrl_Product* Ctrl = Products();
	const TArray<UData_Product*> Shown = FilterProducts(Ctrl ? Ctrl->GetDataProducts(Kind, true) : TArray<UData_Product*>(), SubCategory, TabSelect_ == CoinTab);
	UListView* View = GetTabView(TabSelect_);
	View->SetListItems(Shown);
	// The tiles kept for products still listed show the records as they are now (a purchase made
	// elsewhere, a period that ended), not as they were when the tile was last handed its product.
	View->RegenerateAllEntries();
	if (TabSelect_ == AdTab)
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		// The take-all button appears only when the player data exist and Money_IsRemoveAd is
		// true; otherwise it is collapsed and takes no space. It is evaluated on each redraw of
		// the ad tab.
		ws_BtnTypeA_ADTakeAll->SetVisibility(PlayerData && PlayerData->Money_IsRemoveAd() ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
}

void UWL_Store::OnClose()
{
	UUICommonDef::MainMenuC_ResetTabCursor();
}

void UWL_Store::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

void UWL_Store::Tween_Appear()
{
	AwMenuSlide::Appear(this, VerticalBox_0.Get(), TweenAnimHeightRatio_, AwMenuSlide::EHeight::SlateUnits);
}

// Uses the same box, ratio and height unit as Tween_Appear, so the two slides should be changed
// together.
void UWL_Store::Tween_Disappear()
{
	AwMenuSlide::Disappear(this, VerticalBox_0.Get(), TweenAnimHeightRatio_, {.bLock = false, .Units = AwMenuSlide::EHeight::SlateUnits});
}

// Also works before a tab is chosen: GetTabView returns null for -1, and the entry count is
// printed as 0.
FString UWL_Store::DescribeForDump() const
{
	const UListView* View = GetTabView(TabSelect_);
	FString SubCategories;
	for (const UData_SubCategory* Data : CurSubCategoryDatas_)
	{
		SubCategories += FString::Printf(TEXT("%s%d \"%s\"%s"), SubCategories.IsEmpty() ? TEXT("") : TEXT(", "), Data->ButtonIndex,
			*Data->ButtonName.ToString(), Data->ButtonIndex == Select_SubCategory ? TEXT(" (selected)") : TEXT(""));
	}
	return FString::Printf(TEXT("store tab %d (%s) sub-category %d [%s], %d entries"), TabSelect_, *EnumToString(StoreKindOfTab(TabSelect_)),
		Select_SubCategory, *SubCategories, View ? View->GetNumItems() : 0);
}
