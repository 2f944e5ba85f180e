// The idle sync's body writer: a typical 180-second batch of story play, and a batch that gives
// every member (with the status snapshot, the buffs and the bonus figures of the player data).
#include <benchmark/benchmark.h>

#include "BenchManagers.h"
#include "Ashenwarden/Server/IdleSyncBatchSamples.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Engine/Json/JsonWriter.h"

namespace
{
	void WriteBody(benchmark::State& State, const FBattleSyncData& Batch)
	{
		int64_t Bytes = 0;
		for (auto _ : State)
		{
			FString Text;
			TSharedRef<FServerJsonWriter> Writer = TJsonWriterFactory<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>::Create(&Text);
			Writer->WriteObjectStart();
			UQVSDataConvert::BattleSyncDataToJson(*Writer, Batch);
			Writer->WriteObjectEnd();
			Writer->Close();
			Bytes += Text.Len();
			benchmark::DoNotOptimize(Text);
		}
		State.SetBytesProcessed(Bytes);
	}

	void BM_IdleSyncBody_Typical180s(benchmark::State& State)
	{
		AwBench::FClientManagers Managers(true);
		FBattleSyncData Batch;
		AwIdleSyncSamples::FillTypical(Batch);
		WriteBody(State, Batch);
	}
	BENCHMARK(BM_IdleSyncBody_Typical180s)->Unit(benchmark::kMicrosecond);

	void BM_IdleSyncBody_EveryMember(benchmark::State& State)
	{
		AwBench::FClientManagers Managers(true);
		FBattleSyncData Batch;
		AwIdleSyncSamples::FillEveryMember(Batch, Managers.PlayerData->GetGameData());
		WriteBody(State, Batch);
	}
	BENCHMARK(BM_IdleSyncBody_EveryMember)->Unit(benchmark::kMicrosecond);
}
