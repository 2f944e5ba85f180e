// UWS_EquipBox: the tile of one equipment record (weapon, accessory, class, glove or belt): icon,
// grade frame and badge, equipped mark, level, count and bar by its view type, the lock while the
// player owns none, the red dot, the selection frame and the guide arrow's target. It is the row
// of the bag's equipment lists (a tap selects the item in the open bag; a class item opens the
// equipment detail), the large tiles of the bag's item panel (taps off with SetNoClick) and the
// two boxes of the equipment grade view (taps off with SetButtonUse(false)).
//
// The count bar of the upgrade and awakening views is held ÷ needed, clamped; a need of 0 counts
// as met (a full bar), as the material rows have it, instead of a division by zero.
//
// The box never changes its record (the controller owns it). Game thread only.
#pragma once

#include "Ashenwarden/UI/Bag/EquipViewType.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UData_EquipBase;
class UWS_IconIndicate;
class UWS_ObjectBox;
class UWS_QuestGuideDepth;

class UWS_EquipBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_EquipBox, UUserWidget)

public:
	static constexpr const TCHAR* EquipDetailPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Bag/WL_EquipDetail.WL_EquipDetail_C'");

	TObjectPtr<UWS_ObjectBox> ws_ObjectBox;
	TObjectPtr<UWS_IconIndicate> WS_IconIndicate;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth;
	TObjectPtr<UOverlay> Overlay_Select;
	TObjectPtr<UData_EquipBase> pData_Equip;
	bool bSelect = false;
	bool bNoClick = false;
	// Whether the box's button takes taps (the grade view turns it off).
	bool bButtonUse = true;
	EEquipViewType ViewType_ = EEquipViewType::None;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	// A record that is no equipment record is ignored (the box keeps its last record and look).
	void NativeOnListItemObjectSet(UObject* Item) override;
	// Stores the record; a non-null one is drawn at once.
	void SetEquipData(UData_EquipBase* Item);
	void UpdateData();
	// Weapons, accessories, gloves and belts show or hide the frame; a class record opens its detail.
	void SetSelect(bool bInSelect);
	void Button_Clicked();
	void Button_Sound_Released();
	void SetButtonUse(bool bUse) { bButtonUse = bUse; }
	void SetNoClick(bool bInNoClick) { bNoClick = bInNoClick; }
	// Takes effect at the next UpdateData.
	void SetViewType(EEquipViewType Type) { ViewType_ = Type; }
	// The bar fraction the box shows for a held and a needed count; a need of 0 shows a full bar
	// (held / needed would divide by zero and fill the bar with infinity or NaN).
	static float CountRatio(int32 Held, int32 Needed);
	FString DescribeForDump() const override;

private:
	void OpenEquipDetail();
};
