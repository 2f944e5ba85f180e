/*
 * Runs the options screen with its general and account tabs. The general tab edits a working copy
 * of the game options: quality, resolution, frame rate and volumes reach the option manager as
 * they change, while the switches wait in the copy. Closing the screen hands over the whole copy
 * and saves it. The account tab links logins, logs out and deletes the account in steps that
 * continue in completion handlers, each bound before its request starts. The screen's own Save
 * button asks for an idle sync and does not write the options.
 */
#include "Ashenwarden/UI/Login/WL_Option.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Platform/SignInProviders.h"
#include "Engine/UMG/Panels.h"

namespace
{
	void Toast(const TCHAR* Key)
	{
		// Without a UI manager the message is dropped, so callers need no check of their own.
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenPopupMessage(FString(Key), 0);
		}
	}

	// Every widget below Root, through every page of a switcher and into nested user widgets.
	void CollectTabs(UWidget* Root, TArray<UWS_TabOptionDefault*>& Out)
	{
		// Also ends the descent for a nested user widget that has no root widget.
		if (!Root)
		{
			return;
		}
		// A match does not stop the search; the widgets inside the tab are walked as well.
		if (UWS_TabOptionDefault* Tab = Cast<UWS_TabOptionDefault>(Root))
		{
			Out.Add(Tab);
		}
		// A switcher is a panel too, and its child list holds the hidden pages along with the
		// active one.
		if (const UPanelWidget* Panel = Cast<UPanelWidget>(Root))
		{
			for (UWidget* Child : Panel->GetAllChildren())
			{
				CollectTabs(Child, Out);
			}
		}
		else if (const UUserWidget* User = Cast<UUserWidget>(Root))
		{
			// A user widget is not a panel and has no child list here, so the walk goes on from
			// the root of its own tree.
			CollectTabs(User->GetRootWidget(), Out);
		}
	}
}

// ---- General tab ------------------------------------------------------------------------------

void UWS_TabOptionDefault::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BtnTypeA_Low_Quality, "ws_BtnTypeA_Low_Quality");
	B.Bind(ws_BtnTypeA_Normal_Quality, "ws_BtnTypeA_Normal_Quality");
	B.Bind(ws_BtnTypeA_High_Quality, "ws_BtnTypeA_High_Quality");
	B.Bind(ws_BtnTypeA_Epic_Quality, "ws_BtnTypeA_Epic_Quality");
	B.Bind(ws_BtnTypeA_Low, "ws_BtnTypeA_Low");
	B.Bind(ws_BtnTypeA_Normal, "ws_BtnTypeA_Normal");
	B.Bind(ws_BtnTypeA_High, "ws_BtnTypeA_High");
	B.Bind(ws_BtnTypeA_30fps, "ws_BtnTypeA_30fps");
	B.Bind(ws_BtnTypeA_60fps, "ws_BtnTypeA_60fps");
	B.Bind(txt_Effect, "txt_Effect");
	B.Bind(ws_BtnTypeA_Effect, "ws_BtnTypeA_Effect");
	B.Bind(ws_BtnTypeA_DamageText, "ws_BtnTypeA_DamageText");
	B.Bind(ws_BtnTypeA_AutoPowerSaving, "ws_BtnTypeA_AutoPowerSaving");
	B.Bind(ws_BtnTypeA_LanguageSelect, "ws_BtnTypeA_LanguageSelect");
	B.Bind(Slider_BGM, "Slider_BGM");
	B.Bind(Slider_Effect, "Slider_Effect");
	B.Bind(Slider_UI, "Slider_UI");
	B.Bind(ws_BtnTypeA_PushBenefit, "ws_BtnTypeA_PushBenefit");
	B.Bind(ws_BtnTypeA_PushOffline, "ws_BtnTypeA_PushOffline");
	B.Bind(txt_CurResolution, "txt_CurResolution");
	B.Bind(txt_DP, "txt_DP");
	B.Bind(WS_BtnTypeA_ShowBench, "WS_BtnTypeA_ShowBench");
	B.Bind(WS_BtnTypeA_PlayBench, "WS_BtnTypeA_PlayBench");
	B.Bind(WS_BtnTypeA_ApplyBench, "WS_BtnTypeA_ApplyBench");
	B.Bind(BenchTestBox, "BenchTestBox");
}

void UWS_TabOptionDefault::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	BenchTestBox->SetVisibility(ESlateVisibility::Collapsed);
	// OptionData_ is this tab's working copy, read once here. It must be filled before the Set
	// calls below, which show its values; without a manager they show the record's initial values.
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		OptionData_ = Options->GetGameOption();
	}
	int32 Index = 0;
	// The position in the list becomes the stored quality: Low 0, Normal 1, High 2, Epic 3.
	// SetQuality and NativeConstruct count through the same order, so a change to one list must be
	// made in all three.
	for (UWS_BtnTypeA* Button : {ws_BtnTypeA_Low_Quality.Get(), ws_BtnTypeA_Normal_Quality.Get(), ws_BtnTypeA_High_Quality.Get(), ws_BtnTypeA_Epic_Quality.Get()})
	{
		Button->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::SetQuality);
		Button->ButtonIndex = Index++;
	}
	// Each group counts from 0 again, because its handler compares against positions within its
	// own group.
	Index = 0;
	for (UWS_BtnTypeA* Button : {ws_BtnTypeA_Low.Get(), ws_BtnTypeA_Normal.Get(), ws_BtnTypeA_High.Get()})
	{
		Button->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::SetResolution);
		Button->ButtonIndex = Index++;
	}
	Index = 0;
	// 30 fps gets index 0 and 60 fps index 1, the two values SetCursorFps accepts.
	for (UWS_BtnTypeA* Button : {ws_BtnTypeA_30fps.Get(), ws_BtnTypeA_60fps.Get()})
	{
		Button->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::SetCursorFps);
		Button->ButtonIndex = Index++;
	}
	ws_BtnTypeA_Effect->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::ButtonEffect_Clicked);
	ws_BtnTypeA_DamageText->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::ButtonDamageText_Clicked);
	ws_BtnTypeA_AutoPowerSaving->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::ButtonAutoPowerSaving_Clicked);
	// bEffect is kept outside OptionData_, so ApplyOption does not hand it over with the other
	// options.
	SetEffect(bEffect);
	SetDamageText(OptionData_.IsDamageFontPrint);
	SetAutoPowerSavingMode(OptionData_.IsAutoPowerSavingMode);
	ws_BtnTypeA_LanguageSelect->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::Open_SelectLanguagePopup);
	Slider_BGM->OnValueChanged.AddUObject(this, &UWS_TabOptionDefault::BGM_OnValueChanged);
	Slider_Effect->OnValueChanged.AddUObject(this, &UWS_TabOptionDefault::SFX_OnValueChanged);
	Slider_UI->OnValueChanged.AddUObject(this, &UWS_TabOptionDefault::SUI_OnValueChanged);
	ws_BtnTypeA_PushBenefit->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::ButtonPushBenefit_Clicked);
	ws_BtnTypeA_PushOffline->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::ButtonPushOffline_Clicked);
	SetPushBenefit(OptionData_.IsEnableBenefitNotification);
	SetPushOffline(OptionData_.IsEnableOfflineRewardNotification);
	txt_Effect->SetVisibility(ESlateVisibility::Collapsed);
	ws_BtnTypeA_Effect->SetVisibility(ESlateVisibility::Collapsed);
	WS_BtnTypeA_ShowBench->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::Button_ShowBench_Clicked);
	WS_BtnTypeA_PlayBench->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::Button_PlayBench_Clicked);
	WS_BtnTypeA_ApplyBench->OnClickDelegate.BindUObject(this, &UWS_TabOptionDefault::Button_ApplyBench_Clicked);
	// No device profiles headless: txt_DP keeps its designer text.
}

void UWS_TabOptionDefault::Button_ShowBench_Clicked(int32 Sel)
{
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	UUIManager* UI = UUIManager::_Instance.Get();
	// Both are needed, one as the source of the numbers and one to show them, so nothing is
	// formatted when either is missing.
	if (!Settings || !UI)
	{
		return;
	}
	const Scalability::FQualityLevels& Q = Settings->ScalabilityQuality;
	const FString Lines = FString::Printf(TEXT("%s\n%s\n%s"),
		*FString::Printf(TEXT("Resolution : %f, CpuResult : %f, GpuResult : %f"), Q.ResolutionQuality, Q.CPUBenchmarkResults, Q.GPUBenchmarkResults),
		*FString::Printf(TEXT("Texture : %d, Shading : %d, Effect : %d, PostProcess : %d"), Q.TextureQuality, Q.ShadingQuality, Q.EffectsQuality, Q.PostProcessQuality),
		*FString::Printf(TEXT("Shadow : %d, Foliage : %d, ViewDistance : %d, AntiAliasing : %d"), Q.ShadowQuality, Q.FoliageQuality, Q.ViewDistanceQuality, Q.AntiAliasingQuality));
	UI->OpenMessageBox(EMessageBoxType::ConfirmButton, FText::FromString(Lines));
}

void UWS_TabOptionDefault::Button_PlayBench_Clicked(int32 Sel)
{
	if (UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings())
	{
		// The work scale is 10 and both multipliers are 1.0, which leaves the CPU and GPU scores
		// unscaled. The results land in the settings' quality levels, where
		// Button_ShowBench_Clicked reads them.
		Settings->RunHardwareBenchmark(10, 1.0f, 1.0f);
	}
}

void UWS_TabOptionDefault::Button_ApplyBench_Clicked(int32 Sel)
{
	if (UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings())
	{
		// This goes straight to the engine settings and past OptionData_, so the marked quality
		// button and the value saved on closing stay as they were.
		Settings->ApplyHardwareBenchmarkResults();
	}
}

// Shows the working copy on each opening and applies its quality, resolution and frame rate again.
// The copy is not reloaded here, so choices made earlier on this widget are kept.
void UWS_TabOptionDefault::NativeConstruct()
{
	Super::NativeConstruct();
	if (UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings())
	{
		const FIntPoint Resolution = Settings->GetScreenResolution();
		txt_CurResolution->SetText(FText::FromString(FString::Printf(TEXT("%d X %d"), Resolution.X, Resolution.Y)));
	}
	UOptionManager* Options = UOptionManager::_Instance.Get();
	int32 Index = 0;
	for (UWS_BtnTypeA* Button : {ws_BtnTypeA_Low_Quality.Get(), ws_BtnTypeA_Normal_Quality.Get(), ws_BtnTypeA_High_Quality.Get(), ws_BtnTypeA_Epic_Quality.Get()})
	{
		// The comparison uses the index before it is raised: a stored quality of 2 marks the third
		// button, High. A value outside 0 to 3 marks none.
		Button->SetDefaultColor(Index++ == OptionData_.Quality);
	}
	Index = 0;
	for (UWS_BtnTypeA* Button : {ws_BtnTypeA_Low.Get(), ws_BtnTypeA_Normal.Get(), ws_BtnTypeA_High.Get()})
	{
		Button->SetDefaultColor(Index++ == OptionData_.Resolution);
	}
	if (Options)
	{
		Options->SetQuality(OptionData_.Quality);
		Options->SetResolution(OptionData_.Resolution);
	}
	// Any other stored rate, such as 120, leaves both button colours and the current frame limit
	// alone.
	if (OptionData_.FPS == 30 || OptionData_.FPS == 60)
	{
		ws_BtnTypeA_30fps->SetDefaultColor(OptionData_.FPS == 30);
		ws_BtnTypeA_60fps->SetDefaultColor(OptionData_.FPS == 60);
		if (Options)
		{
			Options->SetMaxFPS(OptionData_.FPS);
		}
	}
	SetDamageText(OptionData_.IsDamageFontPrint);
	// The volumes are already in the working copy, so if setting a slider raises its change event,
	// the handler finds an equal value and returns.
	Slider_BGM->SetValue(OptionData_.BGM_Volume);
	Slider_Effect->SetValue(OptionData_.SFX_Volume);
	Slider_UI->SetValue(OptionData_.UI_Volume);
}

// Takes effect at once so the player can judge the picture, but is written to the saved options
// only by ApplyOption.
void UWS_TabOptionDefault::SetQuality(int32 Sel)
{
	OptionData_.Quality = Sel;
	int32 Index = 0;
	for (UWS_BtnTypeA* Button : {ws_BtnTypeA_Low_Quality.Get(), ws_BtnTypeA_Normal_Quality.Get(), ws_BtnTypeA_High_Quality.Get(), ws_BtnTypeA_Epic_Quality.Get()})
	{
		Button->SetDefaultColor(Index++ == Sel);
	}
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->SetQuality(Sel);
	}
}

void UWS_TabOptionDefault::SetResolution(int32 Sel)
{
	OptionData_.Resolution = Sel;
	int32 Index = 0;
	for (UWS_BtnTypeA* Button : {ws_BtnTypeA_Low.Get(), ws_BtnTypeA_Normal.Get(), ws_BtnTypeA_High.Get()})
	{
		Button->SetDefaultColor(Index++ == Sel);
	}
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->SetResolution(Sel);
	}
}

void UWS_TabOptionDefault::SetCursorFps(int32 Sel)
{
	ws_BtnTypeA_30fps->SetDefaultColor(Sel == 0);
	ws_BtnTypeA_60fps->SetDefaultColor(Sel == 1);
	// An index outside the pair has already unmarked both buttons above, but the stored rate and
	// the frame limit keep their values.
	if (Sel != 0 && Sel != 1)
	{
		return;
	}
	// The copy stores the rate itself and not the button index: index 1 becomes 60.
	// NativeConstruct relies on this when it compares with 30 and 60.
	OptionData_.FPS = Sel == 0 ? 30 : 60;
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->SetMaxFPS(OptionData_.FPS);
	}
}

// Colour and label are set together so that a switch cannot show one state and name the other.
// "On" and "Off" are string table keys, not the displayed text.
void UWS_TabOptionDefault::ShowSwitch(UWS_BtnTypeA* Button, bool bOn)
{
	Button->SetDefaultColor(bOn);
	Button->SetName(UStringMgr::GetStringShort(bOn ? TEXT("On") : TEXT("Off")));
}

void UWS_TabOptionDefault::SetEffect(bool bOn)
{
	bEffect = bOn;
	ShowSwitch(ws_BtnTypeA_Effect.Get(), bOn);
}

// Changes the working copy and the button only. Unlike quality or volume, the option manager
// learns of it in ApplyOption; the power saving and push switches work the same way.
void UWS_TabOptionDefault::SetDamageText(bool bOn)
{
	OptionData_.IsDamageFontPrint = bOn;
	ShowSwitch(ws_BtnTypeA_DamageText.Get(), bOn);
}

void UWS_TabOptionDefault::SetAutoPowerSavingMode(bool bOn)
{
	OptionData_.IsAutoPowerSavingMode = bOn;
	ShowSwitch(ws_BtnTypeA_AutoPowerSaving.Get(), bOn);
}

void UWS_TabOptionDefault::SetPushBenefit(bool bOn)
{
	OptionData_.IsEnableBenefitNotification = bOn;
	ShowSwitch(ws_BtnTypeA_PushBenefit.Get(), bOn);
}

void UWS_TabOptionDefault::SetPushOffline(bool bOn)
{
	OptionData_.IsEnableOfflineRewardNotification = bOn;
	ShowSwitch(ws_BtnTypeA_PushOffline.Get(), bOn);
}

void UWS_TabOptionDefault::BGM_OnValueChanged(float Volume)
{
	// Stops a loop: the handler sets the slider itself, and a change event raised by that would
	// come back here with the same volume.
	if (Volume == OptionData_.BGM_Volume)
	{
		return;
	}
	// Stored before the slider is set, since the equality test above can end a repeated event only
	// if the new value is already in place.
	OptionData_.BGM_Volume = Volume;
	Slider_BGM->SetValue(Volume);
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->SetBGM_Volume(Volume);
	}
}

void UWS_TabOptionDefault::SFX_OnValueChanged(float Volume)
{
	if (Volume == OptionData_.SFX_Volume)
	{
		return;
	}
	OptionData_.SFX_Volume = Volume;
	Slider_Effect->SetValue(Volume);
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->SetSFX_Volume(Volume);
	}
}

void UWS_TabOptionDefault::SUI_OnValueChanged(float Volume)
{
	if (Volume == OptionData_.UI_Volume)
	{
		return;
	}
	OptionData_.UI_Volume = Volume;
	Slider_UI->SetValue(Volume);
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->SetUI_Volume(Volume);
	}
}

void UWS_TabOptionDefault::Open_SelectLanguagePopup(int32 Sel)
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->MakeDefaultWidget(LanguagePopupPath, nullptr, 0);
	}
}

void UWS_TabOptionDefault::ApplyOption()
{
	UOptionManager* Options = UOptionManager::_Instance.Get();
	if (!Options)
	{
		return;
	}
	// The record must be handed over before the save, or the file would get the previous values.
	// It replaces the manager's game options as a whole, not only the fields changed here.
	Options->SetGameOption(OptionData_);
	Options->SaveOptionData();
	UE_LOG(LogAshenwarden, Log, TEXT("Options: saved (quality %d, resolution %d, %d fps, music %.2f)"), OptionData_.Quality, OptionData_.Resolution,
		OptionData_.FPS, OptionData_.BGM_Volume);
}

// ---- Account tab ------------------------------------------------------------------------------

void UWS_TabOptionLogin::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_SocialBtn_Google, "ws_SocialBtn_Google");
	B.Bind(ws_SocialBtn_Apple, "ws_SocialBtn_Apple");
	B.Bind(ws_BtnTypeA_TermOfUse, "ws_BtnTypeA_TermOfUse");
	B.Bind(ws_BtnTypeA_Coupon, "ws_BtnTypeA_Coupon");
	B.Bind(btn_Discord, "btn_Discord");
	B.Bind(ws_BtnTypeA_LogOut, "ws_BtnTypeA_LogOut");
	B.Bind(ws_BtnTypeA_DeleteAccount, "ws_BtnTypeA_DeleteAccount");
}

void UWS_TabOptionLogin::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_SocialBtn_Google->OnClickedDelegate.BindUObject(this, &UWS_TabOptionLogin::ButtonGoogle_Clicked);
	ws_SocialBtn_Apple->OnClickedDelegate.BindUObject(this, &UWS_TabOptionLogin::ButtonApple_Clicked);
	ws_BtnTypeA_TermOfUse->OnClickDelegate.BindUObject(this, &UWS_TabOptionLogin::ButtonTermOfUse_Clicked);
	ws_BtnTypeA_Coupon->OnClickDelegate.BindUObject(this, &UWS_TabOptionLogin::ButtonCoupon_Clicked);
	btn_Discord->OnClicked.AddUObject(this, &UWS_TabOptionLogin::ButtonDiscord_Clicked);
	ws_BtnTypeA_LogOut->OnClickDelegate.BindUObject(this, &UWS_TabOptionLogin::ButtonLogOut_Clicked);
	ws_BtnTypeA_DeleteAccount->OnClickDelegate.BindUObject(this, &UWS_TabOptionLogin::ButtonDeleteAccount_Clicked);
}

void UWS_TabOptionLogin::NativeConstruct()
{
	Super::NativeConstruct();
	if (ServerSettings::Locale_Server == 3)
	{
		ws_BtnTypeA_Coupon->SetVisibility(ESlateVisibility::Collapsed);
	}
	// Must come before RefreshLinkButtons, which leaves the Apple button's enabled state alone
	// while that button is not visible.
	ws_SocialBtn_Apple->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	RefreshLinkButtons();
}

void UWS_TabOptionLogin::RefreshLinkButtons()
{
	const ULoginManager* Login = ULoginManager::_Instance.Get();
	// A login that is already linked cannot be pressed again. Without a login manager the inner
	// test is false, so the button stays enabled and a press ends in the message from Social_Link.
	ws_SocialBtn_Google->SetIsEnabled(!(Login && Login->HasLoginType(ELoginType::Google)));
	if (ws_SocialBtn_Apple->IsVisible())
	{
		ws_SocialBtn_Apple->SetIsEnabled(!(Login && Login->HasLoginType(ELoginType::Apple)));
	}
}

void UWS_TabOptionLogin::ButtonTermOfUse_Clicked(int32 Sel)
{
	// A page that cannot be opened says so (the press did nothing the player could see).
	UOptionManager* Options = UOptionManager::_Instance.Get();
	// A missing option manager takes the same path as a page that fails to open, and the || keeps
	// the null pointer from being used.
	if (!Options || !Options->Open_WebPage_TermsOfUse())
	{
		Toast(TEXT("Option_NoWebPage"));
	}
}

void UWS_TabOptionLogin::ButtonCoupon_Clicked(int32 Sel)
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->MakeDefaultWidget(CouponPopupPath, nullptr, 0);
	}
}

void UWS_TabOptionLogin::ButtonDiscord_Clicked()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
	UOptionManager* Options = UOptionManager::_Instance.Get();
	if (!Options || !Options->Open_WebPage_Community())
	{
		Toast(TEXT("Option_NoWebPage"));
	}
}

// Starts linking one more login type to the account. The result arrives in OnLinkComplete; the
// messages here cover only an attempt that could not start.
void UWS_TabOptionLogin::Social_Link(ELoginType Type)
{
	ULoginManager* Login = ULoginManager::_Instance.Get();
	if (!Login)
	{
		Toast(TEXT("LinkAccount_LinkNone"));
		return;
	}
	// Already linked: nothing to do and no message. The button is normally disabled in this state.
	if (Login->GetLoginTypeList().Contains(Type))
	{
		return;
	}
	// Bound before the call, so a result delivered during Link_Login still finds its handler. Type
	// is stored with the binding and arrives as the second argument, after the result.
	Login->OnLinkComplete.BindUObject(this, &UWS_TabOptionLogin::OnLinkComplete, Type);
	if (Login->Link_Login(Type) == -1)
	{
		Toast(TEXT("LinkAccount_LinkNone"));
	}
}

void UWS_TabOptionLogin::OnLinkComplete(int32 Result, ELoginType Type)
{
	if (Result != 0)
	{
		// A failed link also ends the Google session, so the next attempt starts signed out and
		// not with the account that was just turned down.
		if (Type == ELoginType::Google && UGoogleServicesLibrary::IsSignedIn())
		{
			UGoogleServicesLibrary::SignOut();
		}
		// 10 and 15 have messages of their own; any other failure, for example 7, shows the
		// general one.
		Toast(Result == 10 ? TEXT("LinkAccount_Fail_AlreadyUse") : Result == 15 ? TEXT("LinkAccount_Fail_AlreadyLink") : TEXT("LinkAccount_Fail"));
		return;
	}
	Toast(TEXT("LinkAccount_Success"));
	// Needed only after a success, when the newly linked type has to lose its enabled button.
	RefreshLinkButtons();
}

void UWS_TabOptionLogin::ButtonLogOut_Clicked(int32 Sel)
{
	ULoginManager* Login = ULoginManager::_Instance.Get();
	UUIManager* UI = UUIManager::_Instance.Get();
	// Without a login manager the list is empty, so the guest test fails and LogOutNow deals with
	// the missing manager.
	const TArray<ELoginType> Types = Login ? Login->GetLoginTypeList() : TArray<ELoginType>();
	// The warning is for an account whose one login is Guest. Guest plus Google makes two entries
	// and logs out without asking.
	if (Types.Num() == 1 && Types[0] == ELoginType::Guest && UI)
	{
		FSimpleDelegate Ok;
		Ok.BindUObject(this, &UWS_TabOptionLogin::LogOutNow);
		// The empty second delegate makes Cancel do nothing beyond the box itself; only OK leads
		// to LogOutNow.
		UI->OpenMessageBox(EMessageBoxType::OkCancelButton, UStringMgr::GetStringMessageBox(TEXT("Warning_LogOut_Guest")), Ok, FSimpleDelegate());
		return;
	}
	LogOutNow();
}

void UWS_TabOptionLogin::LogOutNow()
{
	ULoginManager* Login = ULoginManager::_Instance.Get();
	if (!Login)
	{
		// With no manager to report back, the completion handler is called directly so that the
		// game still restarts.
		OnLogOutComplete(false);
		return;
	}
	Login->OnLogOutComplete.BindUObject(this, &UWS_TabOptionLogin::OnLogOutComplete);
	Login->LogOut(ELoginType::None);
}

// Restarts whatever bSuccess says; LogOutNow itself passes false when there is no login manager.
void UWS_TabOptionLogin::OnLogOutComplete(bool bSuccess)
{
	UE_LOG(LogAshenwarden, Log, TEXT("Options: logged out; the game restarts at the title"));
	GetGameServices().ReStartGame();
}

void UWS_TabOptionLogin::ButtonDeleteAccount_Clicked(int32 Sel)
{
	// The request goes out only through the confirmation box, so without a UI manager nothing is
	// sent.
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		FSimpleDelegate Ok;
		Ok.BindUObject(this, &UWS_TabOptionLogin::SendLeave);
		UI->OpenMessageBox(EMessageBoxType::OkCancelButton, UStringMgr::GetStringMessageBox(TEXT("Warning_DeleteAccount")), Ok, FSimpleDelegate());
	}
}

// First half of the deletion: only the server is asked here. The platform account is left alone
// until resp_Leave_Account sees a result of 0.
void UWS_TabOptionLogin::SendLeave()
{
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		FServerResponseDelegate Answer;
		Answer.BindUObject(this, &UWS_TabOptionLogin::resp_Leave_Account);
		Server->send_Leave_Account(Answer);
	}
}

void UWS_TabOptionLogin::resp_Leave_Account(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	ULoginManager* Login = ULoginManager::_Instance.Get();
	if (Result != 0)
	{
		// The server kept the account: deleting the platform account now would leave it unreachable.
		// The server manager has shown the error; the player may try again.
		UE_LOG(LogAshenwarden, Warning, TEXT("Options: the server refused the account deletion (%d); nothing is deleted"), Result);
		return;
	}
	FString Jwt;
	FString IosToken;
	// The two tokens are read only for an account linked with Apple. For other logins, or when a
	// field is absent, the strings stay empty and are passed on like that.
	if (Answer && Login && Login->HasLoginType(ELoginType::Apple))
	{
		Answer->TryGetStringField(TEXT("JWT"), Jwt);
		Answer->TryGetStringField(TEXT("IOSToken"), IosToken);
	}
	if (!Login)
	{
		return;
	}
	// Bound first, so the restart also follows when the deletion completes inside the call.
	Login->OnDeleteComplete.BindUObject(this, &UWS_TabOptionLogin::OnDeleteAccountComplete);
	Login->AccountDelete(Jwt, IosToken);
}

void UWS_TabOptionLogin::OnDeleteAccountComplete()
{
	UE_LOG(LogAshenwarden, Log, TEXT("Options: the account was deleted; the game restarts at the title"));
	GetGameServices().ReStartGame();
}

// ---- The screen -------------------------------------------------------------------------------

void UWL_Option::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_BtnTabA_0, "ws_BtnTabA_0");
	B.Bind(ws_BtnTabA_1, "ws_BtnTabA_1");
	B.Bind(ws_BtnTypeA_Save, "ws_BtnTypeA_Save");
	B.Bind(ws_BtnTypeA_PowerSavingMode, "ws_BtnTypeA_PowerSavingMode");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
}

void UWL_Option::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_Option::ButtonBack_Clicked);
	// The tab widget wraps a plain button, so the click is taken from that inner button.
	ws_BtnTabA_0->btn_Button->OnClicked.AddUObject(this, &UWL_Option::ButtonTab0_Clicked);
	ws_BtnTabA_1->btn_Button->OnClicked.AddUObject(this, &UWL_Option::ButtonTab1_Clicked);
	ws_BtnTypeA_PowerSavingMode->OnClickDelegate.BindUObject(this, &UWL_Option::PowerSavingMode_Clicked);
	ws_BtnTypeA_Save->OnClickDelegate.BindUObject(this, &UWL_Option::ButtonSave_Clicked);
	if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		// Runs when the screen is created: looking at the options is enough for this quest step,
		// with no need to change or save anything.
		Player->GuideQuest_AddComplete(EGuideQuestKind::Graphic_Option_Check, 1, 0);
	}
}

void UWL_Option::NativeConstruct()
{
	Super::NativeConstruct();
	// The last tab is remembered outside the widget, so a newly created screen also opens on it.
	SetTab(UUICommonDef::GetTapCursor(EMainMenuName::Option));
}

void UWL_Option::SetTab(int32 Tab)
{
	UUICommonDef::SetTapCursor(EMainMenuName::Option, Tab);
	// Must be set before UpdateData below, which takes the page to show from this field.
	TabSelect_ = Tab;
	ws_BtnTabA_0->SetSelect(Tab == 0);
	ws_BtnTabA_1->SetSelect(Tab == 1);
	UpdateData();
}

void UWL_Option::UpdateData()
{
	Super::UpdateData();
	WidgetSwitcher_0->SetActiveWidgetIndex(TabSelect_);
}

void UWL_Option::ButtonTab0_Clicked()
{
	// Tapping the tab already shown changes nothing and skips the refresh.
	if (TabSelect_ != 0)
	{
		SetTab(0);
	}
}

void UWL_Option::ButtonTab1_Clicked()
{
	if (TabSelect_ != 1)
	{
		SetTab(1);
	}
}

void UWL_Option::ButtonTab2_Clicked()
{
	if (TabSelect_ != 2)
	{
		SetTab(2);
	}
}

void UWL_Option::ButtonSave_Clicked(int32 Sel)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UI)
	{
		// Raised before the sync is sent, so an answer arriving during the call finds a lock to
		// close.
		UI->OpenWaitLock(this);
	}
	FServerResponseDelegate Answer;
	Answer.BindUObject(this, &UWL_Option::resp_IdleSync);
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	// The send stands before the UI test on purpose of order: && evaluates left to right, so the
	// sync is still attempted without a UI manager, which matters only for closing the lock.
	if ((!Player || !Player->SendIdleSync(Answer)) && UI)
	{
		// No sync went out (one is still queued, or no server): no answer will close the lock.
		UI->CloseWaitLock(this);
	}
}

void UWL_Option::resp_IdleSync(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	// Closed for every result, before the result is looked at, so a failed sync does not leave the
	// screen blocked.
	UI->CloseWaitLock(this);
	// The success message needs both a result of 0 and an answer body; otherwise the lock just
	// goes away.
	if (Result == 0 && Answer)
	{
		UI->ViewLineMessageByStringID(TEXT("SaveSuccess"), 0);
	}
}

void UWL_Option::MapMoveTest()
{
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->SetStage(301, false);
	}
}

void UWL_Option::PowerSavingMode_Clicked(int32 Sel)
{
	if (UWS_MainMenuC* Menu = UUICommonDef::GetMainMenuC())
	{
		Menu->Open_PowerSavingMode();
	}
	Close(true);
}

void UWL_Option::OnClose()
{
	Super::OnClose();
	TArray<UWS_TabOptionDefault*> Tabs;
	// The search covers all pages, so the general tab's options are saved even when the account
	// tab is showing.
	if (const UPanelWidget* Switcher = Cast<UPanelWidget>(WidgetSwitcher_0.Get()))
	{
		for (UWidget* Child : Switcher->GetAllChildren())
		{
			CollectTabs(Child, Tabs);
		}
	}
	for (UWS_TabOptionDefault* Tab : Tabs)
	{
		// Each tab found writes its full copy; if there were several, the last one would decide
		// the saved values.
		Tab->ApplyOption();
	}
}
