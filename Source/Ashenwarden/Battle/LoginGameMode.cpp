/*
 * Runs the login as a chain of states: a state is stored in CurModeState_, then
 * Update_LoginModeState announces it and runs its step. A step that needs an answer from outside
 * returns, and its callback later stores the next state; a step that needs none goes on within the
 * same call. StartPlay has to come first, because it installs the services through which the model
 * reports the server login and sets states. EndPlay or the destructor gives that place back to the
 * stage manager. One line of text about the login is kept outside the mode, so the console can
 * still report it afterwards.
 */
#include "Ashenwarden/Battle/LoginGameMode.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/LoginModeHooks.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Server/HttpMgr.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetLayout.h"

// The services pass a state as a plain uint8 that is cast back to the enum, so a renumbering on
// one side alone must fail to compile here.
static_assert(uint8(ELoginModeState::ServerLogin) == IQVBattleStageServices::LoginState_ServerLogin);
static_assert(uint8(ELoginModeState::CreateNickName) == IQVBattleStageServices::LoginState_CreateNickName);

namespace
{
	// Looked up at each call and not kept, so the forwards below follow a stage manager that is
	// made later or goes away. Without one they answer null or EBattleKind::None, and
	// Monster_Death does nothing.
	IQVBattleStageServices* StageManager()
	{
		return UBattleStageManager::_Instance.Get();
	}

	// The last title level's login, for the run's report once that level is gone.
	struct FLastLogin
	{
		bool bAny = false;
		FString Line;
	};
	// Built at the first call and kept until the process ends, so the line survives the mode that
	// wrote it.
	FLastLogin& LastLogin()
	{
		static FLastLogin Last;
		return Last;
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

// ---- Life cycle ---------------------------------------------------------------------------------

void ALoginGameMode::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	Super::InitGame(MapName, Options, ErrorMessage);
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		Saves->Load_DeviceData();
		// The flag is cleared and saved in one go, so the device data is written here just for a
		// first start and not at later ones.
		if (UDeviceSaveData* Device = Saves->GetDeviceData(); Device && Device->bFirstInstall_)
		{
			Device->bFirstInstall_ = false;
			Saves->Save_DeviceData();
		}
	}
	if (UOptionManager* Options_ = UOptionManager::_Instance.Get())
	{
		Options_->ApplyOptions();
	}
}

void ALoginGameMode::BeginPlay()
{
	Super::BeginPlay();
}

void ALoginGameMode::PostLogin(APlayerController* NewPlayer)
{
	// The engine layer has no input components: the back key reaches the mode through AndroidBack.
	Super::PostLogin(NewPlayer);
}

void ALoginGameMode::StartPlay()
{
	Super::StartPlay();
	// Installed before the screen is made, so a state or login answer that comes through the
	// services while the screen sets itself up already reaches this mode.
	TQVServices<IQVBattleStageServices>::Install(&Services);
	bInstalled = true;
	IQVLoginModeHooks& Hooks = GetLoginModeHooks();
	Hooks.SetLoginScene();
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->ScreenSaverEnable(false);
	}
	// A class that is already set wins; the path is loaded only when there is none.
	if (!MainUITemplate_ && !MainUITemplatePath_.IsEmpty())
	{
		MainUITemplate_ = FWidgetLayouts::LoadWidgetClass(MainUITemplatePath_);
	}
	UClass* ScreenBase = Hooks.GetLoginScreenClass();
	// The class is checked before a widget is made from it. Without the UI the hook answers null,
	// which leads to the warning below instead of a screen.
	if (MainUITemplate_ && ScreenBase && MainUITemplate_->IsChildOf(ScreenBase))
	{
		UUserWidget* Screen = CreateWidget<UUserWidget>(GetWorld(), MainUITemplate_);
		MainUI_ = Screen && Screen->IsA(ScreenBase) ? Screen : nullptr;
		if (MainUI_.IsValid())
		{
			// The screen binds itself to OnLoginModeStateChanged and shows its logo step.
			MainUI_->AddToViewport(0);
		}
	}
	else
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Login mode: no login screen class is set; the login waits for its state to be set"));
	}
	bAutoLogin_ = Hooks.TakeAutoLogin_BattleConnect();
	// Taken here so that a login left before a further state runs still has a line to report;
	// Update_LoginModeState renews it at each state.
	LastLogin().bAny = true;
	LastLogin().Line = DescribeLogin();
}

void ALoginGameMode::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Uninstall();
	Super::EndPlay(EndPlayReason);
}

ALoginGameMode::~ALoginGameMode()
{
	// Covers a mode destroyed without EndPlay. After an EndPlay this second call finds bInstalled
	// false and does nothing.
	Uninstall();
}

void ALoginGameMode::Uninstall()
{
	if (!bInstalled)
	{
		return;
	}
	bInstalled = false;
	// The place is given back only while it still holds this mode's services; if something else
	// was installed since, that stays.
	if (TQVServices<IQVBattleStageServices>::GetInstalled() == &Services)
	{
		// The stage manager serves the model again (or the neutral answers when it is gone).
		TQVServices<IQVBattleStageServices>::Install(StageManager());
	}
}

void ALoginGameMode::StartGame()
{
	GetLoginModeHooks().OpenLevel_Lobby();
}

void ALoginGameMode::AndroidBack()
{
	OnAndroidBackPressed();
}

void ALoginGameMode::OnAndroidBackPressed()
{
	GetLoginModeHooks().AndroidBack_LoginMode();
}

// ---- The state machine --------------------------------------------------------------------------

void ALoginGameMode::SetLoginModeState(ELoginModeState State, bool bForce)
{
	const ELoginModeState Old = CurModeState_;
	CurModeState_ = State;
	if (State == ELoginModeState::Option)
	{
		GetLoginModeHooks().InitOption();
	}
	else if (State == ELoginModeState::GateServerConnect)
	{
		GetLoginModeHooks().BGM_Play(FName(TEXT("BGM_Title")));
	}
	if (bForce || Old != CurModeState_)
	{
		Update_LoginModeState();
	}
}

// Unlike SetLoginModeState this runs no entry hooks and can't be forced, so moving to the current
// state does nothing. When the state did change, the next step runs before this returns, along
// with those that follow it at once.
void ALoginGameMode::MoveTo(ELoginModeState Next)
{
	const ELoginModeState Old = CurModeState_;
	CurModeState_ = Next;
	if (Old != Next)
	{
		Update_LoginModeState();
	}
}

void ALoginGameMode::Update_LoginModeState()
{
	if (bInstalled && TQVServices<IQVBattleStageServices>::GetInstalled() != &Services)
	{
		// A stage manager made after this level began took the seam; the login still needs it.
		TQVServices<IQVBattleStageServices>::Install(&Services);
	}
	// Each pass runs one state. With bAutoLogin_ set and a signed-in player, LoginWait,
	// PlatformLoginCheck and ServerLogin take three passes of one call and add three entries to
	// StatesRun. Steps that use MoveTo nest a new call instead and return after it.
	for (;;)
	{
		// Copied once per pass, so that the announcement and the step below belong to the same
		// state even if a listener changes the member.
		const ELoginModeState State = CurModeState_;
		// Loaded ahead of the broadcast, so listeners to this state and the sign-in check below
		// come after the account data.
		if (State == ELoginModeState::PlatformLoginCheck)
		{
			if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
			{
				Saves->Load_AccountData();
			}
		}
		StatesRun.Add(State);
		LastLogin().Line = DescribeLogin();
		UE_LOG(LogAshenwarden, Log, TEXT("Login mode: %s"), *EnumToString(State));
		OnLoginModeStateChanged.Broadcast(State);
		switch (State)
		{
		case ELoginModeState::GateServerConnect: Update_CheckNetwork(); return;
		case ELoginModeState::VersionCheck: Update_VersionCheck(); return;
		case ELoginModeState::ServerMaintainCheck: Update_ServerMaintainCheck(); return;
		case ELoginModeState::CheckTermsOfUse: Update_CheckTermsOfUse(); return;
		case ELoginModeState::LoginWait:
			// Consents given in the terms popup: the push settings held back for them now.
			ReapplyPushSettings();
			// Without the automatic login the machine rests here until a state is set from
			// outside.
			if (!bAutoLogin_)
			{
				return;
			}
			CurModeState_ = ELoginModeState::PlatformLoginCheck;
			break;
		case ELoginModeState::PlatformLoginCheck:
		{
			const ULoginManager* Login = ULoginManager::_Instance.Get();
			if (Login && Login->IsSign())
			{
				CurModeState_ = ELoginModeState::ServerLogin;
				break;
			}
			// The automatic login is used up once no sign-in is found, so a later LoginWait rests
			// instead of coming straight back here.
			bAutoLogin_ = false;
			return;
		}
		case ELoginModeState::ServerLogin:
			// No answer is awaited here: it comes back through LoginMode_ServerLoginComplete to
			// resp_ServerLoginComplete, which picks the next state.
			if (UServerMgr* Server = UServerMgr::_Instance.Get())
			{
				Server->send_Login();
			}
			return;
		case ELoginModeState::UserDataSetting: Update_UpdateDataSetting(); return;
		case ELoginModeState::LoginComplete: Update_LoginComplete(); return;
		default: return;
		}
		// Ends the loop for a case that breaks without moving the state, which would otherwise run
		// the same step forever.
		if (CurModeState_ == State)
		{
			return;
		}
	}
}

// ---- Before the sign-in -------------------------------------------------------------------------

FString ALoginGameMode::GetNetworkProbeURL()
{
	FString URL;
	GConfig->GetString(ConfigSection, TEXT("NetworkProbeURL"), URL, GGameIni);
	// Trimmed so that a setting of nothing but blanks counts as empty, and so as no probe.
	return URL.TrimStartAndEnd();
}

void ALoginGameMode::Update_CheckNetwork()
{
	const FString URL = GetNetworkProbeURL();
	if (URL.IsEmpty())
	{
		// No probe address is set: nothing outside the game is asked, the network counts as there.
		OnNetworkProbeAnswered(200);
		return;
	}
	UHttpMgr* Http = UHttpMgr::Instance.Get();
	FServerResponseDelegate Answer;
	// Bound weakly: an answer that arrives after the mode is gone is dropped instead of calling
	// into a dead object.
	Answer.BindWeakLambda(this, [this](int32 Code, const TSharedPtr<FJsonObject>&) { OnNetworkProbeAnswered(Code); });
	if (!Http)
	{
		// A missing HTTP manager is passed on as the answer -1, so it ends in the same message box
		// and retry as a failed probe.
		Answer.ExecuteIfBound(-1, nullptr);
		return;
	}
	Http->Send_Request_Detail(URL, FString(), Answer, TEXT("GET"), FString());
}

void ALoginGameMode::OnNetworkProbeAnswered(int32 Code)
{
	// Nothing but 200 lets the login go on; 204 or 404, say, opens the retry box just as -1 does.
	if (Code == 200)
	{
		if (UTableManager* Tables = UTableManager::_Instance.Get())
		{
			Tables->ServerInfo_ServerStateUpdate();
		}
		ServerSettings::Update_ServerState();
		resp_GateServerConnect();
		return;
	}
	UE_LOG(LogAshenwarden, Warning, TEXT("Login mode: the network probe answered %d"), Code);
	FSimpleDelegate Retry;
	// Calls the step directly, because the state is still GateServerConnect and MoveTo would see
	// no change. Each failed retry opens the box again.
	Retry.BindWeakLambda(this, [this]() { Update_CheckNetwork(); });
	GetLoginModeHooks().OpenMessageBox(EMessageBoxType::ConfirmButton, UStringMgr::GetStringMessageBox(TEXT("Please_CheckNetworkState")), Retry,
		FSimpleDelegate());
}

void ALoginGameMode::resp_GateServerConnect()
{
	FPlatformAuth& Auth = FPlatformAuth::Get();
	// With no signed-in platform user there is nothing to reload, so the version check starts at
	// once; otherwise the state waits for the reload's callback.
	if (!Auth.CurrentUser())
	{
		MoveTo(ELoginModeState::VersionCheck);
		return;
	}
	// This callback is a bare lambda without an object binding, so the mode is held weakly and
	// checked by hand when the answer comes.
	TWeakObjectPtr<ALoginGameMode> Weak(this);
	Auth.ReloadUser([Weak](EFirebaseAuthError Error)
		{
			// Whatever the reload answered, the login goes on.
			if (ALoginGameMode* Mode = Weak.Get())
			{
				Mode->MoveTo(ELoginModeState::VersionCheck);
			}
		});
}

void ALoginGameMode::Update_VersionCheck()
{
	USDKManager* SDK = USDKManager::_Instance.Get();
	if (!SDK)
	{
		// Without the SDK manager nobody can tell of an update, so the login goes on as if none
		// were needed.
		Callback_UpdateCheck(0, false);
		return;
	}
	TDelegate<void(int32, bool)> Callback;
	Callback.BindWeakLambda(this, [this](int32 Result, bool bNeedUpdate) { Callback_UpdateCheck(Result, bNeedUpdate); });
	SDK->AppUpdateCheck(Callback);
}

// The choice rests on bNeedUpdate alone; Result is not read. When an update is needed the state
// stays at VersionCheck, and the box offers the update or the way out of the game.
void ALoginGameMode::Callback_UpdateCheck(int32 Result, bool bNeedUpdate)
{
	if (!bNeedUpdate)
	{
		MoveTo(ELoginModeState::CheckTermsOfUse);
		return;
	}
	FSimpleDelegate Update;
	// Captures nothing and looks the manager up when the button is pressed, so the action does not
	// depend on this mode or on a pointer taken earlier.
	Update.BindLambda([]()
		{
			if (USDKManager* SDK = USDKManager::_Instance.Get())
			{
				SDK->ApplyAppUpdate();
			}
		});
	FSimpleDelegate Quit;
	Quit.BindLambda([]() { GetGameServices().QuitGame(); });
	IQVLoginModeHooks& Hooks = GetLoginModeHooks();
	Hooks.OpenMessageBox(EMessageBoxType::OkCancelButton, UStringMgr::GetStringMessageBox(TEXT("NeedUpdate")), Update, Quit);
	// Has to follow OpenMessageBox, since it renames the buttons of the box that is open.
	Hooks.SetMessageBoxButtonText(UStringMgr::GetStringMenu(TEXT("Update")), UStringMgr::GetStringMenu(TEXT("Quit")));
}

void ALoginGameMode::Update_ServerMaintainCheck()
{
	FSimpleDelegate Quit;
	Quit.BindLambda([]() { GetGameServices().QuitGame(); });
	// A dead end by design of the step: the box has a single action, which quits, and no next
	// state is stored.
	GetLoginModeHooks().OpenMessageBox(EMessageBoxType::ConfirmButton, FText::FromString(TEXT("Server Maintainers")), Quit, FSimpleDelegate());
}

void ALoginGameMode::Update_CheckTermsOfUse()
{
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		Saves->Load_DeviceData();
		const UDeviceSaveData* Device = Saves->GetDeviceData();
		// Joined with the old value, so a request noted on an earlier pass is not lost when this
		// step runs again.
		bPushReapplyPending = bPushReapplyPending || (Device && Device->bTempPushTokenCheck_);
	}
	bool bTerms = false;
	bool bPrivacy = false;
	GetGameServices().GetTermsAgreement(bTerms, bPrivacy);
	if (!bTerms || !bPrivacy)
	{
		// Mends push settings never applied: the device flag was cleared here, so a start that
		// opened the terms popup never switched on the notifications its options held. The popup's
		// OK stores the consents and sets LoginWait, which re-applies them; the flag stays set until then.
		GetLoginModeHooks().OpenTermsOfUse();
		return;
	}
	// Done before the move, so the call that LoginWait makes for the popup's path finds nothing
	// pending and returns at once.
	ReapplyPushSettings();
	MoveTo(ELoginModeState::LoginWait);
}

// Called from both the terms check and LoginWait, but a request is carried out once: whichever
// call first finds both consents given does the work and clears the mark.
void ALoginGameMode::ReapplyPushSettings()
{
	if (!bPushReapplyPending)
	{
		return;
	}
	bool bTerms = false;
	bool bPrivacy = false;
	GetGameServices().GetTermsAgreement(bTerms, bPrivacy);
	// Returns with the request still pending, so the next call can try again.
	if (!bTerms || !bPrivacy)
	{
		return;
	}
	bPushReapplyPending = false;
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		// Every notification switch that is on counts as newly switched on.
		const FGameOptions New = Options->GetGameOption();
		// The two copies differ just in switches that are on. With remote notifications on and
		// benefit ones off, only the remote switch differs, and the one that is off shows no
		// change.
		FGameOptions Old = New;
		Old.IsEnableRemoteNotification = false;
		Old.IsEnableBenefitNotification = false;
		Options->Update_Change_GameOption(Old, New);
	}
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		// The saved flag is cleared after the options were updated, so a run that ends before this
		// point finds the request again at the next start.
		if (UDeviceSaveData* Device = Saves->GetDeviceData(); Device && Device->bTempPushTokenCheck_)
		{
			Device->bTempPushTokenCheck_ = false;
			Saves->Save_DeviceData();
		}
	}
}

// ---- From the server login on -------------------------------------------------------------------

void ALoginGameMode::resp_ServerLoginComplete(int32 Result)
{
	// Stored for failures too, and before any move, so the report line that the next state writes
	// already holds this answer.
	LastLoginResult = Result;
	// Mends a login stuck on the title: 1010 (logged in already) came with the whole record, loaded
	// exactly as for 0, and was left waiting at the server login.
	if (Result == 0 || Result == 1010)
	{
		// Comes before MoveTo, which may run the data step, the login's end and the level change
		// before it returns.
		GetLoginModeHooks().MarkGameStart();
		MoveTo(ELoginModeState::UserDataSetting);
		return;
	}
	// Switched off for all answers but 0 and 1010. Otherwise the LoginWait below would pass
	// through PlatformLoginCheck for a signed-in player and send the same login again, over and
	// over while it fails.
	bAutoLogin_ = false;
	if (Result == 7004)
	{
		MoveTo(ELoginModeState::CreateNickName);
		bFirstLogin_ = true;
		return;
	}
	// Mends a login stuck on the title: any other answer left the state at the server login, where
	// nothing could be pressed. Its text, and the login panel again so that the player can retry.
	UE_LOG(LogAshenwarden, Warning, TEXT("Login mode: the server login answered %d"), Result);
	FText Text = GetServerServices().FindNetErrorMessage(Result);
	// A code without a text of its own gets the general failure text, so the box is not opened
	// with an empty message.
	if (Text.IsEmpty())
	{
		Text = UStringMgr::GetStringMessageBox(TEXT("NetErrorMsg_Fail"));
	}
	GetLoginModeHooks().OpenMessageBox(EMessageBoxType::ConfirmButton, Text, FSimpleDelegate(), FSimpleDelegate());
	MoveTo(ELoginModeState::LoginWait);
}

void ALoginGameMode::Update_UpdateDataSetting()
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (Server)
	{
		// These requests are sent without waiting for their answers; the move at the end of the
		// step happens in the same call.
		Server->send_MyRankingList();
		Server->send_GetMailList();
	}
	GetLoginModeHooks().RestartAutoRequest();
	if (const UClientDataManager* Client = UClientDataManager::_Instance.Get(); Client && Server)
	{
		const TArray<int32> Events = Client->GetEventIDs_ActivityEvents();
		// Details are asked for the first listed event alone, and the empty delegate means that no
		// callback of this mode follows.
		if (Events.Num() > 0)
		{
			Server->send_GetEventInfoDetail(Events[0], FServerResponseDelegate());
		}
	}
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		Saves->Start_AutoSave();
	}
	MoveTo(ELoginModeState::LoginComplete);
}

void ALoginGameMode::Update_LoginComplete()
{
	// Set once and kept for the life of the process, so the general schedule is cleared at the
	// first completed login that has an options manager, while the offline reward one is cleared
	// at each.
	static bool dailyFirstLogin = false;
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->Push_LocalNotification_OfflineReward_ClearSchedule();
		if (!dailyFirstLogin)
		{
			Options->Push_LocalNotification_ClearSchedule();
			dailyFirstLogin = true;
		}
		Options->SaveOptionData();
	}
	// Until the battle levels build the client's player view themselves, the login's end does.
	GetLoginModeHooks().EnterFirstBattleLevel();
	// A new player goes to the first-start options and returns before the stage lookup, so the
	// record's last stage stays untouched. The order is that of SetLoginModeState: state stored,
	// InitOption, then the announcement.
	if (bFirstLogin_)
	{
		const ELoginModeState Old = CurModeState_;
		CurModeState_ = ELoginModeState::Option;
		GetLoginModeHooks().InitOption();
		if (Old != CurModeState_)
		{
			Update_LoginModeState();
		}
		return;
	}
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	FGameData* Record = UClientDataManager::GetGameData();
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Client || !Record || !Tables)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Login mode: no client record or tables; the title level stays"));
		return;
	}
	int32 StageID = Record->ContentInfo_.LastPlayStageID;
	// An ID of 0 or one without a row is replaced in the record as well: 0 becomes 101, while a
	// stage with a row is kept as it is.
	if (StageID == 0 || !Tables->StageTable_FindOrAdd(StageID))
	{
		Record->ContentInfo_.LastPlayStageID = FirstStageID;
		StageID = FirstStageID;
	}
	Client->CurStageID_ = StageID;
	// Looked up again because StageID may now be FirstStageID, whose row has not been checked yet.
	const FStageRow* Row = Tables->StageTable_FindOrAdd(StageID);
	if (!Row)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Login mode: stage %d has no stage row; the title level stays"), StageID);
		return;
	}
	GetLoginModeHooks().OpenLevel(Row->LevelName, true, FString());
}

// ---- Report and console -------------------------------------------------------------------------

void ALoginGameMode::Console_AndroidBack(const TArray<FString>& Args, UWorld* World)
{
	ALoginGameMode* Mode = World ? Cast<ALoginGameMode>(World->GetAuthGameMode()) : nullptr;
	if (Mode)
	{
		Mode->AndroidBack();
		return;
	}
	// A battle level: the UI manager's back key, as the battle controller's back key press calls it
	// (the top popup closes, or the exit question opens).
	if (World && World->GetAuthGameMode())
	{
		IQVUIServices& UI = GetUIServices();
		// Read before the call, since the back key may open or close a popup and the log line
		// compares both moments.
		const bool bPopupBefore = UI.isPopupOpen();
		UI.Call_AndroidBackButton();
		UE_LOG(LogAshenwarden, Display, TEXT("AndroidBack: the battle level's back key; a popup open before %s, after %s"), bPopupBefore ? TEXT("yes") : TEXT("no"),
			UI.isPopupOpen() ? TEXT("yes") : TEXT("no"));
		return;
	}
	UE_LOG(LogAshenwarden, Display, TEXT("AndroidBack: no level runs"));
}

void ALoginGameMode::Console_Describe(const TArray<FString>& Args, UWorld* World)
{
	UE_LOG(LogAshenwarden, Display, TEXT("Login: %s"), *DescribeWorldLogin(World));
}


// Joins the states in the order they ran. After GateServerConnect and VersionCheck without a login
// answer it gives "GateServerConnect > VersionCheck; server login no answer yet".
FString ALoginGameMode::DescribeLogin() const
{
	FString States;
	for (ELoginModeState State : StatesRun)
	{
		States += (States.IsEmpty() ? TEXT("") : TEXT(" > ")) + EnumToString(State);
	}
	if (States.IsEmpty())
	{
		States = TEXT("no state set yet");
	}
	const FString Result = LastLoginResult < 0 ? FString(TEXT("no answer yet")) : FString::Printf(TEXT("answered %d"), LastLoginResult);
	return FString::Printf(TEXT("%s; server login %s%s"), *States, *Result, bFirstLogin_ ? TEXT(" (new player: account created)") : TEXT(""));
}

FString ALoginGameMode::DescribeWorldLogin(const UWorld* World)
{
	const ALoginGameMode* Mode = World ? Cast<ALoginGameMode>(World->GetAuthGameMode()) : nullptr;
	if (!Mode)
	{
		// The stored line dates from the last state that ran or from StartPlay, whichever came
		// later.
		return LastLogin().bAny ? FString::Printf(TEXT("%s; the title level was left"), *LastLogin().Line) : FString(TEXT("no login mode in this run"));
	}
	FString Line = Mode->DescribeLogin();
	// A login that still waits for its answer gets a reason added, told by whether the proxy's
	// queue holds a Login message.
	if (Mode->LastLoginResult < 0 && Mode->CurModeState_ == ELoginModeState::ServerLogin)
	{
		const UServerMgr* Server = UServerMgr::_Instance.Get();
		const UProxyServer* Proxy = Server ? Server->GetServerProxy() : nullptr;
		bool bQueued = false;
		// Without a proxy the loop walks an empty array, bQueued stays false, and the line says
		// that the request could not be sent.
		for (const FNetMsgContainer& Entry : Proxy ? Proxy->NetMsgQueue_ : TArray<FNetMsgContainer>())
		{
			bQueued = bQueued || Entry.ProtocolID == EServerAction::Login;
		}
		Line += bQueued ? TEXT(" (the login request is queued; no server has answered)")
			: TEXT(" (the login request could not be sent: no server connection)");
	}
	return Line;
}
