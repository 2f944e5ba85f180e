// The UI manager's per-frame merge of the player data's change events: a burst of 100 money changes
// over 3 kinds and 60 item changes over 30 items within one frame, heard by 20 counters on each
// event, merged into one broadcast per kind and item. Target: under 10 us per frame (Release, one
// core).
#include <benchmark/benchmark.h>

#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Framework/Subsystem.h"

namespace
{
	struct FCounter
	{
		int64 Heard = 0;
	};

	void BM_ChangeMergeTick(benchmark::State& State)
	{
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		UUIManager* UI = NewObject<UUIManager>();
		UI->Initialize(Collection);
		TArray<FCounter> Counters;
		Counters.SetNum(20);
		for (FCounter& Counter : Counters)
		{
			UI->MoneyCountChangeEvent_.AddLambda([&Counter](EMoneyKind) { ++Counter.Heard; });
			UI->ItemCountChangeEvent_.AddLambda([&Counter](int32) { ++Counter.Heard; });
		}
		const EMoneyKind Kinds[] = {EMoneyKind::GOLD, EMoneyKind::SAPPHIRE, EMoneyKind::ABRASIVE};
		for (auto _ : State)
		{
			for (int32 Change = 0; Change < 100; ++Change)
			{
				UI->OnUpdate_MoneyCountChange(Kinds[Change % 3]);
			}
			for (int32 Change = 0; Change < 60; ++Change)
			{
				UI->OnUpdate_ItemCountChange(1001 + Change % 30);
			}
			UI->Tick(1.f / 60.f);
		}
		benchmark::DoNotOptimize(Counters[0].Heard);
		State.counters["heard_per_frame"] = double(Counters[0].Heard) / double(State.iterations());
		UI->Deinitialize();
	}
	BENCHMARK(BM_ChangeMergeTick);
}
