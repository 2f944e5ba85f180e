// USaveGameManager: the manager that owns the live save objects.
//
// It loads a slot or, when the slot is missing, creates a fresh object with defaults; saves an
// object to its slot; arms periodic auto-saves; and deletes slots. Every slot operation uses the
// user index 12. At start it loads (or creates) the account save.
//
// What the device holds is never trusted blindly, and never lost: a slot whose content is not a
// valid save is moved aside by the save system (logged) and a slot that holds another kind of save
// is moved aside here; in both cases the game goes on with a fresh object. A slot that could not be
// read (permissions, an I/O error), one written by a newer version of the game, and the account
// slot when its guest key could not be read, stay as they are: the game goes on with a fresh
// object in memory, and that slot (with the guest key) is not written until a later load of it
// succeeds; each refused write is counted as failed and the first is logged with what to do.
// The player database saves are repaired after their record is copied into the game (Load, then
// Check_Data): the repairs change the save object and reach a record at the object's next Load.
// A write or delete that fails is logged and reported (false) to the caller.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Manager/PlayerDBSaveData.h"
#include "Ashenwarden/Manager/SaveDataBase.h"
#include "Engine/Core/CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogSaveGameManager, Log, All);

// Developer and cheat helpers are compiled into development builds only.
#ifndef AW_DEVELOPMENT_TOOLS
#ifdef NDEBUG
#define AW_DEVELOPMENT_TOOLS 0
#else
#define AW_DEVELOPMENT_TOOLS 1
#endif
#endif

class USaveGameManager : public UManagerBase
{
	AW_CLASS(USaveGameManager, UManagerBase)

public:
	static TWeakObjectPtr<USaveGameManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	// Loads (or creates and applies) the account save.
	void OnPostInitialize() override;

	void Load_AccountData();
	bool Save_AccountData();
	void Load_PlayerDBData();
	bool Save_PlayerDBData();
	void Load_V2_PlayerDBData();
	bool Save_V2_PlayerDBData();
	void Load_ServerPlayerDBData();
	bool Save_ServerPlayerDBData();
	void Load_DeviceData();
	bool Save_DeviceData();
	// Save, then write, for every object of the auto-save list. False when any write failed.
	bool Save_AllData();
	void Load_AllData();

	// Registers an object for auto-save (nothing is registered by default).
	void AddSaveData(USaveDataBase* Data);
	const TArray<TObjectPtr<USaveDataBase>>& GetSaveDataList() const { return SaveDataList; }
	// One looping timer per registered object with a non-zero period (first call after a period).
	void Start_AutoSave();
	void Stop_AutoSave();
	bool AutoSave(USaveDataBase* Data);

	// Stops the auto-saves and deletes the registered slots, the account slot and the guest key.
	// Leaves a fresh, unsaved account object. False when a delete failed.
	bool AllDeleteSaveData();

	int32 GetSaveSlotIndex() const { return 0; }
	void SetSaveSlotIndex(int32 Index) {}

#if AW_DEVELOPMENT_TOOLS
	// Development only: the client record's nickname, read and set without any check.
	FString Test_GetPlayerNickName() const;
	void Test_PlayerNickName(const FString& Name);
#endif

	UDeviceSaveData* GetDeviceData() const { return DeviceSaveData.Get(); }
	UPlayerDBSaveData* GetPlayerDBSaveData() const { return PlayerDBSaveData.Get(); }
	UServerPlayerDBSaveData* GetServerPlayerDBSaveData() const { return ServerPlayerDBData.Get(); }
	UAccountSaveData* GetAccountSaveData() const { return AccountSaveData.Get(); }
	UPlayerDB_V2SaveData* GetV2PlayerDBData() const { return V2_PlayerDBData.Get(); }

	// The slot's object: loaded and applied (Load), or created with defaults and applied. With
	// bRepair the object is then repaired (Check_Data). Null for a class that is not
	// a save of this kind.
	USaveDataBase* LoadData_Internal(UClass* Class, bool bRepair = false);
	// Save (when bCopyIn), then write the object to its slot; false (logged) when the write failed.
	bool WriteData(USaveDataBase* Data, bool bCopyIn = true);

	int32 UserIndex = 12;

	// How many writes failed since start (for the game and tests to notice).
	int32 GetFailedWriteCount() const { return FailedWrites; }
	// Whether writes of the slot are refused, because its file holds data this run could not load.
	bool IsSlotWriteBlocked(const FString& SlotName) const { return BlockedSlots.Contains(SlotName); }

protected:
	TArray<TObjectPtr<USaveDataBase>> SaveDataList;
	TObjectPtr<UAccountSaveData> AccountSaveData;
	TObjectPtr<UPlayerDBSaveData> PlayerDBSaveData;
	TObjectPtr<UPlayerDB_V2SaveData> V2_PlayerDBData;
	TObjectPtr<UServerPlayerDBSaveData> ServerPlayerDBData;
	TObjectPtr<UDeviceSaveData> DeviceSaveData;

private:
	// Refuses further writes of the slot until a later load of it succeeds (logged).
	void BlockWrites(const FString& SlotName, const FString& Why);

	int32 FailedWrites = 0;
	// Slot name -> why its writes are refused.
	TMap<FString, FString> BlockedSlots;
	// Blocked slots whose refused write was already logged.
	TSet<FString> ReportedBlockedSlots;
};
