// The HUD's expendable hot keys: four slots, slot 0 an auto-hunt switch (its mark lives in the
// widget alone), slots 1 to 3 the expendables put on the hot keys with their held counts. A press
// uses one item; a press on an empty slot opens the bag on its expendables tab.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UData_Expendable;

DECLARE_DELEGATE_OneParam(FOnHotKeySlotClicked, int32);

class UWS_ExpendableHotKey : public UUserWidget
{
	AW_CLASS(UWS_ExpendableHotKey, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Plus;
	TObjectPtr<UImage> img_CanNot;
	TObjectPtr<UImage> img_Expendable;
	TObjectPtr<UTextBlock> txt_AutoHunt;
	TObjectPtr<UTextBlock> txt_Count;
	TObjectPtr<UButton> btn_Button;
	TWeakObjectPtr<UData_Expendable> pData_Expendable;
	int32 nSlotNum = 0;
	bool bAutoHuntSlot = false;
	bool bAutoHuntOn = false;
	FOnHotKeySlotClicked OnSlotClicked;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	void Button_Clicked();
	void SetSlotNum(int32 SlotNum);
	// The item shown (null: an empty slot); the auto-hunt slot shows its mark only.
	void SetExpendable(UData_Expendable* Data);
	// Uses one of the slot's item and shows the count left; false when nothing was used.
	bool UpdateCount();

private:
	void ShowAutoHuntMark();
};

class UWS_HotKey : public UUserWidget
{
	AW_CLASS(UWS_HotKey, UUserWidget)

public:
	static constexpr int32 NumSlots = 4;

	TObjectPtr<UWS_ExpendableHotKey> wsExpendableHotKey[NumSlots];
	TArray<UWS_ExpendableHotKey*> HotKeys;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	// Slots 1 to 3 from the hot-key controller.
	void UpdateData();
	void SlotClicked(int32 SlotNum);
};
