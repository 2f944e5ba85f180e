// Fuzzes the offline server's database loader: any bytes as the stored text of a player's database
// slot, read as the stores read it, then through the load checks and a login on the sample
// content. Each input is tried as it is and sealed again (so that the struct reader and the value
// checks behind the seal are reached too). A text that is accepted restores a record that writes
// back to a text that is accepted again with the same record; a text that is refused is never
// written over: the slot keeps it byte for byte, whatever the server is asked afterwards.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Engine/SaveGame/SaveGameSystem.h"

namespace
{
	using AwFuzz::Check;

	AwFuzz::FServerWorld* GWorld = nullptr;

	bool IsUsable(const FOfflineServer& Server)
	{
		const EOfflineDatabaseState State = Server.GetDatabaseState();
		return State == EOfflineDatabaseState::New || State == EOfflineDatabaseState::Loaded || State == EOfflineDatabaseState::Migrated;
	}
	const FString UserKey = TEXT("fuzz_player");

	// The loader alone: an accepted text round-trips through a write.
	void CheckReader(const FString& Text)
	{
		FSaveGameLoadResult Loaded = OfflineDatabase::ReadText(Text);
		Check((Loaded.Status == ESaveGameLoadStatus::Loaded) == (Loaded.Object != nullptr));
		UOfflineServerDatabase* Database = Cast<UOfflineServerDatabase>(Loaded.Object);
		if (!Database || Database->DatabaseVersion_ > UOfflineServerDatabase::CurrentVersion)
		{
			if (Loaded.Object)
			{
				Loaded.Object->MarkAsGarbage();
			}
			return;
		}
		FGameData Record;
		Record.Init();
		const FGameData Untouched = Record;
		TArray<FString> Refused;
		const bool bRestored = Database->RestoreRecord(Record, &Refused);
		Check(bRestored == Refused.IsEmpty());
		if (!bRestored)
		{
			Check(Record == Untouched);
		}
		else
		{
			UOfflineServerDatabase* Written = NewObject<UOfflineServerDatabase>();
			Written->SaveKeyName_ = Database->SaveKeyName_;
			Written->StoreRecord(Record);
			const FString Stored = OfflineDatabase::SealText(FSaveGameSystem::SaveGameToText(Written));
			Written->MarkAsGarbage();
			FSaveGameLoadResult Again = OfflineDatabase::ReadText(Stored);
			UOfflineServerDatabase* Reread = Cast<UOfflineServerDatabase>(Again.Object);
			Check(Reread != nullptr);
			FGameData Second;
			Second.Init();
			Check(Reread->RestoreRecord(Second));
			Check(Second == Record);
			Reread->MarkAsGarbage();
		}
		Database->MarkAsGarbage();
	}

	// The server on the text: a refused database stays as it was through a login, an account
	// creation and an idle sync.
	void CheckServer(const FString& Text)
	{
		TSharedPtr<FOfflineMemoryStore> Store = MakeShared<FOfflineMemoryStore>();
		const FString Slot = OfflineDatabase::SlotForUserKey(UserKey);
		Store->SetText(Slot, Text);
		FOfflineServerOptions Options;
		Options.Store = Store;
		Options.StartTime = AwFuzz::FuzzNow;
		FOfflineServer Server(Options);
		Server.Handle(TEXT("{\"action\": 1010, \"UserKey\": \"fuzz_player\"}"));
		if (IsUsable(Server))
		{
			return;
		}
		Server.Handle(TEXT("{\"action\": 1000, \"UserKey\": \"fuzz_player\", \"NickName\": \"Fuzz\"}"));
		Server.Handle(TEXT("{\"action\": 2000, \"add_money\": \"1,0,0,0,0\"}"));
		Server.Handle(TEXT("{\"action\": 1010, \"UserKey\": \"fuzz_player\"}"));
		Check(!IsUsable(Server));
		Check(Store->GetWriteCount() == 0);
		Check(Store->GetText(Slot) == Text);
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	GWorld = new AwFuzz::FServerWorld();
	GWorld->Start();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size)
{
	const FString Text(std::string(reinterpret_cast<const char*>(Bytes), Size));
	const FString Sealed = OfflineDatabase::SealText(Text);
	CheckReader(Text);
	CheckServer(Text);
	if (Sealed != Text)
	{
		CheckReader(Sealed);
		CheckServer(Sealed);
	}
	FObjectSystem::CollectGarbage();
	return 0;
}
