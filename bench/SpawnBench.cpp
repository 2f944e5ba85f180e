// Enemy spawning on the forest stage: one EnemySpawn call of 25 monsters from warm pools (every
// monster handed out again from the monsters' pool, none made new), with the stage's weighted list,
// the navigation search (up to ten projections each) and the placement, as a zone's first wave
// makes them. Between calls the monsters go back to their pool, outside the measured time.
//
// Goal: under 500 microseconds per call of 25.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/MonsterSpawnZone.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "BenchContentWorld.h"
#include "Engine/Framework/World.h"

namespace
{
	void BM_EnemySpawn25WarmPools(benchmark::State& State)
	{
		AwBench::FContentStage Stage;
		if (!Stage.Boot(State, "aw_spawn_bench_"))
		{
			return;
		}
		UWorld* World = Stage.Loop.GetWorld();
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		UBattleStageManager* Stages = NewObject<UBattleStageManager>();
		Stages->Initialize(Collection);
		World->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
		UTeamManager* Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("TeamManager")));
		Teams->Init();
		AMonsterSpawnZone* Zone = World->SpawnActor<AMonsterSpawnZone>(FVector::ZeroVector, FRotator::ZeroRotator);
		Stages->InitStage(101);
		Stages->SetMonsters();
		const FTransform ZoneTransform = Zone->GetZoneTransform();
		FMath::RandInit(1);
		// Warm: the pool holds its monsters and every asset they load is in.
		for (int32 Round = 0; Round < 3; ++Round)
		{
			Stages->EnemySpawn(25, ZoneTransform, 1600.0f, Zone);
			Stage.Loop.RunFrames(2, 1.0f / 60.0f);
			Teams->ResetMonsters();
			Zone->InitStage();
		}
		int64 Made = 0;
		for (auto _ : State)
		{
			const auto Start = std::chrono::steady_clock::now();
			Stages->EnemySpawn(25, ZoneTransform, 1600.0f, Zone);
			const auto End = std::chrono::steady_clock::now();
			State.SetIterationTime(std::chrono::duration<double>(End - Start).count());
			Made += Teams->GetMonsterNum();
			Teams->ResetMonsters();
			Zone->InitStage();
		}
		State.counters["monsters_per_call"] = benchmark::Counter(double(Made) / double(State.iterations()));
		Teams->MarkAsGarbage();
		Stages->Deinitialize();
		Stages->MarkAsGarbage();
	}
	BENCHMARK(BM_EnemySpawn25WarmPools)->UseManualTime()->Unit(benchmark::kMicrosecond);
}
