// APooledPawn: the pooled base of pawns (the battle's gimmicks). The same design as APooledActor;
// it differs where a pawn must: Spawned changes first in a take and a hand-back, the take moves
// with TeleportPhysics, and with ReinitializeInstances the take places the pawn and checks its
// spot itself.
//
// A take fires the begin hooks once, in the pool's finish step (after the caller's adjustments):
// EVENT_OnPoolBeginPlay, PoolBeginPlay, then OnPoolBeginPlay.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Battle/ObjectPool/PoolSettings.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Runtime/TimerManager.h"

class UPawnPool;
class USharedPawnPool;

class APooledPawn : public APawn
{
	AW_CLASS(APooledPawn, APawn)

public:
	APooledPawn();

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	void EVENT_OnPoolEndPlay() { EVENT_OnPoolEndPlay_Implementation(); }
	void EVENT_OnPoolBeginPlay() { EVENT_OnPoolBeginPlay_Implementation(); }
	virtual void EVENT_OnPoolEndPlay_Implementation() {}
	virtual void EVENT_OnPoolBeginPlay_Implementation() {}

	virtual void FinishSpawnFromPool(bool Reconstruct, const FTransform& SpawnTransform);
	virtual void Initialize();
	virtual void SetLifeSpanPool(float InLifespan);
	virtual float GetLifeSpanPool() const;
	virtual void PoolBeginPlay() {}
	virtual void PoolEndPlay() {}

	void SpawnFromPool(bool Reconstruct, const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform);
	void ReturnToPool();

	UPawnPool* GetOwningPool() const;
	USharedPawnPool* GetSharedPool() const;
	bool IsSpawnedInPool() const { return Spawned; }
	// Set by the pools only.
	void SetPoolLinks(UPawnPool* InOwningPool, USharedPawnPool* InSharedPool);
	// The pool that listed the object last (the pools' own bookkeeping: a live object stays listed).
	UObject* GetListedInPool() const { return ListedInPool_.Get(); }
	void SetListedInPool(UObject* Pool) { ListedInPool_ = Pool; }

	float LifeSpanPool = 0.0f;
	FOBJP_PoolEvent OnPoolBeginPlay;
	FOBJP_PoolEvent OnPoolEndPlay;

private:
	// Steps of the finish before the hooks; false when the spot was refused (inactive again).
	bool FinishPlacement(bool Reconstruct);
	void StartLifeSpanTimer(float Seconds);
	void StopLifeSpanTimer();
	bool ReturnToLinkedPool();
	bool IsLinkedToPool() const;

	TObjectPtr<UPawnPool> OwningPool;
	TObjectPtr<USharedPawnPool> SharedPool;
	bool Spawned = true;
	FTimerHandle LifeSpanHandle;
	// Bound once: every life span set after that shares it, so a take allocates nothing for it.
	FTimerDelegate LifeSpanDelegate;

private:
	TWeakObjectPtr<UObject> ListedInPool_;
};
