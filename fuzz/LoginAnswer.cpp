// Login and refresh answers: any bytes as the payload of the login (1010) and of the refresh (5040),
// applied to a client record. The bytes are read as a JSON object and given both as the whole
// answer and as its "player_info"; nothing may crash, and the client record must still save and
// load back equal (no value that its stored form cannot hold).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	FString ToText(const FGameData& Record)
	{
		return FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Record));
	}

	// The record's stored form reads back to the same record.
	void ExpectSavesAndLoadsBack(const FGameData& Record)
	{
		const FString Text = ToText(Record);
		TSharedPtr<FJsonObject> Again;
		if (!FJsonSerializer::DeserializeObject(Text, Again) || !Again)
		{
			std::abort();
		}
		FGameData Back;
		FJsonObjectConverter::JsonObjectToStruct(*Again, Back);
		if (!(Back == Record) || !ToText(Back).Equals(Text, ESearchCase::CaseSensitive))
		{
			std::fprintf(stderr, "stored:\n%s\nread back:\n%s\n", *Text, *ToText(Back));
			std::abort();
		}
	}

	struct FManagers
	{
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		UServerMgr* Server = nullptr;
		UClientDataManager* Client = nullptr;

		FManagers()
		{
			Server = NewObject<UServerMgr>();
			Server->Initialize(Collection);
			Server->SetServerProxy(NewObject<UProxyServer>(Server));
			Client = NewObject<UClientDataManager>();
			Client->Initialize(Collection);
		}
	};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static FManagers* Managers = new FManagers();
	const FString Text(std::string(reinterpret_cast<const char*>(Data), Size));
	TSharedPtr<FJsonObject> Object;
	if (!FJsonSerializer::DeserializeObject(Text, Object) || !Object)
	{
		return 0;
	}
	UServerMgr::FWholeRecord Read;
	UServerMgr::ReadWholeRecord(*Object, Read);
	const FGameData Copy = Read.Record;
	if (!(Copy == Read.Record))
	{
		std::abort();
	}

	// The same object once more as the record inside an answer.
	TSharedPtr<FJsonObject> Wrapped = MakeShared<FJsonObject>();
	FJsonObject::Duplicate(Object, Wrapped);
	Wrapped->SetObjectField(TEXT("player_info"), Object);
	Managers->Server->resp_Login(0, Wrapped, FServerResponseDelegate());
	Managers->Server->resp_RefreshPlayerInfo(1010, Object, FServerResponseDelegate());
	Managers->Server->resp_Login(7004, Object, FServerResponseDelegate());
	if (const FGameData* Client = UClientDataManager::GetGameData())
	{
		ExpectSavesAndLoadsBack(*Client);
	}
	return 0;
}
