// Records the benchmarks share: the game record of a grown player and a battle sync period.
#pragma once

#include <benchmark/benchmark.h>

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameData.h"

namespace AwBench
{
	// A grown player: 31 weapons, 32 souls with a skill each, 100 items and every money kind.
	inline FGameData GrownPlayer()
	{
		FGameData Data;
		Data.Init();
		for (int32 ID = 1; ID <= 31; ++ID)
		{
			Data.WeaponInfos_[ID].Level = ID * 7;
			Data.WeaponInfos_[ID].Count = ID;
		}
		for (int32 Kind = 1; Kind <= 4; ++Kind)
		{
			for (int32 Grade = 1; Grade <= 8; ++Grade)
			{
				FSoulInfo& Soul = Data.SoulInfos_.FindOrAdd(FGameData::Soul_GetID(Kind, Grade));
				Soul.Kind = Kind;
				Soul.Grade = Grade;
				Soul.SkillInfos.Add(300 + Kind, FSkillInfo());
			}
		}
		for (int32 ID = 3001; ID < 3101; ++ID)
		{
			Data.AddItemInfo(ID, ID * 11);
		}
		for (int32 Kind = 1; Kind < int32(EMoneyKind::MaxCount); ++Kind)
		{
			Data.PlayerInfo_.Money.SetMoney(EMoneyKind(Kind), QVUnitCount(FBigInteger("123456789012345678901234567890")));
		}
		return Data;
	}

	// The drop items of a sync period: 40 items, weapons and expendables in turn.
	struct FPeriodItems
	{
		FQVItemRowInfo Items[40];
		FPeriodItems()
		{
			for (int32 i = 0; i < 40; ++i)
			{
				Items[i] = FQVItemRowInfo{1001 + i, i % 2 ? EItemCategory::WEAPON : EItemCategory::EXPENDABLE, EMoneyKind::None};
			}
		}
	};

	// One sync period of battle into the batch: kills over 12 monster kinds, a drop per kill over
	// the 40 items, gold per kill.
	inline void RecordPeriod(FBattleSyncData& Batch, const FPeriodItems& Items, int32 Kills = 180)
	{
		const QVUnitCount One(1);
		const QVUnitCount Gold(1234567);
		for (int32 Kill = 0; Kill < Kills; ++Kill)
		{
			Batch.AddKillMonster(501 + Kill % 12);
			Batch.AddDropItem(Items.Items[Kill % 40], One);
			Batch.AddMoney(EMoneyKind::GOLD, Gold);
		}
	}

	// The reference of the batch's hot path: one period recorded, then the reset that follows the
	// sync.
	inline void RunBattleSyncPeriod(benchmark::State& State)
	{
		FBattleSyncData Batch;
		const FPeriodItems Items;
		for (auto _ : State)
		{
			RecordPeriod(Batch, Items);
			benchmark::DoNotOptimize(Batch.AddWeapons.Num());
			Batch.Reset();
		}
		State.SetItemsProcessed(State.iterations() * 180 * 3);
	}
}
