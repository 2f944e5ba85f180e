// Enemy spawning on the forest stage: one EnemySpawn call of 25 monsters from warm pools (every
// monster handed out again from the monsters' pool, none made new), with the stage's weighted list,
// the navigation search (up to ten projections each) and the placement, as a zone's first wave
// makes them. Between calls the monsters go back to their pool, outside the measured time.
//
// Goal: under 500 microseconds per call of 25.
//
// Also: one monster's CreateCharacter from its warm pool (its assets loaded; the load's completion
// in a later frame is not timed), goal under 20 microseconds; and the companions' push-apart step
// with eight souls, two heroes and four bosses standing close, goal under 3 microseconds.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/MonsterSpawnZone.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVMonsterCharacter.h"
#include "BenchContentWorld.h"
#include "Engine/Framework/World.h"

namespace
{
	// The forest stage with story stage 101 set up: a stage manager, the spawn object with its pools,
	// a team manager and one spawn zone.
	struct FSpawnStage
	{
		AwBench::FContentStage Stage;
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		UWorld* World = nullptr;
		UBattleStageManager* Stages = nullptr;
		UTeamManager* Teams = nullptr;
		AMonsterSpawnZone* Zone = nullptr;

		bool Boot(benchmark::State& State, const char* SavedPrefix)
		{
			if (!Stage.Boot(State, SavedPrefix))
			{
				return false;
			}
			World = Stage.Loop.GetWorld();
			Stages = NewObject<UBattleStageManager>();
			Stages->Initialize(Collection);
			World->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
			Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("TeamManager")));
			Teams->Init();
			Zone = World->SpawnActor<AMonsterSpawnZone>(FVector::ZeroVector, FRotator::ZeroRotator);
			Stages->InitStage(101);
			Stages->SetMonsters();
			FMath::RandInit(1);
			return true;
		}
		// A zone's first wave: 25 monsters from the stage's list.
		void Wave() { Stages->EnemySpawn(25, Zone->GetZoneTransform(), 1600.0f, Zone); }
		// Every monster back to its pool and the zone to its start.
		void HandBack()
		{
			Teams->ResetMonsters();
			Zone->InitStage();
		}
		~FSpawnStage()
		{
			if (Teams)
			{
				Teams->MarkAsGarbage();
			}
			if (Stages)
			{
				Stages->Deinitialize();
				Stages->MarkAsGarbage();
			}
		}
	};

	void BM_EnemySpawn25WarmPools(benchmark::State& State)
	{
		FSpawnStage Spawn;
		if (!Spawn.Boot(State, "aw_spawn_bench_"))
		{
			return;
		}
		// Warm: the pool holds its monsters and every asset they load is in.
		for (int32 Round = 0; Round < 3; ++Round)
		{
			Spawn.Wave();
			Spawn.Stage.Loop.RunFrames(2, 1.0f / 60.0f);
			Spawn.HandBack();
		}
		int64 Made = 0;
		for (auto _ : State)
		{
			const auto Start = std::chrono::steady_clock::now();
			Spawn.Wave();
			const auto End = std::chrono::steady_clock::now();
			State.SetIterationTime(std::chrono::duration<double>(End - Start).count());
			Made += Spawn.Teams->GetMonsterNum();
			Spawn.HandBack();
		}
		State.counters["monsters_per_call"] = benchmark::Counter(double(Made) / double(State.iterations()));
	}
	BENCHMARK(BM_EnemySpawn25WarmPools)->UseManualTime()->Unit(benchmark::kMicrosecond);

	void BM_CreateCharacterWarmPool(benchmark::State& State)
	{
		FSpawnStage Spawn;
		if (!Spawn.Boot(State, "aw_create_bench_"))
		{
			return;
		}
		// Warm: one wave made, its assets loaded, and handed back.
		Spawn.Wave();
		Spawn.Stage.Loop.RunFrames(2, 1.0f / 60.0f);
		int32 MonsterID = 0;
		for (TActorIterator<AQVMonsterCharacter> It(Spawn.World); It && MonsterID == 0; ++It)
		{
			MonsterID = It->GetCharacterID();
		}
		Spawn.HandBack();
		Spawn.Stage.Loop.RunFrames(2, 1.0f / 60.0f);
		if (MonsterID == 0)
		{
			State.SkipWithError("the stage made no monster");
			return;
		}
		const FTransform Spot(FRotator::ZeroRotator, FVector(200.0, 100.0, 90.0), FVector::OneVector);
		const int32 ActorsBefore = Spawn.World->GetNumActors();
		int64 Made = 0;
		for (auto _ : State)
		{
			const auto Start = std::chrono::steady_clock::now();
			AQVCharacter* Monster = Spawn.Teams->CreateCharacter(99, ECharacterCategory::Monster, MonsterID, 1.0f, Spot);
			const auto End = std::chrono::steady_clock::now();
			State.SetIterationTime(std::chrono::duration<double>(End - Start).count());
			Made += Monster ? 1 : 0;
			Spawn.Teams->ResetMonsters();
		}
		State.counters["made"] = benchmark::Counter(double(Made) / double(State.iterations()));
		State.counters["new_actors"] = double(Spawn.World->GetNumActors() - ActorsBefore);
	}
	BENCHMARK(BM_CreateCharacterWarmPool)->UseManualTime()->Unit(benchmark::kMicrosecond);

	class ABenchCompanion : public AQVCharacter
	{
		AW_CLASS(ABenchCompanion, AQVCharacter)

	public:
		bool IsBoss() const override { return bBenchBoss; }
		bool bBenchBoss = false;
	};

	void BM_SoulsPushTick(benchmark::State& State)
	{
		AwBench::FContentStage Stage;
		if (!Stage.Boot(State, "aw_push_bench_"))
		{
			return;
		}
		UWorld* World = Stage.Loop.GetWorld();
		UTeamManager* Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("TeamManager")));
		Teams->Init();
		int32 Placed = 0;
		auto Make = [&](ECharacterCategory Category, int32 TeamID, int32 CharacterID, bool bBoss) {
			// Fourteen within a few units of one another: every pair is checked, most are pushed.
			const FVector At(double(Placed % 4) * 15.0, double(Placed / 4) * 15.0, 90.0);
			++Placed;
			ABenchCompanion* Character = World->SpawnActor<ABenchCompanion>(At, FRotator::ZeroRotator);
			Character->CharacterCategory_ = Category;
			Character->TeamID_ = TeamID;
			Character->CharacterID_ = CharacterID;
			Character->PushRadius_ = 50.0f;
			Character->bBenchBoss = bBoss;
			return Character;
		};
		Teams->SetPlayerCharacter(1, Make(ECharacterCategory::Player, 1, 1, false));
		Teams->SetCharacter(Make(ECharacterCategory::Player, 2, 1, false));
		for (const int32 TeamID : {1, 2})
		{
			for (const int32 SoulID : {2101, 2201, 2301, 2401})
			{
				Teams->SetCharacter(Make(ECharacterCategory::Soul, TeamID, SoulID, false));
			}
		}
		for (int32 Boss = 0; Boss < 4; ++Boss)
		{
			Teams->SetCharacter(Make(ECharacterCategory::Monster, 99, 0, true));
		}
		for (auto _ : State)
		{
			Teams->Souls_Push_Tick(1.0f / 60.0f);
		}
		State.counters["characters"] = double(Placed);
		Teams->MarkAsGarbage();
	}
	BENCHMARK(BM_SoulsPushTick);
}
