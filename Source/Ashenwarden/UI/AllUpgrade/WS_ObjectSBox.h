// UWS_ObjectSBox: a row of the all-upgrade popup's list (and its large target box): the item box
// with a bar a quarter full per copy, the held/needed count, the lock of the lowest grade and the
// marks of the merge (an arrow on a record the merge consumes, a frame round the target, drawn under
// the box so that its count and level stay clear), which the large box never shows. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_ObjectBox;

class UWS_ObjectSBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_ObjectSBox, UUserWidget)

public:
	TObjectPtr<UWS_ObjectBox> ws_ObjectBox;
	TObjectPtr<UTextBlock> txt_Arrow;
	// The arrow's dark badge, so that it reads on a light box and a dark one alike.
	TObjectPtr<UWidget> Border_Arrow;
	TObjectPtr<UImage> img_SelectBox;
	TObjectPtr<UOverlay> Overlay_Select;
	TObjectPtr<UData_EquipBase> pData_Equip;
	bool bSelectView = true;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void SetEquipData(UData_EquipBase* Item);
	void UpdateData();
	void SetSelectView(bool bView) { bSelectView = bView; }
	void SetLockView(bool bLock);
	FString DescribeForDump() const override;
};
