// UWS_TreasureBox: the tile of one treasure record. In the bag (records in inventory mode) a tap
// selects the treasure in the open bag; in the merge popup (merge mode) a tap puts one free copy
// into the open merge popup's list. The bag's side panel makes its tile silent (SetNoClick).
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Bag/EquipViewType.h"
#include "Ashenwarden/UI/Controller/Data_Treasure.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconIndicate;
class UWS_TreasureObjectBox;

class UWS_TreasureBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_TreasureBox, UUserWidget)

public:
	TObjectPtr<UWS_TreasureObjectBox> ws_ObjectBox;
	TObjectPtr<UWS_IconIndicate> WS_IconIndicate;
	TObjectPtr<UOverlay> Overlay_Select;
	TObjectPtr<UData_Treasure> DataTreasure_;
	bool bSelect = false;
	bool bNoClick = false;
	EEquipViewType ViewType_ = EEquipViewType::None;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void SetDataTreasure(UData_Treasure* Treasure);
	void UpdateData();
	void SetNoClick(bool bInNoClick) { bNoClick = bInNoClick; }
	void Button_Clicked();
	void Button_Sound_Released();
	FString DescribeForDump() const override;
};
