// Growth tests: the sample tables, an open idle-sync gate (a holding proxy with nothing held) and
// small helpers to own items, hold money and read the idle-sync batch.
#pragma once

#include "PlayerDataTestFixture.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Ashenwarden/Core/QVMathUtil.h"

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Game/QVLiveRecordServices.h"

namespace AwPlayerDataTest
{
	// What the next chance draw of the shared generator gives, without drawing it.
	inline bool NextDrawSucceeds(float Chance)
	{
		std::mt19937 Copy = UQVMathUtil::GetGenerator();
		const double R0 = double(uint32(Copy()));
		const double R1 = double(uint32(Copy()));
		const double U = std::min((R0 + R1 * 4294967296.0) * 0x1p-64, std::nextafter(1.0, 0.0));
		return U < double(Chance);
	}

	class GrowthTest : public PlayerDataTest
	{
	protected:
		// The record and the batch read the tables and the client's entries through the live answers.
		FScopedRecordServices Live{GetLiveRecordServices()};

		void SetUp() override
		{
			PlayerDataTest::SetUp();
			ASSERT_NE(UseSampleTables(), nullptr);
			UseHoldingProxy();
			ASSERT_TRUE(Server->CanSendIdleSync());
		}

		// Puts the entry of the item into the record as given.
		void Own(EEquipType Type, int32 ID, int32 Level, int32 Awaken = 0, int32 Count = 1)
		{
			FCommonInfo* Info = PlayerData->GetGameData().GetCommonInfo(Type, ID, true);
			ASSERT_NE(Info, nullptr);
			Info->Level = Level;
			Info->AwakenLevel = Awaken;
			Info->Count = Count;
		}
		void Hold(EMoneyKind Kind, int64 Amount) { PlayerData->Money_SetCount(Kind, QVUnitCount(Amount), TEXT("test")); }
		// Holds an idle sync in flight, which closes the gate of the client instance.
		void HoldIdleSync()
		{
			Server->send_IdleSync();
			ASSERT_FALSE(Server->CanSendIdleSync());
		}
		FBattleSyncData& Batch() { return *UClientDataManager::FindBattleSyncData(); }
		// A server instance bound to the server manager's record.
		UQVPlayerDataManager* MakeServerInstance()
		{
			UQVPlayerDataManager* ServerData = NewObject<UQVPlayerDataManager>();
			ServerData->Init(true);
			return ServerData;
		}
	};
}
