// The idle sync's body writer: a typical 180-second batch of story play, and a batch that gives
// every member (with the status snapshot, the buffs and the bonus figures of the player data).
// Beside it the answer handler on a parsed answer with every claim confirmed.
#include <benchmark/benchmark.h>

#include "BenchManagers.h"
#include "Ashenwarden/Server/IdleSyncBatchSamples.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Engine/Json/JsonSerializer.h"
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

	// An answer confirming a claim of every kind, with a notice and the running event.
	constexpr const char* AnswerWithEveryClaim = R"({"notice_info": {"notice_msg": "m", "notice_interval": 2},
		"event_info": {"event_id": 3},
		"assignments": {"rewards": "31:3:6001:100:0:0,32:1:6002:50:6001:5"},
		"guide_quest": {"new_id": 9, "loop_count": 0, "rewards": "6001:10,6002:5"},
		"mission_pass": {"rewards": "6002:5000000000"},
		"craft": {"craft_items": "6001:3", "need_items": "6002:1"},
		"booty_change_money": {"booty_ids": "6101", "all_growth_stone": "77"},
		"booty_reg": {"booty": "6101:2:40", "sapphire": "900"},
		"skill_add_ability": {"select_group": 1, "add_ability1": "1:1.5:0:0", "add_ability2": "", "add_ability3": ""}})";

	void BM_IdleSyncAnswer_EveryClaim(benchmark::State& State)
	{
		AwBench::FClientManagers Managers(true);
		TSharedPtr<FJsonObject> Answer;
		if (!FJsonSerializer::DeserializeObject(FString(AnswerWithEveryClaim), Answer) || !Answer)
		{
			State.SkipWithError("the sample answer does not parse");
			return;
		}
		int32 Called = 0;
		FServerResponseDelegate Callback;
		Callback.BindLambda([&Called](int32, const TSharedPtr<FJsonObject>&) { ++Called; });
		for (auto _ : State)
		{
			Managers.Server->resp_IdleSync(0, Answer, Callback);
		}
		benchmark::DoNotOptimize(Called);
	}
	BENCHMARK(BM_IdleSyncAnswer_EveryClaim)->Unit(benchmark::kMicrosecond);
}
