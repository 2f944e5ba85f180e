// The battle frame: one hero and fifty monsters of the character core on the forest stage
// (FCrowdBattle, the same battle as the console's qv.Dev.BattleBench), moving, overlapping,
// running their trees, attacking through their montages' notifies, dying and handed out again,
// at 60 frames a second.
//
// Goal: at most 1 ms CPU per simulated second (1000 times real time), 16.7 microseconds a frame.
// The frame benchmark reports the split by phase (nanoseconds per frame: the refill, each world
// phase up to its hooks, the timers after the world), heap blocks from new per frame, and kills,
// respawns and range hits per simulated second. Beside it, the single operations a frame is made
// of, in the same battle: one range search of the hero's hit, one monster's movement step in the
// crowd, one capsule sweep through the crowd, and one hand-out and return of a monster.
// (The montage, tree, load and cost-table figures are in AnimAiBench and CharacterCoreBench.)
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "Ashenwarden/Dev/Battle/CrowdBattle.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Game/QVLiveRecordServices.h"
#include "Ashenwarden/Table/TableManager.h"
#include "BenchCountedNew.h"
#include "Engine/Character/CharacterMovementComponent.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	// The engine on the game's own content and settings, with a crowd battle in a world of its own
	// under the loop's game instance, run for a few simulated seconds so that the crowd has met the
	// hero and monsters die and come back.
	class FBattleStage
	{
	public:
		explicit FBattleStage(benchmark::State& State, double WarmSeconds = 5.0)
		{
			GLog->SetConsoleVerbosity(ELogVerbosity::Error);
			Saved = std::filesystem::temp_directory_path() / ("aw_battle_bench_" + std::to_string(::getpid()));
			std::filesystem::create_directories(Saved);
			FEngineLoopSettings Settings;
			Settings.RootDir = FString(AW_SOURCE_DIR);
			Settings.SavedDir = FString(Saved.string());
			Settings.GameInstanceClass = UGameInstance::StaticClass();
			Settings.DefaultMap = TEXT("stage_Forest");
			FPaths::SetProjectDir(Settings.RootDir);
			GConfig->Reset();
			FString Error;
			if (!Loop.Init(Settings, &Error))
			{
				State.SkipWithError(*Error);
				return;
			}
			// The tables the hits and deaths read.
			Tables = NewObject<UTableManager>();
			Tables->Initialize(Collection);
			if (!Battle.Start(Loop.GetWorld()->GetGameInstance(), FCrowdBattleSettings(), &Error))
			{
				State.SkipWithError(*Error);
				return;
			}
			for (int32 Frame = 0; Frame < int32(WarmSeconds * 60.0); ++Frame)
			{
				Battle.Step();
			}
			bOk = true;
		}
		~FBattleStage()
		{
			Battle.Stop();
			if (Tables)
			{
				Tables->Deinitialize();
				Tables->MarkAsGarbage();
			}
			Loop.Shutdown();
			FPaths::ResetRoots();
			std::error_code Ignored;
			std::filesystem::remove_all(Saved, Ignored);
		}

		bool bOk = false;
		// The records the hits read of the characters, answered by the live characters.
		TScopedQVServices<IQVRecordServices> Records{GetLiveRecordServices()};
		FEngineLoop Loop;
		UTableManager* Tables = nullptr;
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		FCrowdBattle Battle;

	private:
		std::filesystem::path Saved;
	};

	// Whole frames. Reported per frame; sim_ms_per_s is the CPU time of one simulated second.
	void BM_BattleFrame(benchmark::State& State)
	{
		FBattleStage Stage(State);
		if (!Stage.bOk)
		{
			return;
		}
		UWorld* World = Stage.Battle.GetWorld();
		using FClock = std::chrono::steady_clock;
		constexpr int32 NumPhases = int32(EWorldTickPhase::Count);
		FClock::time_point Stamps[NumPhases];
		// Refill, the world's phases, then what follows the last phase (the timers).
		double PhaseNs[NumPhases + 2] = {};
		TArray<int32> Hooks;
		for (int32 Phase = 0; Phase < NumPhases; ++Phase)
		{
			Hooks.Add(World->AddTickPhaseHook(EWorldTickPhase(Phase), [&Stamps, Phase](float) { Stamps[Phase] = FClock::now(); }));
		}
		const FCrowdBattleStats Before = Stage.Battle.GetStats();
		const uint64 NewsBefore = AwBench::GNumNews;
		for (auto _ : State)
		{
			const FClock::time_point Start = FClock::now();
			Stage.Battle.Refill();
			const FClock::time_point Refilled = FClock::now();
			Stage.Battle.TickWorld();
			const FClock::time_point End = FClock::now();
			PhaseNs[0] += double((Refilled - Start).count());
			FClock::time_point Previous = Refilled;
			for (int32 Phase = 0; Phase < NumPhases; ++Phase)
			{
				PhaseNs[Phase + 1] += double((Stamps[Phase] - Previous).count());
				Previous = Stamps[Phase];
			}
			PhaseNs[NumPhases + 1] += double((End - Previous).count());
		}
		const double Frames = double(State.iterations());
		const FCrowdBattleStats& After = Stage.Battle.GetStats();
		const double SimSeconds = After.SimSeconds - Before.SimSeconds;
		State.counters["news_per_frame"] = double(AwBench::GNumNews - NewsBefore) / Frames;
		State.counters["kills_per_s"] = double(After.Kills - Before.Kills) / SimSeconds;
		State.counters["respawns_per_s"] = double(After.Respawns - Before.Respawns) / SimSeconds;
		State.counters["hits_per_s"] = double(After.HitNotifies - Before.HitNotifies) / SimSeconds;
		State.counters["alive"] = double(Stage.Battle.GetLiveMonsters());
		double FrameNs = 0.0;
		for (const double Ns : PhaseNs)
		{
			FrameNs += Ns;
		}
		// Wall time of one simulated second (the bench runs on one core, so CPU time as well).
		State.counters["ms_per_sim_s"] = FrameNs / Frames * 60.0 * 1e-6;
		const char* const Names[NumPhases + 2] = {"ns_refill", "ns_controllers", "ns_pawns", "ns_movement", "ns_animation", "ns_overlaps", "ns_late",
			"ns_timers"};
		for (int32 Index = 0; Index < NumPhases + 2; ++Index)
		{
			State.counters[Names[Index]] = PhaseNs[Index] / Frames;
		}
		for (const int32 Hook : Hooks)
		{
			World->RemoveTickPhaseHook(Hook);
		}
	}

	// The hero's range hit looks for the monsters within its sphere.
	void BM_HeroRangeSearch(benchmark::State& State)
	{
		FBattleStage Stage(State);
		if (!Stage.bOk)
		{
			return;
		}
		AQVCharacter* Hero = Stage.Battle.GetHero();
		FHitCollision Shape;
		Shape.ShapeType = EHitCollisionShape::Sphere;
		Shape.Radius = 230.0f;
		TArray<AQVCharacter*> Found;
		const FTransform At(FRotator::ZeroRotator, Hero->GetActorLocation(), FVector(1.0, 1.0, 1.0));
		const uint64 NewsBefore = AwBench::GNumNews;
		int64 Total = 0;
		for (auto _ : State)
		{
			GetCharacterWorld().GetRangeInCharacters(Stage.Battle.GetWorld(), Shape, 99, At, Hero, Found);
			Total += Found.Num();
		}
		State.counters["found"] = double(Total) / double(State.iterations());
		State.counters["news_per_op"] = double(AwBench::GNumNews - NewsBefore) / double(State.iterations());
	}

	// One swept move of a monster's capsule in the crowd round the hero, there and back.
	void BM_CrowdMoveStep(benchmark::State& State)
	{
		FBattleStage Stage(State);
		if (!Stage.bOk)
		{
			return;
		}
		AQVCharacter* Hero = Stage.Battle.GetHero();
		UPrimitiveComponent* Capsule = Hero ? Cast<UPrimitiveComponent>(Hero->GetRootComponent()) : nullptr;
		if (!Capsule)
		{
			State.SkipWithError("the hero has no capsule");
			return;
		}
		const FRotator Rotation = Capsule->GetComponentRotation();
		FHitResult Hit;
		double Sign = 1.0;
		int64 Blocked = 0;
		const uint64 NewsBefore = AwBench::GNumNews;
		for (auto _ : State)
		{
			Capsule->MoveComponent(FVector(5.0 * Sign, 0.0, 0.0), Rotation, true, &Hit);
			Blocked += Hit.bBlockingHit ? 1 : 0;
			Sign = -Sign;
		}
		State.counters["blocked"] = double(Blocked) / double(State.iterations());
		State.counters["news_per_op"] = double(AwBench::GNumNews - NewsBefore) / double(State.iterations());
	}

	// A capsule swept 600 units through the crowd toward the hero (the first block stops it).
	void BM_CrowdSweep(benchmark::State& State)
	{
		FBattleStage Stage(State);
		if (!Stage.bOk)
		{
			return;
		}
		AQVCharacter* Hero = Stage.Battle.GetHero();
		const FVector To = Hero->GetActorLocation();
		const FVector From = To + FVector(-600.0, 0.0, 0.0);
		FCollisionQueryParams Params(FName(TEXT("BenchCrowdSweep")), false, nullptr);
		FHitResult Hit;
		int64 Hits = 0;
		for (auto _ : State)
		{
			Hits += Stage.Battle.GetWorld()->SweepSingleByChannel(Hit, From, To, FQuat::Identity, ECC_Pawn, FCollisionShape::MakeCapsule(34.0f, 88.0f), Params)
				? 1
				: 0;
		}
		State.counters["hit"] = double(Hits) / double(State.iterations());
	}
}

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeroRangeSearch);
BENCHMARK(BM_CrowdMoveStep);
BENCHMARK(BM_CrowdSweep);
