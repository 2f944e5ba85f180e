// The offline server's saved database: one slot per user key, "<UserKey>_DBServerV2".
//
// UOfflineServerDatabase is the server database object with a version and the parts of the record
// the older server database lost at every reload: belts, gloves, treasures, the chat endpoint, the
// next mail id (mail ids only ever grow, so a received mail's id is never given again) and the
// offline reward still waiting to be granted. A slot of the older class (version 1) is read and
// migrated; its file is kept once beside the slot ("<slot>_v1"). A slot written by a newer version
// is refused and left untouched.
//
// Where the slots live is the store's business: the file store writes through the engine's atomic
// save layer (temporary file, flush, rename), the memory store keeps the stored text (benchmarks,
// tests, the fuzzer).
#pragma once

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/PlayerDBSaveData.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/SaveGame/SaveGameSystem.h"

class UOfflineServerDatabase : public UServerPlayerDBSaveData
{
	AW_CLASS(UOfflineServerDatabase, UServerPlayerDBSaveData)

public:
	// 1: the older server database (no version field); 2: this layout.
	static constexpr int32 CurrentVersion = 2;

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

	AW_REFLECT_DERIVED(UServerPlayerDBSaveData, DatabaseVersion_, BeltInfos_, GloveInfos_, TreasureRingInfos_,
		TreasureNecklaceInfos_, TreasureEarringInfos_, ChatInfo_, NextMailID_, PendingOfflineMinute_,
		PendingOfflineRewardItems_, DeliveredTransactions_, TakenAdRewards_, NextOrderSerial_)

	// The whole record in and out (the parts of the older object plus the ones added here).
	void StoreRecord(const FGameData& Record);
	void RestoreRecord(FGameData& Record) const;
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
	virtual bool Exists(const FString& Slot) const = 0;
	// Removes the slot (an account's deletion); true when nothing is left at it.
	virtual bool Remove(const FString& Slot) = 0;
	// What describes where the slot is ("<file>" or "memory:<slot>").
	virtual FString Describe(const FString& Slot) const = 0;
};

// The device's save folder, through the engine's atomic save layer.
class FOfflineFileStore final : public IOfflineDatabaseStore
{
public:
	FSaveGameLoadResult Load(const FString& Slot) override;
	bool Save(USaveGame* Object, const FString& Slot) override;
	bool Exists(const FString& Slot) const override;
	bool Remove(const FString& Slot) override;
	FString Describe(const FString& Slot) const override;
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
	// Whether a user key can name a database: [A-Za-z0-9_-]{1,128}.
	bool IsSafeUserKey(const FString& UserKey);
	// "<UserKey>_DBServerV2".
	FString SlotForUserKey(const FString& UserKey);
}
