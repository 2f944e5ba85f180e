#include "Ashenwarden/Manager/SaveGameManager.h"

#include <filesystem>
#include <system_error>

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
	Load_AccountData();
}

// ---- Loading -------------------------------------------------------------------------------------------

void USaveGameManager::MoveSlotAside(const FString& SlotName) const
{
	const FString File = FSaveGameSystem::GetSlotFilename(SlotName);
	if (File.IsEmpty())
	{
		return;
	}
	namespace fs = std::filesystem;
	const fs::path From(File.GetStd());
	std::error_code Error;
	fs::path To = From;
	To += ".corrupt";
	for (int32 N = 1; fs::exists(To, Error) && N < 1000; ++N)
	{
		To = From;
		To += ".corrupt." + std::to_string(N);
	}
	fs::rename(From, To, Error);
	if (Error)
	{
		UE_LOG(LogSaveGameManager, Error, TEXT("Slot \"%s\" could not be moved aside: %s"), *SlotName, Error.message().c_str());
	}
	else
	{
		UE_LOG(LogSaveGameManager, Warning, TEXT("Slot \"%s\" moved aside to %s"), *SlotName, To.string().c_str());
	}
}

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
	const FString Slot = Default->GetSlotName();
	USaveDataBase* Object = nullptr;
	if (UGameplayStatics::DoesSaveGameExist(Slot, UserIndex))
	{
		USaveGame* Loaded = UGameplayStatics::LoadGameFromSlot(Slot, UserIndex);
		if (!Loaded)
		{
			// The save system logged why and moved the file aside.
			UE_LOG(LogSaveGameManager, Warning, TEXT("Slot \"%s\" could not be read: a fresh save is used"), *Slot);
		}
		else if (!Loaded->IsA(Class))
		{
			UE_LOG(LogSaveGameManager, Warning, TEXT("Slot \"%s\" holds a %s instead of a %s: kept aside, a fresh save is used"),
				*Slot, *Loaded->GetClass()->GetName(), *Class->GetName());
			Loaded->MarkAsGarbage();
			MoveSlotAside(Slot);
		}
		else
		{
			Object = Cast<USaveDataBase>(Loaded);
		}
	}
	if (!Object)
	{
		Object = NewObject<USaveDataBase>(this, Class);
		Object->CreateData();
	}
	if (UAccountSaveData* Account = Cast<UAccountSaveData>(Object))
	{
		Account->RestoreGuestKey();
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
	if (bCopyIn)
	{
		Data->Save();
	}
	const FString Slot = Data->GetSlotName();
	bool bKeyStored = true;
	FString GuestKey;
	UAccountSaveData* Account = Cast<UAccountSaveData>(Data);
	if (Account)
	{
		// The guest key goes to the secure store; the slot file never holds it.
		bKeyStored = Account->StoreGuestKey();
		GuestKey = Account->AccountInfo_.GuestKey;
		Account->AccountInfo_.GuestKey.Empty();
	}
	const bool bWritten = UGameplayStatics::SaveGameToSlot(Data, Slot, UserIndex);
	if (Account)
	{
		Account->AccountInfo_.GuestKey = GuestKey;
	}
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
			bAll = WriteData(Entry.Get()) && bAll;
		}
	}
	return bAll;
}

// ---- Auto-save -----------------------------------------------------------------------------------------

void USaveGameManager::AddSaveData(USaveDataBase* Data)
{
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
		if (!Entry || Entry->AutoSaveInterval == 0.0f)
		{
			continue;
		}
		const TWeakObjectPtr<USaveDataBase> Weak(Entry.Get());
		FTimerHandle Handle;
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
	Stop_AutoSave();
	LoadData_Internal(UAccountSaveData::StaticClass());
	bool bAll = true;
	auto DeleteSlot = [&](const FString& Slot) {
		if (UGameplayStatics::DoesSaveGameExist(Slot, UserIndex) && !UGameplayStatics::DeleteGameInSlot(Slot, UserIndex))
		{
			UE_LOG(LogSaveGameManager, Error, TEXT("Slot \"%s\" could not be deleted"), *Slot);
			bAll = false;
		}
	};
	for (const TObjectPtr<USaveDataBase>& Entry : SaveDataList)
	{
		if (Entry)
		{
			DeleteSlot(Entry->GetSlotName());
		}
	}
	SaveDataList.Empty();
	// The account slot and the guest key go too: "delete all data" leaves no credential behind.
	DeleteSlot(UAccountSaveData::StaticClass()->GetDefaultObject<UAccountSaveData>()->GetSlotName());
	if (!FPlatformSecureStore::Delete(UAccountSaveData::GetGuestKeySecretName()))
	{
		bAll = false;
	}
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
	if (FGameData* Data = UClientDataManager::GetGameData())
	{
		Data->PlayerInfo_.NickName = Name;
	}
}
#endif
