#include "Ashenwarden/Server/Offline/OfflineDatabase.h"

void UOfflineServerDatabase::StoreRecord(const FGameData& Record)
{
	CopyFromGameData(Record);
	MailInfos_ = Record.MailInfos_;
	BeltInfos_ = Record.BeltInfos_;
	GloveInfos_ = Record.GloveInfos_;
	TreasureRingInfos_ = Record.TreasureRingInfos_;
	TreasureNecklaceInfos_ = Record.TreasureNecklaceInfos_;
	TreasureEarringInfos_ = Record.TreasureEarringInfos_;
	ChatInfo_ = Record.ChatInfo_;
	DatabaseVersion_ = CurrentVersion;
}

void UOfflineServerDatabase::RestoreRecord(FGameData& Record) const
{
	CopyToGameData(Record);
	Record.MailInfos_ = MailInfos_;
	Record.BeltInfos_ = BeltInfos_;
	Record.GloveInfos_ = GloveInfos_;
	Record.TreasureRingInfos_ = TreasureRingInfos_;
	Record.TreasureNecklaceInfos_ = TreasureNecklaceInfos_;
	Record.TreasureEarringInfos_ = TreasureEarringInfos_;
	Record.ChatInfo_ = ChatInfo_;
}

FSaveGameLoadResult FOfflineFileStore::Load(const FString& Slot)
{
	return FSaveGameSystem::TryLoadGameFromSlot(Slot, 0);
}

bool FOfflineFileStore::Save(USaveGame* Object, const FString& Slot)
{
	return FSaveGameSystem::SaveGameToSlot(Object, Slot, 0);
}

bool FOfflineFileStore::Exists(const FString& Slot) const
{
	return FSaveGameSystem::DoesSaveGameExist(Slot, 0);
}

bool FOfflineFileStore::Remove(const FString& Slot)
{
	return FSaveGameSystem::DeleteGameInSlot(Slot, 0) || !FSaveGameSystem::DoesSaveGameExist(Slot, 0);
}

FString FOfflineFileStore::Describe(const FString& Slot) const
{
	return FSaveGameSystem::GetSlotFilename(Slot);
}

FOfflineMemoryStore::~FOfflineMemoryStore()
{
	for (auto& Pair : Kept)
	{
		if (USaveGame* Object = Pair.Value.Get())
		{
			Object->MarkAsGarbage();
		}
	}
}

void FOfflineMemoryStore::Release(const FString& Slot)
{
	if (TWeakObjectPtr<USaveGame>* Held = Kept.Find(Slot))
	{
		if (USaveGame* Object = Held->Get())
		{
			Object->MarkAsGarbage();
		}
		Kept.Remove(Slot);
	}
}

void FOfflineMemoryStore::SetText(const FString& Slot, const FString& Text)
{
	Release(Slot);
	Slots.Add(Slot, Text);
}

bool FOfflineMemoryStore::SaveAndRelease(USaveGame* Object, const FString& Slot)
{
	if (!Object)
	{
		return false;
	}
	Release(Slot);
	Slots.Remove(Slot);
	Kept.Add(Slot, TWeakObjectPtr<USaveGame>(Object));
	++Writes;
	return true;
}

bool FOfflineMemoryStore::Remove(const FString& Slot)
{
	Release(Slot);
	Slots.Remove(Slot);
	++Writes;
	return true;
}

FSaveGameLoadResult FOfflineMemoryStore::Load(const FString& Slot)
{
	FSaveGameLoadResult Result;
	const FString Held = GetText(Slot);
	const FString* Text = Exists(Slot) ? &Held : nullptr;
	if (!Text)
	{
		return Result;
	}
	ESaveGameLoadStatus Status = ESaveGameLoadStatus::Invalid;
	Result.Object = FSaveGameSystem::SaveGameFromText(*Text, &Result.Error, &Status);
	Result.Status = Result.Object ? ESaveGameLoadStatus::Loaded : Status;
	return Result;
}

bool FOfflineMemoryStore::Save(USaveGame* Object, const FString& Slot)
{
	if (!Object)
	{
		return false;
	}
	Release(Slot);
	Slots.Add(Slot, FSaveGameSystem::SaveGameToText(Object));
	++Writes;
	return true;
}

FString FOfflineMemoryStore::GetText(const FString& Slot) const
{
	if (const TWeakObjectPtr<USaveGame>* Held = Kept.Find(Slot))
	{
		const USaveGame* Object = Held->Get();
		return Object ? FSaveGameSystem::SaveGameToText(Object) : FString();
	}
	const FString* Text = Slots.Find(Slot);
	return Text ? *Text : FString();
}

bool OfflineDatabase::IsSafeUserKey(const FString& UserKey)
{
	const std::string_view Key = UserKey.View();
	if (Key.empty() || Key.size() > 128)
	{
		return false;
	}
	for (const char C : Key)
	{
		const bool bOk = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_' || C == '-';
		if (!bOk)
		{
			return false;
		}
	}
	return true;
}

FString OfflineDatabase::SlotForUserKey(const FString& UserKey)
{
	return UserKey + TEXT("_DBServerV2");
}
