// UWS_Skill: the growth menu's skills tab: the list of active skills under a row of two sub-tabs.
// It always opens on sub-tab 0 (the list). The second sub-tab has no page yet: its button does
// nothing and the layout keeps it collapsed.
#pragma once

#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BSkillList;
class UWS_BtnTab;

class UWS_Skill : public UUserWidget
{
	AW_CLASS(UWS_Skill, UUserWidget)

public:
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabB_1;
	TObjectPtr<UWS_BSkillList> ws_BSkillList;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	int32 SubTab_ = 0;

	void ButtonTab0_Clicked();
	void ButtonTab1_Clicked() {}

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
