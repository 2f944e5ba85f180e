// FQVGameTestHarness: the engine test harness booting the game's own game instance on a small
// content root of its own (the title level, a battle level and a sound table), plus a server
// proxy that records what the game sends instead of sending it.
#pragma once

#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Engine/Json/Json.h"
#include "Engine/Framework/EngineTestHarness.h"

// What the test proxies keep of each request: its action and its plain JSON text, in the order sent.
class UQVTestSendingProxy : public UProxyServer
{
	AW_CLASS(UQVTestSendingProxy, UProxyServer)

public:
	TArray<int32> Sent;
	// The plain JSON text of each request, in the order of Sent.
	TArray<FString> SentJson;

	int32 Count(int32 ProtocolID) const
	{
		int32 N = 0;
		for (int32 Id : Sent)
		{
			N += Id == ProtocolID ? 1 : 0;
		}
		return N;
	}

protected:
	void Keep(const FNetMsgContainer& Container)
	{
		Sent.Add(Container.ProtocolID);
		FString Json;
		ServerMessageCodec::DecodeRequest(Container.strMsg, Cipher, Json);
		SentJson.Add(Json);
	}
};

// Records every request the game sends and answers none; the queue is emptied at once so that
// the next request of the same action is accepted.
class UQVTestRecordingProxy : public UQVTestSendingProxy
{
	AW_CLASS(UQVTestRecordingProxy, UQVTestSendingProxy)

public:
	bool OnExecuteRequest(FNetMsgContainer& Container) override
	{
		Keep(Container);
		NetMsgQueue_.Empty();
		return true;
	}

	int32 CountSent(int32 ProtocolID) const { return Count(ProtocolID); }
};

// Holds each request until the test answers it (the queue rule of one request per action holds).
class UQVTestHoldingProxy : public UQVTestSendingProxy
{
	AW_CLASS(UQVTestHoldingProxy, UQVTestSendingProxy)

public:
	bool OnExecuteRequest(FNetMsgContainer& Container) override
	{
		Keep(Container);
		return true;
	}
	int32 Held() const { return NetMsgQueue_.Num(); }
	// The body of the last request sent (null before the first).
	TSharedPtr<FJsonObject> LastBody() const
	{
		TSharedPtr<FJsonObject> Body;
		if (!SentJson.IsEmpty())
		{
			FJsonSerializer::DeserializeObject(SentJson.Last(), Body);
		}
		return Body;
	}
	// Answers the request in flight with the JSON text (its "errors" member the result).
	bool Answer(const FString& Json)
	{
		TSharedPtr<FJsonObject> Payload;
		if (NetMsgQueue_.Num() == 0 || !(FJsonSerializer::DeserializeObject(Json, Payload) && Payload))
		{
			return false;
		}
		const int32 Errors = Payload->HasField(TEXT("errors")) ? int32(Payload->GetNumberField(TEXT("errors"))) : 0;
		RecvRespon(NetMsgQueue_[0].ProtocolID, ENetErrorCode::Success, Errors, Payload, nullptr);
		return true;
	}
};

// A key of the game's shape (32 and 16 digits) for the tests' proxies.
inline FServerCipherKey TestCipherKey()
{
	FServerCipherKey Key;
	Key.Key = TEXT("12345678901234567890123456789012");
	Key.IV = TEXT("1234567890123456");
	return Key;
}

// Puts a new proxy of the class in the server manager with the test key (null without a server
// manager). With a user id it holds that user's session: the idle sync leaves only with one.
template <typename TProxy>
TProxy* InstallTestProxy(int32 SessionUserID = 0)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (!Server)
	{
		return nullptr;
	}
	TProxy* Proxy = NewObject<TProxy>(Server);
	Server->SetServerProxy(Proxy);
	Proxy->SetCipher(TestCipherKey());
	if (SessionUserID > 0)
	{
		Proxy->SessionID_ = TEXT("session");
		Proxy->UserID_ = SessionUserID;
	}
	return Proxy;
}

class FQVGameTestHarness : public FEngineTestHarness
{
public:
	FQVGameTestHarness()
	{
		Settings.GameInstanceClass = UQVGameInstance::StaticClass();
		AddMap(TEXT("Login"), TEXT(R"({"Actors": [{"Class": "PlayerStart", "PlayerStartTag": "Pre"}]})"));
		AddMap(TEXT("Scenario"), TEXT(R"({"Actors": []})"));
		AddMap(TEXT("Battle_Test"), TEXT(R"({"Actors": [{"Class": "PlayerStart", "PlayerStartTag": "Our"}]})"));
		WriteFile("Content/Tavik/Table/DataTable/DT_Sounds.json", R"({
			"RowStruct": "SoundDTRow",
			"Rows": [
				{ "Name": "BGM_Story01", "SoundName": "BGM_Story01", "Sound": "/Game/Tavik/Sound/BGM/BGM_Story01.BGM_Story01" },
				{ "Name": "BGM_Story02", "SoundName": "BGM_Story02", "Sound": "/Game/Tavik/Sound/BGM/BGM_Story02.BGM_Story02" }
			]
		})");
	}

	bool BootGame()
	{
		if (!Boot())
		{
			return false;
		}
		InstallRecordingProxy();
		return true;
	}

	// Puts a recording proxy in the server manager (again after a restart made a new one).
	UQVTestRecordingProxy* InstallRecordingProxy()
	{
		UServerMgr* Server = UServerMgr::_Instance.Get();
		if (!Server)
		{
			return nullptr;
		}
		UQVTestRecordingProxy* Proxy = NewObject<UQVTestRecordingProxy>(Server);
		Server->SetServerProxy(Proxy);
		Proxy->SetCipher(TestCipherKey());
		return Proxy;
	}

	UQVTestRecordingProxy* GetProxy() const
	{
		UServerMgr* Server = UServerMgr::_Instance.Get();
		return Server ? Cast<UQVTestRecordingProxy>(Server->GetServerProxy()) : nullptr;
	}

	UQVGameInstance* GetQVGameInstance() const { return GetGameInstance<UQVGameInstance>(); }

	// Opens a level the way the game does and runs the frame that loads it.
	void TravelTo(const TCHAR* Level)
	{
		GetQVGameInstance()->OpenLevel(FName(Level), true, FString());
		RunFrames(1);
	}
};
