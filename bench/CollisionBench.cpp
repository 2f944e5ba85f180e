// Collision, navigation and character movement on the forest stage (Content/Maps/stage_Forest.json):
// the single queries combat and movement make, and whole frames of 51 characters walking about.
// Goals: a combat overlap search among 51 characters under 5 microseconds; a frame of 51 walking
// characters under 16.7 microseconds per character group (1 ms per simulated second at 60 fps).
// The frame benchmark also reports the world's phases (nanoseconds per frame, measured between the
// phase hooks) and heap blocks from new per frame.
#include "BenchCountedNew.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <unistd.h>

#include "Engine/Character/AIController.h"
#include "Engine/Character/Character.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Physics/PrimitiveComponent.h"

using AwBench::GNumNews;

namespace
{
	constexpr float FrameDelta = 1.0f / 60.0f;

	// The engine on the game's own content and settings, opened on the forest stage, with its
	// saved files in a folder of its own.
	class FForestStage
	{
	public:
		explicit FForestStage(int32 NumCharacters)
		{
			Saved = std::filesystem::temp_directory_path() / ("aw_collision_bench_" + std::to_string(::getpid()));
			std::filesystem::create_directories(Saved);
			FEngineLoopSettings Settings;
			Settings.RootDir = FString(AW_SOURCE_DIR);
			Settings.SavedDir = FString(Saved.string());
			Settings.GameInstanceClass = UGameInstance::StaticClass();
			Settings.DefaultMap = TEXT("stage_Forest");
			FPaths::SetProjectDir(Settings.RootDir);
			GConfig->Reset();
			FString Error;
			bOk = Loop.Init(Settings, &Error);
			if (!bOk)
			{
				this->Error = Error;
				return;
			}
			World = Loop.GetWorld();
			Nav = UNavigationSystemV1::GetCurrent(World);
			Nav->SetRandomSeed(12345);
			// One hero at the west start, the others spread over the stage.
			for (int32 Index = 0; Index < NumCharacters; ++Index)
			{
				FVector At(-1200.0, 0.0, 90.15);
				if (Index > 0)
				{
					FNavLocation Point;
					Nav->GetRandomPointInNavigableRadius(FVector(0, 0, 0), 1400.0f, Point);
					At = Point.Location + FVector(0.0, 0.0, 90.15);
				}
				ACharacter* Character = World->SpawnActor<ACharacter>(At, FRotator::ZeroRotator);
				AAIController* Controller = World->SpawnActor<AAIController>();
				Controller->Possess(Character);
				Characters.Add(Character);
				Controllers.Add(Controller);
			}
			Loop.Tick(FrameDelta);
		}
		~FForestStage()
		{
			Loop.Shutdown();
			FPaths::ResetRoots();
			std::error_code Ignored;
			std::filesystem::remove_all(Saved, Ignored);
		}

		// Sends every idle character to a random point of the stage.
		void KeepWalking()
		{
			for (AAIController* Controller : Controllers)
			{
				if (Controller->GetMoveStatus() == EPathFollowingStatus::Idle)
				{
					FNavLocation Point;
					if (Nav->GetRandomPointInNavigableRadius(FVector(0, 0, 0), 1400.0f, Point))
					{
						Controller->MoveToLocation(Point.Location, 0.5f);
					}
				}
			}
		}

		bool bOk = false;
		FString Error;
		FEngineLoop Loop;
		UWorld* World = nullptr;
		UNavigationSystemV1* Nav = nullptr;
		TArray<ACharacter*> Characters;
		TArray<AAIController*> Controllers;

	private:
		std::filesystem::path Saved;
	};

	// The combat search: everything on the hit-target channel within 300 of the hero.
	void BM_OverlapSphere_HitTarget(benchmark::State& State)
	{
		FForestStage Stage(51);
		if (!Stage.bOk)
		{
			State.SkipWithError(*Stage.Error);
			return;
		}
		ECollisionChannel HitTarget = ECC_GameTraceChannel2;
		FCollisionQueryParams Params(FName(TEXT("BenchOverlap")), false, Stage.Characters[0]);
		TArray<FOverlapResult> Overlaps;
		int64 Found = 0;
		for (auto _ : State)
		{
			Overlaps.Reset();
			Stage.World->OverlapMultiByChannel(Overlaps, Stage.Characters[0]->GetActorLocation(), FQuat::Identity, HitTarget,
				FCollisionShape::MakeSphere(float(State.range(0))), Params);
			Found += Overlaps.Num();
			benchmark::DoNotOptimize(Overlaps.Num());
		}
		State.counters["found"] = benchmark::Counter(double(Found), benchmark::Counter::kAvgIterations);
	}

	// A character's capsule swept across the stage against the rock and the trees.
	void BM_SweepCapsule_AcrossStage(benchmark::State& State)
	{
		FForestStage Stage(51);
		if (!Stage.bOk)
		{
			State.SkipWithError(*Stage.Error);
			return;
		}
		FCollisionQueryParams Params(FName(TEXT("BenchSweep")), false, Stage.Characters[0]);
		FHitResult Hit;
		for (auto _ : State)
		{
			const bool bHit = Stage.World->SweepSingleByChannel(Hit, FVector(-1200, 30, 90.15), FVector(1200, 30, 90.15), FQuat::Identity,
				ECC_Pawn, FCollisionShape::MakeCapsule(34.0f, 88.0f), Params);
			benchmark::DoNotOptimize(bHit);
		}
	}

	// The floor probe's line, down onto world-static geometry.
	void BM_LineTrace_Floor(benchmark::State& State)
	{
		FForestStage Stage(51);
		if (!Stage.bOk)
		{
			State.SkipWithError(*Stage.Error);
			return;
		}
		FCollisionQueryParams Params(FName(TEXT("FloorLineTrace")), false, Stage.Characters[0]);
		FCollisionResponseParams StaticOnly(ECR_Ignore);
		StaticOnly.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Block);
		FHitResult Hit;
		for (auto _ : State)
		{
			const bool bHit = Stage.World->LineTraceSingleByChannel(Hit, FVector(-600, 300, 90), FVector(-600, 300, -200), ECC_Pawn, Params, StaticOnly);
			benchmark::DoNotOptimize(bHit);
		}
	}

	// A path from the west start to the east start, round the rock.
	void BM_FindPath_RoundTheRock(benchmark::State& State)
	{
		FForestStage Stage(1);
		if (!Stage.bOk)
		{
			State.SkipWithError(*Stage.Error);
			return;
		}
		FNavigationPath Path;
		for (auto _ : State)
		{
			Path = FNavigationPath();
			const bool bFound = Stage.Nav->FindPath(FVector(-1200, 0, 2), FVector(1200, 0, 2), Path);
			benchmark::DoNotOptimize(bFound);
		}
		State.counters["points"] = double(Path.PathPoints.Num());
	}

	// Whole frames: every character follows a path, walks (sweeps, floor probes) and updates its
	// overlaps. Reported per frame; the counter gives the cost of one simulated second.
	void BM_Frame_WalkingCharacters(benchmark::State& State)
	{
		FForestStage Stage(int32(State.range(0)));
		if (!Stage.bOk)
		{
			State.SkipWithError(*Stage.Error);
			return;
		}
		// The end of each world phase, stamped by a hook of that phase.
		using FClock = std::chrono::steady_clock;
		constexpr int32 NumPhases = int32(EWorldTickPhase::Count);
		FClock::time_point FrameStart, Stamps[NumPhases];
		double PhaseNs[NumPhases + 2] = {};
		TArray<int32> Hooks;
		for (int32 Phase = 0; Phase < NumPhases; ++Phase)
		{
			Hooks.Add(Stage.World->AddTickPhaseHook(EWorldTickPhase(Phase), [&Stamps, Phase](float) { Stamps[Phase] = FClock::now(); }));
		}
		const uint64 NewsBefore = GNumNews;
		for (auto _ : State)
		{
			FrameStart = FClock::now();
			Stage.KeepWalking();
			const FClock::time_point Walked = FClock::now();
			Stage.Loop.Tick(FrameDelta);
			const FClock::time_point End = FClock::now();
			PhaseNs[0] += double((Walked - FrameStart).count());
			FClock::time_point Previous = Walked;
			for (int32 Phase = 0; Phase < NumPhases; ++Phase)
			{
				PhaseNs[Phase + 1] += double((Stamps[Phase] - Previous).count());
				Previous = Stamps[Phase];
			}
			PhaseNs[NumPhases + 1] += double((End - Previous).count());
		}
		const double Frames = double(State.iterations());
		State.counters["characters"] = double(State.range(0));
		State.counters["news_per_frame"] = double(GNumNews - NewsBefore) / Frames;
		const char* const Names[NumPhases + 2] = {"ns_orders", "ns_preworld_controllers", "ns_pawns", "ns_movement", "ns_animation",
			"ns_overlaps", "ns_late", "ns_after_world"};
		for (int32 Index = 0; Index < NumPhases + 2; ++Index)
		{
			State.counters[Names[Index]] = PhaseNs[Index] / Frames;
		}
		for (const int32 Hook : Hooks)
		{
			Stage.World->RemoveTickPhaseHook(Hook);
		}
	}
}

BENCHMARK(BM_OverlapSphere_HitTarget)->Arg(300)->Arg(3000);
BENCHMARK(BM_SweepCapsule_AcrossStage);
BENCHMARK(BM_LineTrace_Floor);
BENCHMARK(BM_FindPath_RoundTheRock);
BENCHMARK(BM_Frame_WalkingCharacters)->Arg(1)->Arg(51);
