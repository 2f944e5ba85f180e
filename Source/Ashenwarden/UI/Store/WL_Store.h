// UWL_Store: the shop screen of the main menu. Five tabs (summon, game goods, packages, coins, ads),
// each a page of its own: the summon tab lists one summon row per open summon family, the product
// tabs list the enabled products of their store kind (one product of each overlap group in view,
// the buyable ones first by their sort value), and a counter shows the money the selected
// sub-category is priced in. The tab and sub-category it opens on are the store's cursors, which
// other screens may set before opening it. The panel slides in and out.
#pragma once

#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Store/WS_BtnTab_SubCategory.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class FJsonObject;

class UData_Product;
class UWS_BtnTab;
class UWS_BtnTypeA;
class UWS_CoinCount;
struct FShopInfoRow;

class UWL_Store : public UBaseUIWidget
{
	AW_CLASS(UWL_Store, UBaseUIWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WL_Store.WL_Store_C'");
	static constexpr int32 TabCount = 5;
	static constexpr float TweenTime = 0.2f;

	TObjectPtr<UWidget> VerticalBox_0;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_CoinCount> ws_CoinCount;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_1;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_2;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_3;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_4;
	TObjectPtr<UListView> ListView_SubCategory;
	TObjectPtr<UListView> ListView_Summon;
	TObjectPtr<UTileView> TileView_Tab02;
	TObjectPtr<UTileView> TileView_Tab03;
	TObjectPtr<UTileView> TileView_Tab04;
	TObjectPtr<UTileView> TileView_Tab05;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_ADTakeAll;
	float TweenAnimHeightRatio_ = 0.5f;

	// The shop rows of each store kind that have at least one enabled product (the table's rows).
	TMap<EStoreKind, TArray<const FShopInfoRow*>> SubCategoryMap;
	int32 Select_SubCategory = -1;
	// The sub-category buttons' items of the shown tab (each points at Select_SubCategory).
	TArray<TObjectPtr<UData_SubCategory>> CurSubCategoryDatas_;
	AW_REFLECT_DERIVED(UBaseUIWidget, TweenAnimHeightRatio_, CurSubCategoryDatas_)

	UWL_Store() { layerZOrder = 3; }
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void SetTab(int32 Tab) override;
	void UpdateData() override;
	void OnClose() override;
	void Tween_Appear() override;
	void Tween_Disappear() override;

	static EStoreKind StoreKindOfTab(int32 Tab);
	void SetSubCategory(int32 SubCategory);
	void MakeSubCategoryData();
	// The sub-category buttons of the shown tab; the first becomes the selection.
	void MakeSubCategory();
	void SubCategoryListView_EntryWidgetGenerated(UUserWidget& Widget);
	void ListClickedCallback(UObject* Item) {}
	void ButtonTab0_Clicked() { ButtonTab_Clicked(0); }
	void ButtonTab1_Clicked() { ButtonTab_Clicked(1); }
	void ButtonTab2_Clicked() { ButtonTab_Clicked(2); }
	void ButtonTab3_Clicked() { ButtonTab_Clicked(3); }
	void ButtonTab4_Clicked() { ButtonTab_Clicked(4); }
	void ButtonBack_Clicked() { Close(true); }
	void Button_Sound_Released();
	// The ad tab's take-all: one request for every ad product still to be taken today.
	void Button_ADTakeAll_Clicked(int32 Index);
	void resp_ADTakeAll(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	UWS_BtnTab* GetTabButton(int32 Tab) const;
	UListView* GetTabView(int32 Tab) const;

	// The products a product tab lists, in the order shown (the algorithm of the tab's page).
	static TArray<UData_Product*> FilterProducts(const TArray<UData_Product*>& Products, const FShopInfoRow* SubCategory, bool bCoinTab);

	FString DescribeForDump() const override;

private:
	void ButtonTab_Clicked(int32 Tab);
	void MakeSummonList();
	int32 LastTab_ = -1;
};
