// A fresh client data manager (with its player data bound to a new player's record), a server
// manager and an analytics manager per test; money events are collected in Events.
//
// Tests that need the game's tables call UseSampleTables() (the sample content, loaded once per test
// program); tests that send requests call UseHoldingProxy() and answer the held requests themselves.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Support/ClientManagers.h"
#include "Support/SourceTree.h"
#include "Support/TableTestFixture.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Engine/Json/Json.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Object/Object.h"

// A proxy that keeps every request until the test answers it; the queue rules of the real proxy
// (one request of an action at a time) hold, since the requests stay queued.
class UQVHoldingProxy : public UProxyServer
{
	AW_CLASS(UQVHoldingProxy, UProxyServer)

public:
	// Every request that went out, in order: its action and its plain JSON text.
	TArray<int32> Sent;
	TArray<FString> SentJson;

	bool OnExecuteRequest(FNetMsgContainer& Container) override
	{
		Sent.Add(Container.ProtocolID);
		FString Json;
		ServerMessageCodec::DecodeRequest(Container.strMsg, Cipher, Json);
		SentJson.Add(Json);
		if (!AnswerAtOnce.IsEmpty())
		{
			// As the offline server does: the answer comes inside the send.
			Answer(AnswerAtOnce);
		}
		return true;
	}

	// When set, every request is answered with this text as it is sent.
	FString AnswerAtOnce;

	int32 Held() const { return NetMsgQueue_.Num(); }
	int32 HeldAction() const { return NetMsgQueue_.Num() > 0 ? NetMsgQueue_[0].ProtocolID : 0; }

	// Answers the request in flight with the JSON text (its "errors" member the result), or with a
	// failure when Json is empty; false when nothing is held or the text does not parse.
	bool Answer(const FString& Json, ENetErrorCode Code = ENetErrorCode::Success)
	{
		if (NetMsgQueue_.Num() == 0)
		{
			return false;
		}
		TSharedPtr<FJsonObject> Payload;
		if (!Json.IsEmpty() && !(FJsonSerializer::DeserializeObject(Json, Payload) && Payload))
		{
			return false;
		}
		const int32 Errors = Payload && Payload->HasField(TEXT("errors")) ? int32(Payload->GetNumberField(TEXT("errors"))) : 0;
		RecvRespon(NetMsgQueue_[0].ProtocolID, Json.IsEmpty() ? ENetErrorCode::DontKnow : Code, Errors, Payload, nullptr);
		return true;
	}
};

// One money report of the minute, summed per kind and reason.
struct FAnalyticsMoneyEntry
{
	EMoneyKind Kind = EMoneyKind::None;
	FString Reason;
	QVUnitCount Amount;
	// How many reports the amount sums.
	int32 Count = 1;
};

// One named event with its parameters.
struct FAnalyticsGA4Event
{
	FString Name;
	TMap<FString, FString> Params;
};

// An analytics manager that keeps what the player data reports: the money of the current minute,
// the minutes closed and the named events (the game's own records none of it).
class URecordingAnalytics : public UAnalyticsManager
{
	AW_CLASS(URecordingAnalytics, UAnalyticsManager)

public:
	void AddEarnMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount) override
	{
		AddToMinute(Earned, Kind, Reason, Amount);
	}
	void AddSpendMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount) override
	{
		AddToMinute(Spent, Kind, Reason, Amount);
	}
	void RecordEventInMinute() override
	{
		Earned.Reset();
		Spent.Reset();
		++Minutes;
	}
	void RecordEventGA4(const FString& Name, TMap<FString, FString> Params) override
	{
		Events.Add(FAnalyticsGA4Event{Name, MoveTemp(Params)});
	}
	void AddEquipLevelInMinute(const FString& Equipment, const FString& Reason, int32 Level) override
	{
		EquipLevels.Add(FString::Printf(TEXT("%s %s %d"), *Equipment, *Reason, Level));
	}
	void AddEnhanceLevelInMinute(EEnhanceLevel Kind, const FString& Reason, int32 Level) override
	{
		EnhanceLevels.Add(FString::Printf(TEXT("%d %s %d"), int32(Kind), *Reason, Level));
	}
	// The equipment levels reported, as "equipment reason level", and the trained stats, as
	// "stat reason level".
	TArray<FString> EquipLevels;
	TArray<FString> EnhanceLevels;
	const TArray<FAnalyticsMoneyEntry>& GetEarnedInMinute() const { return Earned; }
	const TArray<FAnalyticsMoneyEntry>& GetSpentInMinute() const { return Spent; }
	int32 GetMinutesRecorded() const { return Minutes; }
	const TArray<FAnalyticsGA4Event>& GetGA4Events() const { return Events; }

private:
	static void AddToMinute(TArray<FAnalyticsMoneyEntry>& Minute, EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount)
	{
		for (FAnalyticsMoneyEntry& Entry : Minute)
		{
			if (Entry.Kind == Kind && Entry.Reason == Reason)
			{
				Entry.Amount += Amount;
				++Entry.Count;
				return;
			}
		}
		Minute.Add(FAnalyticsMoneyEntry{Kind, Reason, Amount, 1});
	}
	TArray<FAnalyticsMoneyEntry> Earned;
	TArray<FAnalyticsMoneyEntry> Spent;
	int32 Minutes = 0;
	TArray<FAnalyticsGA4Event> Events;
};

namespace AwPlayerDataTest
{
	constexpr EMoneyKind BeyondLast = EMoneyKind(72);
	constexpr int64 NoEntry = -1;

	// The sample content's tables, loaded once per test program and kept until it ends.
	class FSampleTables : public FTableTestBase
	{
	public:
		~FSampleTables() override { AwTest::RemoveTempDir(Root); }
		void TestBody() override {}
		bool Start()
		{
			FTableTestBase::SetUp();
			if (!AwTest::HasGameContent())
			{
				return false;
			}
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			return StartManager() != nullptr;
		}
		UTableManager* Get() const { return Manager; }
	};

	inline UTableManager* SampleTables()
	{
		static std::unique_ptr<FSampleTables> Tables;
		static bool bStarted = false;
		if (!bStarted)
		{
			bStarted = true;
			Tables = std::make_unique<FSampleTables>();
			if (!Tables->Start())
			{
				return nullptr;
			}
		}
		return Tables->Get();
	}

	class PlayerDataTest : public testing::Test
	{
	protected:
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		UClientDataManager* Client = nullptr;
		UServerMgr* Server = nullptr;
		URecordingAnalytics* Analytics = nullptr;
		UQVPlayerDataManager* PlayerData = nullptr;
		TArray<EMoneyKind> Events;

		void SetUp() override
		{
			PlayerData = AwTest::StartClientManagers<URecordingAnalytics>(Collection, Server, Analytics, Client);
			ASSERT_NE(PlayerData, nullptr);
			PlayerData->OnMoneyChanged.AddLambda([this](EMoneyKind Kind) { Events.Add(Kind); });
		}

		void TearDown() override
		{
			for (UManagerBase* Manager : {static_cast<UManagerBase*>(Client), static_cast<UManagerBase*>(Analytics)})
			{
				if (Manager)
				{
					Manager->Deinitialize();
					Manager->MarkAsGarbage();
				}
			}
			if (bUsedTables)
			{
				UTableManager::_Instance = nullptr;
			}
			if (Proxy)
			{
				Proxy->MarkAsGarbage();
				Proxy = nullptr;
			}
			if (Server)
			{
				Server->Deinitialize();
				Server->MarkAsGarbage();
			}
			FObjectSystem::CollectGarbage();
		}

		// The sample tables as the table manager of this test; skips the test without the content.
		UTableManager* UseSampleTables()
		{
			UTableManager* Tables = SampleTables();
			if (!Tables)
			{
				ADD_FAILURE() << "no sample content";
				return nullptr;
			}
			UTableManager::_Instance = Tables;
			bUsedTables = true;
			return Tables;
		}

		// A holding proxy as the server manager's; requests wait for Proxy->Answer.
		UQVHoldingProxy* UseHoldingProxy()
		{
			Proxy = NewObject<UQVHoldingProxy>();
			Server->SetServerProxy(Proxy);
			// A test key of the game's shape (32 and 16 digits).
			FServerCipherKey Key;
			Key.Key = TEXT("12345678901234567890123456789012");
			Key.IV = TEXT("1234567890123456");
			Proxy->SetCipher(Key);
			// A logged-in session: the idle sync goes out only after login.
			Proxy->UserID_ = 1;
			Proxy->SessionID_ = TEXT("test-session");
			return Proxy;
		}
		UQVHoldingProxy* Proxy = nullptr;
		bool bUsedTables = false;

		FMoneyInfo& Money() { return PlayerData->GetGameData().PlayerInfo_.Money; }
		// The stored amount, NoEntry without an entry.
		int64 Stored(EMoneyKind Kind)
		{
			const FBigInteger* Held = Money().MoneyKindCount_.Find(Kind);
			return Held ? QVUnitCount(*Held).ToInt64() : NoEntry;
		}
	};

}
