// UWL_SetSkillHotKey: the hot-key panel a layout places as a sub-widget: the eight editable slots of
// the active-skill group in use, the four group tabs and OK. Unlike the hot-key popup it works on
// the live slots: a tab tap makes that group the one in use at once (battle and HUD), and a slot tap
// puts the panel's skill into the slot through the skill hot-key controller, which writes the
// record and the idle-sync batch. Each slot's guide pointer answers the "register a skill in a
// slot" guide quest while the slot is empty. OK redraws the main screen and takes the panel off its
// parent. The skill a tap places is the host's to hand over (SetSkillToPlace); without one a slot
// tap changes nothing. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_BSkill.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_QuestGuideDepth;
class UWS_SkillHotKeySlot;

class UWL_SetSkillHotKey : public UUserWidget
{
	AW_CLASS(UWL_SetSkillHotKey, UUserWidget)

public:
	static constexpr int32 SlotCount = 8;
	static constexpr int32 GroupCount = 4;

	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_0;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_1;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_2;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_3;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_4;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_5;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_6;
	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot_7;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth0;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth1;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth2;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth3;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth4;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth5;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth6;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth7;
	TObjectPtr<UImage> img_Tab0;
	TObjectPtr<UImage> img_Tab1;
	TObjectPtr<UImage> img_Tab2;
	TObjectPtr<UImage> img_Tab3;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> btn_Ok;

	TObjectPtr<UData_BSkill> pData_BSkill;

	void SetSkillToPlace(UData_BSkill* Skill) { pData_BSkill = Skill; }
	void SetTab(int32 Tab);
	int32 GetCurrentTab() const { return CurrentTab; }
	void Update();
	void SlotClicked(int32 Slot);
	void ButtonOk_Clicked();
	void ButtonBack_Clicked() {}
	const TArray<TObjectPtr<UWS_SkillHotKeySlot>>& GetSlots() const { return SkillHotKeySlots; }
	const TArray<TObjectPtr<UWS_QuestGuideDepth>>& GetGuides() const { return QuestGuideDepths; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

private:
	FEventReply OnImageClick(FGeometry Geometry, const FPointerEvent& Event, int32 Tab);

	TArray<TObjectPtr<UWS_SkillHotKeySlot>> SkillHotKeySlots;
	TArray<TObjectPtr<UWS_QuestGuideDepth>> QuestGuideDepths;
	int32 CurrentTab = -1;
};
