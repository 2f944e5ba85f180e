// The HUD's fighting controls: the skill bar (eight slots of the selected slot group and the four
// group tabs), the auto-skill button and the auto-content switch whose meaning follows the kind of
// the current stage.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_SkillHotKeySlot;
struct FStageRow;

// The skill bar. A press on a filled slot uses its skill (a toggle skill switches), on an empty
// slot opens the growth menu on its skill page (story battle and occupation war only); a tab
// selects its slot group through the skill hot-key controller.
class UWS_SkillHotKey : public UUserWidget
{
	AW_CLASS(UWS_SkillHotKey, UUserWidget)

public:
	static constexpr int32 NumSlots = 8;
	static constexpr int32 NumTabs = 4;
	// Highest skill-slot group.
	static constexpr int32 MaxGroup = NumTabs - 1;

	TObjectPtr<UWS_SkillHotKeySlot> ws_SkillHotKeySlot[NumSlots];
	TObjectPtr<UImage> img_Tab[NumTabs];
	TObjectPtr<UCanvasPanel> CanvasPanel_Tab;
	// The slots in the order 0 to 7; an index here is the slot number.
	TArray<UWS_SkillHotKeySlot*> HotKeys;
	// The slot group shown; -1 until the first one is taken over.
	int32 TabCursor_ = -1;
	// While set, a press on an empty slot does nothing (cleared by the main screen on every layout).
	bool bLockEmptySlotClick = false;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	// Redraws the slots and the tab tints from the controller and the record.
	void UpdateData();
	// Shows the tab panel or collapses it, and selects the group: -1 and -2 the group the record
	// keeps, values outside 0..3 group 0.
	void SetTabCursor(int32 Cursor, bool bShowTab);
	void SlotClicked(int32 SlotNum);
	// Uses the skill of a filled slot, then every slot shows its state.
	void beUsed(int32 SlotNum);
	// The short-of-MP marks.
	void CustomTick();

	FEventReply OnImageClick0(FGeometry Geometry, const FPointerEvent& Event);
	FEventReply OnImageClick1(FGeometry Geometry, const FPointerEvent& Event);
	FEventReply OnImageClick2(FGeometry Geometry, const FPointerEvent& Event);
	FEventReply OnImageClick3(FGeometry Geometry, const FPointerEvent& Event);

private:
	void TabClicked(int32 Group);
	// Takes over the group: drops the hero's chosen skill, selects it through the controller, redraws.
	void SwitchGroup(int32 Group);

	FTimerHandle MpTimer_;
};

// The auto-skill button: flips the hero's automatic skill use, stores it in the record and queues
// it for the idle sync; its image turns while auto is on.
class UWS_AutoKey : public UUserWidget
{
	AW_CLASS(UWS_AutoKey, UUserWidget)

public:
	// Seconds of the turn (one turn in 8 s) and of the re-read while off (every 2 s).
	static constexpr float DegreesPerSecond = 0.125f * 360.f;
	static constexpr float RereadPeriod = 2.0f;

	TObjectPtr<UImage> img_Back;
	TObjectPtr<UTextBlock> txt_AutoHunt;
	TObjectPtr<UImage> img_AutoOn;
	TObjectPtr<UButton> btn_Button;
	float DeltaTime = 0.f;
	bool bAuto = true;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void Button_Clicked();

private:
	void ShowAutoOn();
};

// The auto-content switch: auto occupation in the story and the occupation war, auto subjugation
// in raids, auto PvP, auto advancement, auto play in awaken stages; stored per kind in the content
// options. Other kinds show no label and store nothing.
class UWS_AutoOccupation : public UUserWidget
{
	AW_CLASS(UWS_AutoOccupation, UUserWidget)

public:
	// Where the switch sits in its canvas: X, and Y with or without the stage text line.
	static constexpr double PositionX = -76.0;
	static constexpr double PositionY = 316.0;
	static constexpr double PositionYWithStage = 240.0;

	TObjectPtr<UCheckBox> CheckBox_AutoOccupation;
	TObjectPtr<UTextBlock> Text_AutoNext;
	TObjectPtr<UTextBlock> Text_StageID;
	bool bAuto = true;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	// Sets the switch to the value and stores it (the check box, and the UI manager's callers).
	void OnSelectStory(bool bChecked);
	// Reads the stored switch of the current stage kind, shows it and returns it.
	bool GetAutoState();
	void SetAutoState(bool bOn);

private:
	static const FStageRow* CurrentStageRow();
};
