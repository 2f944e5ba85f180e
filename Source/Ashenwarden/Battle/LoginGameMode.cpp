#include "Ashenwarden/Battle/LoginGameMode.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Engine/Config/ConfigCacheIni.h"

static_assert(uint8(ELoginModeState::ServerLogin) == IQVBattleStageServices::LoginState_ServerLogin);
static_assert(uint8(ELoginModeState::CreateNickName) == IQVBattleStageServices::LoginState_CreateNickName);

namespace
{
	IQVBattleStageServices* StageManager()
	{
		return UBattleStageManager::_Instance.Get();
	}
}

const FStageRow* ALoginGameMode::FServices::GetStageRow() const
{
	IQVBattleStageServices* Stage = StageManager();
	return Stage ? Stage->GetStageRow() : nullptr;
}

const FStageRow* ALoginGameMode::FServices::GetOfflineStageRow() const
{
	IQVBattleStageServices* Stage = StageManager();
	return Stage ? Stage->GetOfflineStageRow() : nullptr;
}

EBattleKind ALoginGameMode::FServices::GetBattleKind(int32 StageID) const
{
	IQVBattleStageServices* Stage = StageManager();
	return Stage ? Stage->GetBattleKind(StageID) : EBattleKind::None;
}

EBattleKind ALoginGameMode::FServices::GetCurrentBattleKind() const
{
	IQVBattleStageServices* Stage = StageManager();
	return Stage ? Stage->GetCurrentBattleKind() : EBattleKind::None;
}

void ALoginGameMode::FServices::Monster_Death(int32 N)
{
	if (IQVBattleStageServices* Stage = StageManager())
	{
		Stage->Monster_Death(N);
	}
}

void ALoginGameMode::StartPlay()
{
	Super::StartPlay();
	TQVServices<IQVBattleStageServices>::Install(&Services);
	bInstalled = true;
	// No login screen headless: the mode starts where a returning player's screen would send it.
	SetLoginModeState(ELoginModeState::PlatformLoginCheck, true);
}

void ALoginGameMode::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Uninstall();
	Super::EndPlay(EndPlayReason);
}

ALoginGameMode::~ALoginGameMode()
{
	Uninstall();
}

void ALoginGameMode::Uninstall()
{
	if (!bInstalled)
	{
		return;
	}
	bInstalled = false;
	if (TQVServices<IQVBattleStageServices>::GetInstalled() == &Services)
	{
		// The stage manager serves the model again (or the neutral answers when it is gone).
		TQVServices<IQVBattleStageServices>::Install(StageManager());
	}
}

void ALoginGameMode::SetLoginModeState(ELoginModeState State, bool bForce)
{
	if (CurModeState_ == State && !bForce)
	{
		return;
	}
	CurModeState_ = State;
	Update_LoginModeState();
}

void ALoginGameMode::Update_LoginModeState()
{
	if (bInstalled && TQVServices<IQVBattleStageServices>::GetInstalled() != &Services)
	{
		// A stage manager made after this level began took the seam; the login still needs it.
		TQVServices<IQVBattleStageServices>::Install(&Services);
	}
	StatesRun.Add(CurModeState_);
	UE_LOG(LogAshenwarden, Log, TEXT("Login mode: %s"), *EnumToString(CurModeState_));
	OnLoginModeStateChanged.Broadcast(CurModeState_);
	switch (CurModeState_)
	{
	case ELoginModeState::PlatformLoginCheck: Update_PlatformLoginCheck(); break;
	case ELoginModeState::PlatformLogin: Update_PlatformLogin(); break;
	case ELoginModeState::ServerLogin: Update_ServerLogin(); break;
	case ELoginModeState::CreateNickName: Update_CreateNickName(); break;
	case ELoginModeState::UserDataSetting: Update_UpdateDataSetting(); break;
	default: break;
	}
}

void ALoginGameMode::Update_PlatformLoginCheck()
{
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		Saves->Load_AccountData();
	}
	const ULoginManager* Login = ULoginManager::_Instance.Get();
	if (Login && Login->IsSign())
	{
		SetLoginModeState(ELoginModeState::ServerLogin, false);
		return;
	}
	// Headless the guest button is pressed at once.
	SetLoginModeState(ELoginModeState::PlatformLogin, false);
}

void ALoginGameMode::Update_PlatformLogin()
{
	ULoginManager* Login = ULoginManager::_Instance.Get();
	if (!Login)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Login mode: no login manager; the sign-in cannot start"));
		return;
	}
	bSignedInHere = true;
	Login->OnLoginComplete.BindUObject(this, &ALoginGameMode::OnPlatformLoginComplete);
	Login->Login(ELoginType::Guest, FString());
}

void ALoginGameMode::OnPlatformLoginComplete(bool bSuccess)
{
	if (bSuccess)
	{
		SetLoginModeState(ELoginModeState::ServerLogin, false);
		return;
	}
	// The login screen would show its sign-in buttons again; headless the run waits here.
	UE_LOG(LogAshenwarden, Warning, TEXT("Login mode: the guest sign-in failed"));
	SetLoginModeState(ELoginModeState::LoginWait, false);
}

void ALoginGameMode::Update_ServerLogin()
{
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		Server->send_Login();
	}
}

void ALoginGameMode::resp_ServerLoginComplete(int32 Errors)
{
	LastLoginResult = Errors;
	if (Errors == 0 || Errors == 1010)
	{
		// 1010 loaded the record exactly as 0 does.
		if (MarkGameStartHook)
		{
			MarkGameStartHook();
		}
		SetLoginModeState(ELoginModeState::UserDataSetting, false);
		return;
	}
	if (Errors == 7004)
	{
		bFirstLogin_ = true;
		SetLoginModeState(ELoginModeState::CreateNickName, false);
		return;
	}
	// Any other answer: the error, with the server login offered again.
	UE_LOG(LogAshenwarden, Warning, TEXT("Login mode: the server login answered %d"), Errors);
	FText Text = GetServerServices().FindNetErrorMessage(Errors);
	if (Text.IsEmpty())
	{
		Text = GetServerServices().GetStringMessageBox(TEXT("NetErrorMsg_Fail"));
	}
	FSimpleDelegate Retry;
	Retry.BindWeakLambda(this, [this]() { SetLoginModeState(ELoginModeState::ServerLogin, true); });
	FSimpleDelegate Restart;
	Restart.BindLambda([]() { GetServerServices().ReStartGame(); });
	GetUIServices().OpenNet_MessageBox(EMessageBoxType::NetReConnectRestartButton, Text, Retry, Restart);
}

void ALoginGameMode::Update_CreateNickName()
{
	FString NickName;
	if (!GConfig->GetString(ConfigSection, TEXT("HeadlessNickName"), NickName, GGameIni))
	{
		NickName = DefaultHeadlessNickName;
	}
	NickName = NickName.TrimStartAndEnd();
	if (NickName.IsEmpty())
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Login mode: no nickname is set (%s HeadlessNickName); the account is not created"), ConfigSection);
		return;
	}
	if (NickName == NickNameSent)
	{
		// Headless the nickname cannot change by itself: sending it again would only repeat the answer.
		UE_LOG(LogAshenwarden, Warning, TEXT("Login mode: the nickname was refused; set another (%s HeadlessNickName)"), ConfigSection);
		return;
	}
	NickNameSent = NickName;
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		// Its answer sets the state: ServerLogin again on success, CreateNickName on a refusal.
		Server->send_CreateAccount(NickName);
	}
}

void ALoginGameMode::Update_UpdateDataSetting()
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (SendRankingListHook)
	{
		SendRankingListHook();
	}
	if (Server)
	{
		Server->send_GetMailList();
	}
	if (StartAutoRequestHook)
	{
		StartAutoRequestHook();
	}
	if (Server && SendEventDetailHook)
	{
		for (const auto& Event : Server->LoginEventInfos_)
		{
			SendEventDetailHook(Event.Key);
		}
	}
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		Saves->Start_AutoSave();
	}
	if (FirstBattleLevelHook)
	{
		FirstBattleLevelHook();
	}
}

FString ALoginGameMode::DescribeLogin() const
{
	FString States;
	for (ELoginModeState State : StatesRun)
	{
		States += (States.IsEmpty() ? TEXT("") : TEXT(" > ")) + EnumToString(State);
	}
	FString Result = LastLoginResult < 0 ? FString(TEXT("no answer yet"))
		: LastLoginResult == 0 ? FString(TEXT("answered 0")) : FString::Printf(TEXT("answered %d"), LastLoginResult);
	return FString::Printf(TEXT("%s%s; server login %s%s"), bSignedInHere ? TEXT("guest signed in, ") : TEXT("guest already signed in, "),
		*States, *Result, bFirstLogin_ ? TEXT(" (new player: account created)") : TEXT(""));
}

FString ALoginGameMode::DescribeWorldLogin(const UWorld* World)
{
	const ALoginGameMode* Mode = World ? Cast<ALoginGameMode>(World->GetAuthGameMode()) : nullptr;
	if (!Mode)
	{
		return TEXT("no login mode in this level");
	}
	FString Line = Mode->DescribeLogin();
	if (Mode->LastLoginResult < 0 && Mode->StatesRun.Contains(ELoginModeState::ServerLogin))
	{
		const UServerMgr* Server = UServerMgr::_Instance.Get();
		const UProxyServer* Proxy = Server ? Server->GetServerProxy() : nullptr;
		bool bQueued = false;
		for (const FNetMsgContainer& Entry : Proxy ? Proxy->NetMsgQueue_ : TArray<FNetMsgContainer>())
		{
			bQueued = bQueued || Entry.ProtocolID == EServerAction::Login;
		}
		Line += bQueued ? TEXT(" (the login request is queued; no server has answered)")
			: TEXT(" (the login request could not be sent: no server connection)");
	}
	return Line;
}
