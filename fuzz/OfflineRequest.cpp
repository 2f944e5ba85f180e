// Fuzzes the offline server's request reader and handlers: any bytes as a request's JSON text,
// answered by a server that has signed up and logged in on the sample content, its database in
// memory. A refused request (any code but 0) writes nothing (the stored database stays byte for
// byte as it was) and leaves the record as it was; an accepted one leaves a database that reads
// back into the same record.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzGame.h"
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/SaveGame/SaveGameSystem.h"

namespace
{
	using AwFuzz::Check;

	struct FWorld : AwFuzz::FServerWorld
	{
		TSharedPtr<FOfflineMemoryStore> Store;
		TUniquePtr<FOfflineServer> Server;
		int64 Runs = 0;
	};

	FWorld* GWorld = nullptr;
	const FString UserKey = TEXT("fuzz_player");

	void StartServer(FWorld& World)
	{
		World.Server.reset();
		World.Store = MakeShared<FOfflineMemoryStore>();
		FOfflineServerOptions Options;
		Options.Store = World.Store;
		Options.StartTime = AwFuzz::FuzzNow;
		Options.bAllowDeveloperActions = true;
		World.Server = MakeUnique<FOfflineServer>(Options);
		Check(World.Server->Handle(TEXT("{\"action\": 1000, \"UserKey\": \"fuzz_player\", \"NickName\": \"Fuzz\"}")).Code == 0);
		Check(World.Server->Handle(TEXT("{\"action\": 1010, \"UserKey\": \"fuzz_player\"}")).Code == 0);
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	GWorld = new FWorld();
	GWorld->Start();
	StartServer(*GWorld);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size)
{
	FWorld& World = *GWorld;
	// A fresh server now and then, so that the record does not drift without bound.
	if (++World.Runs % 2000 == 0)
	{
		StartServer(World);
		FObjectSystem::CollectGarbage();
	}
	FOfflineServer& Server = *World.Server;
	const FString Slot = Server.GetDatabaseSlot();
	// The memory store changes only by a write, so an unchanged write count is an unchanged slot.
	const int32 WritesBefore = World.Store->GetWriteCount();
	const FGameData RecordBefore = Server.GetRecord();

	const FOfflineServerResult Result = Server.Handle(FString(std::string(reinterpret_cast<const char*>(Bytes), Size)));

	if (Result.Code != EOfflineResult::Success)
	{
		Check(AwFuzz::IsRefusalAnswer(Result.Answer));
		Check(World.Store->GetWriteCount() == WritesBefore);
		Check(Server.GetRecord() == RecordBefore);
		return 0;
	}
	if (Server.GetDatabaseSlot() == Slot && World.Store->Exists(Slot) && World.Store->GetWriteCount() != WritesBefore)
	{
		FString Error;
		USaveGame* Loaded = FSaveGameSystem::SaveGameFromText(World.Store->GetText(Slot), &Error);
		UOfflineServerDatabase* Database = Cast<UOfflineServerDatabase>(Loaded);
		Check(Database != nullptr);
		FGameData Read;
		Read.Init();
		Database->RestoreRecord(Read);
		Check(Read == Server.GetRecord());
		Loaded->MarkAsGarbage();
	}
	return 0;
}
