// ULoginMainUI: the login screen of the title level. It follows the login game mode: bound to its
// OnLoginModeStateChanged when initialised, it shows the state's panel or line, and its buttons
// set the mode's state (SetLoginModeState(state, false)) and start the platform sign-in.
//
// Steps: the logo (LogoSeconds long, or until StartLogin), then the login step, which sets the
// mode's state to GateServerConnect. Panels: the login panel (start), the platform sign-in buttons
// (Google, Apple, guest), the guest-key panel and the nickname panel; txt_State shows the state's
// line ("Server Connect...", "Logining...", "Enter...").
//
// Layout: /Game/UI/Login/WL_Login (Content/UI/Login/WL_Login.json).
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Object/Enum.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class ALoginGameMode;
enum class ELoginModeState : uint8;

AW_ENUM(ELoginUIStep, uint8, Logo = 0, Login = 1)

class ULoginMainUI : public UUserWidget
{
	AW_CLASS(ULoginMainUI, UUserWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/Login/WL_Login.WL_Login_C'"); }
	static constexpr const TCHAR* ScenarioLevelName = TEXT("Scenario");

	TObjectPtr<UWidget> Panel_Logo;
	TObjectPtr<UWidget> Panel_Login;
	TObjectPtr<UWidget> Panel_Platform;
	TObjectPtr<UWidget> Panel_GuestKey;
	TObjectPtr<UWidget> Panel_NickName;
	TObjectPtr<UTextBlock> txt_State;
	TObjectPtr<UTextBlock> txt_GuestKey;
	TObjectPtr<UTextBlock> txt_NickName;
	TObjectPtr<UButton> Btn_Start;
	TObjectPtr<UButton> Btn_Google;
	TObjectPtr<UButton> Btn_Apple;
	TObjectPtr<UButton> Btn_Guest;
	TObjectPtr<UButton> Btn_GuestOk;
	TObjectPtr<UButton> Btn_GuestCancel;
	TObjectPtr<UButton> Btn_NickNameOk;

	// How long the logo shows before the login step begins.
	float LogoSeconds = 1.0f;
	AW_REFLECT_DERIVED(UUserWidget, LogoSeconds)

	ELoginUIStep GetStep() const { return Step; }
	// The logo step ends: the login step sets GateServerConnect.
	void StartLogin();
	// Shows what belongs to the mode's state; states without a view change nothing.
	void UpdateState(ELoginModeState State);

	// What the player typed into the guest-key and nickname fields.
	void SetGuestKeyInput(const FString& Key);
	void SetNickNameInput(const FString& NickName);

	void Btn_Start_OnClicked();
	void Btn_Google_OnClicked();
	void Btn_Apple_OnClicked();
	void Btn_Guest_OnClicked();
	void Btn_GuestOk_OnClicked();
	void Btn_GuestCancel_OnClicked();
	void Btn_NickNameOk_OnClicked();

	// The first-start options (resolution 2, 60 frames a second at most, the automatic occupation war
	// on, the notice posts not shown), then the intro scenario level. Uses no screen.
	static void InitOption();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	ALoginGameMode* FindMode() const;
	void SetModeState(ELoginModeState State);
	void ShowOnly(UWidget* Panel);
	void StartPlatformLogin(ELoginType LoginType, const FString& GuestKey);
	void OnPlatformLoginComplete(bool bSuccess);

	ELoginUIStep Step = ELoginUIStep::Logo;
	float LogoElapsed = 0.0f;
};
