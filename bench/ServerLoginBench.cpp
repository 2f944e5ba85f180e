// The whole record of a full login answer (every key): RespAllPlayerData on the parsed answer,
// beside the engine's JSON reader on the same text. Goal: at most 1 ms per answer.
#include <benchmark/benchmark.h>

#include "Ashenwarden/Server/LoginAnswerSample.h"
#include "BenchManagers.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	const FString& SampleText()
	{
		static const FString Text(LoginSample::FullAnswer());
		return Text;
	}

	void BM_EngineJsonReader(benchmark::State& State)
	{
		for (auto _ : State)
		{
			TSharedPtr<FJsonObject> Answer;
			benchmark::DoNotOptimize(FJsonSerializer::DeserializeObject(SampleText(), Answer));
			benchmark::DoNotOptimize(Answer);
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * SampleText().Len());
	}
	BENCHMARK(BM_EngineJsonReader)->Unit(benchmark::kMicrosecond);

	void BM_RespAllPlayerData(benchmark::State& State)
	{
		AwBench::FClientManagers Managers(true);
		Managers.Server->SetServerProxy(NewObject<UProxyServer>(Managers.Server));
		TSharedPtr<FJsonObject> Answer;
		if (!FJsonSerializer::DeserializeObject(SampleText(), Answer))
		{
			State.SkipWithError("the sample does not parse");
			return;
		}
		for (auto _ : State)
		{
			Managers.Server->RespAllPlayerData(Answer);
			benchmark::ClobberMemory();
		}
		State.SetBytesProcessed(int64_t(State.iterations()) * SampleText().Len());
	}
	BENCHMARK(BM_RespAllPlayerData)->Unit(benchmark::kMicrosecond);

	// The record read alone (no replacement, no reward handlers).
	void BM_ReadWholeRecord(benchmark::State& State)
	{
		AwBench::FClientManagers Managers(true);
		TSharedPtr<FJsonObject> Answer;
		FJsonSerializer::DeserializeObject(SampleText(), Answer);
		for (auto _ : State)
		{
			UServerMgr::FWholeRecord Read;
			UServerMgr::ReadWholeRecord(*Answer, Read);
			benchmark::DoNotOptimize(Read);
		}
	}
	BENCHMARK(BM_ReadWholeRecord)->Unit(benchmark::kMicrosecond);
}
