// UWS_RSlot: a row of fixed slots that reward and summon popups fill one by one with item widgets.
// The row's layout decides the slots: each child of HorizontalBoxSlot that is a size box holding a
// scale box is one slot, in the order of the children; anything else is skipped. A full row refuses
// the next widget, and its caller makes the next row; ClearSlots empties a row for reuse.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_RSlot : public UUserWidget
{
	AW_CLASS(UWS_RSlot, UUserWidget)

public:
	TObjectPtr<UHorizontalBox> HorizontalBoxSlot;
	TArray<TObjectPtr<USizeBox>> SlotSizeBoxes;
	TArray<TObjectPtr<UScaleBox>> SlotScaleBoxes;
	int32 MaxCount = 0;
	int32 Count = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Finds the slots.
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	// Puts the widget into the next free slot; false for null or when the row is full.
	bool AddWidget(UWidget* Widget);
	bool IsFull() const { return Count >= MaxCount; }
	// Takes every placed widget out of its slot, so that a kept row can be filled again.
	void ClearSlots();
	FString DescribeForDump() const override;
};
