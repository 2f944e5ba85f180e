// UWS_SkillBox_R_ListBar: a read-only row of one skill as another player holds it (the entry widget
// of the other player's skill list): the icon, "Lv.{0}" with the level and "{0}_Awaken" with the
// awaken level (0 included). A missing item, an item of another class or skill id 0 shows an empty
// row: the icon collapsed, both texts empty. No click, no timer. Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UData_BSkill_View;

class UWS_SkillBox_R_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_SkillBox_R_ListBar, UUserWidget)

public:
	TObjectPtr<UImage> img_SkillIcon;
	TObjectPtr<UTextBlock> txt_Awaken;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UData_BSkill_View> pData;

	void Update_Data();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	FString DescribeForDump() const override;
};
