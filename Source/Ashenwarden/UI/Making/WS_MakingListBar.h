// The crafting rows, the list entries of the crafting page, one recipe each: the product's box,
// name and description, up to five materials with the held and needed amounts, the lock overlay
// with its condition while the recipe is locked, and the make button (tinted by whether the recipe
// can be crafted now, clickable either way). The make button hands the recipe to the idle sync,
// which sends at once; the answer adds the product and redraws the crafting pages. A row redraws
// itself once more than a second has gathered in its tick, so held amounts follow within a second.
//
// Two variants differ in their material widgets and in how far a material tap leads:
//   - UWS_MakingListBar: material boxes (UWS_ItemViewBox); a booty opens the material source
//     popup, anything else does nothing.
//   - UWS_MakingListBar2 (WS_MakingListBar2.h): reward icons; a booty opens the source popup, an
//     equipment material the store, an armour the growth menu and the class screen; every route
//     ends in a redraw.
// UWS_MakingListBarBase holds what both share. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/Controller/Ctrl_Making.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnTypeA;
class UWS_ItemViewBox;

class UWS_MakingListBarBase : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_MakingListBarBase, UUserWidget)

public:
	static constexpr int32 MaterialCount = 5;
	// Seconds gathered before a timed redraw ("more than" this).
	static constexpr float RedrawPeriod = 1.0f;

	TObjectPtr<UWS_ItemViewBox> ws_ItemViewBox_Making;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Make;
	TObjectPtr<UOverlay> Overlay_Condition;
	TObjectPtr<UTextBlock> Txt_Condition;
	TObjectPtr<UData_Making> Data_Making;
	float DeltaTime = 0.f;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void UpdateData();
	void BtnMake_Clicked(int32 Index);
	void Button_Clicked(int32 Index);
	void Button_Clicked_ItemViewBox_0() { Button_Clicked(0); }
	void Button_Clicked_ItemViewBox_1() { Button_Clicked(1); }
	void Button_Clicked_ItemViewBox_2() { Button_Clicked(2); }
	void Button_Clicked_ItemViewBox_3() { Button_Clicked(3); }
	void Button_Clicked_ItemViewBox_4() { Button_Clicked(4); }
	void Button_Sound_Released();
	FString DescribeForDump() const override;

	// Opens (or reuses) the material source popup on the booty and its needed amount.
	static void OpenMaterialSource(int32 BootyID, int64 NeedCount);

protected:
	// The material widget of an index, its clickable part, and how a material is drawn.
	virtual UWidget* MaterialWidget(int32 Index) const { return nullptr; }
	virtual UButton* MaterialButton(int32 Index) const { return nullptr; }
	virtual void ShowMaterial(int32 Index, int32 ItemID, int64 NeedCount, int64 HeldCount) {}
	virtual void DescribeMaterial(int32 Index, FString& Out) const {}
	// A tap on a material of a category other than booty; true when the row redraws after it.
	virtual bool RouteOtherMaterial(EItemCategory Category) { return false; }
};

class UWS_MakingListBar : public UWS_MakingListBarBase
{
	AW_CLASS(UWS_MakingListBar, UWS_MakingListBarBase)

public:
	TObjectPtr<UWS_ItemViewBox> ws_ItemViewBox_Source_0;
	TObjectPtr<UWS_ItemViewBox> ws_ItemViewBox_Source_1;
	TObjectPtr<UWS_ItemViewBox> ws_ItemViewBox_Source_2;
	TObjectPtr<UWS_ItemViewBox> ws_ItemViewBox_Source_3;
	TObjectPtr<UWS_ItemViewBox> ws_ItemViewBox_Source_4;
	TArray<TObjectPtr<UWS_ItemViewBox>> arrayItem;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

protected:
	UWidget* MaterialWidget(int32 Index) const override;
	UButton* MaterialButton(int32 Index) const override;
	void ShowMaterial(int32 Index, int32 ItemID, int64 NeedCount, int64 HeldCount) override;
	void DescribeMaterial(int32 Index, FString& Out) const override;
};
