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
	// A second money record that the player data's money operations keep in step (adding and
	// setting; subtracting and spending are not mirrored).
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

	// 1000: creates the account with a nickname (nothing is sent for an empty nickname). True when
	// the request was queued.
	bool send_CreateAccount(const FString& NickName);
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
	// The size of the last idle-sync request queued: its text in bytes and its members.
	int32 LastIdleSyncBytes = 0;
	int32 LastIdleSyncKeys = 0;
	// For the run's report: the size of the last idle sync, or, before the first, of the one the
	// client's batch would give now.
	FString DescribeIdleSyncBody() const;
	// The rewards and confirmations of an idle-sync answer with result 0, key by key.
	void OnIdleSyncApply(const FJsonObject& Answer);

	// 2700: enters a content stage with the content setting's three groups; false when the request
	// could not be queued.
	bool send_DungeonEnter(int32 StageID, int32 SkillEquipIndex, int32 SkillAddAbilityIndex, int32 AdvancementAddAbilityIndex,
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
	// False when nothing was sent (no proxy, or a summon still queued): the callback is then never called.
	bool send_Summon(ESummonItemKind Kind, ESummonKind SummonKind, const FServerResponseDelegate& Callback);
	void resp_Summon(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// A summon answer's bonus items waiting and bonus summon progress of its family
	// ("bonus_item_counts", "bonus_summon_counts", one entry a step) into the client's record, as
	// the summon run screen writes them: for a caller that summons without that screen open.
	static void TakeSummonBonusLists(const FJsonObject& Payload);
	// 2310: collects a summon bonus item; sent only while one is collectable there.
	void send_SummonGetBonusItem(ESummonItemKind Kind, int32 Index, const FServerResponseDelegate& Callback);
	void resp_SummonGetBonusItem(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 2100 and 2110: raise one or every artifact; the answer's "artifacts" sets levels and copies.
	void send_LevelUpArtifact(int32 ID, const FServerResponseDelegate& Callback);
	void resp_LevelUpArtifact(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	void send_LevelUpAllArtifact(const FServerResponseDelegate& Callback);
	void resp_LevelUpAllArtifact(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 2140: sells an artifact's copies for sapphires; the answer pays them and clears the copies.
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
	// sent when no group holds four. True when the request was queued.
	bool send_MergeTreasure(const TArray<FMergeTreasureGroup>& Groups, const FServerResponseDelegate& Callback);
	void resp_MergeTreasure(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// The "treasures" text of a merge request; empty when no group holds four.
	static FString MergeTreasureText(const TArray<FMergeTreasureGroup>& Groups);
	// 2600: buys a product; sent only when the player data allows the purchase. True when the request
	// was queued (false: not allowed, no proxy, or a purchase still on its way).
	bool send_PurchaseProduct(int32 ProductID, int32 Count, EDateKind DateKind, const FServerResponseDelegate& Callback);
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

	// ---- Store purchases and ad proofs ----

	// 2610: reserves a real-money order of a product; the answer's "OrderID" is the order's own id,
	// "OfferID" the store's product id.
	bool send_ReserveCashProduct(int32 ProductID, const FServerResponseDelegate& Callback);
	// 2620: confirms a real-money order with the store's signed receipt ("Receipt"); the server
	// delivers it once per store transaction. A delivery ("Delivered" 1) reloads the player's
	// record, so the client ends with what the server granted.
	bool send_ConfirmCashProduct(int32 ProductID, const FString& OrderID, const FString& Receipt, const FServerResponseDelegate& Callback);
	void resp_ConfirmCashProduct(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// The ad proof an ad-paid request carries ("AdProof"): the last rewarded ad's, taken from the
	// ad object (empty without one: the ad-removal benefit needs none).
	static FString TakeAdProof();

	// ---- Mail, coupons, events, feedback and refresh ----

	// 4000: the mail list since "check_time" (the engine's date text of LastUpdateTime_Mail, or ""
	// before the first list). No caller callback.
	void send_GetMailList();
	// Success: LastUpdateTime_Mail becomes the sending time minus one minute, and every mail of
	// "mail_list" (an array or one object) with an id is added to the player's mail list.
	void resp_GetMailList(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, FDateTime SendTime);
	// 4010: receives mails ("mail_id" "id,id", "mail_all" 1 for more than one).
	// False when the request was not queued (one of the same action is on its way): the callback
	// then never runs.
	bool send_Recv_Mail(const TArray<int64>& MailIDs, const FServerResponseDelegate& Callback);
	void resp_Recv_Mail(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 1040: registers a coupon code. An empty code, or one holding a special character or white
	// space, is never sent (the latter shows "Text_NotUse_SpecialCharacter"). The server checks
	// every code itself: this test only spares it the obvious typing mistakes. True when the
	// request was queued (only then does the callback come).
	bool send_Register_Coupon(const FString& Code, const FServerResponseDelegate& Callback);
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
	// False when nothing was queued (no proxy, or the action refused).
	bool send_UserFeedBack(const FText& MainText, const FText& Email);
	void resp_UserFeedBack(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback) {}
	// 1100: the whole record again (no caller callback); result 0 or 1010 applies it. With
	// bSendGatheredFirst the idle-sync batch gathered so far goes out before it, so the record that
	// comes back holds it; a refresh the server asked for instead (1005) drops the batch.
	void send_RefreshPlayerData(bool bSendGatheredFirst = false);
	void resp_RefreshPlayerData(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);
	// 2020: resets the stat points; the answer only reaches the caller.
	void send_ResetStat(const FServerResponseDelegate& Callback);
	void resp_ResetStat(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback);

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
