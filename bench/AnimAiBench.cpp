// Animation and AI on the engine loop: a hero and 50 monsters, each with an anim instance replaying
// its attack montage (notifies and notify states) and, for the monsters, a controller whose brain
// runs the sample monster tree (a nearest-enemy service, a blackboard decorator with aborts, a
// straight move and waits) toward the hero, at 60 frames a second. Beside the whole frame, the
// single operations: one montage tick, one tree tick, one load request through the streamable
// manager, one montage asset read and one observed blackboard write.
//
// Goal: the animation and AI share of a 51-fighter battle frame stays a small part of the battle's
// 16.7 microseconds a frame (1 ms per simulated second). Counters: allocations per frame (heap
// blocks from new), notifies per frame.
#include "BenchCountedNew.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include <unistd.h>

#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Json/JsonSerializer.h"
#include "Support/SourceTree.h"

using AwBench::GNumNews;

namespace
{
	const TCHAR* const HeroMontage = TEXT("/Game/Tavik/Character/Hero/AM_Hero_Attack.AM_Hero_Attack");
	const TCHAR* const MonsterMontage = TEXT("/Game/Tavik/Character/Slime/AM_Slime_Attack.AM_Slime_Attack");
	const TCHAR* const SkillMontage = TEXT("/Game/Tavik/Skill/SK_Hero_Attack/AM_SK_Hero_Attack.AM_SK_Hero_Attack");
	const TCHAR* const MonsterTree = TEXT("/Game/Tavik/AI/BT_Monster.BT_Monster");

	// A root of its own: an empty title level, and the sample animation and AI assets copied from
	// the game's content.
	class FBenchRoot
	{
	public:
		FBenchRoot()
		{
			Root = std::filesystem::temp_directory_path() / ("aw_animai_bench_" + std::to_string(::getpid()));
			std::filesystem::create_directories(Root / "Content" / "Maps");
			std::filesystem::create_directories(Root / "Config");
			std::ofstream(Root / "Content" / "Maps" / "Login.json") << R"({"Actors": []})";
			for (const char* Path : {"Tavik/Character/Hero/AM_Hero_Attack.json", "Tavik/Character/Slime/AM_Slime_Attack.json",
					 "Tavik/Skill/SK_Hero_Attack/AM_SK_Hero_Attack.json", "Tavik/AI/BT_Monster.json", "Tavik/AI/BB_Character.json"})
			{
				const std::filesystem::path To = Root / "Content" / Path;
				std::filesystem::create_directories(To.parent_path());
				std::filesystem::copy_file(AwTest::GameContentDir() / Path, To, std::filesystem::copy_options::overwrite_existing, Error);
				bOk = bOk && !Error;
			}
		}
		~FBenchRoot()
		{
			std::error_code Ignored;
			std::filesystem::remove_all(Root, Ignored);
		}
		FString Get() const { return FString(Root.string()); }
		bool bOk = true;
		std::error_code Error;

	private:
		std::filesystem::path Root;
	};

	// An engine loop booted on the bench root, logging warnings only.
	class FBenchEngine
	{
	public:
		bool Boot(benchmark::State& State)
		{
			GLog->SetConsoleVerbosity(ELogVerbosity::Warning);
			if (!Root.bOk)
			{
				State.SkipWithError("the sample animation and AI assets are missing from the game's content");
				return false;
			}
			FEngineLoopSettings Settings;
			Settings.RootDir = Root.Get();
			FPaths::SetProjectDir(Settings.RootDir);
			GConfig->Reset();
			FString Error;
			if (!Loop.Init(Settings, &Error))
			{
				State.SkipWithError(*Error);
				return false;
			}
			return true;
		}
		~FBenchEngine()
		{
			AwObjectAssets::UnloadAll();
			Loop.Shutdown();
			FPaths::ResetRoots();
		}
		UWorld* World() const { return Loop.GetWorld(); }

		FBenchRoot Root;
		FEngineLoop Loop;
	};

	AActor* SpawnAt(UWorld& World, UClass* Class, const FVector& Location)
	{
		AActor* Actor = World.SpawnActor(Class);
		Actor->SetRootComponent(Actor->CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
		Actor->SetActorLocation(Location);
		return Actor;
	}

	UAnimInstance* AddAnim(AActor& Actor)
	{
		return Actor.CreateDefaultSubobject<UAnimPlayerComponent>(TEXT("AnimPlayer"))->InitAnim();
	}

	// The battle frame: the whole engine frame with 51 fighters animating, 50 of them thinking
	// (State.range(0) = 1); with 0, the same actors and controllers without animation or AI, the
	// frame's fixed share.
	void BM_AnimAiBattleFrame(benchmark::State& State)
	{
		const bool bAnimAi = State.range(0) != 0;
		FBenchEngine Engine;
		if (!Engine.Boot(State))
		{
			return;
		}
		UWorld* World = Engine.World();
		UAnimMontage* HeroAttack = LoadObject<UAnimMontage>(nullptr, HeroMontage);
		UAnimMontage* MonsterAttack = LoadObject<UAnimMontage>(nullptr, MonsterMontage);
		UBehaviorTree* Tree = LoadObject<UBehaviorTree>(nullptr, MonsterTree);
		if (!HeroAttack || !MonsterAttack || !Tree)
		{
			State.SkipWithError("the sample assets do not load");
			return;
		}
		struct FFighter
		{
			UAnimInstance* Anim;
			UAnimMontage* Montage;
		};
		TArray<FFighter> Fighters;
		AActor* Hero = SpawnAt(*World, AActor::StaticClass(), FVector(0, 0, 0));
		Hero->Tags.Add(FName(TEXT("Player")));
		if (bAnimAi)
		{
			Fighters.Add({AddAnim(*Hero), HeroAttack});
		}
		for (int32 Index = 0; Index < 50; ++Index)
		{
			// A ring of monsters 400 to 2000 units out: some fight at once, the others walk in first.
			const double Angle = double(Index) * 0.7;
			const double Distance = 400.0 + 32.0 * Index;
			APawn* Monster = Cast<APawn>(SpawnAt(*World, APawn::StaticClass(), FVector(Distance * std::cos(Angle), Distance * std::sin(Angle), 0)));
			AController* Controller = World->SpawnActor<AController>();
			Controller->Possess(Monster);
			if (!bAnimAi)
			{
				continue;
			}
			if (!AwAIBrain::RunBehaviorTree(*Controller, Tree))
			{
				State.SkipWithError("the monster tree does not run");
				return;
			}
			AwAIBrain::GetBrain(*Controller)->SetRandomSeed(Index + 1);
			Fighters.Add({AddAnim(*Monster), MonsterAttack});
		}

		int64 Notifies = 0;
		for (const FFighter& Fighter : Fighters)
		{
			Fighter.Anim->OnNotifyFired.AddLambda([&Notifies](const FAnimNotifyEventReference&, EAnimNotifyPhase) { ++Notifies; });
		}
		auto Frame = [&]() {
			for (const FFighter& Fighter : Fighters)
			{
				if (!Fighter.Anim->IsAnyMontagePlaying())
				{
					Fighter.Anim->Montage_Play(Fighter.Montage, 1.0f);
				}
			}
			Engine.Loop.Tick(1.0f / 60.0f);
		};
		// Two simulated seconds first: every monster has found the hero and the montages loop.
		for (int32 Warm = 0; Warm < 120; ++Warm)
		{
			Frame();
		}
		Notifies = 0;
		const uint64 NewsBefore = GNumNews;
		for (auto _ : State)
		{
			Frame();
		}
		const double Frames = double(State.iterations());
		State.counters["allocs/frame"] = double(GNumNews - NewsBefore) / Frames;
		State.counters["notifies/frame"] = double(Notifies) / Frames;
		State.counters["sim_s_per_wall_s"] = benchmark::Counter(Frames / 60.0, benchmark::Counter::kIsRate);
	}

	// One tick of one anim instance playing the skill montage (sections, a link, a notify state).
	void BM_MontageTick(benchmark::State& State)
	{
		FBenchEngine Engine;
		if (!Engine.Boot(State))
		{
			return;
		}
		UAnimMontage* Montage = LoadObject<UAnimMontage>(nullptr, SkillMontage);
		UAnimInstance* Anim = NewObject<UAnimInstance>();
		int64 Notifies = 0;
		Anim->OnNotifyFired.AddLambda([&Notifies](const FAnimNotifyEventReference&, EAnimNotifyPhase) { ++Notifies; });
		Anim->Montage_Play(Montage, 1.0f);
		const uint64 NewsBefore = GNumNews;
		for (auto _ : State)
		{
			if (!Anim->IsAnyMontagePlaying())
			{
				Anim->Montage_Play(Montage, 1.0f);
			}
			Anim->Tick(1.0f / 60.0f);
		}
		State.counters["allocs/tick"] = double(GNumNews - NewsBefore) / double(State.iterations());
		State.counters["notifies/tick"] = double(Notifies) / double(State.iterations());
		Anim->MarkAsGarbage();
	}

	// One tick of one brain running the monster tree on a pawn that has the hero in reach (the
	// service, the abort checks and the attack wait).
	void BM_TreeTick(benchmark::State& State)
	{
		FBenchEngine Engine;
		if (!Engine.Boot(State))
		{
			return;
		}
		UWorld* World = Engine.World();
		AActor* Hero = SpawnAt(*World, AActor::StaticClass(), FVector(100, 0, 0));
		Hero->Tags.Add(FName(TEXT("Player")));
		APawn* Monster = Cast<APawn>(SpawnAt(*World, APawn::StaticClass(), FVector(0, 0, 0)));
		AController* Controller = World->SpawnActor<AController>();
		Controller->Possess(Monster);
		UBehaviorTree* Tree = LoadObject<UBehaviorTree>(nullptr, MonsterTree);
		if (!Tree || !AwAIBrain::RunBehaviorTree(*Controller, Tree))
		{
			State.SkipWithError("the monster tree does not run");
			return;
		}
		UBehaviorTreeComponent* Brain = AwAIBrain::GetBrain(*Controller);
		Brain->SetComponentTickEnabled(false);
		Brain->SetRandomSeed(1);
		const uint64 NewsBefore = GNumNews;
		for (auto _ : State)
		{
			Brain->TickTree(1.0f / 60.0f);
		}
		State.counters["allocs/tick"] = double(GNumNews - NewsBefore) / double(State.iterations());
	}

	// One request for a loaded montage, completed by the next asset-load phase.
	void BM_AsyncLoadRequest(benchmark::State& State)
	{
		FBenchEngine Engine;
		if (!Engine.Boot(State))
		{
			return;
		}
		const FSoftObjectPath Path{FString(HeroMontage)};
		FStreamableManager& Streamable = UAssetManager::GetStreamableManager();
		(void)Streamable.LoadSynchronous(Path);
		int64 Completed = 0;
		uint64 FrameNumber = 1000000;
		for (auto _ : State)
		{
			Streamable.RequestAsyncLoad(Path, FStreamableDelegate::CreateLambda([&Completed]() { ++Completed; }));
			Streamable.TickAsyncLoads(++FrameNumber);
		}
		if (Completed != int64(State.iterations()))
		{
			State.SkipWithError("a request did not complete in the next asset-load phase");
		}
	}

	// Reading a montage asset from its parsed JSON (the loader's work after the file is read).
	void BM_MontageAssetRead(benchmark::State& State)
	{
		std::ifstream In(AwTest::GameContentDir() / "Tavik/Skill/SK_Hero_Attack/AM_SK_Hero_Attack.json", std::ios::binary);
		const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
		TSharedPtr<FJsonObject> Json;
		if (!FJsonSerializer::DeserializeObject(FString(Text), Json) || !Json)
		{
			State.SkipWithError("the skill montage asset is missing or broken");
			return;
		}
		for (auto _ : State)
		{
			UAnimMontage* Montage = NewObject<UAnimMontage>();
			TArray<FString> Problems;
			Montage->ReadAssetJson(*Json, TEXT("/Game/Bench/AM_Bench.AM_Bench"), Problems);
			benchmark::DoNotOptimize(Montage->GetNumSections());
			Montage->MarkAsGarbage();
		}
		FObjectSystem::CollectGarbage();
	}

	// One blackboard write that really changes a float key with one observer.
	void BM_BlackboardObservedWrite(benchmark::State& State)
	{
		UBlackboardData* Data = NewObject<UBlackboardData>();
		Data->AddKey(FName(TEXT("AttackRange")), EBlackboardKeyType::Float);
		Data->AddKey(FName(TEXT("Target")), EBlackboardKeyType::Object);
		UBlackboardComponent* Board = NewObject<UBlackboardComponent>();
		Board->InitializeBlackboard(*Data);
		int64 Heard = 0;
		Board->RegisterObserver(Board->GetKeyID(FName(TEXT("AttackRange"))), nullptr,
			FOnBlackboardChangeNotification::CreateLambda([&Heard](const UBlackboardComponent&, FBlackboard::FKey) {
				++Heard;
				return EBlackboardNotificationResult::ContinueObserving;
			}));
		const FName Key(TEXT("AttackRange"));
		float Value = 0.0f;
		const uint64 NewsBefore = GNumNews;
		for (auto _ : State)
		{
			Board->SetValueAsFloat(Key, Value += 1.0f);
		}
		State.counters["allocs/write"] = double(GNumNews - NewsBefore) / double(State.iterations());
		benchmark::DoNotOptimize(Heard);
		Board->MarkAsGarbage();
		Data->MarkAsGarbage();
		FObjectSystem::CollectGarbage();
	}
}

BENCHMARK(BM_AnimAiBattleFrame)->ArgName("anim_ai")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MontageTick);
BENCHMARK(BM_TreeTick);
BENCHMARK(BM_AsyncLoadRequest);
BENCHMARK(BM_MontageAssetRead);
BENCHMARK(BM_BlackboardObservedWrite);
