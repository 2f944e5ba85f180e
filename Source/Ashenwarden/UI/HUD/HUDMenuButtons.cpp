#include "Ashenwarden/UI/HUD/HUDMenuButtons.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/UMG/WidgetLayout.h"

void UWS_HUDMenuButton::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_tMenuName, "txt_tMenuName", false);
	B.Bind(btn_Button, "btn_Button");
}

void UWS_HUDMenuButton::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	BindButton();
}

void UWS_HUDMenuButton::BindButton()
{
	btn_Button->OnClicked.AddUnique(this, &UWS_HUDMenuButton::Button_Clicked);
	if (PlaysReleaseSound())
	{
		btn_Button->OnReleased.AddUnique(this, &UWS_HUDMenuButton::Button_Sound_Released);
	}
}

void UWS_HUDMenuButton::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

void UWS_BtnExit::Button_Clicked()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->Open_ExitWindow();
	}
}

void UWS_BtnDamageLog::NativeConstruct()
{
	Super::NativeConstruct();
	// Added only once however often the widget is shown again.
	BindButton();
}

void UWS_BtnDamageLog::Button_Clicked()
{
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	const EBattleKind Kind = Stages ? Stages->GetStageType() : EBattleKind::None;
	if (Kind == EBattleKind::StoryChapter || Kind == EBattleKind::StoryStage || Kind == EBattleKind::OccupationWar)
	{
		return;
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->MakeDefaultWidget(DamageLogPath, nullptr, 0);
	}
}

void UWS_HUDMenuBarButton::Button_Clicked()
{
	if (UWS_MainMenuC* Bar = UUICommonDef::GetMainMenuC())
	{
		OpenOn(*Bar);
	}
}

void UWS_BtnAchievement::OpenOn(UWS_MainMenuC& Bar) const { Bar.Open_Assignment(); }
void UWS_BtnAchievementPoint::OpenOn(UWS_MainMenuC& Bar) const { Bar.Open_AchievementsPointPass(); }
void UWS_BtnMissionPass::OpenOn(UWS_MainMenuC& Bar) const { Bar.Open_MissionPass(); }
