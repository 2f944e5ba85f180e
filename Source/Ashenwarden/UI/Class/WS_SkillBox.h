// UWS_SkillBox: the icon box of one active skill, the entry widget of a list of active-skill records
// (which lists use it is the layouts' choice): the icon of the row of the player's awaken level and
// the skill's plain name (never the level suffix). A null item changes nothing; an item of another
// class leaves the box without a skill, so a reused box keeps what it showed. A skill whose row or
// DT_Skills row is missing changes nothing either; a sprite that does not load leaves the icon
// without a resource but shows the name. A passive is shown only when no active skill is set (no
// host gives a box one today). The box starts no action: its click plays the click sound only when
// bClickSound is set, which no screen does. Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UData_BSkill;
class UData_Passive;

class UWS_SkillBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_SkillBox, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Skill;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UData_BSkill> pData_BSkill;
	TObjectPtr<UData_Passive> pData_Passive;
	bool bClickSound = false;

	void UpdateData();
	void Button_Clicked();
	void Button_Sound_Released();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	FString DescribeForDump() const override;
};
