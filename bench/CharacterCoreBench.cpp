// The character core's own costs: the upgrade cost table (100010 big integers, 99990 big-integer
// multiplications each build) and one frame of buff and crowd-control work on a character with a
// few of each.
#include <benchmark/benchmark.h>

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterHost.h"
#include "Engine/Framework/Actor.h"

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
