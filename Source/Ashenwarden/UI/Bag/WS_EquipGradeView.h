// UWS_EquipGradeView: the header of the equipment detail: the box of the item shown and, on the
// upgrade page, an arrow and the box of the item an upgrade makes (the family's next item). Its
// draw type chooses the parts shown and the left box's count. Game thread only.
#pragma once

#include "Ashenwarden/UI/Bag/EquipViewType.h"
#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_EquipBox;

class UWS_EquipGradeView : public UUserWidget
{
	AW_CLASS(UWS_EquipGradeView, UUserWidget)

public:
	TObjectPtr<UImage> img_Arrow;
	TObjectPtr<UWS_EquipBox> ws_EquipBoxL;
	TObjectPtr<UWS_EquipBox> ws_EquipBoxR;
	TObjectPtr<UData_EquipBase> pData_EquipL;
	TObjectPtr<UData_EquipBase> pData_EquipR;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	// The item and the next item of its family (a treasure keeps the last next item).
	void SetEquipData(UData_EquipBase* Equip);
	void SetDrawType(EEquipViewType Type);
	void UpdateData();
};
