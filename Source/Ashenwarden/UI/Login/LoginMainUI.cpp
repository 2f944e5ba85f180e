#include "Ashenwarden/UI/Login/LoginMainUI.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Framework/World.h"

void ULoginMainUI::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Panel_Logo, "Panel_Logo");
	B.Bind(Panel_Login, "Panel_Login");
	B.Bind(Panel_Platform, "Panel_Platform");
	B.Bind(Panel_GuestKey, "Panel_GuestKey");
	B.Bind(Panel_NickName, "Panel_NickName");
	B.Bind(txt_State, "txt_State");
	B.Bind(txt_GuestKey, "txt_GuestKey");
	B.Bind(txt_NickName, "txt_NickName");
	B.Bind(Btn_Start, "Btn_Start");
	B.Bind(Btn_Google, "Btn_Google");
	B.Bind(Btn_Apple, "Btn_Apple");
	B.Bind(Btn_Guest, "Btn_Guest");
	B.Bind(Btn_GuestOk, "Btn_GuestOk");
	B.Bind(Btn_GuestCancel, "Btn_GuestCancel");
	B.Bind(Btn_NickNameOk, "Btn_NickNameOk");
}

void ULoginMainUI::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Btn_Start->OnClicked.AddUniqueDynamic(this, &ULoginMainUI::Btn_Start_OnClicked);
	Btn_Google->OnClicked.AddUniqueDynamic(this, &ULoginMainUI::Btn_Google_OnClicked);
	Btn_Apple->OnClicked.AddUniqueDynamic(this, &ULoginMainUI::Btn_Apple_OnClicked);
	Btn_Guest->OnClicked.AddUniqueDynamic(this, &ULoginMainUI::Btn_Guest_OnClicked);
	Btn_GuestOk->OnClicked.AddUniqueDynamic(this, &ULoginMainUI::Btn_GuestOk_OnClicked);
	Btn_GuestCancel->OnClicked.AddUniqueDynamic(this, &ULoginMainUI::Btn_GuestCancel_OnClicked);
	Btn_NickNameOk->OnClicked.AddUniqueDynamic(this, &ULoginMainUI::Btn_NickNameOk_OnClicked);
	if (ALoginGameMode* Mode = FindMode())
	{
		Mode->OnLoginModeStateChanged.AddUObject(this, &ULoginMainUI::UpdateState);
	}
	Step = ELoginUIStep::Logo;
	LogoElapsed = 0.0f;
	ShowOnly(Panel_Logo);
	txt_State->SetText(FText());
}

void ULoginMainUI::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (Step != ELoginUIStep::Logo)
	{
		return;
	}
	LogoElapsed += InDeltaTime;
	if (LogoElapsed >= LogoSeconds)
	{
		StartLogin();
	}
}

ALoginGameMode* ULoginMainUI::FindMode() const
{
	const UWorld* World = GetWorld();
	return World ? Cast<ALoginGameMode>(World->GetAuthGameMode()) : nullptr;
}

void ULoginMainUI::SetModeState(ELoginModeState State)
{
	if (ALoginGameMode* Mode = FindMode())
	{
		Mode->SetLoginModeState(State, false);
	}
}

void ULoginMainUI::ShowOnly(UWidget* Panel)
{
	for (UWidget* Each : {Panel_Logo.Get(), Panel_Login.Get(), Panel_Platform.Get(), Panel_GuestKey.Get(), Panel_NickName.Get()})
	{
		Each->SetVisibility(Each == Panel ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
}

void ULoginMainUI::StartLogin()
{
	if (Step == ELoginUIStep::Login)
	{
		return;
	}
	Step = ELoginUIStep::Login;
	ShowOnly(nullptr);
	SetModeState(ELoginModeState::GateServerConnect);
}

void ULoginMainUI::UpdateState(ELoginModeState State)
{
	switch (State)
	{
	case ELoginModeState::GateServerConnect:
		txt_State->SetText(FText::FromString(TEXT("Server Connect...")));
		break;
	case ELoginModeState::LoginWait:
		txt_State->SetText(FText());
		ShowOnly(Panel_Login);
		break;
	case ELoginModeState::PlatformLoginCheck:
	{
		const ULoginManager* Login = ULoginManager::_Instance.Get();
		if (!Login || !Login->IsSign())
		{
			ShowOnly(Panel_Platform);
		}
		break;
	}
	case ELoginModeState::ServerLogin:
		ShowOnly(nullptr);
		txt_State->SetText(FText::FromString(TEXT("Logining...")));
		break;
	case ELoginModeState::CreateNickName:
		txt_State->SetText(FText());
		ShowOnly(Panel_NickName);
		break;
	case ELoginModeState::UserDataSetting:
		ShowOnly(nullptr);
		txt_State->SetText(FText::FromString(TEXT("Enter...")));
		break;
	default:
		break;
	}
}

void ULoginMainUI::SetGuestKeyInput(const FString& Key)
{
	txt_GuestKey->SetText(FText::FromString(Key));
}

void ULoginMainUI::SetNickNameInput(const FString& NickName)
{
	txt_NickName->SetText(FText::FromString(NickName));
}

void ULoginMainUI::Btn_Start_OnClicked()
{
	SetModeState(ELoginModeState::PlatformLoginCheck);
}

void ULoginMainUI::StartPlatformLogin(ELoginType LoginType, const FString& GuestKey)
{
	SetModeState(ELoginModeState::PlatformLogin);
	ULoginManager* Login = ULoginManager::_Instance.Get();
	if (!Login)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Login screen: no login manager; the sign-in cannot start"));
		SetModeState(ELoginModeState::PlatformLoginCheck);
		return;
	}
	Login->OnLoginComplete.BindUObject(this, &ULoginMainUI::OnPlatformLoginComplete);
	Login->Login(LoginType, GuestKey);
}

void ULoginMainUI::OnPlatformLoginComplete(bool bSuccess)
{
	SetModeState(bSuccess ? ELoginModeState::ServerLogin : ELoginModeState::PlatformLoginCheck);
}

void ULoginMainUI::Btn_Google_OnClicked()
{
	StartPlatformLogin(ELoginType::Google, FString());
}

void ULoginMainUI::Btn_Apple_OnClicked()
{
	StartPlatformLogin(ELoginType::Apple, FString());
}

void ULoginMainUI::Btn_Guest_OnClicked()
{
	StartPlatformLogin(ELoginType::Guest, FString());
}

void ULoginMainUI::Btn_GuestOk_OnClicked()
{
	const FString Key = txt_GuestKey->GetText().ToString().TrimStartAndEnd();
	if (Key.IsEmpty())
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenMessageBox(EMessageBoxType::ConfirmButton, FText::FromString(TEXT("Empty GuestKey")));
		}
		return;
	}
	StartPlatformLogin(ELoginType::Guest, Key);
}

void ULoginMainUI::Btn_GuestCancel_OnClicked()
{
	SetModeState(ELoginModeState::LoginWait);
}

void ULoginMainUI::Btn_NickNameOk_OnClicked()
{
	const FString NickName = txt_NickName->GetText().ToString().TrimStartAndEnd();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (NickName.IsEmpty() || !Server)
	{
		return;
	}
	// The answer sets the state: ServerLogin on success, CreateNickName again on a refusal.
	Server->send_CreateAccount(NickName);
}

void ULoginMainUI::InitOption()
{
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->SetResolution(2);
		Options->SetMaxFPS(60);
		Options->ContentsOptionData_.AutoOccupation = 1;
	}
	if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
	{
		Client->bWantNoticePost = false;
	}
	TQVServices<IQVUIGameHooks>::Get().OpenLevel(FName(ScenarioLevelName), true, FString());
}
