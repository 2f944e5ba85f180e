/*
 * Keeps a flat list of danger areas, each tied to an actor. Entries are appended by AddRiskData
 * and leave in two ways: through the pool event, the moment the owner goes back, or through the
 * check that Tick runs each frame. The static AddShotRisk finds the level's manager through the
 * game mode.
 */
#include "Ashenwarden/Battle/BattleRiskManager.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Engine/Framework/World.h"

ABattleRiskManager::ABattleRiskManager()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
}

void ABattleRiskManager::AddRiskData(AActor* Owner, const FVector& Location, float Radius, const QVUnitInt& Damage, float LifeTime,
	FOBJP_PoolEvent* PoolEvent)
{
	if (!Owner)
	{
		return;
	}
	FRiskData Entry;
	Entry.OwnerActor = Owner;
	Entry.Location = Location;
	Entry.Raidus = Radius;
	Entry.Damage = Damage;
	const UWorld* World = GetWorld();
	// At world time 12 a life time of 3 gives 15. Zero or less gives 0, which RefreshRiskDataList
	// reads as no limit.
	Entry.DestroyTime = LifeTime > 0.0f ? float(World ? World->GetTimeSeconds() : 0.0) + LifeTime : 0.0f;
	// One binding per event is enough, since RemoveRiskData clears all of an owner's entries. A
	// pooled projectile that is shot again would otherwise add a further handler each time.
	if (PoolEvent && !BoundEvents_.Contains(PoolEvent))
	{
		PoolEvent->AddUObject(this, &ABattleRiskManager::RemoveRiskData);
		BoundEvents_.Add(PoolEvent);
	}
	RiskDataList.Add(MoveTemp(Entry));
}

void ABattleRiskManager::RemoveRiskData(AActor* TargetDataOwner)
{
	if (!TargetDataOwner)
	{
		return;
	}
	for (int32 Index = 0; Index < RiskDataList.Num();)
	{
		if (RiskDataList[Index].OwnerActor.Get() == TargetDataOwner)
		{
			// The last entry now sits at Index and is still unchecked, so Index must not advance
			// here.
			RiskDataList.RemoveAtSwap(Index, 1, false);
		}
		else
		{
			++Index;
		}
	}
}

void ABattleRiskManager::RefreshRiskDataList(bool bUnused)
{
	const UWorld* World = GetWorld();
	const double Now = World ? World->GetTimeSeconds() : 0.0;
	const int32 Before = RiskDataList.Num();
	for (int32 Index = 0; Index < RiskDataList.Num();)
	{
		const FRiskData& Entry = RiskDataList[Index];
		const AActor* Owner = Entry.OwnerActor.Get();
		const bool bExpired = Entry.DestroyTime > 0.0f && Now > double(Entry.DestroyTime);
		if (!Owner || !IsValid(Owner) || Owner->IsActorBeingDestroyed() || Owner->IsHidden() || bExpired)
		{
			RiskDataList.RemoveAtSwap(Index, 1, false);
		}
		else
		{
			++Index;
		}
	}
	// Memory is given back only when far too large: with 3 entries left, above a capacity of 28.
	if (RiskDataList.Num() != Before && RiskDataList.Max() > 4 * (RiskDataList.Num() + 4))
	{
		RiskDataList.Shrink();
	}
}

void ABattleRiskManager::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	RefreshRiskDataList(false);
}

void ABattleRiskManager::AddShotRisk(AProjectileBase* Projectile, AQVCharacter* Caster, const FVector& Location)
{
	UWorld* World = Projectile ? Projectile->GetWorld() : nullptr;
	const ABattleGameMode* Mode = World ? World->GetAuthGameMode<ABattleGameMode>() : nullptr;
	ABattleRiskManager* Risks = Mode ? Mode->GetRiskManager() : nullptr;
	if (!Risks)
	{
		return;
	}
	const UCharacterStatusComponent* Status = Caster ? Caster->GetCharacterStatus() : nullptr;
	const QVUnitInt Power = Status ? Status->GetAttackPower() : QVUnitInt();
	Risks->AddRiskData(Projectile, Location, Projectile->HitCollision_.Radius, Power, 0.0f, &Projectile->OnPoolEndPlay);
}
