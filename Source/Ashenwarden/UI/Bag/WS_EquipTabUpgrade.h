// UWS_EquipTabUpgrade: the upgrade page of the equipment detail: the held copies of the item and
// those the chosen upgrades use, the held copies of the next item and those they add, a stepper
// for the number of upgrades (0 to the most the copies allow, starting at that most), the upgrade
// button and, for class items, upgrade-all. The merge is the player data's; a single upgrade
// brings the idle sync forward to 3 s and refreshes the open bag.
//
// The used-copies text counts the row's own need per upgrade (the merges take that many), and
// the upgrade button is collapsed for the last item of a chain, which has nothing to upgrade
// into. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnTypeA;
class UWS_BtnUpDown;
class UWS_EquipGradeView;

class UWS_EquipTabUpgrade : public UUserWidget
{
	AW_CLASS(UWS_EquipTabUpgrade, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_needCount;
	TObjectPtr<UTextBlock> txt_nextCount;
	TObjectPtr<UWS_BtnUpDown> ws_BtnUpDown;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Upgrade;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_UpgradeAll;
	TObjectPtr<USizeBox> SizeBox_UpgradeAll;
	TObjectPtr<UWS_EquipGradeView> EquipGradeView_;
	TObjectPtr<UData_EquipBase> DataEquip_;
	TObjectPtr<UData_EquipBase> UpgradeEquip_;

	// Copies one upgrade uses, for the needed-count text.
	int32 NeedPerUpgrade_ = 4;
	// The record whose tab shows no upgrade button.
	static constexpr int32 HiddenUpgradeID = 28;
	int32 HaveCount_ = 0;
	int32 UpgradeCount_ = 0;
	int32 MaxUpgradeCount_ = 0;
	int32 NextHaveCount_ = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void SetEquipData(UData_EquipBase* Equip, UWS_EquipGradeView* GradeView);
	// Reads the counts afresh, the stepper back at the most, and redraws.
	void ResetCountData();
	// Redraws the texts from the counts.
	void UpdateData();
	void SetUpgradeCount(int32 Count);
	void BtnUpgrade_Clicked(int32 Index);
	void BtnUpgradeAll_Clicked(int32 Index);
};
