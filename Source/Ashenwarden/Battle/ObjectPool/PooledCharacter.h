// APooledCharacter: the pooled base of characters (AQVCharacterBase and every battle character).
// The same design as APooledActor, with a character's differences: Spawned changes first in a take
// and a hand-back, effects stop normally, component ticks are left alone, the free spot comes from
// UQVUtil::FindTeleportSpot_Custom, and the last spawn transform and time are kept.
//
// A take fires the begin hooks once, in the pool's finish step (after the caller's adjustments):
// EVENT_OnPoolBeginPlay, PoolBeginPlay, then OnPoolBeginPlay.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Battle/ObjectPool/PoolSettings.h"
#include "Engine/Character/Character.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Runtime/TimerManager.h"

class UCharacterPool;

class APooledCharacter : public ACharacter
{
	AW_CLASS(APooledCharacter, ACharacter)

public:
	APooledCharacter();

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	void EVENT_OnPoolEndPlay() { EVENT_OnPoolEndPlay_Implementation(); }
	void EVENT_OnPoolBeginPlay() { EVENT_OnPoolBeginPlay_Implementation(); }
	virtual void EVENT_OnPoolEndPlay_Implementation() {}
	virtual void EVENT_OnPoolBeginPlay_Implementation() {}

	virtual void FinishSpawnFromPool(bool Reconstruct, const FTransform& SpawnTransform);
	virtual void Initialize();
	virtual bool IsSpawned() const { return Spawned; }
	virtual void SetLifeSpanPool(float InLifespan);
	virtual float GetLifeSpanPool() const;
	virtual void PoolBeginPlay() {}
	virtual void PoolEndPlay() {}

	void SpawnFromPool(bool Reconstruct, const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform);
	void ReturnToPool();

	UCharacterPool* GetOwningPool() const;
	// Set by the pools only.
	void SetOwningPool(UCharacterPool* InOwningPool);
	// The pool that listed the object last (the pools' own bookkeeping: a live object stays listed).
	UObject* GetListedInPool() const { return ListedInPool_.Get(); }
	void SetListedInPool(UObject* Pool) { ListedInPool_ = Pool; }

	// The last spawn transform and the game time of the last finish (read-only to blueprints).
	FTransform m_CachSpawnTrans = FTransform::Identity;
	float m_CachSpawnTime = 0.0f;

	float LifeSpanPool = 0.0f;
	FOBJP_PoolEvent OnPoolBeginPlay;
	FOBJP_PoolEvent OnPoolEndPlay;

private:
	bool FinishPlacement(bool Reconstruct, const FTransform& SpawnTransform);
	void StartLifeSpanTimer(float Seconds);
	void StopLifeSpanTimer();
	bool IsLinkedToPool() const;

	TObjectPtr<UCharacterPool> OwningPool;
	bool Spawned = true;
	FTimerHandle LifeSpanHandle;
	// Bound once: every life span set after that shares it, so a take allocates nothing for it.
	FTimerDelegate LifeSpanDelegate;

private:
	TWeakObjectPtr<UObject> ListedInPool_;
};
