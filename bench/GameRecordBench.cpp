// The records on their hot paths: the battle sync batch taking a steady stream of kills, drops and
// money between two syncs (one hash lookup per merge, no new memory after the first sync), and the
// game record of a grown player written to and read from its JSON form (the login answer and the
// player database save).
#include <benchmark/benchmark.h>

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	// One sync period of battle: 180 kills over 12 monster kinds, a drop per kill over 40 items,
	// gold per kill, then the reset that follows the sync.
	void BM_BattleSyncPeriod(benchmark::State& State)
	{
		FBattleSyncData Batch;
		FQVItemRowInfo Items[40];
		for (int32 i = 0; i < 40; ++i)
		{
			Items[i] = FQVItemRowInfo{1001 + i, i % 2 ? EItemCategory::WEAPON : EItemCategory::EXPENDABLE, EMoneyKind::None};
		}
		const QVUnitCount One(1);
		const QVUnitCount Gold(1234567);
		for (auto _ : State)
		{
			for (int32 Kill = 0; Kill < 180; ++Kill)
			{
				Batch.AddKillMonster(501 + Kill % 12);
				Batch.AddDropItem(Items[Kill % 40], One);
				Batch.AddMoney(EMoneyKind::GOLD, Gold);
			}
			benchmark::DoNotOptimize(Batch.AddWeapons.Num());
			Batch.Reset();
		}
		State.SetItemsProcessed(State.iterations() * 180 * 3);
	}
	BENCHMARK(BM_BattleSyncPeriod);

	FGameData GrownPlayer()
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

	void BM_GameRecordToJson(benchmark::State& State)
	{
		const FGameData Data = GrownPlayer();
		int64 Bytes = 0;
		for (auto _ : State)
		{
			const FString Text = FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Data));
			Bytes += Text.Len();
			benchmark::DoNotOptimize(Text);
		}
		State.SetBytesProcessed(Bytes);
	}
	BENCHMARK(BM_GameRecordToJson);

	void BM_GameRecordFromJson(benchmark::State& State)
	{
		const FString Text = FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(GrownPlayer()));
		for (auto _ : State)
		{
			TSharedPtr<FJsonObject> Json;
			FJsonSerializer::DeserializeObject(Text, Json);
			FGameData Data;
			FJsonObjectConverter::JsonObjectToStruct(*Json, Data);
			benchmark::DoNotOptimize(Data.SoulInfos_.Num());
		}
		State.SetBytesProcessed(State.iterations() * Text.Len());
	}
	BENCHMARK(BM_GameRecordFromJson);
}
