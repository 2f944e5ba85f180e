// UWS_SkillBox_Name: one skill as a small box (icon, level, name, the equipped mark). The hot-key
// popup uses it as its eight slot boxes and as the entries of its skill tile list; it fires its click
// with the skill it shows (null for an empty box).
//
// The equipped mark tests the slot group s_nFocus_SkillSlotID_ (written by the hot-key popup, 0 at
// every game start) in the record pEquipInfo points at, or the player's own record without one.
// A slot box (SetEquipSlot(true)) gives its guide pointer no skill.
#pragma once

#include "Ashenwarden/UI/Controller/Data_BSkill.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

struct FEquipInfo;
class UWS_QuestGuideDepth;

DECLARE_DELEGATE_OneParam(FOnSkillBoxClicked, UData_BSkill*);

class UWS_SkillBox_Name : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_SkillBox_Name, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Reinforce/WS_SkillBox_Name.WS_SkillBox_Name_C'");
	// The slot group every box's equipped mark tests (0 at each game start).
	static int32 s_nFocus_SkillSlotID_;

	TObjectPtr<UImage> img_SkillIcon;
	TObjectPtr<UImage> img_EquipOn;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_SkillName;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth;

	bool bShowEquipMark = true;
	// The record the equipped mark tests; null: the player's own.
	const FEquipInfo* pEquipInfo = nullptr;
	FOnSkillBoxClicked OnSkillBoxClicked;

	void Btn_Clicked();
	void SetEquipSlot(bool bSlot);
	bool IsEquipSlot() const { return bEquipSlot_; }
	void SetItemData(UData_BSkill* Skill);
	UData_BSkill* GetSkillData() const { return pData_.Get(); }
	void Update_Data();
	void Update_State();

	void NativeOnListItemObjectSet(UObject* Item) override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

private:
	TObjectPtr<UData_BSkill> pData_;
	bool bEquipSlot_ = false;
};
