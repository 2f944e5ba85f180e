// A small world for the server code: the UI manager stand-in, the server manager with its online
// proxy, settings with a freshly generated message key and short time-outs, and the game's
// services replaced by recorders. Answers arrive as in the game: through frames of an engine loop
// (FServerTestLoop), bounded in time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "Support/TempDir.h"
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/ProxyOnline.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Http/HttpModule.h"
#include "Engine/Http/ScriptedHttpBackend.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Runtime/TimerManager.h"
#include "Support/TempDir.h"

// A game instance that starts no managers: the server tests make the few they need by hand.
class UServerTestGameInstance : public UGameInstance
{
	AW_CLASS(UServerTestGameInstance, UGameInstance)

public:
	void Init() override {}
};

// An engine loop without a level around the hand-made managers: its frames drive HTTP (and the
// game-thread tasks) exactly as the game's do.
class FServerTestLoop
{
public:
	FServerTestLoop()
	{
		FEngineLoopSettings Settings;
		// A saved folder of its own: the loop owns it (its lock) while it runs, and test programs run
		// side by side.
		SavedDir = AwTest::MakeTempDir("aw_server_loop");
		Settings.SavedDir = FString(SavedDir.string());
		Settings.GameInstanceClass = UServerTestGameInstance::StaticClass();
		Settings.DefaultMap.Empty();
		Settings.bResetPlatform = false;
		FString Error;
		bStarted = Loop.Init(Settings, &Error);
		EXPECT_TRUE(bStarted) << *Error;
	}
	~FServerTestLoop()
	{
		Loop.Shutdown();
		AwTest::RemoveTempDir(SavedDir);
	}
	FServerTestLoop(const FServerTestLoop&) = delete;
	FServerTestLoop& operator=(const FServerTestLoop&) = delete;

	// One frame (simulated time stands still).
	void Frame() { Loop.Tick(0.f); }
	// Ends the run: requests still under way complete as cancelled.
	void Shutdown() { Loop.Shutdown(); }

	std::filesystem::path SavedDir;
	FEngineLoop Loop;
	bool bStarted = false;
};

namespace ServerTest
{
	// A text of ASCII digits, as the game's key and IV are.
	inline std::string RandomDigits(int Count)
	{
		std::random_device Device;
		std::uniform_int_distribution<int> Digit(0, 9);
		std::string Out;
		for (int i = 0; i < Count; ++i)
		{
			Out.push_back(char('0' + Digit(Device)));
		}
		return Out;
	}

	inline FServerCipherKey MakeTestCipher()
	{
		FServerCipherKey Cipher;
		Cipher.Key = FString(RandomDigits(32));
		Cipher.IV = FString(RandomDigits(16));
		return Cipher;
	}

	// Records every log line (to check that secrets never reach the log).
	class FLogCapture : public FOutputDevice
	{
	public:
		FLogCapture() { GLog->AddOutputDevice(this); }
		~FLogCapture() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type, const FName& Category) override
		{
			Lines.Add(FString(Message));
		}
		bool Contains(const FString& Text) const
		{
			for (const FString& Line : Lines)
			{
				if (Line.Contains(Text, ESearchCase::CaseSensitive))
				{
					return true;
				}
			}
			return false;
		}
		TArray<FString> Lines;
	};

	struct FAnswerLog
	{
		struct FCall
		{
			int32 Errors = 0;
			TSharedPtr<FJsonObject> Payload;
		};
		TArray<FCall> HandlerCalls;
		TArray<FCall> CallbackCalls;
	};
}

class FServerTestBase : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Logs (the network log among them) go to a fresh folder of this test.
		TempDir = AwTest::MakeTempDir("aw_server");
		ASSERT_FALSE(TempDir.empty());
		FPaths::SetProjectSavedDir(FString(TempDir.string()));

		Cipher = ServerTest::MakeTestCipher();
		Settings.Cipher = Cipher;
		Settings.GameServerTimeout = 5.f;
		Settings.HttpMgrTimeout = 5.f;
		Settings.Server_Korea = TEXT("http://127.0.0.1:9/Main.php");
		Settings.Server_Dev = TEXT("http://127.0.0.1:9/Dev/Main.php");
		Settings.Server_Office = TEXT("http://127.0.0.1:9/Office/Main.php");
		FServerNetSettings::Set(Settings);
		// These tests drive the network proxy; the shipped default is the offline one.
		if (GConfig)
		{
			GConfig->SetString(TEXT("Server"), TEXT("ServerProxy"), TEXT("Online"), GGameIni);
		}

		Services.Fixture = this;
		ServicesScope.emplace(Services);

		ServerSettings::SelectServer = ESelectServer::None;
		ServerSettings::Locale_Server = 0;
		ServerSettings::Select_ServerIP.Empty();

		UI = NewObject<UUIManager>(nullptr);
		UI->Initialize(Collection);
		ServerMgr = NewObject<UServerMgr>(nullptr);
		ServerMgr->Initialize(Collection);
	}

	void TearDown() override
	{
		// Requests still under way end as cancelled, delivered to the live managers.
		Frames.Shutdown();
		FHttpModule::Get().SetBackend(nullptr);
		if (ServerMgr)
		{
			ServerMgr->Deinitialize();
			ServerMgr->MarkAsGarbage();
		}
		if (UI)
		{
			UI->Deinitialize();
			UI->MarkAsGarbage();
		}
		FObjectSystem::CollectGarbage();
		ServicesScope.reset();
		FServerNetSettings::Set(FServerNetSettings());
		if (GConfig)
		{
			GConfig->SetString(TEXT("Server"), TEXT("ServerProxy"), TEXT("Offline"), GGameIni);
		}
		ServerSettings::SelectServer = ESelectServer::None;
		ServerSettings::Locale_Server = 0;
		ServerSettings::Select_ServerIP.Empty();
		FPaths::ResetRoots();
		AwTest::RemoveTempDir(TempDir);
	}

	// Creates the online proxy as the game does, pointing at Url.
	UProxyOnline* StartOnline(const FString& Url)
	{
		Settings.Server_Korea = Url;
		FServerNetSettings::Set(Settings);
		ServerMgr->OnPostInitialize();
		return Cast<UProxyOnline>(ServerMgr->GetServerProxy());
	}

	UProxyServer* Proxy() const { return ServerMgr->GetServerProxy(); }

	// A handler and callback pair that record their calls.
	FServerResponseHandler RecordingHandler(ServerTest::FAnswerLog& Log)
	{
		FServerResponseHandler Handler;
		Handler.BindLambda([&Log](int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
			{
				Log.HandlerCalls.Add({Errors, Payload});
				Callback.ExecuteIfBound(Errors, Payload);
			});
		return Handler;
	}
	FServerResponseDelegate RecordingCallback(ServerTest::FAnswerLog& Log)
	{
		FServerResponseDelegate Callback;
		Callback.BindLambda([&Log](int32 Errors, const TSharedPtr<FJsonObject>& Payload) { Log.CallbackCalls.Add({Errors, Payload}); });
		return Callback;
	}

	// Sends a request of an action with one member through the server manager.
	bool Send(int32 Action, ServerTest::FAnswerLog& Log, const FString& Member = TEXT("x"))
	{
		return ServerMgr->SendRequest(Action, [Member](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("member"), Member); },
			RecordingHandler(Log), RecordingCallback(Log));
	}

	// Runs frames until Done() holds or MaxSeconds pass (waiting for network activity between).
	template <typename Pred>
	bool PumpUntil(Pred Done, double MaxSeconds = 5.0)
	{
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(MaxSeconds);
		while (!Done())
		{
			if (std::chrono::steady_clock::now() > Deadline)
			{
				return false;
			}
			FHttpModule::Get().WaitForActivity(10);
			Frame();
		}
		return true;
	}

	// One frame of the engine loop: the answers in hand are delivered in its HTTP phase.
	void Frame() { Frames.Frame(); }

	// Runs frames for a while (to show that nothing more happens).
	void PumpFor(double Seconds)
	{
		PumpUntil([] { return false; }, Seconds);
	}

	static TArray<FString> MemberNames(const FString& JsonText)
	{
		TArray<FString> Names;
		TSharedPtr<FJsonObject> Object;
		if (FJsonSerializer::DeserializeObject(JsonText, Object) && Object)
		{
			for (const auto& Pair : Object->Values)
			{
				Names.Add(Pair.Key);
			}
		}
		return Names;
	}

	std::filesystem::path TempDir;
	FServerTestLoop Frames;
	FSubsystemCollection<UManagerBase> Collection;
	FServerCipherKey Cipher;
	FServerNetSettings Settings;
	UUIManager* UI = nullptr;
	UServerMgr* ServerMgr = nullptr;
	FTimerManager Timers;
	FDateTime Clock = FDateTime(2024, 3, 5, 7, 8, 9);
	FString Locale = TEXT("en_US");
	TMap<int32, FString> NetErrorTexts;
	TSet<FString> EmptyMessageKeys;
	int32 RestartCount = 0;
	int32 QuitCount = 0;
	int32 AccountSaves = 0;
	// The ServerInfo rows' states by shard; a shard without an entry has no row.
	TMap<uint8, int32> ServerInfoStates;

	// The game's services as recorders over the fixture's fields.
	struct FFakeServerServices final : IQVServerServices
	{
		FServerTestBase* Fixture = nullptr;
		FText GetStringMessageBox(const FString& Key) override
		{
			return Fixture->EmptyMessageKeys.Contains(Key) ? FText() : FText::FromString(TEXT("MB:") + Key);
		}
		FText GetStringMenu(const FString& Key) override { return FText::FromString(TEXT("MENU:") + Key); }
		FText FindNetErrorMessage(int32 Code) override
		{
			const FString* Text = Fixture->NetErrorTexts.Find(Code);
			return Text ? FText::FromString(*Text) : FText();
		}
		FDateTime GetServerTime() override { return Fixture->Clock; }
		void ReStartGame() override { ++Fixture->RestartCount; }
		void QuitGame() override { ++Fixture->QuitCount; }
		FTimerManager* GetTimerManager() override { return &Fixture->Timers; }
		FString GetDefaultLocale() override { return Fixture->Locale; }
		void LoadAccountData() override {}
		void SaveAccountData() override { ++Fixture->AccountSaves; }
		bool FindServerInfoState(uint8 SelectServer, int32& OutState) override
		{
			const int32* State = Fixture->ServerInfoStates.Find(SelectServer);
			if (State)
			{
				OutState = *State;
			}
			return State != nullptr;
		}
	};
	FFakeServerServices Services;
	std::optional<TScopedQVServices<IQVServerServices>> ServicesScope;
};
