// Spawning and placement steps shared by the per-class and the shared pools.
#pragma once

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
}
