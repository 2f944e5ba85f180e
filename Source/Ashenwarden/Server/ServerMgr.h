// UServerMgr: the manager through which every server action leaves the game.
//
// It creates and owns the server proxy, writes the common part of every request (the envelope:
// "action" as a number, then "PlayerID" and "SessionID" as strings, then the action's members,
// pretty-printed), offers the usable-protocol check and the error toast to the request builders,
// keeps the reconnect counter the network message box reads, and runs the daily reset timer.
// Every action has a send_ operation that builds its request and a resp_ operation that applies
// its answer.
#pragma once

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVSharedRecords.h"
#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Json/JsonWriter.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Runtime/TimerManager.h"

class UProxyServer;

DECLARE_MULTICAST_DELEGATE(FOnIdleSyncResponded);
DECLARE_DYNAMIC_DELEGATE_OneParam(FRequestResult, FString, ResultString);

// The JSON writer every request is written with (the engine's pretty layout).
using FServerJsonWriter = TJsonWriter<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>;

class UServerMgr : public UManagerBase
{
	AW_CLASS(UServerMgr, UManagerBase)

public:
	static TWeakObjectPtr<UServerMgr> _Instance;

	// Read from the configuration; no operation uses it.
	FString SourceURL;
	// The server-side game record (the offline server works on it); a new player's record.
	FGameData GameData_;
	// Time of the last mail-list answer, sent as "check_time".
	FDateTime LastUpdateTime_Mail;
	// The next daily reset instant on the game clock.
	FDateTime DailyResetTime;
	FTimerHandle TimeHandler_DailyReset;
	// Minimum minutes between two ranking-list requests of one ranking kind.
	double RankingList_RefreshMinutes = 1.0;
	// Per ranking kind, the earliest game-clock time of its next ranking-list request.
	TMap<ERankContent, FDateTime> RankingList_RefreshTime;
	float FiveSecondDt_ = 0.f;
	FString SourceURL_;
	FName ServerIP;
	// A second money record that the player-data manager keeps in step with the client's.
	FMoneyInfo TestServerMoney_;
	// Broadcast when an idle sync answer has been applied.
	FOnIdleSyncResponded OnIdleSyncResponded;
	FRequestResult OnTestRequestDelegate;

	AW_REFLECT(SourceURL, RankingList_RefreshMinutes, SourceURL_)

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	// Creates the online proxy "ProxyServer", initialises it, the server settings and the
	// endpoint.
	void OnPostInitialize() override;

	// The server-side game record, or null without a server manager.
	static FGameData* GetGameData();

	UProxyServer* GetServerProxy() const;
	// Puts another proxy in place (the offline server, tests); it is initialised here.
	void SetServerProxy(UProxyServer* Proxy);

	// Copies the selected endpoint into the proxy.
	void UpdateServerIP();
	void Add_ReConnectCount();
	// The proxy's reconnect count, or -1 without a proxy.
	int32 GetReConnectCount() const;
	// Whether a request of this action may be queued now (false without a proxy, and for the
	// developer requests unless the developer setting allows them).
	bool Check_UsableProtocol(int32 ProtocolID) const;
	// Opens the request object and writes "action" and the common fields.
	void Create_DefaultJsonObj(int32 ProtocolID, const TSharedRef<FServerJsonWriter>& Writer) const;
	// Writes "PlayerID" (the proxy's player id as text) and "SessionID".
	void CommonData(const TSharedRef<FServerJsonWriter>& Writer) const;
	// The toast of a server error code (nothing for 0 or a code without text).
	void OpenErrorPopup(int32 Code);
	static int32 Convert_LoginType(uint8 LoginType) { return 3; }

	// The rate limit of the ranking list: false when the kind's list was asked for less than
	// RankingList_RefreshMinutes ago on the game clock; otherwise books the next earliest time and
	// returns true.
	bool Check_RankingListRefresh(ERankContent Content);

	// Daily reset: a looping 60-second check against the game clock.
	void MakeDailyResetTimer();
	void Check_DailyReset();

	// The common request path: refuses without a proxy or when the action is still queued
	// (nothing sent, the callback never called); otherwise writes the envelope (without the
	// common fields when bCommonFields is false, as the login does), lets WriteMembers add the
	// action's own members, and queues the request with its handler. True when queued.
	bool SendRequest(int32 ProtocolID, const TFunction<void(FServerJsonWriter&)>& WriteMembers,
		const FServerResponseHandler& Handler, const FServerResponseDelegate& Callback, bool bCommonFields = true);
	// The request text SendRequest would queue (tests and tools).
	FString BuildRequestText(int32 ProtocolID, const TFunction<void(FServerJsonWriter&)>& WriteMembers, bool bCommonFields = true) const;

	// ---- Actions -------------------------------------------------------------------------------

	// 4000: the mail list, asking for mails since "check_time".
	void send_GetMailList();
	void resp_GetMailList(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, FDateTime SendTime);
	// 2000: the idle sync; its members are the client's batch of local changes. A batch an earlier
	// idle sync carried and the server never applied (its request ended without an answer) is
	// folded in first; once queued, the batch written is kept until the answer and a new batch
	// starts. Refused (false, nothing changed) while an idle sync is queued or without a proxy.
	// Without a client data manager an empty batch is written.
	bool send_IdleSync(const FServerResponseDelegate& Callback = FServerResponseDelegate());
	// Result 0: the kept batch is dropped, the server has it. 1005: dropped too, the refresh that
	// follows replaces the record. Any other delivered result: the kept batch is folded back under
	// the changes made since, for the next idle sync. Then the callback, then OnIdleSyncResponded.
	// The record updates of the answer are not applied here yet.
	void resp_IdleSync(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	bool CanSendIdleSync() const { return Check_UsableProtocol(EServerAction::IdleSync); }

	// Writes the idle sync's own members from the batch (the batch writer hooks in here).
	TFunction<void(FServerJsonWriter&, const FBattleSyncData&)> IdleSyncWriter;
	// Applies the mail list of an answer (the mail converter hooks in here).
	TFunction<void(const TSharedPtr<FJsonObject>&)> MailListReader;

	// ---- Login, refresh and account requests ----

	// 1010: the login. Its body has no "PlayerID" and "SessionID", and it skips the usable-protocol
	// check. The answer goes to resp_Login.
	void send_Login();
	// Result 0 or 1010: the whole record is read (RespAllPlayerData). Then, whatever the result,
	// the event and the notices of the answer are kept, and in the login game mode the notice
	// template box opens or the login mode is handed the result. Never calls its callback.
	void resp_Login(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 5040: asks for the whole record again (the envelope only).
	void send_RefreshPlayerInfo(const FServerResponseDelegate& Callback);
	// Result 0 or 1010 with an answer: RespAllPlayerData. Never calls its callback.
	void resp_RefreshPlayerInfo(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);

	// The whole record of a login or refresh answer: the session id and the player id go to the
	// proxy, the server time to the game clock (the daily reset timer restarts), and, when the
	// answer has "player_info", a fresh record read from it replaces the matching parts of the
	// client's record; the reward objects inside it then go to the client player data.
	void RespAllPlayerData(const TSharedPtr<FJsonObject>& Answer);

	// What a whole-record answer holds, read without touching anything (RespAllPlayerData's first
	// half; the offline server's writer is checked against it).
	struct FWholeRecord
	{
		FString SessionID;
		int64 PlayerID = 1;
		FDateTime ServerTime;
		bool bHasPlayerInfo = false;
		// The fresh record (a new record's defaults where the answer says nothing).
		FGameData Record;
		int32 BanFlag = 0;
		// The money of the record as "level" to "mission_pass" left it (the server manager's own
		// record takes it).
		FMoneyInfo ServerMoney;
		// "player_info" itself (its reward objects are applied after the record is replaced).
		TSharedPtr<FJsonObject> PlayerInfo;
	};
	static void ReadWholeRecord(const FJsonObject& Answer, FWholeRecord& Out);

	// 1000: creates the account with a nickname (nothing is sent for an empty nickname).
	void send_CreateAccount(const FString& NickName);
	// Failure: the text of the returned code, and the login game mode back to its nickname step.
	// Success: the login game mode logs in again, and the account save is written.
	void resp_CreateAccount(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 1020: links the signed-in platform user's account; a refused link of a platform type is
	// undone on the platform.
	void send_Link_Account(ELoginType Type, const FServerResponseDelegate& Callback);
	void resp_Link_Account(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, ELoginType Type);
	// 1030 for the signed-in user, unless a platform deletion is under way.
	void send_Leave_Account(const FServerResponseDelegate& Callback);
	void send_Leave_Account_Native(const FString& Token, ELoginType Type, const FServerResponseDelegate& Callback);
	// Passes the answer on unchanged (also the answer of 1060).
	void resp_Leave_Account(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 1060: the server-signed token of a platform account deletion (the envelope only).
	void send_GetIOSJWT(const FServerResponseDelegate& Callback);

	// The running events of the last login answer by id, the notice posts (newest first) and
	// whether the battle level offers them, and the notice ticker text and its repeat count.
	TMap<int32, FEventInfo> LoginEventInfos_;
	TArray<FNoticePostInfo> NoticePostInfo_List_;
	bool bWantNoticePost = false;
	FString NoticeTickerMessage_;
	int32 NoticeTickerInterval_ = 0;
	// The chat ban flag of the last whole record.
	int32 ChatBanFlag_ = 0;
	// Sets the game clock; the game instance installs it (without it the clock is left alone).
	static inline TFunction<void(const FDateTime&)> GameClockSetter;
	// Applies the running event of a login answer where the client keeps it (the event converter's
	// reader hooks in here); the answer's event is also kept in LoginEventInfos_.
	TFunction<void(const FEventInfo&)> LoginEventReader;

	// ---- Idle sync answer and dungeons ----

	// ---- Rankings and other players ----

	// ---- Summons, artifacts, treasures and products ----

	// ---- Mail, coupons, events, feedback and refresh ----

	// ---- Developer requests ----

	void CallTestFunction() {}

private:
	TObjectPtr<UProxyServer> ServerProxy_;
};

// The second manager of the server code; it has no behaviour of its own.
class UServerDataMgr : public UManagerBase
{
	AW_CLASS(UServerDataMgr, UManagerBase)

public:
	static TWeakObjectPtr<UServerDataMgr> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override {}
};
