// Spawning and placement steps shared by the per-class and the shared pools.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PoolSettings.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/World.h"

class APawn;
class UActorComponent;

namespace PoolSpawning
{
	// Not null, not destroyed and not being destroyed.
	inline bool IsLiveActor(const AActor* Actor) { return Actor && IsValid(Actor) && !Actor->IsActorBeingDestroyed(); }
	// The pool component's object name, "None" without one.
	FString GetPoolName(const UActorComponent* Pool);
	// A deferred spawn of the class at the transform's place (the caller finishes it).
	AActor* SpawnDeferred(UWorld* World, UClass* Class, const FTransform& Transform, AActor* Owner, APawn* Instigator,
		ESpawnActorCollisionHandlingMethod Collision);
	// The take's instigator rule: a pawn context becomes the instigator; another actor passes on its own.
	void ApplyInstigator(AActor* Object, const UObject* WorldContextObject);
	// To the world location of the owner's root component (the origin without one), no sweep.
	void MoveToPoolOwner(AActor* Object, const AActor* PoolOwner);

	// Whether the pool's list holds the object: at once when the pool listed it last (a live object
	// never leaves its list), else by walking the list.
	template <typename TPooled>
	bool IsListed(const UObject* Pool, const TArray<TWeakObjectPtr<TPooled>>& Entries, const TPooled* Object)
	{
		if (Object->GetListedInPool() == Pool)
		{
			return true;
		}
		for (const TWeakObjectPtr<TPooled>& Entry : Entries)
		{
			if (Entry.Get() == Object)
			{
				return true;
			}
		}
		return false;
	}

	// Appends the object and marks it as listed by the pool.
	template <typename TPooled>
	void List(UObject* Pool, TArray<TWeakObjectPtr<TPooled>>& Entries, TPooled* Object)
	{
		Entries.Add(Object);
		Object->SetListedInPool(Pool);
	}

	// Empties the list (releasing its memory when asked); live entries lose the pool's mark.
	template <typename TPooled>
	void EmptyList(const UObject* Pool, TArray<TWeakObjectPtr<TPooled>>& Entries, int32 Slack = 0)
	{
		for (const TWeakObjectPtr<TPooled>& Entry : Entries)
		{
			if (TPooled* Object = Entry.Get(); Object && Object->GetListedInPool() == Pool)
			{
				Object->SetListedInPool(nullptr);
			}
		}
		Entries.Empty(Slack);
	}

	// Drops the entries that are null, destroyed or being destroyed, from the last to the first. A
	// list can only lose entries when objects are destroyed, so a flush with no destruction since
	// the last one has nothing to do.
	template <typename TPooled>
	void FlushList(TArray<TWeakObjectPtr<TPooled>>& Entries, uint64& LastFlushDestroyCount)
	{
		const uint64 DestroyCount = FObjectSystem::GetDestroyCount();
		if (DestroyCount == LastFlushDestroyCount)
		{
			return;
		}
		bool bBeingDestroyed = false;
		for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
		{
			const TPooled* Object = Entries[Index].Get();
			if (!Object)
			{
				Entries.RemoveAt(Index);
			}
			else if (Object->IsActorBeingDestroyed())
			{
				Entries.RemoveAt(Index);
				bBeingDestroyed = true;
			}
		}
		// An actor still on its way out is not counted yet: the next flush looks again.
		LastFlushDestroyCount = bBeingDestroyed ? ~uint64(0) : DestroyCount;
	}

	// The take-out steps of every pool (per-class and shared alike); TPool is the pool component,
	// TPooled one of the three pooled bases.

	// A deferred spawn of the class for the pool, linked to it by Link before it finishes
	// spawning; null unless the object is live afterwards.
	template <typename TPooled, typename TPool, typename FLink>
	TPooled* SpawnLinked(TPool* Pool, UClass* Class, const FTransform& Transform, AActor* SpawnOwner,
		ESpawnActorCollisionHandlingMethod Collision, FLink Link)
	{
		AActor* PoolOwner = Pool->GetOwner();
		TPooled* Object = Cast<TPooled>(SpawnDeferred(Pool->GetWorld(), Class, Transform, SpawnOwner, PoolOwner ? PoolOwner->GetInstigator() : nullptr, Collision));
		if (!Object)
		{
			return nullptr;
		}
		Link(Object);
		Object->FinishSpawning(Transform);
		return IsLiveActor(Object) ? Object : nullptr;
	}

	// A take that found no inactive object: a new one when the settings instantiate on demand,
	// else (NeverFailDeferredSpawn) a spawned one taken back from play first; null otherwise.
	template <typename FSpawnNew, typename FFindSpawned>
	auto SpawnOrRecycle(FSpawnNew SpawnNew, FFindSpawned FindSpawned) -> decltype(FindSpawned())
	{
		const UPoolSettings& Settings = UPoolSettings::Get();
		if (Settings.InstantiateOnDemand)
		{
			return SpawnNew();
		}
		if (Settings.NeverFailDeferredSpawn)
		{
			if (auto* Object = FindSpawned())
			{
				Object->ReturnToPool();
				return Object;
			}
		}
		return nullptr;
	}

	// The end of a take: the list is flushed; without a live object the take fails and answers a
	// spawned object (FindSpawned) instead; otherwise the object gets the context's instigator and
	// the pool's owner (unless the caller named one), is linked (Link), made inactive and placed.
	template <typename TPool, typename TPooled, typename FFindSpawned, typename FLink>
	TPooled* HandOut(const UObject* WorldContextObject, TPool* Pool, TPooled* Object, AActor* Owner, bool Reconstruct,
		const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform, bool& SpawnSuccessful, FFindSpawned FindSpawned, FLink Link)
	{
		Pool->FlushObjectPool();
		if (!IsLiveActor(Object))
		{
			SpawnSuccessful = false;
			return FindSpawned();
		}
		ApplyInstigator(Object, WorldContextObject);
		if (!Owner)
		{
			Object->SetOwner(Pool->GetOwner());
		}
		Link(Object);
		Object->Initialize();
		Object->SpawnFromPool(Reconstruct, SpawnOptions, SpawnTransform);
		SpawnSuccessful = Object->IsSpawnedInPool();
		return Object;
	}

	// The finish of a take: the engine's spawn is finished first when still deferred.
	template <typename TPooled>
	TPooled* FinishTake(TPooled* Object, bool Reconstruct, const FTransform& SpawnTransform)
	{
		if (IsLiveActor(Object) && !Object->IsActorInitialized())
		{
			Object->FinishSpawning(SpawnTransform);
		}
		if (IsLiveActor(Object))
		{
			Object->FinishSpawnFromPool(Reconstruct, SpawnTransform);
		}
		return Object;
	}

	// An object handed back: destroyed when the pool or its owner is gone; otherwise, when live,
	// accepted by the pool (Accepts) and not listed yet, moved to the pool's owner and listed.
	template <typename TPool, typename TPooled, typename FAccepts>
	void ReturnToList(TPool* Pool, TArray<TWeakObjectPtr<TPooled>>& Entries, TPooled* Object, FAccepts Accepts)
	{
		if (!IsValid(Pool) || !IsLiveActor(Pool->GetOwner()))
		{
			if (Object)
			{
				Object->Destroy();
			}
			return;
		}
		if (!IsLiveActor(Object) || !Accepts(Object) || IsListed(Pool, Entries, static_cast<const TPooled*>(Object)))
		{
			return;
		}
		MoveToPoolOwner(Object, Pool->GetOwner());
		List(Pool, Entries, Object);
	}

	// The list's objects, null entries included.
	template <typename TPooled>
	TArray<TPooled*> CopyList(const TArray<TWeakObjectPtr<TPooled>>& Entries)
	{
		TArray<TPooled*> Result;
		Result.Reserve(Entries.Num());
		for (const TWeakObjectPtr<TPooled>& Entry : Entries)
		{
			Result.Add(Entry.Get());
		}
		return Result;
	}
}
