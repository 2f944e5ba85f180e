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
