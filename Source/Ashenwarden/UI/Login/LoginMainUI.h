// ULoginMainUI: the one screen of the title level. It mirrors the login game mode's state machine:
// bound to its OnLoginModeStateChanged when initialised, it shows one panel per state (UpdateState)
// and hides the others; its buttons ask the mode for a state (SetLoginModeState(state, false)),
// start the platform sign-in through the login manager, check the nickname and send the account
// creation, and open the title menu.
//
// Steps: None until initialised, then Logo; the layout's "Logo" animation ends in StartLogin (the
// login step), which sets the mode's state to GateServerConnect. Our layout's logo lasts 1.0 s and
// its logo group (Logo_Group, optional) is collapsed once the step is Login.
//
// Panels (GroupList, collapsed by every state that does not list them): Btn_Start, Txt_Status,
// Social_Group, Guest_Group, NickName_Group, Option_Group, Btn_MenuPopup. No state shows Guest_Group
// or Option_Group. Btn_Guest is collapsed at initialisation; our layout shows it again inside
// Social_Group (bShowGuestInSocialGroup), as the one sign-in the headless game has.
//
// The nickname rules: 2 to 16 UTF-16 code units, untrimmed ("NickWarning_Short"); only letters,
// marks and numbers of any script ("NickWarning_SpecialCharacter"); no word of the abuse_new table
// ("NickWarning_Profanity"). A name that passes is sent as the account creation (1000); the panel
// is collapsed only once the request is queued, so a creation that cannot be sent leaves it open.
//
// Layout: /Game/UI/Login/WL_Login (Content/UI/Login/WL_Login.json). Game thread only.
#pragma once

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"
#include "Engine/Object/Enum.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/EditableTextBox.h"

class ALoginGameMode;
enum class ELoginModeState : uint8;

AW_ENUM(ELoginStep, uint8, None = 0, Logo = 1, Login = 2)

// Why a nickname is refused (None: it may be sent).
AW_ENUM(ENickNameCheck, uint8, None = 0, Short = 1, SpecialCharacter = 2, Profanity = 3)

class ULoginMainUI : public UBaseUIWidget
{
	AW_CLASS(ULoginMainUI, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/Login/WL_Login.WL_Login_C'"); }
	static constexpr const TCHAR* ScenarioLevelName = TEXT("Scenario");
	static constexpr const TCHAR* TitleMenuPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_Option_LoginGM_Popup.WL_Option_LoginGM_Popup_C'");
	static constexpr const TCHAR* BuildVersion = TEXT("2.59.0");
	static constexpr int32 NickNameMinLength = 2;
	static constexpr int32 NickNameMaxLength = 16;

	TObjectPtr<UWidget> Social_Group;
	TObjectPtr<UWidget> Guest_Group;
	TObjectPtr<UWidget> NickName_Group;
	TObjectPtr<UWidget> Option_Group;
	TObjectPtr<UWS_BtnSocial> WS_BtnSocial_Google;
	TObjectPtr<UWS_BtnSocial> WS_BtnSocial_Apple;
	TObjectPtr<UButton> Btn_Guest;
	TObjectPtr<UButton> Btn_CancelGuest;
	TObjectPtr<UButton> Btn_OkGuest;
	TObjectPtr<UEditableTextBox> TextBox_Guest;
	TObjectPtr<UButton> Btn_OkNickName;
	TObjectPtr<UEditableTextBox> TextBox_NickName;
	TObjectPtr<UButton> Btn_Start;
	TObjectPtr<UTextBlock> Txt_Status;
	TObjectPtr<UTextBlock> txt_BuildVersion;
	TObjectPtr<UButton> Btn_MenuPopup;
	TObjectPtr<UButton> Btn_PSO;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Low;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Normal;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_High;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_30fps;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_60fps;
	TObjectPtr<UButton> Btn_OkGraphic;
	// The layout's logo presentation (optional) and its animation, which ends the logo step.
	TObjectPtr<UWidget> Logo_Group;
	TObjectPtr<UWidgetAnimation> Logo;

	// The layout's choice: the guest button shows inside the sign-in panel.
	bool bShowGuestInSocialGroup = false;
	AW_REFLECT_DERIVED(UBaseUIWidget, bShowGuestInSocialGroup)

	ELoginStep LoginStep_ = ELoginStep::None;
	TArray<TObjectPtr<UWidget>> GroupList;
	// The screen's own copy of the graphics choice.
	FGameOptions OptionData_;

	ELoginStep GetStep() const { return LoginStep_; }
	void SetStep(ELoginStep Step);
	virtual void SetStep_Implementation(ELoginStep Step);
	void StartLogin();
	void UpdateState(ELoginModeState State);

	void StartBtnClick();
	void GoogleBtnClick();
	void AppleBtnClick();
	void GuestBtnClick();
	void GuestOkBtnClick();
	void GuestCancelBtnClick();
	void NickNameBtnClick();
	void OkGraphicBtnClick();
	void MenuPopupBtnClick();
	void Button_Sound_Released();
	void OnLoginCallback(bool bSuccess);
	void SetResolution(int32 Index);
	void SetCursorFps(int32 Index);

	// The first-start options (resolution 2, 60 frames a second, the automatic occupation war on and
	// saved, the notice posts not shown), then the intro scenario level. Uses no field of a screen.
	static void InitOption();

	// The nickname rules in order; the first that fails names the refusal.
	static ENickNameCheck CheckNickName(const FString& NickName);
	// The message-box key of a refusal ("" for None).
	static const TCHAR* GetNickNameWarningKey(ENickNameCheck Check);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void OnAnimationFinished(const UWidgetAnimation* Animation) override;

private:
	ALoginGameMode* FindMode() const;
	void SetModeState(ELoginModeState State);
	void StartPlatformLogin(ELoginType LoginType, const FString& Key);
};
