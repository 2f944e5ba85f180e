// The bodies of TPooledObject. Included only by the source files of the three pooled bases, each
// of which instantiates its own base once.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledObject.h"
#include "Engine/Framework/World.h"

// The listeners are dropped before the base class ends play, so a broadcast after this point
// reaches nobody. ReturnToPool therefore broadcasts before it destroys an unlinked object.
template <typename TEngineBase, typename TTraits>
void TPooledObject<TEngineBase, TTraits>::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	OnPoolBeginPlay.Clear();
	OnPoolEndPlay.Clear();
	TEngineBase::EndPlay(EndPlayReason);
}

template <typename TEngineBase, typename TTraits>
typename TTraits::FOwningPool* TPooledObject<TEngineBase, TTraits>::GetOwningPool() const
{
	return OwningPool.Get();
}

// The shared-pool members take their branch at compile time: a base without a shared pool has
// no link to read or set (FSharedPool* is then void*, always null).
template <typename TEngineBase, typename TTraits>
typename TTraits::FSharedPool* TPooledObject<TEngineBase, TTraits>::GetSharedPool() const
{
	if constexpr (bHasSharedPool)
	{
		return SharedPool.Get();
	}
	else
	{
		return nullptr;
	}
}

// Passing null as the first pool makes the shared pool the one that gets the object back, because
// ReturnToLinkedPool tries OwningPool first. The shared pools link their objects this way.
template <typename TEngineBase, typename TTraits>
void TPooledObject<TEngineBase, TTraits>::SetPoolLinks(FOwningPool* InOwningPool, FSharedPool* InSharedPool)
{
	OwningPool = InOwningPool;
	if constexpr (bHasSharedPool)
	{
		SharedPool = InSharedPool;
	}
}

// Leaves a shared link as it was; the per-class pool still wins, since it is asked first.
template <typename TEngineBase, typename TTraits>
void TPooledObject<TEngineBase, TTraits>::SetOwningPool(FOwningPool* InOwningPool)
{
	OwningPool = InOwningPool;
}

// Makes the same tests in the same order as ReturnToLinkedPool but hands nothing back, so
// ReturnToPool can learn beforehand whether the object has a home.
template <typename TEngineBase, typename TTraits>
bool TPooledObject<TEngineBase, TTraits>::IsLinkedToPool() const
{
	if (OwningPool && OwningPool.Get()->IsValidLowLevelFast())
	{
		return true;
	}
	if constexpr (bHasSharedPool)
	{
		return SharedPool && SharedPool.Get()->IsValidLowLevelFast();
	}
	return false;
}

// At most one pool receives the object, even when both links are set. The shared pool gets it only
// if the per-class pool is null or no longer valid.
template <typename TEngineBase, typename TTraits>
bool TPooledObject<TEngineBase, TTraits>::ReturnToLinkedPool()
{
	if (FOwningPool* Pool = OwningPool.Get(); Pool && Pool->IsValidLowLevelFast())
	{
		Pool->ReturnActor(Self());
		return true;
	}
	if constexpr (bHasSharedPool)
	{
		if (FSharedPool* Pool = SharedPool.Get(); Pool && Pool->IsValidLowLevelFast())
		{
			Pool->ReturnActor(Self());
			return true;
		}
	}
	return false;
}

// Also serves as the way back for a refused spawn, from FinishPlacement. The pool link must be set
// before the call, or the object ends up inactive but in no pool's list.
template <typename TEngineBase, typename TTraits>
void TPooledObject<TEngineBase, TTraits>::Initialize()
{
	Spawned = false;
	// Zero switches off the engine's own life span, which would otherwise destroy the waiting
	// actor. The pool's life span is a separate timer that returns the object instead.
	this->SetLifeSpan(0.0f);
	this->SetActorHiddenInGame(true);
	this->SetActorTickEnabled(false);
	this->SetActorEnableCollision(false);
	PooledObjectUtil::DeactivateComponents(this, TTraits::InitializeEffectStop, TTraits::bComponentTicks);
	ReturnToLinkedPool();
}

// An object without a pool is left untouched. With ReinitializeInstances off, the transform is not
// applied here and the object is only shown and marked.
template <typename TEngineBase, typename TTraits>
void TPooledObject<TEngineBase, TTraits>::SpawnFromPool(bool Reconstruct, const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform)
{
	using namespace PooledObjectUtil;
	if (!IsLinkedToPool())
	{
		return;
	}
	if constexpr (TTraits::bSpawnedFirst)
	{
		Spawned = true;
	}
	ShowPrimitiveComponents(this, SpawnOptions);
	if (UPoolSettings::Get().ReinitializeInstances)
	{
		PlaceFromOptions(this, SpawnOptions, SpawnTransform, TTraits::SpawnTeleport);
		if constexpr (TTraits::bFinishesInSpawn)
		{
			// The spot is checked and the life span started here; the begin hooks wait for the pool's
			// finish step, so that they run once per take and after the caller's adjustments.
			if (FinishPlacement(Reconstruct, SpawnTransform) && Spawned)
			{
				// A refused spot has already gone through Initialize, which hid the object and
				// cleared Spawned, so only an accepted one is shown.
				this->SetActorHiddenInGame(false);
			}
			// Leaving here matters for a refused object: the code below would show it without
			// asking about the spot.
			return;
		}
	}
	this->SetActorHiddenInGame(false);
	if constexpr (!TTraits::bFinishesInSpawn)
	{
		// This branch is discarded at compile time for a base with bFinishesInSpawn, so
		// APooledPawn needs no LastSpawnTime_ member.
		Self()->LastSpawnTime_ = GetGameTime(this);
		Spawned = true;
		ClearComponentOverlaps(this);
	}
}

// The spot is judged first, so a refused object is neither reconstructed nor given a life-span
// timer by this call. The cached transform and time are written before that and are kept even on
// refusal.
template <typename TEngineBase, typename TTraits>
bool TPooledObject<TEngineBase, TTraits>::FinishPlacement(bool Reconstruct, const FTransform& SpawnTransform)
{
	using namespace PooledObjectUtil;
	if constexpr (TTraits::bKeepsSpawnTransform)
	{
		Self()->m_CachSpawnTrans = SpawnTransform;
		Self()->m_CachSpawnTime = GetGameTime(this);
	}
	if (this->GetWorld() && !HandleSpawnCollision(this, TTraits::FreeSpotSearch))
	{
		Initialize();
		return false;
	}
	if (Reconstruct)
	{
		this->ResetPropertiesForConstruction();
	}
	// Zero, negative and tiny values mean no life span. With LifeSpanPool at 2.5 the object
	// returns itself after 2.5 seconds; with 0 no timer starts.
	if (LifeSpanPool > 0.0001f)
	{
		StartLifeSpanTimer(LifeSpanPool);
	}
	return true;
}

// For a base that finishes in the spawn, the placement steps run a second time here. This covers a
// caller who moved the object between the take and the finish.
template <typename TEngineBase, typename TTraits>
void TPooledObject<TEngineBase, TTraits>::FinishSpawnFromPool(bool Reconstruct, const FTransform& SpawnTransform)
{
	using namespace PooledObjectUtil;
	if (!FinishPlacement(Reconstruct, SpawnTransform))
	{
		return;
	}
	// Components are activated before the hooks, so a listener such as UPooledProjectile::Shoot
	// sets up its movement after the general activation and has the last word.
	ActivateComponents(this, TTraits::bComponentTicks);
	EVENT_OnPoolBeginPlay();
	PoolBeginPlay();
	OnPoolBeginPlay.Broadcast(this);
	if constexpr (TTraits::bKeepsLastSpawn)
	{
		Self()->LastSpawnTime_ = GetGameTime(this);
	}
	Spawned = true;
}

template <typename TEngineBase, typename TTraits>
void TPooledObject<TEngineBase, TTraits>::ReturnToPool()
{
	using namespace PooledObjectUtil;
	if constexpr (TTraits::bSpawnedFirst)
	{
		Spawned = false;
	}
	DeactivateComponents(this, EEffectStop::Immediate, TTraits::bComponentTicks);
	this->SetActorEnableCollision(false);
	this->SetActorHiddenInGame(true);
	this->SetActorTickEnabled(false);
	ClearComponentOverlaps(this);
	// Read before the hand-back and kept, so the decision to destroy does not depend on what the
	// pool or the end hooks do to the links.
	const bool bLinked = IsLinkedToPool();
	if (bLinked)
	{
		if (UPoolSettings::Get().ReinitializeInstances)
		{
			StopLifeSpanTimer();
		}
		ReturnToLinkedPool();
	}
	OnPoolEndPlay.Broadcast(this);
	EVENT_OnPoolEndPlay();
	PoolEndPlay();
	if (!bLinked)
	{
		// Destruction comes after the end hooks because EndPlay clears their listeners.
		this->Destroy();
	}
	// The actor's end events and hook still see it spawned.
	if constexpr (!TTraits::bSpawnedFirst)
	{
		Spawned = false;
	}
}

// The value is stored as well as started, so later takes use it too. Calling it with 5 when 3
// seconds of life have passed returns the object at 8 seconds; 0 cancels the timer. A call
// rejected by the checks leaves both value and timer alone.
template <typename TEngineBase, typename TTraits>
void TPooledObject<TEngineBase, TTraits>::SetLifeSpanPool(float InLifespan)
{
	if (!PooledObjectUtil::IsLive(this) || this->IsActorBeingDestroyed())
	{
		return;
	}
	if constexpr (TTraits::bLifeSpanNeedsAuthority)
	{
		if (!this->HasAuthority())
		{
			return;
		}
	}
	LifeSpanPool = InLifespan;
	if (InLifespan > 0.0001f)
	{
		StartLifeSpanTimer(InLifespan);
	}
	else
	{
		StopLifeSpanTimer();
	}
}

template <typename TEngineBase, typename TTraits>
float TPooledObject<TEngineBase, TTraits>::GetLifeSpanPool() const
{
	UWorld* World = this->GetWorld();
	if (!World || !World->GetGameInstance())
	{
		return 0.0f;
	}
	const float Remaining = World->GetTimerManager().GetTimerRemaining(LifeSpanHandle);
	// The timer manager reports -1 for a handle without a timer, which becomes 0 here.
	return Remaining > 0.0f ? Remaining : 0.0f;
}

template <typename TEngineBase, typename TTraits>
void TPooledObject<TEngineBase, TTraits>::StartLifeSpanTimer(float Seconds)
{
	UWorld* World = this->GetWorld();
	if (World && World->GetGameInstance())
	{
		if (!LifeSpanDelegate.IsBound())
		{
			LifeSpanDelegate = FTimerDelegate::CreateUObject(this, &TPooledObject::ReturnToPool);
		}
		// Setting a timer on a handle in use replaces the running one, so a repeated start
		// restarts the countdown instead of adding a second return. The last argument makes it
		// fire once.
		World->GetTimerManager().SetTimer(LifeSpanHandle, LifeSpanDelegate, Seconds, false);
	}
}

template <typename TEngineBase, typename TTraits>
void TPooledObject<TEngineBase, TTraits>::StopLifeSpanTimer()
{
	UWorld* World = this->GetWorld();
	if (World && World->GetGameInstance())
	{
		World->GetTimerManager().ClearTimer(LifeSpanHandle);
	}
	// Runs even without a world, so no stale handle is kept.
	LifeSpanHandle.Invalidate();
}
