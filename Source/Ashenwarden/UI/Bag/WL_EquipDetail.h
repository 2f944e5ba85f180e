// UWL_EquipDetail: the equipment detail popup: one item (weapon, accessory, class armor, belt,
// glove or treasure) over three pages: level-up (0), upgrade (1; not for treasures) and awaken (2;
// its tab shows while the awaken content of the kind is open). The grade view above shows the
// item (and on the upgrade page its upgrade result); previous and next step through the family.
// The open tab is remembered per kind (the tab cursor of the kind's detail page). Opened by path
// with the topmost popup as opener, which redraws when the popup closes. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"

class UWS_BefoNextButton;
class UWS_BtnTab;
class UWS_EquipGradeView;
class UWS_EquipTabAwake;
class UWS_EquipTabLevelup;
class UWS_EquipTabUpgrade;

class UWL_EquipDetail : public UBasePopupWidget
{
	AW_CLASS(UWL_EquipDetail, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Bag/WL_EquipDetail.WL_EquipDetail_C'"); }

	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Enhance;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Upgrade;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_Awake;
	TObjectPtr<USizeBox> SizeBox_TabAwake;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> Button_Back;
	TObjectPtr<UOverlay> Overlay_0;
	TObjectPtr<UWS_EquipGradeView> ws_EquipGradeView;
	TObjectPtr<UWS_BefoNextButton> ws_BefoNextButton;
	TObjectPtr<UWS_EquipTabLevelup> WS_EquipTabLevelup2;
	TObjectPtr<UWS_EquipTabUpgrade> WS_EquipTabUpgrade2;
	TObjectPtr<UWS_EquipTabAwake> WS_EquipTabAwake2;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcherPage;
	TObjectPtr<UData_EquipBase> DataEquip_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	// The item shown (null changes nothing); the popup opens on the kind's remembered tab.
	void SetEquipData(UData_EquipBase* Item);
	void SetTab(int32 Tab) override;
	void UpdateData() override;
	void OnClose() override;
	void Exit() override;
	void CheckBefoAndNext();
	void ButtonBack_Clicked();
	void ButtonBefoOrNext_Clicked(int32 Direction);
	void ButtonTabEnhance_Clicked() { ClickTab(0); }
	void ButtonTabUpgrade_Clicked() { ClickTab(1); }
	void ButtonTabAwake_Clicked() { ClickTab(2); }

	// The detail page whose tab cursor remembers the kind's tab (None for other kinds).
	static EMainMenuName DetailPageOf(EEquipType Type);
	FString DescribeForDump() const override;

private:
	void ClickTab(int32 Tab);
};
