// UWS_Class: the class list panel, the embeddable twin of the class screen: every class record as a
// tile (the bag's equipment box) under two sub-tabs; the second also shows the summon overlay. Its
// sub-tab is the class page's remembered tab (UUICommonDef, EMainMenuName::Class), shared with the
// class screen: it opens on the sub-tab either showed last. A remembered value other than 0 or 1
// selects neither sub-tab and hides the overlay. The grid is rebuilt at each showing and sub-tab
// change. Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnTab;

class UWS_Class : public UUserWidget
{
	AW_CLASS(UWS_Class, UUserWidget)

public:
	// The class page's entry in the remembered tabs (the menu names have no class page yet; the
	// class screen stores its tab under the same number).

	TObjectPtr<UWS_BtnTab> ws_BtnTabB_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_1;
	TObjectPtr<UTileView> TileView_Armor;
	TObjectPtr<UOverlay> Overlay_Summon;

	void ButtonTab0_Clicked();
	void ButtonTab1_Clicked();
	void UpdateData();
	// Fills Tiles with the class records of the class controller, emptied first (the class screen
	// shows the same tiles).
	static void FillClassTiles(UTileView* Tiles);
	int32 GetSubTab() const { return SubTab_; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

private:
	void SelectSubTab(int32 Tab);

	int32 SubTab_ = 0;
};
