// UWS_AttrLineViewB: one effect row of the soul detail popup: the section title (equip or possess
// effect), the stat label, the value at the soul's level and, behind an arrow, at the next level;
// a red mark on equip rows, a green one on possess rows. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UData_Soul;

class UWS_AttrLineViewB : public UUserWidget
{
	AW_CLASS(UWS_AttrLineViewB, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_Attr_Type;
	TObjectPtr<UTextBlock> txt_Attr_CurValue;
	TObjectPtr<UTextBlock> txt_Attr_NextValue;
	TObjectPtr<UImage> Image_green;
	TObjectPtr<UImage> Image_red;
	TObjectPtr<UImage> img_Arrow;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Fills the row with one stat of the soul's equip (bEquip) or possess side; false, with the row
	// unchanged, for no soul or row, a stat the side does not list, or a value and next value of 0.
	// The caller shows or collapses the row.
	bool SetData(const UData_Soul* Soul, bool bEquip, ESoulStat Stat);

	FString DescribeForDump() const override;
};
