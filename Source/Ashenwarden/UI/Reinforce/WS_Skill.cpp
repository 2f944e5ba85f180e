/*
 * Keeps the sub-tab number and the page switcher in step: both go to 0 at each showing, and a
 * click on the first tab button puts them back there and stores that tab.
 */
#include "Ashenwarden/UI/Reinforce/WS_Skill.h"

#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Reinforce/WS_BSkillList.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWS_Skill::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BtnTabB_0, "ws_BtnTabB_0");
	B.Bind(ws_BtnTabB_1, "ws_BtnTabB_1");
	B.Bind(ws_BSkillList, "ws_BSkillList");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
}

void UWS_Skill::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// AddUnique keeps a handler bound once even if this runs again.
	ws_BtnTabB_0->btn_Button->OnClicked.AddUnique(this, &UWS_Skill::ButtonTab0_Clicked);
	ws_BtnTabB_1->btn_Button->OnClicked.AddUnique(this, &UWS_Skill::ButtonTab1_Clicked);
}

void UWS_Skill::NativeConstruct()
{
	Super::NativeConstruct();
	const EMainMenuName Cursor = EMainMenuName::Skill;
	UUICommonDef::SetTapCursor(Cursor, UUICommonDef::GetTapCursor(Cursor));
	SubTab_ = 0;
	WidgetSwitcher_0->SetActiveWidgetIndex(0);
}

void UWS_Skill::ButtonTab0_Clicked()
{
	// Already on the list, so there is nothing to store or switch.
	if (SubTab_ == 0)
	{
		return;
	}
	UUICommonDef::SetTapCursor(EMainMenuName::Skill, 0);
	SubTab_ = 0;
	WidgetSwitcher_0->SetActiveWidgetIndex(0);
}
