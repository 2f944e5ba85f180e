// UWS_BagTreasure: the treasure page: the owned rings, necklaces and earrings under four sub-tabs
// (All only in the merge popup, by grade, rings before necklaces before earrings) and, in the bag,
// the five equip slots of the open kind, where a tap unequips. Its host fixes its mode once: the
// bag's inventory (a tap selects in the bag), the merge popup's merge (a tap adds a merge copy).
// The open sub-tab is remembered (tab cursor of the treasure page). Unequipping always hands the
// equipped list to the idle sync, also when it is now empty. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Ashenwarden/UI/Controller/Data_Treasure.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnTab;
class UWS_IconIndicate;
class UWS_TreasureObjectBox;

class UWS_BagTreasure : public UUserWidget
{
	AW_CLASS(UWS_BagTreasure, UUserWidget)

public:
	static constexpr int32 NumSlots = 5;

	TObjectPtr<UWS_BtnTab> ws_BtnTabB_All;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Ring;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Necklace;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_Earring;
	TObjectPtr<UTileView> TileView_All;
	TObjectPtr<UTileView> TileView_Ring;
	TObjectPtr<UTileView> TileView_Necklace;
	TObjectPtr<UTileView> TileView_Earring;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_Treasure;
	TObjectPtr<UWS_TreasureObjectBox> WS_Equip01;
	TObjectPtr<UWS_TreasureObjectBox> WS_Equip02;
	TObjectPtr<UWS_TreasureObjectBox> WS_Equip03;
	TObjectPtr<UWS_TreasureObjectBox> WS_Equip04;
	TObjectPtr<UWS_TreasureObjectBox> WS_Equip05;
	TObjectPtr<UButton> ButtonEquip01;
	TObjectPtr<UButton> ButtonEquip02;
	TObjectPtr<UButton> ButtonEquip03;
	TObjectPtr<UButton> ButtonEquip04;
	TObjectPtr<UButton> ButtonEquip05;
	TObjectPtr<UOverlay> Overlay_All;
	TObjectPtr<UOverlay> Overlay_Equip;
	TObjectPtr<UWS_IconIndicate> ws_IconIndicate_Ring;
	TObjectPtr<UWS_IconIndicate> ws_IconIndicate_Necklace;
	TObjectPtr<UWS_IconIndicate> ws_IconIndicate_Earring;
	EBagTreasureMode BagTreasureMode_ = EBagTreasureMode::Inventory;
	TObjectPtr<UData_Treasure> SelectDataRing_;
	TObjectPtr<UData_Treasure> SelectDataNecklace_;
	TObjectPtr<UData_Treasure> SelectDataEarring_;
	EBagTreasureTab BagTreasureTabSelect_ = EBagTreasureTab::All;
	TArray<TObjectPtr<UWS_TreasureObjectBox>> EquipTreasures;
	TArray<TObjectPtr<UButton>> EquipButtons;
	TArray<TObjectPtr<UData_Treasure>> Data_Treasures;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void InitMode(EBagTreasureMode Mode);
	void SetCursor(EBagTreasureTab Tab);
	void UpdateData();
	void SetEquipSlot(int32 Index, UData_Treasure* Data);
	void SetUnequip(int32 Index);
	void SelectRing(UData_Treasure* Data);
	void SelectNecklace(UData_Treasure* Data);
	void SelectEarring(UData_Treasure* Data);
	void ButtonTabAll_Clicked() { ClickTab(EBagTreasureTab::All); }
	void ButtonTabRing_Clicked() { ClickTab(EBagTreasureTab::Ring); }
	void ButtonTabNecklace_Clicked() { ClickTab(EBagTreasureTab::Necklace); }
	void ButtonTabEarring_Clicked() { ClickTab(EBagTreasureTab::Earring); }
	void ButtonEquip01_Clicked() { SetUnequip(0); }
	void ButtonEquip02_Clicked() { SetUnequip(1); }
	void ButtonEquip03_Clicked() { SetUnequip(2); }
	void ButtonEquip04_Clicked() { SetUnequip(3); }
	void ButtonEquip05_Clicked() { SetUnequip(4); }
	virtual void ListClickedCallback(UObject* Item) {}
	UTileView* GetTileView(EBagTreasureTab Tab) const;

private:
	void ClickTab(EBagTreasureTab Tab);
};
