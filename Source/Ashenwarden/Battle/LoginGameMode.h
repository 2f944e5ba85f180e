// ALoginGameMode: the game mode of the title level ("Login"). It leads the player from the start of
// the app to the first battle level: the network probe, the app version check, the terms of use,
// the platform sign-in, the server login, the nickname of a new player, the player's data, and
// then the level of the player's stage, or the intro scenario at the first login.
//
// It holds the login state and announces every state it runs on OnLoginModeStateChanged; the
// login screen (ULoginMainUI) binds to it and drives the mode back through SetLoginModeState. A
// step moves on by storing the next state and running the machine only when the state changed.
//
// The network probe asks the address of the setting [/Script/Ashenwarden.LoginGameMode]
// NetworkProbeURL (a page the game's own hosts serve); empty (the default, the offline server
// needs no network) counts as answered 200 without a request.
//
// While it plays it serves the login-mode calls of the model (IQVBattleStageServices) and hands the
// stage calls on to the battle stage manager. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/World.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Enum.h"

class UUserWidget;

AW_ENUM(ELoginModeState, uint8,
	None = 0,
	GateServerConnect = 1,
	VersionCheck = 2,
	ServerMaintainCheck = 3,
	CheckTermsOfUse = 4,
	LoginWait = 5,
	PlatformLoginCheck = 6,
	PlatformLogin = 7,
	ServerLogin = 8,
	CreateNickName = 9,
	UserDataSetting = 10,
	LoginComplete = 11,
	Option = 12)

DECLARE_MULTICAST_DELEGATE_OneParam(FOnLoginModeStateChanged, ELoginModeState);

class ALoginGameMode : public AGameMode
{
	AW_CLASS(ALoginGameMode, AGameMode)

public:
	static constexpr const TCHAR* ConfigSection = TEXT("/Script/Ashenwarden.LoginGameMode");
	// The stage a player without a valid current stage starts on.
	static constexpr int32 FirstStageID = 101;
	// The terms popup.
	static constexpr const TCHAR* TermsOfUsePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_TermsOfUse.WL_TermsOfUse_C'");

	ELoginModeState CurModeState_ = ELoginModeState::None;
	// The widget class of the login screen (a ULoginMainUI subclass), and its class asset path as
	// the game-mode asset names it (resolved at StartPlay when the class is not set).
	UClass* MainUITemplate_ = nullptr;
	FString MainUITemplatePath_;
	AW_REFLECT(MainUITemplatePath_)
	// The login screen created at StartPlay (the viewport holds it).
	TWeakObjectPtr<UUserWidget> MainUI_;
	// The server login answered 7004: this sign-in had no account yet; the login ends on the
	// first-start path.
	bool bFirstLogin_ = false;
	// Taken from the game instance at StartPlay: LoginWait goes on to PlatformLoginCheck by itself.
	bool bAutoLogin_ = false;
	FOnLoginModeStateChanged OnLoginModeStateChanged;

	void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override;
	void BeginPlay() override;
	void PostLogin(APlayerController* NewPlayer) override;
	void StartPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	~ALoginGameMode() override;

	void SetLoginModeState(ELoginModeState State, bool bForce);
	ELoginModeState GetLoginModeSate() const { return CurModeState_; }
	// Opens the title level again.
	void StartGame();
	// The back key (the console command and the input action).
	void AndroidBack();
	void OnAndroidBackPressed();
	// Runs the steps of the current state, and of each state a step moves on to at once.
	void Update_LoginModeState();

	// The steps before the sign-in.
	void Update_CheckNetwork();
	void resp_GateServerConnect();
	void Update_VersionCheck();
	void Callback_UpdateCheck(int32 Result, bool bNeedUpdate);
	void Update_ServerMaintainCheck();
	void Update_CheckTermsOfUse();
	// The server login's answer, the data requests and the level change.
	void resp_ServerLoginComplete(int32 Result);
	void Update_UpdateDataSetting();
	void Update_LoginComplete();

	// Console: AndroidBack (the back key on the title level) and qv.Login.Describe (the login so far).
	static void Console_AndroidBack(const TArray<FString>& Args, UWorld* World);
	static void Console_Describe(const TArray<FString>& Args, UWorld* World);

	// The network probe's address (the setting); empty: no probe.
	static FString GetNetworkProbeURL();

	// The states announced by this mode, in order, and the result of its last server login (-1
	// before one).
	const TArray<ELoginModeState>& GetStatesRun() const { return StatesRun; }
	int32 GetLastLoginResult() const { return LastLoginResult; }
	// What the login did, in one line: the states run and the server login's result.
	FString DescribeLogin() const;
	// The login mode of a world in one line; a world without one describes the last login of this
	// run (the title level has been left), or says there was none.
	static FString DescribeWorldLogin(const UWorld* World);

private:
	// The login-mode calls for the model, and the stage calls handed on to the stage manager.
	class FServices final : public IQVBattleStageServices
	{
	public:
		explicit FServices(ALoginGameMode& InOwner) : Owner(InOwner) {}
		const FStageRow* GetStageRow() const override;
		const FStageRow* GetOfflineStageRow() const override;
		EBattleKind GetBattleKind(int32 StageID) const override;
		EBattleKind GetCurrentBattleKind() const override;
		void Monster_Death(int32 N) override;
		bool IsLoginMode() const override { return true; }
		void LoginMode_ServerLoginComplete(int32 Errors) override { Owner.resp_ServerLoginComplete(Errors); }
		void LoginMode_SetState(uint8 State, bool bForce) override { Owner.SetLoginModeState(static_cast<ELoginModeState>(State), bForce); }

	private:
		ALoginGameMode& Owner;
	};

	// Stores the next state and runs the machine when it differs from the current one.
	void MoveTo(ELoginModeState Next);
	void OnNetworkProbeAnswered(int32 Code);
	// Re-applies the push settings once the device asked for it and both consents are given.
	void ReapplyPushSettings();
	void Uninstall();

	FServices Services{*this};
	bool bInstalled = false;
	TArray<ELoginModeState> StatesRun;
	int32 LastLoginResult = -1;
	// The device save asked for the push settings to be re-applied; done once the consents are in.
	bool bPushReapplyPending = false;
};
