// The battle's per-frame pool and team work on the game's own settings, in an empty level: a take
// and hand-back of a pooled actor from a shared pool that serves 100 classes, and the team
// manager's enemy choice for the hero among 100 monsters.
// Goals: take and return under 1 microsecond; FindHighPriorityEnemy among 100 monsters under 5
// microseconds; an in-place SetStage (story stage to story stage on the same level) with 25
// monsters, 50 drops and 20 projectiles live under 300 microseconds. The take's finish runs the engine's free-spot search for the registration's
// collision handling; the AlwaysSpawn form measures the pool without it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/ObjectPool/SharedObjectPool.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

class ABenchPooledActor : public APooledActor
{
	AW_CLASS(ABenchPooledActor, APooledActor)

public:
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		SetRootComponent(CreateDefaultSubobject<USphereComponent>(FName(TEXT("Body"))));
	}
};

namespace
{
	class FBattleLevel
	{
	public:
		FBattleLevel()
		{
			Saved = std::filesystem::temp_directory_path() / ("aw_battle_bench_" + std::to_string(::getpid()));
			std::filesystem::create_directories(Saved);
			FEngineLoopSettings Settings;
			Settings.RootDir = FString(AW_SOURCE_DIR);
			Settings.SavedDir = FString(Saved.string());
			Settings.GameInstanceClass = UGameInstance::StaticClass();
			Settings.DefaultMap = TEXT("Login");
			FPaths::SetProjectDir(Settings.RootDir);
			GConfig->Reset();
			FString Error;
			bOk = Loop.Init(Settings, &Error);
			World = bOk ? Loop.GetWorld() : nullptr;
			if (World)
			{
				FActorSpawnParameters Params;
				Params.bDeferConstruction = true;
				Spawner = World->SpawnActor<AQVSpawnObject>(FVector(0.0, 0.0, -10000.0), FRotator::ZeroRotator, Params);
				Spawner->GetSharedObjectPool()->AutoInitialize = false;
				World->FinishSpawningActor(Spawner);
			}
		}
		~FBattleLevel()
		{
			Loop.Shutdown();
			FPaths::ResetRoots();
			std::error_code Ignored;
			std::filesystem::remove_all(Saved, Ignored);
		}

		std::filesystem::path Saved;
		FEngineLoop Loop;
		UWorld* World = nullptr;
		AQVSpawnObject* Spawner = nullptr;
		bool bOk = false;
	};

	FBattleLevel& Level()
	{
		static FBattleLevel Instance;
		return Instance;
	}

	// A shared pool serving 100 classes with one idle instance each.
	USharedObjectPool* HundredClassPool(FBattleLevel& L, TArray<UClass*>& OutClasses)
	{
		static TArray<UClass*> Classes;
		USharedObjectPool* Pool = L.Spawner->GetSharedObjectPool();
		if (Classes.Num() == 0)
		{
			for (int32 Index = 0; Index < 100; ++Index)
			{
				const FString Name = FString::Printf(TEXT("BP_BenchPooled%03d_C"), Index);
				const FString Path = FString::Printf(TEXT("/Game/Bench/BP_BenchPooled%03d.BP_BenchPooled%03d_C"), Index, Index);
				Classes.Add(UClass::CreateBlueprintClass(FName(Name), ABenchPooledActor::StaticClass(), Path, nullptr));
				Pool->AddNewClass(Classes.Last(), 1);
			}
		}
		OutClasses = Classes;
		return Pool;
	}

	// Each iteration takes an actor of one class (cycling through the classes), finishes the take
	// and hands it back. Registered objects keep the registration's free-spot handling (adjust,
	// always spawn: the engine's free-spot search at every finish); the second form gives them
	// AlwaysSpawn, which leaves the pool's own work.
	void TakeAndReturn(benchmark::State& State, ESpawnActorCollisionHandlingMethod Method)
	{
		FBattleLevel& L = Level();
		if (!L.Spawner)
		{
			State.SkipWithError("the engine did not start");
			return;
		}
		TArray<UClass*> Classes;
		USharedObjectPool* Pool = HundredClassPool(L, Classes);
		for (APooledActor* Actor : Pool->GetObjectArray())
		{
			Actor->SpawnCollisionHandlingMethod = Method;
		}
		const FPoolSpawnOptions Options(EPoolCollisionType::QueryAndPhysics, true, false, true);
		const FTransform Spot(FRotator::ZeroRotator, FVector(100.0, 0.0, 0.0), FVector::OneVector);
		int32 Next = 0;
		for (auto _ : State)
		{
			UClass* Class = Classes[Next];
			Next = (Next + 1) % Classes.Num();
			bool bOk = false;
			APooledActor* Actor = USharedObjectPool::BeginDeferredSpawnFromPool(L.Spawner, Pool, Class, Options, Spot,
				ESpawnActorCollisionHandlingMethod::AlwaysSpawn, L.Spawner, false, bOk);
			USharedObjectPool::FinishDeferredSpawnFromPool(Actor, true, Spot);
			Actor->ReturnToPool();
			benchmark::DoNotOptimize(Actor);
		}
		State.counters["listed"] = Pool->GetObjectArray().Num();
	}

	void BM_SharedPoolTakeAndReturn(benchmark::State& State)
	{
		TakeAndReturn(State, ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn);
	}
	BENCHMARK(BM_SharedPoolTakeAndReturn);

	void BM_SharedPoolTakeAndReturn_AlwaysSpawn(benchmark::State& State)
	{
		TakeAndReturn(State, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	}
	BENCHMARK(BM_SharedPoolTakeAndReturn_AlwaysSpawn);

	// The hero at the origin among 100 living monsters spread on a 10 x 10 grid.
	void BM_FindHighPriorityEnemy(benchmark::State& State)
	{
		FBattleLevel& L = Level();
		if (!L.World)
		{
			State.SkipWithError("the engine did not start");
			return;
		}
		static UTeamManager* Teams = nullptr;
		static AQVCharacter* Hero = nullptr;
		if (!Teams)
		{
			Teams = NewObject<UTeamManager>(L.World, UTeamManager::StaticClass(), FName(TEXT("TeamManager")));
			Teams->Init();
			Hero = L.World->SpawnActor<AQVCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
			Teams->SetPlayerCharacter(1, Hero);
			for (int32 Index = 0; Index < 100; ++Index)
			{
				const FVector At(double(Index % 10 - 5) * 7.0, double(Index / 10 - 5) * 7.0, 0.0);
				AQVCharacter* Monster = L.World->SpawnActor<AQVCharacter>(At, FRotator::ZeroRotator);
				Monster->SetTeamID(99);
				Teams->SetCharacter(Monster);
			}
		}
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Teams->FindHighPriorityEnemy(Hero));
		}
		State.counters["monsters"] = Teams->GetMonsterNum();
	}
	BENCHMARK(BM_FindHighPriorityEnemy);

	// The hero in a story stage of the sample level among 25 monsters, 50 drop items and 20
	// projectiles taken from the shared pool; each iteration enters the neighbouring story stage of
	// the same level, which clears the battle and restarts it in place. The projectiles go back
	// through the stage manager's projectile hook (standing in for the projectile manager). Setting
	// the battle up again is not timed.
	void BM_InPlaceSetStage(benchmark::State& State)
	{
		FBattleLevel& L = Level();
		UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		APlayerController* Controller = L.World ? L.World->GetFirstPlayerController() : nullptr;
		if (!L.Spawner || !Stages || !Controller)
		{
			State.SkipWithError("the engine, the stage manager or the player controller is missing");
			return;
		}
		static UTeamManager* Teams = nullptr;
		static UClass* ProjectileClass = nullptr;
		USharedObjectPool* Pool = L.Spawner->GetSharedObjectPool();
		if (!Teams)
		{
			Teams = NewObject<UTeamManager>(L.World, UTeamManager::StaticClass(), FName(TEXT("StageTeamManager")));
			Teams->Init();
			AQVCharacter* Hero = L.World->SpawnActor<AQVCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
			Hero->CharacterCategory_ = ECharacterCategory::Player;
			Hero->SetTeamID(1);
			Controller->Possess(Hero);
			ProjectileClass = UClass::CreateBlueprintClass(FName(TEXT("BP_BenchProjectile_C")), ABenchPooledActor::StaticClass(),
				TEXT("/Game/Bench/BP_BenchProjectile.BP_BenchProjectile_C"), nullptr);
			Pool->AddNewClass(ProjectileClass, 20);
			Pool->AddNewClass(ADropItem::StaticClass(), 50);
		}
		TArray<APooledActor*> Projectiles;
		const FPoolSpawnOptions Options(EPoolCollisionType::QueryAndPhysics, true, false, true);
		auto Take = [&](UClass* Class) {
			const FTransform Spot(FRotator::ZeroRotator, FVector(100.0, 0.0, 0.0), FVector::OneVector);
			bool bOk = false;
			APooledActor* Actor = USharedObjectPool::BeginDeferredSpawnFromPool(L.Spawner, Pool, Class, Options, Spot,
				ESpawnActorCollisionHandlingMethod::AlwaysSpawn, L.Spawner, false, bOk);
			return USharedObjectPool::FinishDeferredSpawnFromPool(Actor, true, Spot);
		};
		Stages->InitStage(120);
		int32 Next = 121;
		int64 Entered = 0;
		int64 Iteration = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			if (++Iteration % 64 == 0)
			{
				FObjectSystem::CollectGarbage();
			}
			for (int32 Index = 0; Index < 25; ++Index)
			{
				AQVCharacter* Monster = L.World->SpawnActor<AQVCharacter>(FVector(double(Index) * 40.0, 300.0, 0.0), FRotator::ZeroRotator);
				Monster->SetTeamID(99);
				Teams->SetCharacter(Monster);
			}
			for (int32 Index = 0; Index < 50; ++Index)
			{
				Take(ADropItem::StaticClass());
			}
			for (int32 Index = 0; Index < 20; ++Index)
			{
				Projectiles.Add(Take(ProjectileClass));
			}
			State.ResumeTiming();

			Entered += Stages->SetStage(Next, false) ? 1 : 0;
			// The stage change's projectile clear-up (this world has no projectile manager).
			for (APooledActor* Projectile : Projectiles)
			{
				Projectile->ReturnToPool();
			}
			Projectiles.Reset();
			Next = Next == 121 ? 120 : 121;
		}
		State.counters["entered"] = benchmark::Counter(double(Entered) / double(std::max<int64>(Iteration, 1)));
		State.counters["drops_left"] = Stages->GetDropItems().Num();
	}
	BENCHMARK(BM_InPlaceSetStage);
}

// ---- Content modes, the phase ladder and the risk manager ------------------------------------------

#include "Ashenwarden/Battle/BattleRiskManager.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"

namespace
{
	// One content mode's per-tick checks while it plays (the gold mode: the time and the last
	// phase's damage; the defence mode: the hero, the symbol, the time and the waves).
	template <typename TMode>
	void BM_ContentModeTick(benchmark::State& State)
	{
		FBattleLevel& L = Level();
		if (!L.bOk)
		{
			State.SkipWithError("no level");
			return;
		}
		TMode* Mode = L.World->SpawnActor<TMode>(FVector::ZeroVector, FRotator::ZeroRotator);
		Mode->SetBattleGameState(EBattleGameState::Playing);
		for (auto _ : State)
		{
			Mode->OnUpdateGameState();
			benchmark::DoNotOptimize(Mode);
		}
		Mode->Destroy();
	}
	BENCHMARK(BM_ContentModeTick<AGoldGameMode>);
	BENCHMARK(BM_ContentModeTick<ADefenceGameMode>);

	// A hit that crosses three thresholds of a 5000-row gold ladder (ascending by 5 percent a row),
	// at a place moving through the whole ladder.
	void BM_GoldPhaseCrossingThreeThresholds(benchmark::State& State)
	{
		TArray<FBigInteger> Thresholds;
		TArray<int32> IDs;
		FBigInteger Hp(10000);
		for (int32 Row = 0; Row < 5000; ++Row)
		{
			Thresholds.Add(Hp);
			IDs.Add(Row + 1);
			Hp = Hp * 1.05 + FBigInteger(1);
		}
		FPhaseLadder Ladder;
		Ladder.Reset(Thresholds, IDs);
		const FBigInteger One(1);
		int32 At = 0;
		for (auto _ : State)
		{
			Ladder.CurIndex_ = At;
			Ladder.EndHp_ = Thresholds[At];
			const bool bChanged = Ladder.Update(Thresholds[At + 2] + One);
			benchmark::DoNotOptimize(bChanged);
			At = At + 7 < 4990 ? At + 7 : 0;
		}
	}
	BENCHMARK(BM_GoldPhaseCrossingThreeThresholds);

	// The risk manager's per-tick refresh over 100 live entries.
	void BM_RiskRefreshHundredEntries(benchmark::State& State)
	{
		FBattleLevel& L = Level();
		if (!L.bOk)
		{
			State.SkipWithError("no level");
			return;
		}
		ABattleRiskManager* Risks = L.World->SpawnActor<ABattleRiskManager>(FVector::ZeroVector, FRotator::ZeroRotator);
		TArray<AActor*> Owners;
		for (int32 Index = 0; Index < 100; ++Index)
		{
			Owners.Add(L.World->SpawnActor<AActor>(FVector(double(Index), 0.0, 0.0), FRotator::ZeroRotator));
			Risks->AddRiskData(Owners.Last(), FVector(double(Index), 0.0, 0.0), 50.0f, QVUnitInt(), 1000.0f, nullptr);
		}
		for (auto _ : State)
		{
			Risks->RefreshRiskDataList(false);
			benchmark::DoNotOptimize(Risks->GetRiskDataList().Num());
		}
		State.counters["entries"] = double(Risks->GetRiskDataList().Num());
		for (AActor* Owner : Owners)
		{
			Owner->Destroy();
		}
		Risks->Destroy();
	}
	BENCHMARK(BM_RiskRefreshHundredEntries);
}
