// One silent monster kill on a sample story stage with a bound status component (goal: under 2 us,
// so that the developer command's 10,000 kills a tick stay near one frame).
#include <benchmark/benchmark.h>

#include "BenchManagers.h"

#include "Support/SourceTree.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Transform.h"
#include "Engine/Framework/Subsystem.h"

namespace AwKillBench
{
	// A status component whose bonuses are those of a grown hero.
	class UBenchStatus : public UCharacterStatusComponent
	{
		AW_CLASS(UBenchStatus, UCharacterStatusComponent)

	public:
		double GetAddGold_P(bool bUseBuff, float Factor) const override { return 1.35; }
		double GetAddAbrasive_P(bool bUseBuff, float Factor) const override { return 1.2; }
		double GetAddExp_P(bool bUseBuff, float Factor) const override { return 1.25; }
	};
}

namespace
{
	using AwKillBench::UBenchStatus;

	void BM_MonsterDeathSilent(benchmark::State& State)
	{
		AwBench::FClientManagers Managers(true);
		UBattleStageManager* Stages = NewObject<UBattleStageManager>();
		Stages->Initialize(Managers.Collection);
		UQVPlayerDataManager* PlayerData = Managers.PlayerData;
		UBenchStatus* Status = NewObject<UBenchStatus>();
		PlayerData->CharacterStatus_ = Status;
		if (!Stages->SetStage(1234, false))
		{
			State.SkipWithError("no sample story stage");
		}
		FBattleSyncData* Batch = PlayerData->FindIdleSyncBatch();
		const FTransform Where;
		int64 Kills = 0;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(PlayerData->Monster_Death(Where, 1.0f, 1001, true));
			// The idle sync empties the batch every few seconds; do the same every 10,000 kills.
			if (++Kills % 10000 == 0 && Batch)
			{
				State.PauseTiming();
				Batch->Reset();
				State.ResumeTiming();
			}
		}
		Stages->Deinitialize();
		Stages->MarkAsGarbage();
		Status->MarkAsGarbage();
	}
	BENCHMARK(BM_MonsterDeathSilent);
}
