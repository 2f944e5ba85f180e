// FOfflineServer: the offline game server, independent of any transport.
//
// Handle takes one request's JSON text and gives the result code and the answer's JSON text. The
// request must be a JSON object with an "action" (a number, or its decimal text); anything else is
// refused with -1. An action without a handler is answered "{}" with 0.
//
// Every request works on a copy of the server's state: an answer with a code other than 0 leaves
// the record and the database exactly as they were, and an accepted request is written to the
// database (once, before the answer is handed out) or, when that write fails, undone and answered
// -1. The database of a user key is opened by the login (1010) or the account creation (1000);
// user keys that are not safe file names are refused like empty ones.
//
// The server has its own clock (it starts where its owner says and moves only with Tick), its own
// seeded random stream, its own record and its own player data manager: it reads nothing of the
// client, and several servers can live in one process.
#pragma once

#include <optional>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Server/Offline/AppleSignInSecret.h"
#include "Ashenwarden/Server/Offline/OfflineDatabase.h"
#include "Ashenwarden/Server/Offline/PurchaseVerification.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Math.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonWriter.h"

class UQVServerData;
class UTableManager;
struct FTestOpponentPlayerRow;
class UQVPlayerDataManager;

using FOfflineAnswerWriter = TJsonWriter<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>;

// Result codes of the offline server.
namespace EOfflineResult
{
	enum : int32
	{
		Success = 0,
		TicketShort = 1,
		Refused = -1,
		// A name or user key that cannot be used.
		BadName = 123,
		// A coupon code the server does not know (the client's "This coupon is not valid").
		CouponInvalid = 400,
		// The idle sync was not applied; the client reloads the record.
		IdleSyncRefused = 1005,
		// Another player's profile asked for a name no player has: a message, and nothing opens.
		NoSuchPlayer = 5031,
		// The account has no nickname yet.
		NoNickName = 7004,
		// A real-money confirmation without a valid store receipt for the product and the player, or
		// an ad-paid request without a valid, unused ad proof of the player.
		ProofRefused = EServerErrorCode::ProofRefused,
		// An ad summon of a family whose ad cool-down has not ended.
		AdSummonCoolDown = EServerErrorCode::AdSummonCoolDown,
		// Fewer of an item held than the request spends (random boxes): the client's "not enough
		// items" message.
		BoxShort = 201,
		// A bingo request the board does not allow (an event not running, a card already open or
		// off the board, a line reward not reached or taken, a reset before its time): nothing
		// changes.
		BingoRefused = 2811,
		// Less event money held than a card's price: nothing changes (the client's "LackMoney").
		BingoMoneyShort = int32(ECommonErrCode::LackMoney),
	};
}

// Actions the offline server answers that have no client request of their own: the store's
// reservation and confirmation of a real-money order and the ad bonus of the offline reward.
namespace EOfflineServerAction
{
	enum : int32
	{
		ReserveCashProduct = 2610,
		ConfirmCashProduct = 2620,
		OfflineRewardAdView = 3100,
	};
}

// The one reading of a request's fields by the JSON kind the game writes each in. A field that is
// absent reads as absent; one present in a kind its reading never takes (an object or a list for a
// text or a number, a text for an object, null; a number or true for a name; a text that is no
// whole number for a number) is no field of the game: the first such is named by Malformed(), and
// its request is refused (-1) instead of the field being read as absent.
class FOfflineRequestFields
{
public:
	explicit FOfflineRequestFields(const FJsonObject& InRequest) : Request(InRequest) {}

	// A value the game writes as a text or a number, as text (a number or a bool through its text
	// form).
	bool Scalar(const TCHAR* Key, FString& Out) { return Scalar(Request, Key, Out); }
	bool Scalar(const FJsonObject& Object, const TCHAR* Key, FString& Out);
	// A value the game writes as a JSON text only (names, keys, decimal damage, dates, lists).
	bool Text(const TCHAR* Key, FString& Out);
	// A whole number the game writes as a JSON number (truncated), or its decimal text.
	bool Int(const TCHAR* Key, int64& Out);
	// An object field.
	TSharedPtr<FJsonObject> Object(const TCHAR* Key);

	// The first field read in a kind its reading never takes (null while there is none).
	const TCHAR* Malformed() const { return First; }

private:
	void Note(const TCHAR* Key)
	{
		if (!First)
		{
			First = Key;
		}
	}

	const FJsonObject& Request;
	const TCHAR* First = nullptr;
};

enum class EOfflineDatabaseState : uint8
{
	// No user key seen yet.
	NotOpen,
	// No slot: a new player's record (written with the first accepted request).
	New,
	Loaded,
	// An older database was read and brought up to date (its file kept beside it).
	Migrated,
	// The slot was written by a newer version: refused and left untouched.
	RefusedNewer,
	// The slot could not be read or is not a server database: left untouched.
	Unreadable,
	// The slot is damaged (cut, changed, or holding values no play reaches): left untouched.
	Damaged,
	// The slot holds another user's database: left untouched.
	OtherUser,
};

const TCHAR* LexToString(EOfflineDatabaseState State);

struct FOfflineServerOptions
{
	// Where the databases live; the device's save folder when null.
	TSharedPtr<IOfflineDatabaseStore> Store;
	// Whether the developer actions (10000 to 10020) are answered.
	bool bAllowDeveloperActions = false;
	// The seed of the server's random stream.
	int32 Seed = 0;
	// Where the server clock starts.
	FDateTime StartTime;
	// The keys receipts and ad proofs are checked with; without them none is valid.
	FPurchaseVerifyKeys VerifyKeys;
	// What Sign in with Apple's client secrets are issued with; without it none is (1060 and the
	// leave-account answer are then refused or carry none).
	FOfflineAppleSignIn AppleSignIn;
	// The game clock mail expiry is checked against: in the game's process, the game instance's
	// server time. Left empty by the server program, which has no game clock; its own clock stands in.
	TFunction<FDateTime()> GameClock;
};

struct FOfflineServerResult
{
	int32 Action = 0;
	int32 Code = 0;
	FString Answer;
	// The "seq" the client sends with its next request (the answer's "SessionSeq"); 0 for a request
	// handed over without one.
	int32 SessionSeq = 0;
};

class FOfflineServer
{
	// The idle sync's sections (OfflineServer_Actions.cpp).
	friend class FOfflineIdleSync;

public:
	explicit FOfflineServer(const FOfflineServerOptions& Options);
	~FOfflineServer();
	FOfflineServer(const FOfflineServer&) = delete;
	FOfflineServer& operator=(const FOfflineServer&) = delete;

	// Seq is the request's "seq" where its transport carries one (the HTTP front; the in-process
	// proxy has none). A request of an open session must then carry a sequence number above the last
	// one the account accepted (kept with its database) and at most MaxSessionSeqStep above the last
	// one it was answered under: an old or repeated one is refused with -1 and changes nothing, and
	// so are 0, which a game sends only before its first answer, with its login, and a number far
	// ahead. The resend of the session's last accepted change (its number and text) gets the answer
	// kept for it, also from a server started again, and is not applied twice; an idle sync whose
	// text is one of the session's last ones is not applied again (1005: the game reloads its
	// record). The account creation, the login and Sign in with Apple's client secret start a
	// session and are taken with any number; a login starts the count afresh (its answer hands out
	// 1). Every other answer of the account hands out the number that follows (Result.SessionSeq).
	FOfflineServerResult Handle(const FString& RequestText, std::optional<int64> Seq = std::nullopt);

	// Opens a user key's account again with a session this server handed out before it was
	// stopped, as the account's login left it (no login answer, no rewards). False when the
	// account's database cannot be used or the account has no nickname; nothing is then open.
	// With bStoredOnly the database must name that session as the one its last login opened (a
	// session a client brings to a server that was killed: nothing else vouches for it).
	bool ResumeSession(const FString& UserKey, const FString& SessionID, bool bStoredOnly = false);
	// A session's digest, as databases and the list of open sessions keep it (never the session).
	static FString SessionDigest(const FString& SessionID);
	// The user key a session this server handed out names ("" for a text that is no such session).
	static FString SessionUserKey(const FString& SessionID);
	// How far above the last sequence number the session was answered under a request's may lie.
	static constexpr int64 MaxSessionSeqStep = 10000;
	// The idle syncs a session remembers, to apply each message once.
	static constexpr int32 MaxRecentIdleSyncs = 64;
	// Writes the open account to its database (the server's stop: the last-presence time moved
	// with the clock since the last request). True when it was written or nothing is open.
	bool Flush();

	// Advances the clock by the frame (rounded to the nearest tick); after the first login answer
	// the record's last-presence time follows it.
	void Tick(float DeltaTime);
	// The clock's ticks (100 ns) one Tick of DeltaTime moves it (0: a step that is no time).
	static int64 ClockTicksOf(float DeltaTime);
	// Moves the clock as the Ticks whose steps add up to Ticks would.
	void AdvanceClock(int64 Ticks);
	const FDateTime& GetServerTime() const { return State.ServerTime; }
	void SetServerTime(const FDateTime& Time) { State.ServerTime = Time; }
	// The game clock the options handed over; the server clock where none was.
	FDateTime GetGameClock() const { return GameClock ? GameClock() : State.ServerTime; }

	// How far the play all accepted idle syncs of an account claim may run ahead of the server
	// clock, in seconds (see OfflineServer_Actions.cpp).
	static constexpr int64 IdleSyncPlayMarginSeconds = 900;
	// The most random boxes one request (2320) opens.
	static constexpr int32 MaxBoxesPerRequest = 50;
	// What one copy of an artifact at its top level sells for (2140), in sapphires.
	static constexpr int64 ArtifactCopyPrice = ArtifactCopySalePrice;
	// The record (read-only outside requests; tests plant values through MutableRecord).
	// The sapphires a passive reset (2020) costs.
	static constexpr int64 ResetStatPrice = 100000;
	const FGameData& GetRecord() const { return State.Record; }
	// The whole record as a refresh (1100, 5040) answers it: the login answer's keys without its
	// event, its calendar resets and its rewards. Changes nothing.
	FString RecordAnswerText();
	// The content fields that are the server's own bookkeeping, which no answer carries and the game
	// keeps none of: the day of its last day reset, the player's last presence and the monthly
	// products' windows. The record answers give back every other content field the server holds.
	static const TArray<FString>& OwnContentFields();
	FGameData& MutableRecord() { return State.Record; }
	UQVPlayerDataManager* GetPlayerDataManager() const;
	UQVServerData* GetServerData() const { return ServerData; }

	EOfflineDatabaseState GetDatabaseState() const { return State.DatabaseState; }
	// The slot of the open database ("" before one is opened).
	const FString& GetDatabaseSlot() const { return State.Slot; }
	// Why the database was refused ("" when it was not).
	const FString& GetDatabaseError() const { return State.DatabaseError; }
	const FString& GetSessionID() const { return State.SessionID; }
	IOfflineDatabaseStore& GetStore() const { return *Store; }
	bool AllowsDeveloperActions() const { return bAllowDeveloperActions; }

	// The events this server runs: every bingo and shop event of the event table, each through the
	// week of the server clock (Monday 00:00 to Sunday 23:59:59, UTC); the login's "event_info"
	// names the first. False for any other id, or outside that week.
	bool IsRunningEvent(int32 EventID) const;
	// Whether a running shop event lists the event product in one of its shops: the only time an
	// event product is sold.
	bool IsEventProductOnSale(int32 ProductID) const;
	FEventInfo GetEventSchedule(int32 EventID) const;
	// The first running event's schedule (event id 0 without one).
	FEventInfo GetAnnouncedEvent() const;
	// The board of a bingo event as the record holds it (every card closed before the first
	// opening; null for an event without a bingo row).
	const FEventInfo_Detail* FindEventBoard(int32 EventID) const { return State.EventBoards.Find(EventID); }
	const TMap<int32, FEventInfo_Detail>& GetEventBoards() const { return State.EventBoards; }

	// Puts a mail into the record with the next mail id (ids only grow); returns the id.
	int64 AddMail(FMailInfo Mail);
	// The same outside any request (development tools): the mail is added and the database written
	// at once; 0, and nothing added, when the database is not usable or could not be written.
	int64 DeliverMail(FMailInfo Mail);

	// Calendar tests against the record's last day.
	bool IsNewDay() const;
	bool IsNewWeek() const;
	bool IsNewMonth() const;

	// The offline reward waiting for its ad bonus.
	int64 GetWaitOfflineMinute() const { return State.WaitOfflineMinute; }

	// Purchases and ad rewards: whether a store transaction was delivered, and how many ad
	// rewards are remembered as taken (those still inside the validity window).
	bool IsTransactionDelivered(const FString& TransactionID) const { return State.DeliveredTransactions.Contains(TransactionID); }
	int32 NumTakenAdRewards() const { return State.TakenAdRewards.Num(); }
	// Whether an Apple refresh token of the open account was handed over (by the login or the link).
	bool HoldsAppleRefreshToken() const { return !State.AppleRefreshToken.IsEmpty(); }
	// Whether a text is an ad proof the server would take now from the logged-in player: signed
	// under the ad key, of this player, inside the validity window, not taken before.
	bool IsAcceptableAdProof(const FString& Text) const;
	// Whether the request's ad price is paid: the player holds the ad-removal benefit on this
	// server, or the request's "AdProof" is acceptable (it is then taken). Otherwise Code is
	// ProofRefused and false.
	bool TakeAdProof(const FJsonObject& Request, int32& Code);

	using FHandler = void (FOfflineServer::*)(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// The handler of an action (null when it has none).
	static FHandler FindHandler(int32 Action);
	// Whether an action leaves the state as it was (nothing to write).
	static bool IsReadOnlyAction(int32 Action);

	// Request field helpers: a field read as text whatever its JSON type (numbers through their
	// text form); false when absent or not a scalar.
	static bool ReadText(const FJsonObject& Request, const TCHAR* Key, FString& Out);
	// Whether a field is present in a JSON kind no reading of a text or number takes (an object, a
	// list, null): a request that holds one where it reads a value is no request of the game.
	static bool IsNonScalarField(const FJsonObject& Request, const TCHAR* Key);
	// A field read as a 32-bit whole number: a JSON number truncated, or a whole number's decimal
	// text; false when absent, not finite, out of range or not a number.
	static bool ReadInt32(const FJsonObject& Request, const TCHAR* Key, int32& Out);
	// The action number of a request text field ("1010" and 1010 alike); 0 when not a number.
	static int32 ReadAction(const FJsonObject& Request);

private:
	struct FState
	{
		FGameData Record;
		FDateTime ServerTime;
		int64 NextMailID = 1;
		int64 WaitOfflineMinute = 0;
		TArray<FItemCount> WaitOfflineRewardItems;
		bool bSendLoginData = false;
		FString SessionID;
		FString UserKey;
		FString Slot;
		EOfflineDatabaseState DatabaseState = EOfflineDatabaseState::NotOpen;
		FString DatabaseError;
		TMap<ERankContent, FRankInfoList_Container_Server> RankingLists;
		TMap<ERankContent, FPrev_RankInfo_Server> RankingRewards;
		// Store transactions delivered (a repeat is answered without a grant).
		TSet<FString> DeliveredTransactions;
		// Ad rewards taken, with their reward time (forgotten once out of the window).
		TMap<FString, int64> TakenAdRewards;
		int64 NextOrderSerial = 1;
		// The Apple refresh token of the open account, as its last login or link handed it over;
		// given back by the leave-account answer for its revocation. Memory only.
		FString AppleRefreshToken;
		// Where the play the account's accepted idle syncs claimed ends on the server clock (kept with
		// the database); the next batch's play is laid after it.
		int64 IdleSyncPlayedTicks = 0;
		// The kills and the seconds of stage play the accepted idle syncs' play allowed and they did
		// not claim (kept with the database): what a later batch may claim beyond its own play.
		int64 IdleSyncKeptKills = 0;
		int64 IdleSyncKeptStageSeconds = 0;
		// The sequence number of the last request of a session the account accepted and wrote (kept
		// with the database; 0: none yet).
		int64 LastSessionSeq = 0;
		// The highest sequence number the session was answered under (read-only requests too;
		// memory only: a server started again counts from LastSessionSeq).
		int64 HighestSessionSeq = 0;
		// The digest of the open session as the database holds it (see ResumeSession).
		FString StoredSessionDigest;
		// The session's last accepted change: its sequence number, its request's digest and its
		// answer (kept with the database, for its resend).
		int64 LastAnswerSeq = 0;
		FString LastAnswerRequest;
		FString LastAnswer;
		// The digests of the session's last idle syncs, oldest first (kept with the database).
		TArray<FString> RecentIdleSyncs;
		// The dungeon entered and not yet left (type -1: none); a leave must match it.
		int32 OpenDungeonType = -1;
		int32 OpenDungeonID = 0;
		// The bingo boards by event id (cards in key order, the line rewards taken), in the order
		// first played.
		TMap<int32, FEventInfo_Detail> EventBoards;
	};

	// Runs a parsed request's handler on the state and writes what it changed (or puts the state
	// back); RecordSeq is kept as the last accepted sequence number with an accepted change.
	// RequestDigest is the request text's digest, kept with the change for its resend.
	void Dispatch(const FJsonObject& Request, std::optional<int64> RecordSeq, FOfflineServerResult& Result, const FString& RequestDigest = FString());
	// Opens (loads, migrates or creates) the database of a user key into the state. False when it
	// is refused (the state then says why).
	bool OpenDatabase(const FString& UserKey);
	// The record of a key with no database yet: a new player's stored record, repaired as every
	// loaded record is, as the state's game record.
	void StartNewPlayerRecord();
	bool IsDatabaseUsable() const;
	// Writes the state to the open database.
	bool WriteDatabase();
	FString NewSessionID();

	// A story stage's place on the road (chapter by chapter, 50 stages each); -1 for an id that is no
	// story stage.
	static int64 StoryStageOrdinal(UTableManager& Tables, int32 StageID);

	// Handlers.
	void Update_CreateAccount(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_Login(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_RefreshRecord(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_IdleSync(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_GetMail(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_RecvMail(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_DungeonEnter(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_DungeonLeave(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_DungeonSweep(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// Spends one ticket and writes "left_money"; code 1 when none is held.
	bool TakeTicket(EMoneyKind Kind, const TCHAR* Reason, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_RankingList(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_Ranking_Reward_Confirm(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_MyRankinList(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// The player's own row of every board ("myRank_info") and the previous period's results
	// ("RankReward_info"), as 5020 and the refresh answers write them.
	void WriteOwnRanks(FOfflineAnswerWriter& Writer) const;
	// Another player's profile by nickname: the player's own, or a made-up player of a board
	// (OfflineServer_PictureBook.cpp); NoSuchPlayer for a name no one has.
	void Update_GetOtherPlayerInfo(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// The booty registrations of an accepted idle sync, and their "booty_reg" answer; false, with
	// nothing changed, when one of its fields is of a kind no batch holds.
	bool Update_BootyRegs(const FJsonObject& Request, FOfflineAnswerWriter& Writer);
	// Makes the four boards and the two seeded results where the database lacks them.
	void Update_RankingDatas();
	static TArray<FRankInfo> Make_RankingDatas(ERankContent Content);
	void Update_PurchaseProduct(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_ReserveCashProduct(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_ConfirmCashProduct(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_LevelUpArtifact(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_LevelUpAllArtifact(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// 2140: every copy of an artifact at its top level sold for ArtifactCopyPrice sapphires each.
	void Update_SellArtifact(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// The passive reset (2020): spends ResetStatPrice sapphires, sets every passive back to level 0
	// (awaken level and count too) and answers "Refund": the skill points the levels cost, one
	// "<skill point item>:<count>" entry (none when the levels cost nothing). Refused, changing
	// nothing, when the sapphires do not cover the price or no passive has a level.
	void Update_ResetStat(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_OfflineRewardAdView(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// The treasure merge (2120, OfflineServer_Treasures.cpp): each group "grade:id:id:id:id" of
	// "treasures" becomes one treasure of the next grade of its first copy's kind; answers
	// "treasures" ("id:count" entries). Refused, changing nothing, when any group is malformed,
	// names no treasure of its grade, is of the top grade, or the groups take more copies than are
	// held (a worn treasure keeps one).
	void Update_MergeTreasure(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_Summon(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// The roulette spin (2300 with kind Roulette and the ROULETTE offer): refused with
	// AdSummonCoolDown, nothing spent, while the spin's cool-down of this server's record runs; else
	// one roulette ticket and the ad's proof are taken, a prize of the roulette table is drawn on
	// the server's stream and granted, and the answer names it in "results" with the new cool-down.
	void Update_RouletteSpin(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// Random boxes (2320) and the ad products taken all at once (2602), OfflineServer_Boxes.cpp.
	void Update_OpenRewardBox(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_TakeAllADProduct(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_SummonGetBonusItem(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// The bingo boards (OfflineServer_Events.cpp): 2800 answers a running event's board; 2810
	// opens a card, takes a line reward or resets the board.
	void Update_GetEventInfoDetail(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_OpenEventBox(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_CheatResetDay(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// 1040: answers CouponInvalid for every code.
	void Update_RegisterCoupon(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_CheatFullSet(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// The account actions: the link of a platform account (1020), the account's deletion (1030)
	// and Sign in with Apple's client secret (1060).
	void Update_LinkAccount(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_LeaveAccount(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	void Update_GetAppleClientSecret(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code);
	// Keeps the request's "IOSToken" when it is not empty.
	void KeepAppleRefreshToken(const FJsonObject& Request);

	// The whole record as the login answer writes it (top level and "player_info" up to the
	// reward blocks, which bRewards adds). bResetCounts applies the calendar resets of the
	// purchase counts first.
	void WriteRecord(FOfflineAnswerWriter& Writer, bool bLogin);
	// The block "opponent_player" of a practice opponent, in the form the client reads.
	static void WriteOpponentPlayer(const FTestOpponentPlayerRow& Row, FOfflineAnswerWriter& Writer);
	void Write_DailyReward(FOfflineAnswerWriter& Writer);
	void Write_OfflineReward(FOfflineAnswerWriter& Writer);

	FState State;
	// A database refused during the request in hand (kept when the request is undone).
	bool bRefusedInRequest = false;
	// The handler's answer goes out with its refusal too (the record is still put back).
	bool bAnswerOnRefusal = false;
	TSharedPtr<IOfflineDatabaseStore> Store;
	UQVServerData* ServerData = nullptr;
	FRandomStream Random;
	bool bAllowDeveloperActions = false;
	FPurchaseVerifyKeys VerifyKeys;
	FOfflineAppleSignIn AppleSignIn;
	TFunction<FDateTime()> GameClock;
};
