// UWS_Making: the bag's crafting page. Two sub-tabs, rune and item crafting, of which only rune
// crafting is offered: the item tab's overlay is collapsed and every refresh shows the rune page,
// whose list holds the rune recipes whose rune the player holds none of (a crafted rune leaves the
// list). The remembered sub-tab (tab cursor of the crafting menu) marks the tab buttons when the
// page is built; every refresh marks the rune tab again, since the rune page is what shows. Rows do
// the crafting (WS_MakingListBar.h); the idle sync's craft answer refreshes the page. Game thread
// only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnTab;

class UWS_Making : public UUserWidget
{
	AW_CLASS(UWS_Making, UUserWidget)

public:
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Rune;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Item;
	TObjectPtr<UListView> ListView_Item;
	TObjectPtr<UListView> ListView_Rune;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	TObjectPtr<UOverlay> Overlay_Rune;
	TObjectPtr<UOverlay> Overlay_Item;
	int32 TabIndex_ = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void UpdateData();
	void ButtonTab0_Clicked();
	void ButtonTab1_Clicked();
	void ListClickedCallback(UObject* Item) {}
	void BtnMakeRune_Clicked(int32 Index) {}
	FString DescribeForDump() const override;

private:
	void MarkTabs(int32 Tab);
};
