// ABattleRiskManager: the list of danger areas that attacks mark on the battlefield (where an attack
// will land, how wide it is, the damage it carries and until when it lasts). The battle game mode
// spawns one per level in InitGame; a targeting shot adds an entry for its projectile. An entry lives
// while its owner actor is valid and visible (a pooled owner is hidden when it returns to its pool)
// and, with a life time, until the world time passes its DestroyTime.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

class AProjectileBase;
class AQVCharacter;

struct FRiskData
{
	// The actor that stands for the area; weak, so that an owner gone leaves no dangling entry.
	TWeakObjectPtr<AActor> OwnerActor;
	FVector Location = FVector::ZeroVector;
	float Raidus = 0.0f;
	QVUnitInt Damage;
	// World seconds after which the entry expires; 0: no time limit.
	float DestroyTime = 0.0f;
};

class ABattleRiskManager : public AActor
{
	AW_CLASS(ABattleRiskManager, AActor)

public:
	ABattleRiskManager();

	// Appends an entry for the owner (a null owner adds nothing). With a pool event the entry goes
	// at once when the owner returns to its pool.
	void AddRiskData(AActor* Owner, const FVector& Location, float Radius, const QVUnitInt& Damage, float LifeTime, FOBJP_PoolEvent* PoolEvent);
	// Removes every entry of the owner at once.
	void RemoveRiskData(AActor* TargetDataOwner);
	// Drops entries whose owner is gone or hidden and those past their time (an entry exactly at its
	// time stays one more frame). The last entry moves into a freed place; order is not kept.
	void RefreshRiskDataList(bool bUnused = false);
	void Tick(float DeltaSeconds) override;

	const TArray<FRiskData>& GetRiskDataList() const { return RiskDataList; }

	// A targeting shot's danger area: the projectile as owner, at the location, its hit radius, the
	// caster's attack power (zero without one), until the projectile returns to its pool. Nothing
	// outside a battle level.
	static void AddShotRisk(AProjectileBase* Projectile, AQVCharacter* Caster, const FVector& Location);

private:
	TArray<FRiskData> RiskDataList;
	// The pool events already bound to RemoveRiskData.
	TArray<FOBJP_PoolEvent*> BoundEvents_;
};
