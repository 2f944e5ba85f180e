// UWS_AttrLineViewC: one attribute row of the bag's item panel: a label and a value in the
// percentage form ("{0}%", two fraction digits below 1000, none from 1000 up). Every call overwrites
// what the row shows; showing and hiding the row is its owner's. Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_AttrLineViewC : public UUserWidget
{
	AW_CLASS(UWS_AttrLineViewC, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UTextBlock> txt_tValue1;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Both texts empty; the visibility is left alone.
	void SetTextInit();
	// The label and the value's percentage text (0 shows "0.00%"); the visibility is left alone.
	void SetTextDefault(const FText& Label, float Value);
	FString DescribeForDump() const override;
};
