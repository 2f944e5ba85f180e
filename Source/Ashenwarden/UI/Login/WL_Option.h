// The options screen of the main game (UWL_Option) and its two pages: the general tab
// (UWS_TabOptionDefault: quality, resolution, frame rate, damage numbers, automatic power saving,
// the three volumes, two push switches, the language popup) and the account tab
// (UWS_TabOptionLogin: links, terms page, coupon, community page, log out, account deletion).
//
// The screen remembers its tab in the tab cursor of EMainMenuName::Option. Every close (back button,
// power-saving button, the back key, the main menu's toggle) commits the general tab's working copy
// to the option manager, which writes "AW_GameOptions". The save button sends the idle sync now with
// the wait lock up until its answer; a sync that cannot be sent takes the lock down at once.
//
// The general tab takes its copy of the options once, when it is initialised; quality, resolution,
// frame rate and the volumes apply at once, the switches when the screen closes.
//
// Account deletion stops when the server refuses the leave request: the platform account is deleted
// only after the server's account is gone, so that no server account is left unreachable; the error
// is shown and the player may try again. The Apple revocation tokens of the answer are kept in
// memory only, for the login manager's revocation.
//
// Layout: /Game/UI/MainMenu/Option/WL_Option (tabs placed in it). Game thread only.
#pragma once

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/UMG/Components.h"

class UWidgetSwitcher;
class UHorizontalBox;

class UWS_TabOptionDefault : public UUserWidget
{
	AW_CLASS(UWS_TabOptionDefault, UUserWidget)

public:
	static constexpr const TCHAR* LanguagePopupPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_LanguageSelectPopup.WL_LanguageSelectPopup_C'");

	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Low_Quality;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Normal_Quality;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_High_Quality;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Epic_Quality;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Low;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Normal;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_High;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_30fps;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_60fps;
	TObjectPtr<UTextBlock> txt_Effect;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Effect;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_DamageText;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_AutoPowerSaving;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_LanguageSelect;
	TObjectPtr<USlider> Slider_BGM;
	TObjectPtr<USlider> Slider_Effect;
	TObjectPtr<USlider> Slider_UI;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_PushBenefit;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_PushOffline;
	TObjectPtr<UTextBlock> txt_CurResolution;
	TObjectPtr<UTextBlock> txt_DP;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_ShowBench;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_PlayBench;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_ApplyBench;
	TObjectPtr<UHorizontalBox> BenchTestBox;

	FGameOptions OptionData_;
	bool bEffect = true;

	void SetQuality(int32 Sel);
	void SetResolution(int32 Sel);
	void SetCursorFps(int32 Sel);
	void ButtonEffect_Clicked(int32 Sel) { SetEffect(!bEffect); }
	void ButtonDamageText_Clicked(int32 Sel) { SetDamageText(!OptionData_.IsDamageFontPrint); }
	void ButtonAutoPowerSaving_Clicked(int32 Sel) { SetAutoPowerSavingMode(!OptionData_.IsAutoPowerSavingMode); }
	void ButtonPushBenefit_Clicked(int32 Sel) { SetPushBenefit(!OptionData_.IsEnableBenefitNotification); }
	void ButtonPushOffline_Clicked(int32 Sel) { SetPushOffline(!OptionData_.IsEnableOfflineRewardNotification); }
	void BGM_OnValueChanged(float Volume);
	void SFX_OnValueChanged(float Volume);
	void SUI_OnValueChanged(float Volume);
	void Open_SelectLanguagePopup(int32 Sel);
	// The benchmark panel (collapsed; its buttons stay bound): the engine's scalability levels and
	// benchmark scores in a message box, a benchmark run, and its results applied.
	void Button_ShowBench_Clicked(int32 Sel);
	void Button_PlayBench_Clicked(int32 Sel);
	void Button_ApplyBench_Clicked(int32 Sel);
	void SetEffect(bool bOn);
	void SetDamageText(bool bOn);
	void SetAutoPowerSavingMode(bool bOn);
	void SetPushBenefit(bool bOn);
	void SetPushOffline(bool bOn);
	// Hands the working copy to the option manager and saves it.
	void ApplyOption();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

private:
	static void ShowSwitch(UWS_BtnTypeA* Button, bool bOn);
};

class UWS_TabOptionLogin : public UUserWidget
{
	AW_CLASS(UWS_TabOptionLogin, UUserWidget)

public:
	static constexpr const TCHAR* CouponPopupPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_CouponPopup.WL_CouponPopup_C'");

	TObjectPtr<UWS_BtnSocial> ws_SocialBtn_Google;
	TObjectPtr<UWS_BtnSocial> ws_SocialBtn_Apple;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_TermOfUse;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Coupon;
	TObjectPtr<UButton> btn_Discord;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_LogOut;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_DeleteAccount;

	void ButtonGoogle_Clicked() { Social_Link(ELoginType::Google); }
	void ButtonApple_Clicked() { Social_Link(ELoginType::Apple); }
	void ButtonTermOfUse_Clicked(int32 Sel);
	void ButtonCoupon_Clicked(int32 Sel);
	void ButtonDiscord_Clicked();
	void ButtonLogOut_Clicked(int32 Sel);
	void ButtonDeleteAccount_Clicked(int32 Sel);
	void OnLogOutComplete(bool bSuccess);
	void Social_Link(ELoginType Type);
	void OnLinkComplete(int32 Result, ELoginType Type);
	void OnDeleteAccountComplete();
	void resp_Leave_Account(int32 Result, const TSharedPtr<FJsonObject>& Answer);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

private:
	void RefreshLinkButtons();
	void LogOutNow();
	void SendLeave();
};

class UWL_Option : public UBaseUIWidget
{
	AW_CLASS(UWL_Option, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Option/WL_Option.WL_Option_C'"); }

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_1;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Save;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_PowerSavingMode;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;

	void ButtonBack_Clicked() { Close(true); }
	void ButtonTab0_Clicked();
	void ButtonTab1_Clicked();
	void ButtonTab2_Clicked();
	void ButtonSave_Clicked(int32 Sel);
	void PowerSavingMode_Clicked(int32 Sel);
	// A developer's hook, bound to no button: moves the battle to stage 301.
	void MapMoveTest();
	void resp_IdleSync(int32 Result, const TSharedPtr<FJsonObject>& Answer);

	void SetTab(int32 Tab) override;
	void UpdateData() override;
	void OnClose() override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
