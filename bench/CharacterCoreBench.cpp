// The character core's own costs: the upgrade cost table (100010 big integers, 99990 big-integer
// multiplications each build), one frame of buff and crowd-control work on a character with a
// few of each, and on the game's own content: one use of a pooled monster's assets (hand-out,
// InitCharacter with its requests, the completions a frame later, the return to the pool), and one
// skill choice round (the target of each skill among 50 enemies and the cool-down read-outs).
#include <benchmark/benchmark.h>

#include "BenchContentWorld.h"

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterHost.h"
#include "Engine/Framework/Actor.h"

#include <filesystem>

#include <unistd.h>

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Framework/World.h"
#include "Support/SourceTree.h"

namespace
{
	class ABenchHost : public AActor, public IQVCharacterHost
	{
		AW_CLASS(ABenchHost, AActor)

	public:
		UCharacterStatusComponent* Status = nullptr;
		UCharacterBuffSystemComponent* Buffs = nullptr;
		UCharacterMesEffectComponent* Mes = nullptr;
		UCharacterStatusComponent* GetCharacterStatus() override { return Status; }
		UCharacterBuffSystemComponent* GetBuffSystem() override { return Buffs; }
	};
}

static void BM_CostTableBuild(benchmark::State& State)
{
	UCostDataAsset* Cost = NewObject<UCostDataAsset>();
	for (auto _ : State)
	{
		Cost->InitEnhanceLevel_UpgradeCost();
		benchmark::DoNotOptimize(Cost->EnhanceLevel_UpgradeCost_.GetData());
	}
	Cost->MarkAsGarbage();
	FObjectSystem::CollectGarbage();
}
BENCHMARK(BM_CostTableBuild)->Unit(benchmark::kMillisecond);

static void BM_BuffAndCrowdControlFrame(benchmark::State& State)
{
	ABenchHost* Host = NewObject<ABenchHost>();
	Host->Status = NewObject<UCharacterStatusComponent>(Host);
	Host->Buffs = NewObject<UCharacterBuffSystemComponent>(Host);
	Host->Mes = NewObject<UCharacterMesEffectComponent>(Host);
	Host->Buffs->InitData(Host);
	Host->Mes->InitMesEffect(Host);
	const ECharacterBuffType Types[] = {ECharacterBuffType::ATT_Up, ECharacterBuffType::MAX_HP, ECharacterBuffType::ATT_SPD};
	for (ECharacterBuffType Type : Types)
	{
		for (int32 I = 0; I < 3; ++I)
		{
			FCharacterBuffInfo B;
			B.BuffType = Type;
			B.Value = 10.0f + I;
			B.RemainTime = 1e9f;
			Host->Buffs->AddBuff(B, FSimpleStatus());
		}
	}
	for (EMesmerizedState S : {EMesmerizedState::Slow, EMesmerizedState::Flame})
	{
		FMesmerizedInfo M;
		M.MesState = S;
		M.RemainTime = 1e9f;
		M.TimeInterval = 1.0f;
		Host->Mes->SetMesmerizedState(M);
	}
	for (auto _ : State)
	{
		Host->Buffs->BuffState_Tick(1.0f / 60.0f);
		Host->Mes->MesmerizedTick(1.0f / 60.0f);
		benchmark::DoNotOptimize(Host->Status->GetAttackDamage(false));
	}
	Host->MarkAsGarbage();
	FObjectSystem::CollectGarbage();
}
BENCHMARK(BM_BuffAndCrowdControlFrame);

namespace
{
	// The forest stage, handing out monsters of the sample rows.
	class FContentWorld : public AwBench::FContentStage
	{
	public:
		bool Boot(benchmark::State& State) { return FContentStage::Boot(State, "aw_charcore_bench_"); }
		AQVCharacter* HandOut(int32 CharacterID, int32 TeamID, const FVector& Location)
		{
			const FRotator Rotation = FRotator::ZeroRotator;
			AQVCharacter* C = Loop.GetWorld()->SpawnActor<AQVCharacter>(AQVCharacter::StaticClass(), Location, Rotation);
			C->PoolBeginPlay();
			C->InitCharacter(TeamID, ECharacterCategory::Monster, CharacterID, 1.0f);
			return C;
		}
	};

	class FBenchTeams : public IQVCharacterWorld
	{
	public:
		void GetTeamCharacters(UWorld* World, int32 TeamID, TArray<AQVCharacter*>& Out) override
		{
			Out.Reset();
			for (AQVCharacter* C : Members)
			{
				if (C->GetTeamID() == TeamID)
				{
					Out.Add(C);
				}
			}
		}
		TArray<AQVCharacter*> Members;
	};
}

// One use of a pooled slime's assets, the assets themselves already loaded: hand-out and
// InitCharacter (the requests, placement, skills), one frame for the completions, the return.
static void BM_CharacterAssetLoadCycle(benchmark::State& State)
{
	FContentWorld World;
	if (!World.Boot(State))
	{
		return;
	}
	AQVCharacter* Slime = World.HandOut(101, 99, FVector(0.0, 0.0, 100.0));
	World.Loop.Tick(1.0f / 60.0f);
	Slime->PoolEndPlay();
	for (auto _ : State)
	{
		Slime->PoolBeginPlay();
		Slime->InitCharacter(99, ECharacterCategory::Monster, 101, 1.0f);
		UAssetManager::GetStreamableManager().TickAsyncLoads(~uint64(0));
		benchmark::DoNotOptimize(Slime->IsLoadAsyncLoad());
		Slime->PoolEndPlay();
	}
}
BENCHMARK(BM_CharacterAssetLoadCycle)->Unit(benchmark::kMicrosecond);

// A boss choosing among its skills with 50 enemies about: each skill's best target (the armour
// and heal rules walk them all), then its cool-down gauge and count.
static void BM_SkillChoiceRound(benchmark::State& State)
{
	FContentWorld World;
	if (!World.Boot(State))
	{
		return;
	}
	FBenchTeams Teams;
	FScopedCharacterWorld Scope(Teams);
	AQVCharacter* Boss = World.HandOut(201, 99, FVector(0.0, 0.0, 100.0));
	for (int32 I = 0; I < 50; ++I)
	{
		Teams.Members.Add(World.HandOut(101, 1, FVector(40.0 * (I % 10) - 200.0, 40.0 * (I / 10) + 60.0, 100.0)));
	}
	Teams.Members.Add(Boss);
	World.Loop.Tick(1.0f / 60.0f);
	Boss->SetEnemyPresent(Teams.Members[0]);
	TArray<int32> Skills;
	Boss->SkillTables_.GetKeys(Skills);
	for (auto _ : State)
	{
		for (int32 Id : Skills)
		{
			benchmark::DoNotOptimize(Boss->FindSkillTarget(Id, true, true));
			benchmark::DoNotOptimize(Boss->GetSkillCoolTimeGauge(Id) + float(Boss->GetSkillCoolTimeCount(Id)));
		}
	}
	State.counters["skills"] = double(Skills.Num());
}
BENCHMARK(BM_SkillChoiceRound)->Unit(benchmark::kMicrosecond);
