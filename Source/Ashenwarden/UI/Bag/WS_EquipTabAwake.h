// UWS_EquipTabAwake: the awaken page of the equipment detail: the awaken step and the maximum
// level before and after one step, a notice of the level the step needs, and the awaken button
// priced in shining stones (enabled only when the player data would add the step now). A step is
// checked, charged and queued by the player data; equipment steps hasten the family's idle sync.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/UserWidget.h"

class UWS_AttrLineViewA;
class UWS_BtnTypeB;
class UWS_EquipGradeView;

class UWS_EquipTabAwake : public UUserWidget
{
	AW_CLASS(UWS_EquipTabAwake, UUserWidget)

public:
	static constexpr int32 LevelsPerStep = 50;

	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_Awake;
	TObjectPtr<URichTextBlock> rtxt_Notify;
	TObjectPtr<UWS_AttrLineViewA> ws_AttrLineViewA_Step;
	TObjectPtr<UWS_AttrLineViewA> ws_AttrLineViewA_MaxLevel;
	TObjectPtr<UWS_EquipGradeView> EquipGradeView_;
	TObjectPtr<UData_EquipBase> DataEquip_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void SetEquipData(UData_EquipBase* Item, UWS_EquipGradeView* GradeView);
	void UpdateData();
	void SetAwake();
	void BtnAwake_Clicked(int32 Index) { SetAwake(); }
};
