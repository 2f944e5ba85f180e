// UWS_AttrLineViewA: one attribute row of the equipment detail's level-up and awaken pages: a
// label, the current value, an arrow and the next value. Every call overwrites what the row shows.
// Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_AttrLineViewA : public UUserWidget
{
	AW_CLASS(UWS_AttrLineViewA, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UTextBlock> txt_tValue1;
	TObjectPtr<UTextBlock> txt_tValue2;
	TObjectPtr<UWidget> wg_Arrow;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Three empty texts and no arrow; the row's visibility is left alone.
	void SetTextInit();
	// Both values 0: as SetTextInit. Otherwise the label and both values in the percentage form,
	// the arrow shown and the row made hit-test invisible (the flag changes nothing).
	void SetTextDefault(const FText& Label, float Value, float Next, bool bFlag);
	// Both values 0: three empty texts and no arrow. Otherwise the label and the whole numbers, the
	// next one and the arrow only with bShowNext. The row's visibility is left alone.
	void SetTextInt(const FText& Label, int32 Value, int32 Next, bool bShowNext);
	FString DescribeForDump() const override;
};
