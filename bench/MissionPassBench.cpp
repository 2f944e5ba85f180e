// A mission-pass page as its screen reads it, over the sample tables: one page of the level pass
// (its free and paid tracks side by side, as the reward slots pair them), each record's state, goal
// and reward texts, claim test and picture reference; the controller is filled outside the timing.
// A counter says how many records a page read.
#include <benchmark/benchmark.h>

#include "BenchManagers.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_MissionPass.h"

namespace
{
	void BM_MissionPassPageRead(benchmark::State& State)
	{
		TScopedQVServices<IQVClientDataUI> Scope(FClientDataControllers::Get());
		AwBench::FClientManagers Managers(true);
		if (!Managers.Tables)
		{
			State.SkipWithError("no sample content");
			return;
		}
		UCtrl_MissionPass* Passes = NewObject<UCtrl_MissionPass>(Managers.Client);
		Passes->Init();
		Managers.PlayerData->GetGameData().PlayerInfo_.Money.Level = 60;
		int64 Records = 0;
		for (auto _ : State)
		{
			Records = 0;
			for (const EMissionKind Kind : {EMissionKind::Level, EMissionKind::Level_NeedPass})
			{
				for (FData_MissionPass* Step : Passes->GetMissionsByMissionKind(Kind, 0))
				{
					benchmark::DoNotOptimize(Step->GetMissionState());
					benchmark::DoNotOptimize(Step->GetTextGoal().ToString().Len());
					benchmark::DoNotOptimize(Step->GetName().ToString().Len());
					benchmark::DoNotOptimize(Step->CanTake());
					benchmark::DoNotOptimize(Step->GetUPaperSprite());
					++Records;
				}
			}
			benchmark::DoNotOptimize(Passes->GetNeedPassCount(EMissionKind::Level_NeedPass));
		}
		State.counters["records"] = double(Records);
	}
}

BENCHMARK(BM_MissionPassPageRead)->Unit(benchmark::kMicrosecond);
