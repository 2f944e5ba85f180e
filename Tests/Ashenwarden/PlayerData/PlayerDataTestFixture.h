// A fresh client data manager (with its player data bound to a new player's record), a server
// manager and an analytics manager per test; money events are collected in Events.
#pragma once

#include <gtest/gtest.h>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Object/Object.h"

namespace AwPlayerDataTest
{
	constexpr EMoneyKind BeyondLast = EMoneyKind(72);
	constexpr int64 NoEntry = -1;

	class PlayerDataTest : public testing::Test
	{
	protected:
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		UClientDataManager* Client = nullptr;
		UServerMgr* Server = nullptr;
		UAnalyticsManager* Analytics = nullptr;
		UQVPlayerDataManager* PlayerData = nullptr;
		TArray<EMoneyKind> Events;

		void SetUp() override
		{
			Server = NewObject<UServerMgr>();
			Server->Initialize(Collection);
			Analytics = NewObject<UAnalyticsManager>();
			Analytics->Initialize(Collection);
			Client = NewObject<UClientDataManager>();
			Client->Initialize(Collection);
			PlayerData = UQVPlayerDataManager::Get();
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
			if (Server)
			{
				Server->Deinitialize();
				Server->MarkAsGarbage();
			}
			FObjectSystem::CollectGarbage();
		}

		FMoneyInfo& Money() { return PlayerData->GetGameData().PlayerInfo_.Money; }
		// The stored amount, NoEntry without an entry.
		int64 Stored(EMoneyKind Kind)
		{
			const FBigInteger* Held = Money().MoneyKindCount_.Find(Kind);
			return Held ? QVUnitCount(*Held).ToInt64() : NoEntry;
		}
	};

}
