// The records on their hot paths: the battle sync batch taking a steady stream of kills, drops and
// money between two syncs (one hash lookup per merge, no new memory after the first sync), and the
// game record of a grown player written to and read from its JSON form (the login answer and the
// player database save).
#include <benchmark/benchmark.h>

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "BenchRecords.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	// One sync period of battle: 180 kills over 12 monster kinds, a drop per kill over 40 items,
	// gold per kill, then the reset that follows the sync.
	void BM_BattleSyncPeriod(benchmark::State& State) { AwBench::RunBattleSyncPeriod(State); }
	BENCHMARK(BM_BattleSyncPeriod);

	using AwBench::GrownPlayer;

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
