// UWL_EquipAllUpgrade: the all-upgrade popup over one equipment family (the bag's weapons, the aide
// screen's souls): the family's records as a list, a chosen target with its count and the copies
// the merge would add, and the button that merges every lower record upward into it at once and
// sends the idle sync. The family's lowest grade (the lock grade, kept for every item box) cannot
// be the target. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Controller/Ctrl_Def_Equip.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class UWS_BtnTypeA;
class UWS_ObjectSBox;

class UWL_EquipAllUpgrade : public UBasePopupWidget
{
	AW_CLASS(UWL_EquipAllUpgrade, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/AllUpgrade/WL_EquipAllUpgrade.WL_EquipAllUpgrade_C'"); }

	TObjectPtr<UTextBlock> txt_ItemName;
	TObjectPtr<UTextBlock> txt_tCurrCount;
	TObjectPtr<UTextBlock> txt_tAddCount;
	TObjectPtr<UTextBlock> txt_vCurrCount;
	TObjectPtr<UTextBlock> txt_vAddCount;
	TObjectPtr<UWS_ObjectSBox> ws_ObjectSBox;
	TObjectPtr<UTextBlock> txt_tPleaseSelect;
	TObjectPtr<UListView> ListView_Item;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Upgrade;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UCanvasPanel> CanvasPanel_Select;
	TObjectPtr<UCtrl_Def_Equip> pCtrl_Equip;
	TObjectPtr<UData_EquipBase> pData_Equip;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	// The family whose records the popup lists (its marks cleared); the target stays chosen.
	void SetCtrlEquipData(UCtrl_Def_Equip* Ctrl);
	void UpdateData() override;
	void Exit() override;
	virtual void ListClickedCallback(UObject* Item);
	void ButtonAllUpgrade_Clicked(int32 Index);
	void ButtonBack_Clicked() { Tween_Disappear(); }
	FString DescribeForDump() const override;

private:
	void UpdateTargetView();
};
