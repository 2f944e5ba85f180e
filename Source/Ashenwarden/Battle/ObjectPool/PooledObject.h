// TPooledObject: the one design of the three pooled bases (APooledActor over AActor, APooledPawn
// over APawn, APooledCharacter over ACharacter). A pool spawns an object once; from then on it
// alternates between inactive (hidden, no collision or tick, waiting at the pool owner) and
// spawned (placed, visible, active).
//
// A take runs Initialize, SpawnFromPool, then (after the caller's adjustments) FinishSpawnFromPool,
// which fires the begin hooks: EVENT_OnPoolBeginPlay, PoolBeginPlay, then OnPoolBeginPlay.
// ReturnToPool fires the end hooks: OnPoolEndPlay, EVENT_OnPoolEndPlay, then PoolEndPlay.
//
// Where the three bases differ, their traits say so (see PooledActor.h, PooledPawn.h and
// PooledCharacter.h). The bodies live in PooledObjectImpl.h, instantiated once by each base's
// source file (each base's header declares that instantiation extern).
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PoolSettings.h"
#include "Ashenwarden/Battle/ObjectPool/PooledObjectUtil.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/DelegateMacros.h"
#include "Engine/Runtime/TimerManager.h"

#include <type_traits>

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOBJP_PoolEvent, AActor*, poolActor);
using OBJP_PoolEvent = FOBJP_PoolEvent;

// The traits a pooled base gives (every member is required):
//   FPooled               the base class itself (what the pools' ReturnActor takes)
//   FOwningPool           the per-class pool
//   FSharedPool           the shared pool, void when the base has none
//   InitializeEffectStop  how Initialize stops effect components
//   bComponentTicks       whether (de)activation turns every component's tick off and on
//   bSpawnedFirst         whether a take and a hand-back change Spawned first (else last)
//   SpawnTeleport         the teleport kind of the take's placement
//   bFinishesInSpawn      whether SpawnFromPool checks the spot and starts the life span itself
//                         when ReinitializeInstances is set (else it records the spawn time)
//   FreeSpotSearch        the free-spot search of the finish
//   bKeepsLastSpawn       whether the finish records the spawn time (APooledActor::LastSpawnTime_)
//   bKeepsSpawnTransform  whether the finish records transform and time (APooledCharacter)
//   bLifeSpanNeedsAuthority whether SetLifeSpanPool also needs network authority
template <typename TEngineBase, typename TTraits>
class TPooledObject : public TEngineBase
{
public:
	using FPooled = typename TTraits::FPooled;
	using FOwningPool = typename TTraits::FOwningPool;
	using FSharedPool = typename TTraits::FSharedPool;
	static constexpr bool bHasSharedPool = !std::is_void_v<FSharedPool>;

	TPooledObject() { Spawned = true; }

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

	FOwningPool* GetOwningPool() const;
	// Null for a base without a shared pool.
	FSharedPool* GetSharedPool() const;
	bool IsSpawnedInPool() const { return Spawned; }

	// Set by the pools only: both links where the base has a shared pool (the second is ignored
	// where it has none), or the per-class pool alone.
	void SetPoolLinks(FOwningPool* InOwningPool, FSharedPool* InSharedPool);
	void SetOwningPool(FOwningPool* InOwningPool);
	// The pool that listed the object last (the pools' own bookkeeping: a live object stays listed).
	UObject* GetListedInPool() const { return ListedInPool_.Get(); }
	void SetListedInPool(UObject* Pool) { ListedInPool_ = Pool; }

	// Editable, readable and writable from blueprints; 0 means no life span.
	float LifeSpanPool = 0.0f;
	FOBJP_PoolEvent OnPoolBeginPlay;
	FOBJP_PoolEvent OnPoolEndPlay;

protected:
	struct FNoPoolLink
	{
	};

	bool Spawned = true;
	// The pools set the links; they read null once their pool is destroyed.
	TObjectPtr<FOwningPool> OwningPool;
	[[no_unique_address]] std::conditional_t<bHasSharedPool, TObjectPtr<std::conditional_t<bHasSharedPool, FSharedPool, UObject>>, FNoPoolLink> SharedPool;
	FTimerHandle LifeSpanHandle;
	// The life-span timer's callback, bound once: every take hands the timer manager a share of
	// it instead of a new binding.
	FTimerDelegate LifeSpanDelegate;

private:
	FPooled* Self() { return static_cast<FPooled*>(this); }
	// The finish before the hooks: the spot, the reconstruction, the life span. False when the
	// spot was refused (the object is inactive again).
	bool FinishPlacement(bool Reconstruct, const FTransform& SpawnTransform);
	void StartLifeSpanTimer(float Seconds);
	void StopLifeSpanTimer();
	// Calls ReturnActor on the linked pool (OwningPool first); false when linked to none.
	bool ReturnToLinkedPool();
	bool IsLinkedToPool() const;

	TWeakObjectPtr<UObject> ListedInPool_;
};
