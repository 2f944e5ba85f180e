/*
 * Drives the four-tab mission pass popup. Opening it or clicking another tab leads to SetTab,
 * which stores the tab in the shared tab cursor and in TabSelect_, marks the buttons and calls
 * UpdateData. UpdateData switches the page and has it fit itself, so a refresh from outside does
 * the same for the tab already shown.
 */
#include "Ashenwarden/UI/MainMenu/MissionPass/WL_MissionPass.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/MainMenu/MissionPass/WS_TabPass.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWL_MissionPass::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_BtnTabA_Daily, "ws_BtnTabA_Daily");
	B.Bind(ws_BtnTabA_Battle, "ws_BtnTabA_Battle");
	B.Bind(ws_BtnTabA_Level, "ws_BtnTabA_Level");
	B.Bind(ws_BtnTabA_Occupation, "ws_BtnTabA_Occupation");
	B.Bind(WidgetSwitcherPass, "WidgetSwitcherPass", false);
}

void UWL_MissionPass::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_MissionPass::ButtonBack_Clicked);
	btn_Back->OnReleased.AddUObject(this, &UWL_MissionPass::Button_Sound_Released);
	ws_BtnTabA_Daily->btn_Button->OnClicked.AddUObject(this, &UWL_MissionPass::ButtonTabDaily_Clicked);
	ws_BtnTabA_Battle->btn_Button->OnClicked.AddUObject(this, &UWL_MissionPass::ButtonTabBattle_Clicked);
	ws_BtnTabA_Level->btn_Button->OnClicked.AddUObject(this, &UWL_MissionPass::ButtonTabLevel_Clicked);
	ws_BtnTabA_Occupation->btn_Button->OnClicked.AddUObject(this, &UWL_MissionPass::ButtonTabOccupation_Clicked);
}

void UWL_MissionPass::NativeConstruct()
{
	Super::NativeConstruct();
	// Goes past ClickTab's check, so the page is fitted at each opening even when the remembered
	// tab is the current one.
	SetTab(UUICommonDef::GetTapCursor(EMainMenuName::MissionPass));
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->Indicate_CheckAll();
	}
	Tween_Appear();
}

void UWL_MissionPass::ClickTab(int32 Tab)
{
	if (TabSelect_ != Tab)
	{
		SetTab(Tab);
	}
}

// The tab numbers 0 to 3 must match the order of the switcher's pages and the numbers the button
// handlers pass.
void UWL_MissionPass::SetTab(int32 Tab)
{
	UUICommonDef::SetTapCursor(EMainMenuName::MissionPass, Tab);
	TabSelect_ = Tab;
	ws_BtnTabA_Daily->SetSelect(Tab == 0);
	ws_BtnTabA_Battle->SetSelect(Tab == 1);
	ws_BtnTabA_Level->SetSelect(Tab == 2);
	ws_BtnTabA_Occupation->SetSelect(Tab == 3);
	// Comes after TabSelect_ is set, since UpdateData takes the page from it.
	UpdateData();
}

void UWL_MissionPass::UpdateData()
{
	if (!WidgetSwitcherPass)
	{
		return;
	}
	WidgetSwitcherPass->SetActiveWidgetIndex(TabSelect_);
	// The active widget is fetched after the switch, so the page fitted is the new one.
	if (UWS_TabPass* Page = Cast<UWS_TabPass>(WidgetSwitcherPass->GetActiveWidget()))
	{
		Page->AutoFit();
	}
}

void UWL_MissionPass::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(TEXT("UI_BtnClick"));
	}
}

FString UWL_MissionPass::DescribeForDump() const
{
	static const char* const Names[NumTabs] = {"daily", "battle", "level", "occupation"};
	// A tab outside 0 to 3 keeps its number but is named "daily".
	return FString::Printf("tab %d (%s)", TabSelect_, Names[TabSelect_ >= 0 && TabSelect_ < NumTabs ? TabSelect_ : 0]);
}
