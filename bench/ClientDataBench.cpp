// The client data manager's one-time build of the player view, InitUIData, over the sample tables:
// a fresh client data manager per run (made outside the timing), then the set-up of every row whose
// classes exist (the consumables' records, the reward controller, the drop log) with the rest
// skipped; and the same walk with no UI layer installed (every row waits), the table walk alone.
#include <benchmark/benchmark.h>

#include "BenchManagers.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"

namespace
{
	void RunInitUIData(benchmark::State& State, bool bWithUI)
	{
		FClientDataControllers& UI = FClientDataControllers::Get();
		TScopedQVServices<IQVClientDataUI> Scope(UI);
		if (!bWithUI)
		{
			TQVServices<IQVClientDataUI>::Install(nullptr);
		}
		AwBench::FClientManagers Managers(true);
		if (!Managers.Tables)
		{
			State.SkipWithError("no sample content");
			return;
		}
		int32 Controllers = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			UClientDataManager* Client = NewObject<UClientDataManager>();
			Client->Initialize(Managers.Collection);
			State.ResumeTiming();
			Client->InitUIData();
			State.PauseTiming();
			Controllers = Client->CountControllers();
			Client->Deinitialize();
			Client->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["controllers"] = double(Controllers);
		// The manager the fixture made is live again for its own clean-up.
		UClientDataManager::_Instance = Managers.Client;
		UQVPlayerDataManager::SetClient(Managers.PlayerData);
	}

	void BM_InitUIData(benchmark::State& State) { RunInitUIData(State, true); }
	void BM_InitUIData_RowsWaiting(benchmark::State& State) { RunInitUIData(State, false); }
}

BENCHMARK(BM_InitUIData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InitUIData_RowsWaiting)->Unit(benchmark::kMicrosecond);
