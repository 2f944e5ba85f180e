// The HUD's menu buttons: each wraps one engine button and opens one screen on click.
//   - UWS_BtnExit: the exit question (UUIManager::Open_ExitWindow); no sound of its own.
//   - UWS_BtnDamageLog: the damage meter of the battle, except in story and occupation-war stages.
//   - UWS_BtnAchievement, UWS_BtnAchievementPoint, UWS_BtnMissionPass: the menu bar's assignment
//     screen, achievement point pass and mission pass (toggled by the bar); nothing without a bar.
// All but the exit button play "UI_BtnClick" on release. Their labels are their layouts'.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_MainMenuC;

// What the family shares: the label and the button, bound when the widget is initialised (the
// damage-log button binds at each construction, once).
class UWS_HUDMenuButton : public UUserWidget
{
	AW_CLASS(UWS_HUDMenuButton, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_tMenuName;
	TObjectPtr<UButton> btn_Button;

	virtual void Button_Clicked() {}
	void Button_Sound_Released();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

protected:
	// Whether a release plays the click sound.
	virtual bool PlaysReleaseSound() const { return true; }
	void BindButton();
};

class UWS_BtnExit : public UWS_HUDMenuButton
{
	AW_CLASS(UWS_BtnExit, UWS_HUDMenuButton)

public:
	void Button_Clicked() override;

protected:
	bool PlaysReleaseSound() const override { return false; }
};

class UWS_BtnDamageLog : public UWS_HUDMenuButton
{
	AW_CLASS(UWS_BtnDamageLog, UWS_HUDMenuButton)

public:
	static constexpr const TCHAR* DamageLogPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Etc/WL_DamageLog.WL_DamageLog_C'");

	void Button_Clicked() override;
	void NativeOnInitialized() override { UUserWidget::NativeOnInitialized(); }
	void NativeConstruct() override;
};

// A button that calls one opening of the main menu bar.
class UWS_HUDMenuBarButton : public UWS_HUDMenuButton
{
	AW_CLASS(UWS_HUDMenuBarButton, UWS_HUDMenuButton)

public:
	void Button_Clicked() override;

protected:
	virtual void OpenOn(UWS_MainMenuC& Bar) const {}
};

class UWS_BtnAchievement : public UWS_HUDMenuBarButton
{
	AW_CLASS(UWS_BtnAchievement, UWS_HUDMenuBarButton)

protected:
	void OpenOn(UWS_MainMenuC& Bar) const override;
};

class UWS_BtnAchievementPoint : public UWS_HUDMenuBarButton
{
	AW_CLASS(UWS_BtnAchievementPoint, UWS_HUDMenuBarButton)

protected:
	void OpenOn(UWS_MainMenuC& Bar) const override;
};

class UWS_BtnMissionPass : public UWS_HUDMenuBarButton
{
	AW_CLASS(UWS_BtnMissionPass, UWS_HUDMenuBarButton)

protected:
	void OpenOn(UWS_MainMenuC& Bar) const override;
};
