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
#include "Ashenwarden/Table/ItemEnums.h"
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

	// ---- Login, refresh and account requests ----

	// ---- Idle sync answer and dungeons ----

	// ---- Rankings and other players ----

	// 5000: the ranking list of one content, at most once per RankingList_RefreshMinutes on the
	// game clock (the interval is booked before the wire number is looked at, so a content without
	// one is held back too). True when queued.
	bool send_RankingList(ERankContent Content, const FServerResponseDelegate& Callback);
	// "Rank_List" (nickname to score, in the answer's order) replaces the content's list, which is
	// then sorted and ranked; "MyRank" entries "wire:rank:score" give the player's own ranks.
	void resp_RankingList(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, ERankContent Content);
	// 5010: confirms that the reward of last period's rank was taken (nothing for a content without
	// wire number).
	void send_Ranking_Reward_Confirm(ERankContent Content, int32 RewardID, const FServerResponseDelegate& Callback);
	// Grants the reward row of "reward_id", marks last period's reward taken and shows what it gave.
	void resp_Ranking_Reward_Confirm(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, ERankContent Content);
	// 5020: the player's own ranks and last period's results.
	void send_MyRankingList();
	void resp_MyRankingList(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 5030: another player's public record, by nickname.
	void send_GetOtherPlayerInfo(const FString& NickName, ERankContent Content);
	void resp_GetOtherPlayerInfo(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, FString NickName);
	// Reads another player's record from a 5030 answer (its equipment filled from what it lists,
	// the active-skill sets repaired).
	static FOtherPlayerInfo ReadOtherPlayerInfo(const FJsonObject& Answer, const FString& NickName);
	// The "type" of 5030: both player-versus-player rankings 5, the world boss 4, else 0.
	static int32 OtherPlayerInfoType(ERankContent Content);

	// ---- Summons, artifacts, treasures and products ----

	// 2300: a summon of a family and size ("kind" and "summon_kind" as decimal texts).
	void send_Summon(ESummonItemKind Kind, ESummonKind SummonKind, const FServerResponseDelegate& Callback);
	void resp_Summon(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 2310: collects a summon bonus item; sent only while one is collectable there.
	void send_SummonGetBonusItem(ESummonItemKind Kind, int32 Index, const FServerResponseDelegate& Callback);
	void resp_SummonGetBonusItem(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 2100 and 2110: raise one or every artifact; the answer's "artifacts" sets levels and copies.
	void send_LevelUpArtifact(int32 ID, const FServerResponseDelegate& Callback);
	void resp_LevelUpArtifact(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	void send_LevelUpAllArtifact(const FServerResponseDelegate& Callback);
	void resp_LevelUpAllArtifact(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 2140: sells one copy of an artifact for sapphires; the answer pays them and takes the copy.
	void send_SellArtifact(int32 ID, const FServerResponseDelegate& Callback);
	void resp_SellArtifact(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, int32 ArtifactID);
	// One treasure merge group as the merge screen gives it: the grade and the ids of its treasures
	// (the ids of the group's view records).
	struct FMergeTreasureGroup
	{
		int32 Grade = 0;
		TArray<int32> TreasureIDs;
	};
	// 2120: merges the groups that hold four treasures ("grade:id:id:id:id" per group); nothing is
	// sent when no group holds four.
	void send_MergeTreasure(const TArray<FMergeTreasureGroup>& Groups, const FServerResponseDelegate& Callback);
	void resp_MergeTreasure(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// The "treasures" text of a merge request; empty when no group holds four.
	static FString MergeTreasureText(const TArray<FMergeTreasureGroup>& Groups);
	// 2600: buys a product; sent only when the player data allows the purchase.
	void send_PurchaseProduct(int32 ProductID, int32 Count, EDateKind DateKind, const FServerResponseDelegate& Callback);
	// Success: the purchase the server made ("order_id", "count") is applied as a confirmed one;
	// when the client record can no longer apply it (its money or period moved meanwhile) the
	// whole record is asked for again, so the client ends with what the server granted. Success or
	// not, the period's purchase count becomes "buy_count".
	void resp_PurchaseProduct(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, int32 ProductID, int32 Count);
	// 2602: takes every advert product at once.
	void send_TakeAll_ADProduct(const FServerResponseDelegate& Callback);
	void resp_TakeAll_ADProduct(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 2320: opens random reward boxes; the answer grants "results" and takes the boxes.
	void send_OpenRewardBox(int32 BoxID, int32 Count, const FServerResponseDelegate& Callback);
	void resp_OpenRewardBox(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, int32 BoxID, int32 Count);

	// ---- Mail, coupons, events, feedback and refresh ----

	// 4000: the mail list since "check_time" (the engine's date text of LastUpdateTime_Mail, or ""
	// before the first list). No caller callback.
	void send_GetMailList();
	// Success: LastUpdateTime_Mail becomes the sending time minus one minute, and every mail of
	// "mail_list" (an array or one object) with an id is added to the player's mail list.
	void resp_GetMailList(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, FDateTime SendTime);
	// 4010: receives mails ("mail_id" "id,id", "mail_all" 1 for more than one).
	void send_Recv_Mail(const TArray<int64>& MailIDs, const FServerResponseDelegate& Callback);
	void resp_Recv_Mail(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 1040: registers a coupon code. An empty code, or one holding a special character or white
	// space, is never sent (the latter shows "Text_NotUse_SpecialCharacter"). The server checks
	// every code itself: this test only spares it the obvious typing mistakes.
	void send_Register_Coupon(const FString& Code, const FServerResponseDelegate& Callback);
	void resp_Register_Coupon(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// Whether the code holds a character coupons never hold.
	static bool Coupon_HasSpecialCharacter(const FString& Code);
	// 2800: the board of an event.
	void send_GetEventInfoDetail(int32 EventID, const FServerResponseDelegate& Callback);
	void resp_GetEventInfoDetail(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, int32 EventID);
	// 2810: opens a box of an event board (BoardIndex -1: the server picks it), takes a
	// completion reward, or resets the board.
	void send_Open_EventBox(int32 EventID, bool bBoardReset, int32 BoardIndex, int32 CompleteReward, const FServerResponseDelegate& Callback);
	void resp_Open_EventBox(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback,
		int32 EventID, int32 BoardIndex, int32 CompleteReward, bool bBoardReset);
	// 20000: the player's feedback. The mail address goes to the server only: it is never logged.
	void send_UserFeedBack(const FText& MainText, const FText& Email);
	void resp_UserFeedBack(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback) {}
	// 1100: the whole record again (no caller callback); result 0 or 1010 applies it.
	void send_RefreshPlayerData();
	void resp_RefreshPlayerData(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 2020: resets the stat points; the answer only reaches the caller.
	void send_ResetStat(const FServerResponseDelegate& Callback);
	void resp_ResetStat(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);

	// Applies a whole-record answer of the refresh (the whole-record reader hooks in here).
	TFunction<void(const TSharedPtr<FJsonObject>&)> RefreshRecordReader;

	// ---- Developer requests ----
	// Sent only while the developer setting allows them (Check_UsableProtocol); the server decides
	// whether the account may use them.

	// 10000: resets the purchase periods of a kind (Day, Week, Month, Forever; any other kind sends
	// nothing). The local counters of that period are emptied when the server confirms it.
	void send_CheatResetDay(EDateKind Kind, const FServerResponseDelegate& Callback);
	void resp_CheatResetDay(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, EDateKind Kind);
	// 10010: the full test set (answered like 10000, with no local reset).
	void send_CheatFullSet(const FServerResponseDelegate& Callback);
	// 10020: copies another player's character onto this account.
	void send_CopyCharacter(int32 TargetPlayerID);
	void resp_CopyCharacter(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback) {}

	// The developer console's qv.Server.Send: sends one ranking, shop, mail, event, refresh or
	// developer request from its action number and values and prints the body written (the
	// session id and the feedback mail address masked), or why nothing was sent.
	static void Console_SendRequest(const TArray<FString>& Args);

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
