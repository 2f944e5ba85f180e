// The offline server's saved database: one slot per user key, "<UserKey>_DBServerV2".
//
// UOfflineServerDatabase is the server database object with a version and the parts of the record
// the older server database lost at every reload: belts, gloves, treasures, the chat endpoint, the
// next mail id (mail ids only ever grow, so a received mail's id is never given again) and the
// offline reward still waiting to be granted. A slot of the older class (version 1) is read and
// migrated; its file is kept once beside the slot ("<slot>_v1"). A slot written by a newer version
// is refused and left untouched.
//
// The database is the only copy of the player's progress, and its file is outside input: a load
// never moves, repairs or replaces it. Since version 3 each stored text carries a seal (a SHA-256
// MAC of the text, under a key that is no secret: it tells damage, not tampering), so that a
// truncated or changed file is told from a good one. A text must hold every field the writer of its
// version always wrote and nothing else (a field it does not know is refused, as one of the wrong
// kind is): the set is the writer's own, the loaded object written again, so a field added to the
// record is required too. A field added later needs a new version, whose older ones name it among
// the fields they may lack (OfflineDatabase.cpp). Since version 4 the writer writes every kind of
// money, held or not, so a text lacking one (its gold) is damaged. After the struct reader,
// RestoreRecord checks the values
// (levels within the tables, counts not negative, ids with rows, big numbers of a sane length):
// a record it cannot trust is refused whole, with what it refused.
//
// Where the slots live is the store's business: the file store keeps slot files written through
// the engine's atomic save layer (temporary file, flush, rename) and a log of the writes not in
// them yet, the memory store keeps the stored text (benchmarks, tests, the fuzzer).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/PlayerDBSaveData.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/SaveGame/SaveGameSystem.h"

class UOfflineServerDatabase : public UServerPlayerDBSaveData
{
	AW_CLASS(UOfflineServerDatabase, UServerPlayerDBSaveData)

public:
	// 1: the older server database (no version field); 2: this layout; 3: the same, sealed; 4: the
	// same with every kind of money written.
	static constexpr int32 CurrentVersion = 4;
	// The first version whose texts are sealed.
	static constexpr int32 SealedVersion = 3;
	// Digits past which an amount (money, experience, a score) is not one any play reaches.
	static constexpr int32 MaxAmountDigits = 200;

	UOfflineServerDatabase() { AutoSaveInterval = 0.0f; }

	int32 DatabaseVersion_ = CurrentVersion;
	TMap<int32, FBeltInfo> BeltInfos_;
	TMap<int32, FGloveInfo> GloveInfos_;
	TMap<int32, FTreasureInfo> TreasureRingInfos_;
	TMap<int32, FTreasureInfo> TreasureNecklaceInfos_;
	TMap<int32, FTreasureInfo> TreasureEarringInfos_;
	FChatInfo ChatInfo_;
	// The id the next mail gets.
	int64 NextMailID_ = 1;
	// The offline reward computed and not granted yet.
	int64 PendingOfflineMinute_ = 0;
	TArray<FItemCount> PendingOfflineRewardItems_;
	// Store transactions already delivered, ad rewards taken (id and reward time) and the serial
	// of the next real-money order.
	TArray<FString> DeliveredTransactions_;
	TMap<FString, int64> TakenAdRewards_;
	int64 NextOrderSerial_ = 1;
	// The bingo boards by event id.
	TMap<int32, FEventInfo_Detail> EventBoards_;
	// Where the play the accepted idle syncs claimed ends on the server clock (ticks; 0: none yet).
	int64 IdleSyncPlayedTicks_ = 0;
	// The kills and seconds of stage play that play allowed and the idle syncs did not claim yet.
	int64 IdleSyncKeptKills_ = 0;
	int64 IdleSyncKeptStageSeconds_ = 0;
	// The "seq" of the last request of a session the account accepted (0: none yet).
	int64 LastSessionSeq_ = 0;
	// The digest of the session the account's last login opened ("" when none is open), so that
	// the session outlives a server that is killed.
	FString SessionDigest_;
	// The last accepted change of the session: its "seq", its request's digest and its answer, so
	// that its resend gets that answer also from a server started again.
	int64 LastAnswerSeq_ = 0;
	FString LastAnswerRequest_;
	FString LastAnswer_;
	// The digests of the session's last idle syncs: a copy of one is not applied again.
	TArray<FString> RecentIdleSyncs_;
	// The stored text's seal (see above); empty in memory, filled by the stores as they write. It
	// stays the last field.
	FString Seal_;

	AW_REFLECT_DERIVED(UServerPlayerDBSaveData, DatabaseVersion_, BeltInfos_, GloveInfos_, TreasureRingInfos_,
		TreasureNecklaceInfos_, TreasureEarringInfos_, ChatInfo_, NextMailID_, PendingOfflineMinute_,
		PendingOfflineRewardItems_, DeliveredTransactions_, TakenAdRewards_, NextOrderSerial_, EventBoards_, IdleSyncPlayedTicks_, IdleSyncKeptKills_,
		IdleSyncKeptStageSeconds_, LastSessionSeq_, SessionDigest_, LastAnswerSeq_, LastAnswerRequest_, LastAnswer_, RecentIdleSyncs_, Seal_)

	// The whole record in and out (the parts of the older object plus the ones added here).
	void StoreRecord(const FGameData& Record);
	// What the writer adds to the stored record of its version: an amount of 0 for every kind of
	// money the record holds none of. The offline server's record holds them from its load on, so
	// that it reads the same before and after a write and a load.
	static void CompleteMoneyKinds(FMoneyInfo& Money);
	// Checks the stored values first: false, with Record untouched and each refused value in
	// OutRefused ("level -5 is not a player level"), when the record cannot be trusted.
	bool RestoreRecord(FGameData& Record, TArray<FString>* OutRefused = nullptr) const;
	// The same checks alone (also on the older object's record parts).
	static void CheckRecord(const FGameData& Record, TArray<FString>& OutRefused);
};

// A write a store made ready and keeps back until it is committed (IOfflineDatabaseStore::BeginDeferred).
struct FOfflineDeferredWrite
{
	FString Slot;
	// The database's text, or the object handed over that it is made from as it is written (the
	// store destroys the object later, while its owner's lock is held again). Without its seal when
	// bSeal: the seal is filled in as it is written.
	FString Text;
	USaveGame* Object = nullptr;
	bool bSeal = false;
	// The order of the store's writes.
	uint64 Version = 0;
};

// Where database slots are kept.
class IOfflineDatabaseStore
{
public:
	virtual ~IOfflineDatabaseStore() = default;
	virtual FSaveGameLoadResult Load(const FString& Slot) = 0;
	// Writes the object to the slot; the caller keeps the object.
	virtual bool Save(USaveGame* Object, const FString& Slot) = 0;
	// Writes the object to the slot and hands it over: the store destroys it when it is done
	// with it (a store may keep it instead of its text).
	virtual bool SaveAndRelease(USaveGame* Object, const FString& Slot)
	{
		const bool bSaved = Save(Object, Slot);
		if (Object)
		{
			Object->MarkAsGarbage();
		}
		return bSaved;
	}
	// A database object to fill and hand over with SaveAndRelease (where objects may be made): a
	// new one, or one the store is done with, set back to a new one's values.
	virtual UOfflineServerDatabase* NewDatabase() { return NewObject<UOfflineServerDatabase>(); }
	virtual bool Exists(const FString& Slot) const = 0;
	// Removes the slot (an account's deletion); true when nothing is left at it.
	virtual bool Remove(const FString& Slot) = 0;
	// What describes where the slot is ("<file>" or "memory:<slot>").
	virtual FString Describe(const FString& Slot) const = 0;

	// From BeginDeferred to TakeDeferred (one caller, while no other thread writes through the
	// store or makes or destroys objects) a write reports success at once and reaches the disk only
	// when the caller commits it, outside whatever lock it held: the text of an object handed over
	// is made then too, and the object is destroyed with the next BeginDeferred. Every write taken
	// must be committed. Commit may run on many threads at once: the
	// writes of one slot land in the order they were made, and Commit returns when each is durable
	// (or a later write of its slot, which holds its change, is); false when one could not be
	// written. A store that keeps nothing on a disk writes at once and keeps nothing back.
	virtual void BeginDeferred() {}
	virtual TArray<FOfflineDeferredWrite> TakeDeferred() { return {}; }
	virtual bool Commit(TArray<FOfflineDeferredWrite>& Writes) { return Writes.IsEmpty(); }
	// Brings every slot's file up to its latest durable write (a store that keeps a log of writes
	// beside its slots); false when one could not be written (the write stays durable where it is).
	virtual bool Checkpoint() { return true; }
};

namespace OfflineDatabase
{
	// One record of a database log: a slot's text (bRemoved: the slot's removal) and the order of
	// the store's writes.
	struct FLogRecord
	{
		FString Slot;
		FString Text;
		bool bRemoved = false;
		uint64 Version = 0;
		// Where the record began in the bytes it was read from.
		size_t At = 0;
	};
	// A stretch of a log's bytes that holds no whole record.
	struct FLogDamage
	{
		size_t At = 0;
		size_t Bytes = 0;
		// What was wrong at its beginning.
		FString Why;
		// The records it held as far as their headers tell (at least one), and the slot each header
		// names, as far as it can be read ("" when it cannot: the header itself is damaged).
		int32 Records = 1;
		TArray<FString> Slots;
		// The log's end cut while it was appended (a record running past the end, or the zeros a
		// file system leaves where the last writes did not land): nothing in it was flushed, so
		// no answer waited on it. Any other damage may hold records whose answers left.
		bool bCut = false;
	};
	// A record as it is appended (sealed over its header, slot and text).
	std::string MakeLogRecord(const FLogRecord& Record);
	// The whole records of a log's bytes, in order. Each record is sealed on its own: a record that
	// is cut or fails its seal is a damaged stretch (OutDamage, in order), and the reader goes on at
	// the next place after it where a record's seal holds.
	TArray<FLogRecord> ReadLog(std::string_view Bytes, TArray<FLogDamage>& OutDamage);
}

// The device's save folder: a slot file per database ("<slot>.sav", through the engine's atomic
// save layer) and, once a store has committed deferred writes, a log beside them
// ("DBServerV2-<generation>.log"). A committed write is appended to the log as one sealed record
// and is durable once the log's flush that covers it returns: the appends of concurrent requests
// share one fdatasync (FGroupFlush), so a group of them costs one durable write. The slot files
// are written later by the store's checkpoint thread, off the answers' path, from the latest
// record of each slot; a log whose every record is in its slot files (or is outdated by a later
// one) is removed; each checkpoint begins a new log. Until its slot file is written a record is
// what Load and Exists see.
//
// A store replays the logs it finds in the folder at its first use (a server killed under load):
// every slot takes its latest whole record, and the checkpoint writes them. A record that is cut
// (the process stopped while it was written) or fails its seal is dropped with a log line that
// names its slot and what became of it; the whole records after it are still replayed (each is its
// slot's whole text, so a slot's later record stands on its own), and that log is kept aside
// ("<log>.damaged") instead of removed. A
// folder of slot files with no log loads as it always did; a store that never commits writes the
// slot files at once, as it always did. The record's text is made once (its seal is computed over
// that same text).
//
// The database objects handed over are kept once their text is made: set back to a new one's
// values on the committing thread, they are what NewDatabase gives next, so that the writes of a
// busy server leave the collector nothing to free (past a few hundred kept, the rest are destroyed).
class FOfflineFileStore final : public IOfflineDatabaseStore
{
public:
	FOfflineFileStore();
	~FOfflineFileStore() override;
	FOfflineFileStore(const FOfflineFileStore&) = delete;
	FOfflineFileStore& operator=(const FOfflineFileStore&) = delete;

	FSaveGameLoadResult Load(const FString& Slot) override;
	bool Save(USaveGame* Object, const FString& Slot) override;
	bool SaveAndRelease(USaveGame* Object, const FString& Slot) override;
	UOfflineServerDatabase* NewDatabase() override;
	bool Exists(const FString& Slot) const override;
	bool Remove(const FString& Slot) override;
	FString Describe(const FString& Slot) const override;
	void BeginDeferred() override;
	TArray<FOfflineDeferredWrite> TakeDeferred() override;
	bool Commit(TArray<FOfflineDeferredWrite>& Writes) override;

	// Writes every slot whose latest record is only in a log and removes the logs that are then
	// done with (the checkpoint thread does this now and then; a stop does it last). False when a
	// slot could not be written (its log stays).
	bool Checkpoint() override;
	// Logs in the folder (tests and the program's report).
	int32 NumLogs() const;

	struct FLog;

private:
	bool WriteInOrder(const FOfflineDeferredWrite& Write);
	// Checkpoint; bBeginNext: begins the next log before the current one is set aside.
	bool CheckpointLogs(bool bBeginNext);
	// Destroys the objects whose writes were committed.
	void ReleaseCommitted();
	// Finds and replays the folder's logs at the first use (with the log's lock held).
	void OpenLog() const;
	void StartCheckpointer() const;
	// Whether writes go through the log.
	bool LogActive() const;
	// A slot's latest record that is only in a log.
	bool FindPending(const FString& Slot, FString& OutText, bool& bOutRemoved) const;
	// Appends a record and waits for the flush that covers it; false (and why) when it is not durable.
	bool Append(OfflineDatabase::FLogRecord Record, FString* OutError);

	struct FOrders;
	std::unique_ptr<FOrders> Orders;
	struct FSpares;
	std::unique_ptr<FSpares> Spares;
	std::unique_ptr<FLog> Log;
	bool bDeferring = false;
	TArray<FOfflineDeferredWrite> Deferred;
};

// Slots kept in memory: as their stored text, or as the object handed over last (its text is
// made when asked for, so that a write costs no serialising).
class FOfflineMemoryStore final : public IOfflineDatabaseStore
{
public:
	FOfflineMemoryStore() = default;
	~FOfflineMemoryStore() override;
	FOfflineMemoryStore(const FOfflineMemoryStore&) = delete;
	FOfflineMemoryStore& operator=(const FOfflineMemoryStore&) = delete;

	FSaveGameLoadResult Load(const FString& Slot) override;
	bool Save(USaveGame* Object, const FString& Slot) override;
	bool SaveAndRelease(USaveGame* Object, const FString& Slot) override;
	bool Exists(const FString& Slot) const override { return Slots.Contains(Slot) || Kept.Contains(Slot); }
	bool Remove(const FString& Slot) override;
	FString Describe(const FString& Slot) const override { return TEXT("memory:") + Slot; }

	// The stored text of a slot ("" when missing); tests compare and plant it.
	FString GetText(const FString& Slot) const;
	void SetText(const FString& Slot, const FString& Text);
	int32 GetWriteCount() const { return Writes; }

private:
	void Release(const FString& Slot);

	TMap<FString, FString> Slots;
	TMap<FString, TWeakObjectPtr<USaveGame>> Kept;
	int32 Writes = 0;
};

namespace OfflineDatabase
{
	// A database slot from its stored text, as the stores load it: nothing is moved or written.
	// Invalid (with the reason) for a text that is no save, a sealed text whose seal does not
	// match, or an unsealed one with fields missing, unknown or of the wrong kind; NewerFormat for
	// a newer save format. A database of a newer version loads (its caller refuses it).
	FSaveGameLoadResult ReadText(const FString& Text);
	// The text with its seal filled in (a text without a seal field is returned as it is).
	FString SealText(const FString& Text);
	// The first few refused values joined for a message ("a; b; and 3 more").
	FString JoinProblems(const TArray<FString>& Problems);
	// Whether a user key can name a database: [A-Za-z0-9_-]{1,128}.
	bool IsSafeUserKey(const FString& UserKey);
	// "<UserKey>_DBServerV2".
	FString SlotForUserKey(const FString& UserKey);
}
