// APooledActor: the base of every battle actor that is taken from an object pool (weapons,
// projectiles, range guides, drops, floating texts ...). A pool spawns it once; from then on it
// alternates between inactive (hidden, no collision or tick, waiting at the pool owner) and
// spawned (placed, visible, active).
//
// A take runs Initialize, SpawnFromPool, then (after the caller's adjustments) FinishSpawnFromPool,
// which fires the begin hooks: EVENT_OnPoolBeginPlay, PoolBeginPlay, then OnPoolBeginPlay.
// ReturnToPool fires the end hooks: OnPoolEndPlay, EVENT_OnPoolEndPlay, then PoolEndPlay.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PoolSettings.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/DelegateMacros.h"
#include "Engine/Runtime/TimerManager.h"

class UObjectPool;
class USharedObjectPool;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOBJP_PoolEvent, AActor*, poolActor);
using OBJP_PoolEvent = FOBJP_PoolEvent;

class APooledActor : public AActor
{
	AW_CLASS(APooledActor, AActor)

public:
	APooledActor();

	void PostInitProperties() override;
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Blueprint events; the native implementations are empty.
	void EVENT_OnPoolEndPlay() { EVENT_OnPoolEndPlay_Implementation(); }
	void EVENT_OnPoolBeginPlay() { EVENT_OnPoolBeginPlay_Implementation(); }
	virtual void EVENT_OnPoolEndPlay_Implementation() {}
	virtual void EVENT_OnPoolBeginPlay_Implementation() {}

	// Brings the object into play after the caller adjusted it: free-spot handling, the life-span
	// timer, the components, then the begin hooks.
	virtual void FinishSpawnFromPool(bool Reconstruct, const FTransform& SpawnTransform);
	// Makes the object inactive and lists it with its pool. Fires nothing.
	virtual void Initialize();
	virtual void SetLifeSpanPool(float InLifespan);
	// Seconds left on the life-span timer, 0 when none runs.
	virtual float GetLifeSpanPool() const;
	virtual void PoolBeginPlay() {}
	virtual void PoolEndPlay() {}

	// Places, shows and sets up the object from the options (the pools' take calls it).
	void SpawnFromPool(bool Reconstruct, const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform);
	// Takes the object out of play and hands it back to its pool (destroys it without one).
	void ReturnToPool();

	UObjectPool* GetOwningPool() const;
	USharedObjectPool* GetSharedPool() const;
	bool IsSpawnedInPool() const { return Spawned; }
	bool IsForceReCycle() const { return bForceReCycle; }
	float GetLastSpawnTime() const { return LastSpawnTime_; }

	// Set by the pools only.
	void SetPoolLinks(UObjectPool* InOwningPool, USharedObjectPool* InSharedPool);
	// The pool that listed the object last (the pools' own bookkeeping: a live object stays listed).
	UObject* GetListedInPool() const { return ListedInPool_.Get(); }
	void SetListedInPool(UObject* Pool) { ListedInPool_ = Pool; }

	// Editable, readable and writable from blueprints; 0 means no life span.
	float LifeSpanPool = 0.0f;
	FOBJP_PoolEvent OnPoolBeginPlay;
	FOBJP_PoolEvent OnPoolEndPlay;

protected:
	bool Spawned = true;
	// Read on the class default object by the shared pool: recycle the oldest spawned object when
	// none of the class is inactive.
	bool bForceReCycle = false;
	// The pools set both links; they read null once their pool is destroyed.
	TObjectPtr<UObjectPool> OwningPool;
	TObjectPtr<USharedObjectPool> SharedPool;
	FTimerHandle LifeSpanHandle;
	float LastSpawnTime_ = 0.0f;
	// The life-span timer's callback, bound once: every take hands the timer manager a share of
	// it instead of a new binding.
	FTimerDelegate LifeSpanDelegate;

private:
	void StartLifeSpanTimer(float Seconds);
	void StopLifeSpanTimer();
	// Calls ReturnActor on the linked pool (OwningPool first); false when linked to none.
	bool ReturnToLinkedPool();
	bool IsLinkedToPool() const;

private:
	TWeakObjectPtr<UObject> ListedInPool_;
};
