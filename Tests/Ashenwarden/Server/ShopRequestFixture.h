// The fixture of the ranking, shop, mail and developer requests: a fresh client record with its
// player data on the sample tables, a server manager whose proxy holds every request until the test
// answers it, a game clock the test sets, and a UI that writes every call it gets into one log (so
// tests can check what was shown and in which order).
#pragma once

#include <optional>

#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Json/JsonValue.h"

namespace AwShopTest
{
	inline FString ItemsText(const TArray<FItemCount>& Items)
	{
		TArray<FString> Parts;
		for (const FItemCount& Item : Items)
		{
			Parts.Add(FString::Printf(TEXT("%d x%s"), Item.ItemID, *Item.Count.ToJsonString()));
		}
		return FString::Join(Parts, TEXT(","));
	}

	class FRecordingUI : public IQVUIServices
	{
	public:
		TArray<FString> Log;

		void OpenPopupMessage(const FText& Text, int32 ItemID) override { Log.Add(TEXT("Message ") + Text.ToString()); }
		void Reward_ShowItems(ERewardPopup State, const TArray<FItemCount>& Items, bool bMergeSame) override
		{
			Log.Add(FString::Printf(TEXT("ShowItems %s %s %s"), *EnumToString(State),
				bMergeSame ? TEXT("All") : TEXT("Single"), *ItemsText(Items)));
		}
		void Reward_CollectItems(const TArray<FItemCount>& Items) override { Log.Add(TEXT("Collect ") + ItemsText(Items)); }
		void Reward_ShowItemAtOnce(const FItemCount& Item) override { Log.Add(TEXT("AtOnce ") + ItemsText({Item})); }
		void Summon_OpenBattlePowerMessage() override { Log.Add(TEXT("BattlePower")); }
		bool SummonEquip_RespSummonFail() override
		{
			Log.Add(TEXT("SummonFail"));
			return true;
		}
		bool SummonEquip_RespSummon2(const TMap<int32, int64>& BonusMoney, const TArray<int32>& BonusItemCounts,
			const TArray<int32>& BonusSummonCounts, const TMap<int32, int32>& Results) override
		{
			Log.Add(FString::Printf(TEXT("Summon2 bonus %d, items %d, summons %d, results %d"), BonusMoney.Num(), BonusItemCounts.Num(),
				BonusSummonCounts.Num(), Results.Num()));
			return true;
		}
		void Bag_UpdateData() override { Log.Add(TEXT("Bag")); }
		void RankingPVPReward_UpdateData() override { Log.Add(TEXT("RankingPVPReward")); }
		bool OpenOtherPlayerInfo(const FString& ClassPath) override
		{
			Log.Add(TEXT("OtherPlayer ") + ClassPath);
			return true;
		}
	};

	class FFakeServerServices final : public IQVServerServices
	{
	public:
		FDateTime Now = FDateTime(2024, 3, 5, 7, 8, 9);
		FDateTime GetServerTime() override { return Now; }
		FText GetStringMessageBox(const FString& Key) override { return FText::FromString(TEXT("MB:") + Key); }
		FText FindNetErrorMessage(int32 Code) override { return FText::FromString(FString::Printf(TEXT("net error %d"), Code)); }
	};

	// The sample content's tables for one test suite: other suites of this program import and unload
	// tables of their own, so the tables are loaded per suite and unloaded after it.
	class FSuiteTables : public AwPlayerDataTest::FSampleTables
	{
	public:
		void Stop() { TearDown(); }

		static std::unique_ptr<FSuiteTables>& Current()
		{
			static std::unique_ptr<FSuiteTables> Tables;
			return Tables;
		}
		static void StartForSuite()
		{
			Current() = std::make_unique<FSuiteTables>();
			if (!Current()->Start())
			{
				Current().reset();
			}
		}
		static void StopForSuite()
		{
			if (Current())
			{
				Current()->Stop();
				Current().reset();
			}
			UTableManager::_Instance = nullptr;
		}
		static UTableManager* Get() { return Current() ? Current()->AwPlayerDataTest::FSampleTables::Get() : nullptr; }
	};

	class ShopRequestTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		static void SetUpTestSuite() { FSuiteTables::StartForSuite(); }
		static void TearDownTestSuite() { FSuiteTables::StopForSuite(); }

		void SetUp() override
		{
			AwPlayerDataTest::PlayerDataTest::SetUp();
			UTableManager::_Instance = FSuiteTables::Get();
			ASSERT_TRUE(UTableManager::_Instance.Get()) << "no sample content";
			UseHoldingProxy();
			UIScope.emplace(UI);
			ServerScope.emplace(ServerServices);
		}

		void TearDown() override
		{
			ServerScope.reset();
			UIScope.reset();
			FServerNetSettings::Set(FServerNetSettings());
			AwPlayerDataTest::PlayerDataTest::TearDown();
			UTableManager::_Instance = nullptr;
		}

		static TSharedPtr<FJsonObject> Json(const FString& Text)
		{
			TSharedPtr<FJsonObject> Object;
			EXPECT_TRUE(FJsonSerializer::DeserializeObject(Text, Object)) << *Text;
			return Object;
		}

		// The last request that went out, parsed.
		TSharedPtr<FJsonObject> LastSent() const
		{
			return Proxy && Proxy->SentJson.Num() > 0 ? Json(Proxy->SentJson.Last()) : nullptr;
		}

		// A callback that counts its calls and keeps the last result.
		FServerResponseDelegate Counting()
		{
			FServerResponseDelegate Callback;
			Callback.BindLambda([this](int32 Errors, const TSharedPtr<FJsonObject>&)
				{
					++Calls;
					LastResult = Errors;
				});
			return Callback;
		}

		void AllowDeveloperRequests(bool bAllow)
		{
			FServerNetSettings Settings = FServerNetSettings::Get();
			Settings.bAllowDeveloperRequests = bAllow;
			FServerNetSettings::Set(Settings);
		}

		FGameData& Record() { return PlayerData->GetGameData(); }

		FRecordingUI UI;
		FFakeServerServices ServerServices;
		std::optional<TScopedQVServices<IQVUIServices>> UIScope;
		std::optional<TScopedQVServices<IQVServerServices>> ServerScope;
		int32 Calls = 0;
		int32 LastResult = -1;
	};
}
