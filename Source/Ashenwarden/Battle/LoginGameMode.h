// ALoginGameMode: the game mode of the title level, from the platform sign-in to the player's data.
//
// Headless there is no login screen: the mode begins at PlatformLoginCheck. A player already signed
// in on the platform goes straight to ServerLogin; otherwise the guest sign-in runs first. The server
// login's answer decides the rest: 0 (and 1010, which the record reader treats alike) leads to
// UserDataSetting (ranking list, mail list, event detail, auto-save), 7004 (no account for this
// sign-in yet) to CreateNickName, which takes the nickname from the setting
// [/Script/Ashenwarden.LoginGameMode] HeadlessNickName, creates the account and logs in again. Any
// other result opens the network box with a retry of the server login.
//
// While it plays it serves the login-mode calls of the model (IQVBattleStageServices) and hands the
// stage calls on to the battle stage manager. Every state it runs is recorded (tests, the program's
// report). Game thread only.
#pragma once

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/World.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Enum.h"

AW_ENUM(ELoginModeState, uint8,
	None = 0,
	GateServerConnect = 1,
	VersionCheck = 2,
	ServerMaintainCheck = 3,
	CheckTermsOfUse = 4,
	LoginWait = 6,
	PlatformLoginCheck = 7,
	PlatformLogin = 8,
	ServerLogin = 9,
	CreateNickName = 10,
	UserDataSetting = 11,
	LoginComplete = 12,
	Option = 13)

DECLARE_MULTICAST_DELEGATE_OneParam(FOnLoginModeStateChanged, ELoginModeState);

class ALoginGameMode : public AGameMode
{
	AW_CLASS(ALoginGameMode, AGameMode)

public:
	static constexpr const TCHAR* ConfigSection = TEXT("/Script/Ashenwarden.LoginGameMode");
	// The nickname of a new player when none is set.
	static constexpr const TCHAR* DefaultHeadlessNickName = TEXT("Guest");

	ELoginModeState CurModeState_ = ELoginModeState::None;
	// The server login answered 7004: this sign-in had no account yet.
	bool bFirstLogin_ = false;
	FOnLoginModeStateChanged OnLoginModeStateChanged;

	// The player-data requests of UserDataSetting that the server manager does not offer yet; each
	// runs when set (the ranking list of the login, the running event's detail).
	static inline TFunction<void()> SendRankingListHook;
	static inline TFunction<void(int32 EventID)> SendEventDetailHook;
	// The login's game start time and the automatic mail request belong to the game instance, which
	// installs these (without them nothing happens).
	static inline TFunction<void()> MarkGameStartHook;
	static inline TFunction<void()> StartAutoRequestHook;
	// Where the first battle level would begin: the login's end stands in for it until the battle
	// levels run their game mode (whose InitGame builds the client's player view). The game installs it.
	static inline TFunction<void()> FirstBattleLevelHook;

	void StartPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	~ALoginGameMode() override;

	void SetLoginModeState(ELoginModeState State, bool bForce);
	ELoginModeState GetLoginModeSate() const { return CurModeState_; }
	// Runs the step of the current state and announces it.
	void Update_LoginModeState();
	// The server login's answer.
	void resp_ServerLoginComplete(int32 Errors);

	// The states run, in order, and the result of the last server login (-1 before one).
	const TArray<ELoginModeState>& GetStatesRun() const { return StatesRun; }
	int32 GetLastLoginResult() const { return LastLoginResult; }
	// What the login did, in one line: the sign-in, the states run and the server login's result.
	FString DescribeLogin() const;
	// The same for the login mode of a world, saying whether the login request still waits in the
	// queue or could not be sent; a world without a login mode says so.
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

	void Update_PlatformLoginCheck();
	void Update_PlatformLogin();
	void Update_ServerLogin();
	void Update_CreateNickName();
	void Update_UpdateDataSetting();
	void OnPlatformLoginComplete(bool bSuccess);
	void Uninstall();

	FServices Services{*this};
	bool bInstalled = false;
	bool bSignedInHere = false;
	TArray<ELoginModeState> StatesRun;
	int32 LastLoginResult = -1;
	FString NickNameSent;
};
