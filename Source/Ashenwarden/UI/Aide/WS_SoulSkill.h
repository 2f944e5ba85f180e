// UWS_SoulSkill: one skill line of the soul detail popup: the icon, name and description of the
// i-th skill of the soul's table row. Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UData_Soul;

class UWS_SoulSkill : public UUserWidget
{
	AW_CLASS(UWS_SoulSkill, UUserWidget)

public:
	TObjectPtr<UImage> img_SkillIcon;
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_Desc;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Fills the line with skill Index of the soul's row; false, the line unchanged, for no soul or
	// row, an index out of range, an awaken level of 0, or a skill without its rows.
	bool SetData(const UData_Soul* Soul, int32 Index);

	FString DescribeForDump() const override;
};
