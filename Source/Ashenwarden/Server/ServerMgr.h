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
	// Applies the mail list of an answer (the mail converter hooks in here).
	TFunction<void(const TSharedPtr<FJsonObject>&)> MailListReader;

	// ---- Login, refresh and account requests ----

	// ---- Idle sync answer and dungeons ----

	// 2000: whether an idle sync may be queued now (a proxy, and no idle sync queued).
	bool CanSendIdleSync() const { return Check_UsableProtocol(EServerAction::IdleSync); }
	// 2000: the idle sync, carrying the client's batch of local changes. Refused (false, nothing
	// sent, nothing changed, the callback never called) without a proxy, before login (no session
	// id or player id 0) or while an idle sync is queued. A batch an earlier idle sync carried and
	// the server never answered is folded in first; once queued, the batch written is kept until an
	// answer with result 0 and a new batch starts. A transport failure resends the same message.
	bool send_IdleSync(const FServerResponseDelegate& Callback = FServerResponseDelegate());
	// The answer: the notice and the running event whatever the result; result 0 drops the kept
	// batch and applies the rewards and confirmations; 1005 drops it and asks for the whole record;
	// any other result folds it back under the changes made since. Then the callback (when bound),
	// then OnIdleSyncResponded.
	void resp_IdleSync(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// Writes the idle sync's members in place of the batch writer (tests that look at other things).
	TFunction<void(FServerJsonWriter&, const FBattleSyncData&)> IdleSyncWriter;
	// The size of the last idle-sync request queued: its text in bytes and its members.
	int32 LastIdleSyncBytes = 0;
	int32 LastIdleSyncKeys = 0;
	// For the run's report: the size of the last idle sync, or, before the first, of the one the
	// client's batch would give now.
	FString DescribeIdleSyncBody() const;
	// The rewards and confirmations of an idle-sync answer with result 0, key by key.
	void OnIdleSyncApply(const FJsonObject& Answer);
	// 1005: asks for the whole player record again (the refresh request binds here).
	TFunction<void()> IdleSyncRefreshRequest;
	// The running event of an idle-sync answer, for the client's event store (the event code binds
	// here); called with the empty record when the answer has none.
	TFunction<void(const FEventInfo&)> IdleSyncEventInfo;

	// 2700: enters a content stage with the content setting's three groups.
	void send_DungeonEnter(int32 StageID, int32 SkillEquipIndex, int32 SkillAddAbilityIndex, int32 AdvancementAddAbilityIndex,
		const FServerResponseDelegate& Callback);
	// Sets the stage, applies "left_money" and stores the opponent of a player-versus-player or
	// advancement stage. The callback is always called; -1 when the answer cannot be applied (no
	// advancement step or stage row for the opponent).
	void resp_ReqDungeonEnter(int32 Result, const TSharedPtr<FJsonObject>& Answer, FServerResponseDelegate Callback);
	// 2720: sweeps a dungeon Count times.
	void send_DungeonSweep(int32 StageID, int32 Count, const FServerResponseDelegate& Callback);
	// Counts the assignments, grants the rewards into a content result and applies "left_money".
	// The callback is always called; -1 for a stage without a row or a kind that cannot be swept.
	void resp_ReqDungeonSweep(int32 Result, const TSharedPtr<FJsonObject>& Answer, FServerResponseDelegate Callback, int32 Count);
	// 2710: reports the end of a content battle.
	void send_DungeonLeave(int32 StageID, int32 Victory, const FBigInteger& TotalDamage, const FServerResponseDelegate& Callback);
	// The content's bookkeeping, the rewards, the result popup and its follow-up; then the callback.
	void resp_DungeonLeave(int32 Result, const TSharedPtr<FJsonObject>& Answer, FServerResponseDelegate Callback);
	// Fills the opponent from the answer's "opponent_player" object; fields the text does not reach
	// keep their values; nothing without the object.
	static void GetOpponentPlayer(FOpponentPlayer& Player, const TSharedPtr<FJsonObject>& Answer);
	// The opponent of the advancement step after Level, from the advancement and stage tables;
	// false when the step or its stage row is missing.
	static bool BuildAdvancementOpponent(int32 Level, FOpponentPlayer& OutPlayer);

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
