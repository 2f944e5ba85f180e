// UWL_SetSkillHotKeyPopup: where the player fills the four active-skill slot groups. It shows the
// eight editable slots (0 to 7; slot 8 keeps the basic attack) of one group, the four group tabs and
// a tile list of the player's active skills. Every change edits a working copy of the equipment
// record; OK writes the groups that changed back into the record, queues them for the next idle
// sync and re-applies the group in use; any other close throws the changes away.
//
// Get() answers the popup that exists (null once it is destroyed); the guide quest asks it whether
// a skill stands in the group shown.
#pragma once

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillBoxName.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class UWL_SetSkillHotKeyPopup : public UBaseUIWidget
{
	AW_CLASS(UWL_SetSkillHotKeyPopup, UBaseUIWidget)

public:
	static constexpr int32 EditableSlots = 8;
	static constexpr int32 GroupCount = 4;
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Reinforce/WL_SetSkillHotKeyPopup.WL_SetSkillHotKeyPopup_C'");
	}
	static UWL_SetSkillHotKeyPopup* Get() { return WL_SetSkillHotKeyPopup.Get(); }

	TObjectPtr<UImage> btn_Close;
	TObjectPtr<UWS_SkillBox_Name> WS_SkillBox_Name_0;
	TObjectPtr<UWS_SkillBox_Name> WS_SkillBox_Name_1;
	TObjectPtr<UWS_SkillBox_Name> WS_SkillBox_Name_2;
	TObjectPtr<UWS_SkillBox_Name> WS_SkillBox_Name_3;
	TObjectPtr<UWS_SkillBox_Name> WS_SkillBox_Name_4;
	TObjectPtr<UWS_SkillBox_Name> WS_SkillBox_Name_5;
	TObjectPtr<UWS_SkillBox_Name> WS_SkillBox_Name_6;
	TObjectPtr<UWS_SkillBox_Name> WS_SkillBox_Name_7;
	TObjectPtr<UImage> img_Tab0;
	TObjectPtr<UImage> img_Tab1;
	TObjectPtr<UImage> img_Tab2;
	TObjectPtr<UImage> img_Tab3;
	TObjectPtr<UTileView> TileView_SkillList;
	TObjectPtr<UButton> btn_Ok;

	UWL_SetSkillHotKeyPopup() { layerZOrder = 20; }

	// Whether one of the eight slot boxes shows the skill now.
	bool IsEquip(int32 SkillID) const;
	void SetSlotGroup(int32 Group);
	int32 GetSlotGroup() const { return CurrentSlotGroup; }
	const FEquipInfo& GetWorkingCopy() const { return Cache_EquipInfo_; }
	const TArray<TObjectPtr<UWS_SkillBox_Name>>& GetSlotBoxes() const { return SkillHotKeySlots_; }
	void UpdateData() override;

	void SlotGroup_Clicked(int32 Group);
	void SkillListView_EntryGenerated_Callback(UUserWidget& Entry);
	void SkillListViewClicked_Callback(UObject* Item);
	void HotKeySlot_Clicked(UData_BSkill* Skill, UWS_SkillBox_Name* Box);
	void OkBtn_Clicked();
	FEventReply CloseBtn_Clicked(FGeometry Geometry, const FPointerEvent& Event);
	void Button_Sound_Released();
	void OnClose() override;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeDestruct() override;
	void BeginDestroy() override;

private:
	FEventReply Tab_Clicked(FGeometry Geometry, const FPointerEvent& Event, int32 Group);
	// The working copy's list of the group shown (1 to 3 give groups 2 to 4, any other value group 1).
	TArray<int32>& ShownList() { return Cache_EquipInfo_.GetActiveSkillSlots(CurrentSlotGroup); }
	void UpdateDisplayedMarks();

	static TWeakObjectPtr<UWL_SetSkillHotKeyPopup> WL_SetSkillHotKeyPopup;

	TArray<TObjectPtr<UWS_SkillBox_Name>> SkillHotKeySlots_;
	TArray<TObjectPtr<UImage>> SkillSlotGroups_;
	FEquipInfo Cache_EquipInfo_;
	int32 CurrentSlotGroup = -1;
};
