// The HUD's menu buttons: each wraps one engine button and opens one screen on click.
//   - UWS_BtnExit: the exit question (UUIManager::Open_ExitWindow); no sound of its own.
//   - UWS_BtnDamageLog: the damage meter of the battle, except in story and occupation-war stages.
//   - UWS_BtnAchievement, UWS_BtnAchievementPoint, UWS_BtnMissionPass: the menu bar's assignment
//     screen, achievement point pass and mission pass (toggled by the bar); nothing without a bar.
// All but the exit button play "UI_BtnClick" on release. Their labels are their layouts'.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

// Each wraps one button bound by name when it is set up; the labels are the layouts' own.
class UWS_BtnExit : public UUserWidget
{
	AW_CLASS(UWS_BtnExit, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_tMenuName;
	TObjectPtr<UButton> btn_Button;

	void Button_Clicked();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};

class UWS_BtnDamageLog : public UUserWidget
{
	AW_CLASS(UWS_BtnDamageLog, UUserWidget)

public:
	static constexpr const TCHAR* DamageLogPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Etc/WL_DamageLog.WL_DamageLog_C'");

	TObjectPtr<UButton> btn_Button;

	void Button_Clicked();
	void Button_Sound_Released();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
};

class UWS_BtnAchievement : public UUserWidget
{
	AW_CLASS(UWS_BtnAchievement, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_tMenuName;
	TObjectPtr<UButton> btn_Button;

	void Button_Clicked();
	void Button_Sound_Released();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};

class UWS_BtnAchievementPoint : public UUserWidget
{
	AW_CLASS(UWS_BtnAchievementPoint, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_tMenuName;
	TObjectPtr<UButton> btn_Button;

	void Button_Clicked();
	void Button_Sound_Released();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};

class UWS_BtnMissionPass : public UUserWidget
{
	AW_CLASS(UWS_BtnMissionPass, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_tMenuName;
	TObjectPtr<UButton> btn_Button;

	void Button_Clicked();
	void Button_Sound_Released();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
};
