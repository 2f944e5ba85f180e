/*
 * Loads, writes, auto-saves and deletes the save objects. LoadData_Internal yields the stored
 * object or a fresh one and pushes it into the live game state; WriteData can pull that state back
 * in before it writes the slot. The two share BlockedSlots: a load that could not get at a slot's
 * data bars the slot, and WriteData refuses it until another load or a deletion lifts the bar.
 * SaveDataList holds the registered objects that bulk saving, auto-saving and deletion walk
 * through.
 */
#include "Ashenwarden/Manager/SaveGameManager.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/SecureStore.h"
#include "Engine/SaveGame/SaveGameSystem.h"

DEFINE_LOG_CATEGORY(LogSaveGameManager);

TWeakObjectPtr<USaveGameManager> USaveGameManager::_Instance;

void USaveGameManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void USaveGameManager::Deinitialize()
{
	_Instance = nullptr;
}

void USaveGameManager::OnPostInitialize()
{
	// Loading hands the account record to UClientDataManager and silently skips that step while
	// the manager has no instance, so this must not run before that manager is up.
	Load_AccountData();
}

// ---- Loading -------------------------------------------------------------------------------------------

void USaveGameManager::BlockWrites(const FString& SlotName, const FString& Why)
{
	BlockedSlots.Add(SlotName, Why);
	// Forgetting the earlier report lets WriteData log its refusal once more for the new reason.
	ReportedBlockedSlots.Remove(SlotName);
	UE_LOG(LogSaveGameManager, Error,
		TEXT("Slot \"%s\" is not written until it loads again (%s): the game goes on with a fresh save in memory and the file keeps the player's data"),
		*SlotName, *Why);
}

// Gives null for a class that is not a USaveDataBase; a slot that is absent or fails to load still
// gives a usable object, made fresh. bRepair adds the Check_Data pass, which the player records
// ask for and the account and device saves do not.
USaveDataBase* USaveGameManager::LoadData_Internal(UClass* Class, bool bRepair)
{
	if (!Class || !Class->IsChildOf(USaveDataBase::StaticClass()))
	{
		return nullptr;
	}
	const USaveDataBase* Default = Cast<USaveDataBase>(Class->GetDefaultObject(true));
	if (!Default)
	{
		return nullptr;
	}
	// The slot name is a virtual answer of the class, so the default object can give it before any
	// instance exists.
	const FString Slot = Default->GetSlotName();
	USaveDataBase* Object = nullptr;
	// Each load decides afresh whether the slot may be written.
	BlockedSlots.Remove(Slot);
	ReportedBlockedSlots.Remove(Slot);
	const FSaveGameLoadResult Result = FSaveGameSystem::TryLoadGameFromSlot(Slot, UserIndex);
	if (Result.Status == ESaveGameLoadStatus::Loaded && Result.Object->IsA(Class))
	{
		Object = Cast<USaveDataBase>(Result.Object);
	}
	else if (Result.Status == ESaveGameLoadStatus::Loaded)
	{
		UE_LOG(LogSaveGameManager, Warning, TEXT("Slot \"%s\" holds a %s instead of a %s: kept aside, a fresh save is used"),
			*Slot, *Result.Object->GetClass()->GetName(), *Class->GetName());
		Result.Object->MarkAsGarbage();
		// An empty result means the move failed. The other save is then still in the slot, and the
		// next write would replace it without the block.
		if (FSaveGameSystem::MoveSlotAside(Slot).IsEmpty())
		{
			BlockWrites(Slot, TEXT("it holds another kind of save that could not be moved aside"));
		}
	}
	else if (Result.MustNotOverwrite())
	{
		// The save system logged why; the file still holds the player's data.
		BlockWrites(Slot, Result.Status == ESaveGameLoadStatus::NewerFormat ? FString(TEXT("it was written by a newer version of the game"))
			: Result.Status == ESaveGameLoadStatus::ReadFailed ? FString::Printf(TEXT("it could not be read: %s"), *Result.Error)
			: FString(TEXT("it holds no valid save and could not be moved aside")));
	}
	else if (Result.Status == ESaveGameLoadStatus::Invalid)
	{
		// Invalid data that could not be moved aside was caught by the branch above, so here the
		// slot is free and stays writable.
		UE_LOG(LogSaveGameManager, Warning, TEXT("Slot \"%s\" held no valid save (kept aside): a fresh save is used"), *Slot);
	}
	// Reached by every outcome without a matching object: no slot, the wrong class, invalid data
	// or a failed read. CreateData runs only here, so loaded values are never reset to defaults.
	if (!Object)
	{
		Object = NewObject<USaveDataBase>(this, Class);
		Object->CreateData();
	}
	if (UAccountSaveData* Account = Cast<UAccountSaveData>(Object))
	{
		FString KeyError;
		// This has to come before Load, which passes the account record on together with its key.
		// The block protects the stored key too, because WriteData returns before it reaches
		// StoreGuestKey.
		if (!Account->RestoreGuestKey(&KeyError))
		{
			// Writing the account now would store an empty key over the one that could not be read.
			BlockWrites(Slot, FString::Printf(TEXT("the guest key could not be read: %s"), *KeyError));
		}
	}
	// The record is applied as stored; the repairs change the save object only and reach the record
	// at its next Load (the offline server loads again after creating an account).
	Object->Load();
	if (bRepair)
	{
		Object->Check_Data();
	}
	return Object;
}

void USaveGameManager::Load_AccountData()
{
	AccountSaveData = Cast<UAccountSaveData>(LoadData_Internal(UAccountSaveData::StaticClass()));
}

void USaveGameManager::Load_PlayerDBData()
{
	PlayerDBSaveData = Cast<UPlayerDBSaveData>(LoadData_Internal(UPlayerDBSaveData::StaticClass(), true));
}

void USaveGameManager::Load_V2_PlayerDBData()
{
	V2_PlayerDBData = Cast<UPlayerDB_V2SaveData>(LoadData_Internal(UPlayerDB_V2SaveData::StaticClass(), true));
}

void USaveGameManager::Load_ServerPlayerDBData()
{
	ServerPlayerDBData = Cast<UServerPlayerDBSaveData>(LoadData_Internal(UServerPlayerDBSaveData::StaticClass(), true));
}

void USaveGameManager::Load_DeviceData()
{
	DeviceSaveData = Cast<UDeviceSaveData>(LoadData_Internal(UDeviceSaveData::StaticClass()));
}

void USaveGameManager::Load_AllData()
{
	if (!AccountSaveData)
	{
		AccountSaveData = Cast<UAccountSaveData>(UGameplayStatics::CreateSaveGameObject(UAccountSaveData::StaticClass()));
	}
	LoadData_Internal(UAccountSaveData::StaticClass());
	// Each registered object is read again from its own slot.
	for (TObjectPtr<USaveDataBase>& Entry : SaveDataList)
	{
		if (Entry)
		{
			// The class picks the slot, and the entry is replaced in place. When the load gives
			// null, the old object stays registered.
			if (USaveDataBase* Loaded = LoadData_Internal(Entry->GetClass()))
			{
				Entry = Loaded;
			}
		}
	}
}

// ---- Writing -------------------------------------------------------------------------------------------

bool USaveGameManager::WriteData(USaveDataBase* Data, bool bCopyIn)
{
	if (!Data)
	{
		return false;
	}
	// Without bCopyIn the object is written as it stands. The copy comes before the block check,
	// so even a refused save leaves the object in memory up to date.
	if (bCopyIn)
	{
		Data->Save();
	}
	const FString Slot = Data->GetSlotName();
	if (const FString* Why = BlockedSlots.Find(Slot))
	{
		// The file holds data this run could not load: neither the slot nor the guest key is
		// written over it. Said once; every refused write is counted.
		++FailedWrites;
		if (!ReportedBlockedSlots.Contains(Slot))
		{
			ReportedBlockedSlots.Add(Slot);
			UE_LOG(LogSaveGameManager, Error, TEXT("Saving \"%s\" refused: %s; restart the game once the file can be read"), *Slot, **Why);
		}
		return false;
	}
	bool bKeyStored = true;
	FString GuestKey;
	UAccountSaveData* Account = Cast<UAccountSaveData>(Data);
	if (Account)
	{
		// The guest key goes to the secure store; the slot file never holds it.
		bKeyStored = Account->StoreGuestKey();
		// The order matters: StoreGuestKey reads the key from the record, so emptying it first
		// would delete the stored key. The local copy brings the key back after the write.
		GuestKey = Account->AccountInfo_.GuestKey;
		Account->AccountInfo_.GuestKey.Empty();
	}
	const bool bWritten = UGameplayStatics::SaveGameToSlot(Data, Slot, UserIndex);
	if (Account)
	{
		// Put back whether or not the write succeeded, since the object lives on and an empty key
		// at the next StoreGuestKey would remove the stored one.
		Account->AccountInfo_.GuestKey = GuestKey;
	}
	// Either failure makes the save count as failed. When both happen, the log names only the
	// slot.
	if (!bWritten || !bKeyStored)
	{
		++FailedWrites;
		UE_LOG(LogSaveGameManager, Error, TEXT("Saving \"%s\" failed (%s); the game goes on with the data in memory"), *Slot,
			!bWritten ? TEXT("slot not written") : TEXT("guest key not stored"));
		return false;
	}
	return true;
}

bool USaveGameManager::Save_AccountData() { return AccountSaveData && WriteData(AccountSaveData.Get()); }
bool USaveGameManager::Save_PlayerDBData() { return PlayerDBSaveData && WriteData(PlayerDBSaveData.Get()); }
bool USaveGameManager::Save_V2_PlayerDBData() { return V2_PlayerDBData && WriteData(V2_PlayerDBData.Get()); }
bool USaveGameManager::Save_ServerPlayerDBData() { return ServerPlayerDBData && WriteData(ServerPlayerDBData.Get()); }
bool USaveGameManager::Save_DeviceData() { return DeviceSaveData && WriteData(DeviceSaveData.Get()); }

bool USaveGameManager::Save_AllData()
{
	bool bAll = true;
	for (const TObjectPtr<USaveDataBase>& Entry : SaveDataList)
	{
		if (Entry)
		{
			// WriteData stands left of the && so that it still runs after an earlier entry has
			// failed; the other way round, one failure would skip all the remaining saves.
			bAll = WriteData(Entry.Get()) && bAll;
		}
	}
	return bAll;
}

// ---- Auto-save -----------------------------------------------------------------------------------------

void USaveGameManager::AddSaveData(USaveDataBase* Data)
{
	// The check compares pointers, so registering the same object twice does not get it written
	// twice or given two timers.
	if (Data && !SaveDataList.Contains(TObjectPtr<USaveDataBase>(Data)))
	{
		SaveDataList.Add(Data);
	}
}

void USaveGameManager::Start_AutoSave()
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	for (const TObjectPtr<USaveDataBase>& Entry : SaveDataList)
	{
		// An interval of 0 means no auto-save; the account and device saves set it in their
		// constructors.
		if (!Entry || Entry->AutoSaveInterval == 0.0f)
		{
			continue;
		}
		// The timer does not keep the object alive. Once it is gone, Weak.Get() gives null and
		// AutoSave returns false without writing.
		const TWeakObjectPtr<USaveDataBase> Weak(Entry.Get());
		FTimerHandle Handle;
		// The handle is not kept: binding the lambda to this manager is what lets Stop_AutoSave
		// find the timers by their owner. The final true makes the timer repeat.
		World->GetTimerManager().SetTimer(Handle,
			FTimerDelegate::CreateWeakLambda(this, [this, Weak]() { AutoSave(Weak.Get()); }), Entry->AutoSaveInterval, true);
	}
}

void USaveGameManager::Stop_AutoSave()
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearAllTimersForObject(this);
	}
}

bool USaveGameManager::AutoSave(USaveDataBase* Data)
{
	return Data && WriteData(Data);
}

// ---- Deleting ------------------------------------------------------------------------------------------

bool USaveGameManager::AllDeleteSaveData()
{
	// Timers stop first, so that no auto-save writes a slot back after its deletion.
	Stop_AutoSave();
	LoadData_Internal(UAccountSaveData::StaticClass());
	bool bAll = true;
	auto DeleteSlot = [&](const FString& Slot) {
		// A slot that does not exist counts as deleted and goes on to have its block lifted. A
		// failed deletion returns early and keeps the block, as the file is still there.
		if (UGameplayStatics::DoesSaveGameExist(Slot, UserIndex) && !UGameplayStatics::DeleteGameInSlot(Slot, UserIndex))
		{
			UE_LOG(LogSaveGameManager, Error, TEXT("Slot \"%s\" could not be deleted"), *Slot);
			bAll = false;
			return;
		}
		// Deleted on purpose: the slot is free for the next save.
		BlockedSlots.Remove(Slot);
		ReportedBlockedSlots.Remove(Slot);
	};
	for (const TObjectPtr<USaveDataBase>& Entry : SaveDataList)
	{
		if (Entry)
		{
			DeleteSlot(Entry->GetSlotName());
		}
	}
	// Emptied only after the loop, which needs the objects for their slot names. Objects must be
	// registered again before Save_AllData or Start_AutoSave covers them.
	SaveDataList.Empty();
	// Mends a credential left behind: "delete all data" kept the account slot and the guest key,
	// with which the next start signed in again. They go too.
	DeleteSlot(UAccountSaveData::StaticClass()->GetDefaultObject<UAccountSaveData>()->GetSlotName());
	if (!FPlatformSecureStore::Delete(UAccountSaveData::GetGuestKeySecretName()))
	{
		// The run goes on after a failure, so the result reports whether everything went, not
		// where it stopped.
		bAll = false;
	}
	// A new object takes the place of the old account save. Neither CreateData nor Load is called
	// on it here, so it starts from its field defaults.
	AccountSaveData = Cast<UAccountSaveData>(UGameplayStatics::CreateSaveGameObject(UAccountSaveData::StaticClass()));
	return bAll;
}

#if AW_DEVELOPMENT_TOOLS
FString USaveGameManager::Test_GetPlayerNickName() const
{
	const FGameData* Data = UClientDataManager::GetGameData();
	return Data ? Data->PlayerInfo_.NickName : FString();
}

void USaveGameManager::Test_PlayerNickName(const FString& Name)
{
	// Changes the live record in memory only; nothing is written to a slot here.
	if (FGameData* Data = UClientDataManager::GetGameData())
	{
		Data->PlayerInfo_.NickName = Name;
	}
}
#endif
