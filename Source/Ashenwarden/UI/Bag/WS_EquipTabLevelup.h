// UWS_EquipTabLevelup: the level-up page of the equipment detail: up to eight attribute lines
// (equipped effect 0-3, owned effect 4-7) with the value now and at the next level, the level-up
// cost button (abrasive; one level per tap and per tick of a hold) and, for class items, the equip
// button. Each level is applied to the player data at once; the end of a hold shows the combat
// power toast and brings the idle sync forward (equipment 3 s, treasures at once). A treasure's
// lines stop at four per section. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_AttrLineViewA;
class UWS_BtnTypeA;
class UWS_BtnTypeB;
class UWS_EquipGradeView;

class UWS_EquipTabLevelup : public UUserWidget
{
	AW_CLASS(UWS_EquipTabLevelup, UUserWidget)

public:
	static constexpr int32 NumLines = 8;
	static constexpr int32 LinesPerSection = 4;

	TObjectPtr<UWS_AttrLineViewA> ws_AttrLineViewA_0;
	TObjectPtr<UWS_AttrLineViewA> ws_AttrLineViewA_1;
	TObjectPtr<UWS_AttrLineViewA> ws_AttrLineViewA_2;
	TObjectPtr<UWS_AttrLineViewA> ws_AttrLineViewA_3;
	TObjectPtr<UWS_AttrLineViewA> ws_AttrLineViewA_4;
	TObjectPtr<UWS_AttrLineViewA> ws_AttrLineViewA_5;
	TObjectPtr<UWS_AttrLineViewA> ws_AttrLineViewA_6;
	TObjectPtr<UWS_AttrLineViewA> ws_AttrLineViewA_7;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_Levelup;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Equip;
	TObjectPtr<USizeBox> SizeBox_ButtonEquip;
	TObjectPtr<UWS_EquipGradeView> EquipGradeView_;
	TObjectPtr<UData_EquipBase> DataEquip_;
	TArray<TObjectPtr<UWS_AttrLineViewA>> AttrLineViews_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void SetEquipData(UData_EquipBase* Equip, UWS_EquipGradeView* GradeView);
	void UpdateData();
	void BtnLevelup_Pressed(int32 Index);
	void BtnLevelup_Clicked(int32 Index);
	void BtnLevelup_Released(int32 Index);
	void BtnEquip_Clicked(int32 Index);
	// One level-up; whether a level was added.
	bool AddLevelup();

private:
	void ClearLines(bool bCollapse, bool bEmpty);
	// Shows line Index (within its section) with the pair; nothing past the section's last line.
	void FillLine(int32 Index, const FText& Label, double Value, double Next);
	void SetLevelupButton();
	void SetEquipButton();
};
