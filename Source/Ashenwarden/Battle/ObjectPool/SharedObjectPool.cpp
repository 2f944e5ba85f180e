/*
 * Implements two pool components that can each serve several registered classes, one for pooled
 * actors and one for pooled pawns. TSharedPoolOps does the work for both, and the components
 * forward to it. TemplateClasses maps a class to its starting count, and Pool holds weak
 * references to the objects. A take looks for an inactive object first and falls back to spawning
 * or recycling; the caller adjusts the result and then calls the finish step. Objects come back
 * through ReturnActor, using the link they were given at spawn. Filling differs: the actor pool
 * rebuilds from nothing, the pawn pool tops up.
 */
#include "Ashenwarden/Battle/ObjectPool/SharedObjectPool.h"

#include "Ashenwarden/Battle/ObjectPool/PoolSpawning.h"
#include "Engine/Framework/GameFramework.h"

using namespace PoolSpawning;

namespace
{
	// The null per-class link matters: an object asks that pool first when it returns, so a
	// leftover link would send it elsewhere.
	void LinkToSharedPool(APooledActor* Object, USharedObjectPool* Pool) { Object->SetPoolLinks(nullptr, Pool); }
	void LinkToSharedPool(APooledPawn* Object, USharedPawnPool* Pool) { Object->SetPoolLinks(nullptr, Pool); }

}

// The common design of the two shared pools; bActorPool picks the actor pool's own choices.
template <typename TPool, typename TPooled>
struct TSharedPoolOps
{
	static constexpr bool bActorPool = std::is_same_v<TPooled, APooledActor>;

	// A null class matches nothing, so the searches built on this find no object for it.
	static bool Matches(const TPooled* Object, const UClass* Class) { return Class && Object->IsA(Class); }

	// Matches over a walk of the pool: whether an object is of Class follows from its own class
	// alone, so the answer for the class of the object before is kept (the pool holds runs of
	// objects of a few classes, and each answer walks the class's bases).
	struct FMatchMemo
	{
		const UClass* Class = nullptr;
		const UClass* Last = nullptr;
		bool bLast = false;

		bool operator()(const TPooled* Object)
		{
			const UClass* Own = Object->GetClass();
			// For objects of classes A, A, A, B the class walk runs at the first and the fourth
			// only. Last starts null, so the first object is tested. A memo is good for one
			// requested class.
			if (Own != Last || Last == nullptr)
			{
				Last = Own;
				bLast = Matches(Object, Class);
			}
			return bLast;
		}
	};

	static TPooled* SpawnInto(TPool* Pool, UClass* Class, const FTransform& Transform, AActor* SpawnOwner,
		ESpawnActorCollisionHandlingMethod Collision)
	{
		return SpawnLinked<TPooled>(Pool, Class, Transform, SpawnOwner, Collision, [Pool](TPooled* Object) { LinkToSharedPool(Object, Pool); });
	}

	// A zero or negative count spawns nothing, which the pawn pool's top-up relies on. A failed
	// spawn is skipped without a retry, so the pool may end up smaller than asked.
	static void SpawnCount(TPool* Pool, UClass* Class, int32 Count, ESpawnActorCollisionHandlingMethod Collision)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			if (TPooled* Object = SpawnInto(Pool, Class, FTransform::Identity, Pool->GetOwner(), Collision))
			{
				// Makes the new object inactive and lists it, since Initialize calls ReturnActor
				// on the linked pool. The link therefore has to be in place by now.
				Object->Initialize();
			}
		}
	}

	static bool IsPooledClass(const UClass* Class) { return Class && Class->IsChildOf(TPooled::StaticClass()); }

	// A request is served if the class itself is registered or some registered class derives from
	// it. With only a derived class registered, a request for its base passes; with only the base
	// registered, a request for a derived class is refused.
	static bool Serves(const TPool* Pool, UClass* Class)
	{
		if (IsPooledClass(Class) && Pool->TemplateClasses.Contains(Class))
		{
			return true;
		}
		for (const auto& Entry : Pool->TemplateClasses)
		{
			if (IsPooledClass(Entry.Key) && Entry.Key->IsChildOf(Class))
			{
				return true;
			}
		}
		return false;
	}

	static TPooled* FindInactive(const TPool* Pool, const UClass* Class)
	{
		FMatchMemo OfClass{Class};
		// Searched from the back, so the inactive object nearest the end of the list is reused
		// first. Entries are weak, hence the liveness test before the object is read.
		for (int32 Index = Pool->Pool.Num() - 1; Index >= 0; --Index)
		{
			TPooled* Object = Pool->Pool[Index].Get();
			if (IsLiveActor(Object) && !Object->IsSpawnedInPool() && OfClass(Object))
			{
				return Object;
			}
		}
		return nullptr;
	}

	// Picks the object to recycle. The actor pool takes the one spawned longest ago, the pawn pool
	// the spawned one nearest the end of the list.
	static TPooled* FindSpawned(const TPool* Pool, const UClass* Class)
	{
		if constexpr (bActorPool)
		{
			const UWorld* World = Pool->GetWorld();
			const float Now = World ? float(World->GetTimeSeconds()) : 0.0f;
			TPooled* Oldest = nullptr;
			FMatchMemo OfClass{Class};
			for (const TWeakObjectPtr<TPooled>& Entry : Pool->Pool)
			{
				TPooled* Object = Entry.Get();
				// With spawn times 4, 2, 2 and 9 at time 8, the first 2 is chosen: the strict
				// comparison keeps the earlier entry on a tie, and 9 is skipped because it lies
				// ahead of the clock.
				if (IsLiveActor(Object) && Object->IsSpawnedInPool() && OfClass(Object) && Object->GetLastSpawnTime() <= Now
					&& (!Oldest || Object->GetLastSpawnTime() < Oldest->GetLastSpawnTime()))
				{
					Oldest = Object;
				}
			}
			return Oldest;
		}
		else
		{
			FMatchMemo OfClass{Class};
			for (int32 Index = Pool->Pool.Num() - 1; Index >= 0; --Index)
			{
				TPooled* Object = Pool->Pool[Index].Get();
				if (IsLiveActor(Object) && Object->IsSpawnedInPool() && OfClass(Object))
				{
					return Object;
				}
			}
			return nullptr;
		}
	}

	// Tries the cheapest source first: an inactive object, then for force-recycled actor classes
	// the oldest spawned one, then a new spawn with recycling as its fallback. The two early exits
	// return null without writing SpawnSuccessful, so the caller has to initialise it.
	static TPooled* Take(const UObject* WorldContextObject, TPool* Pool, UClass* Class, const FPoolSpawnOptions& SpawnOptions,
		const FTransform& SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, AActor* Owner, bool Reconstruct,
		bool& SpawnSuccessful)
	{
		if (!IsValid(Pool) || !Class || !Pool->GetOwner())
		{
			return nullptr;
		}
		if (Pool->TemplateClasses.Num() == 0 || !Serves(Pool, Class))
		{
			return nullptr;
		}
		// Fills an empty list on demand, so a take can come before the pool's BeginPlay or after
		// its list was emptied.
		if (Pool->Pool.Num() == 0)
		{
			Pool->InitializeObjectPool();
		}
		TPooled* Object = FindInactive(Pool, Class);
		if (!Object)
		{
			if constexpr (bActorPool)
			{
				// The flag is read from the class default object, because no instance has been
				// chosen yet.
				const APooledActor* Default = Class->IsChildOf(APooledActor::StaticClass()) ? Class->GetDefaultObject<APooledActor>() : nullptr;
				if (Default && Default->IsForceReCycle())
				{
					Object = FindSpawned(Pool, Class);
					if (Object)
					{
						// The full hand-back runs the end hooks for the old use before the object
						// begins its new one.
						Object->ReturnToPool();
					}
				}
			}
			if (!Object)
			{
				Object = SpawnOrRecycle([&] { return SpawnInto(Pool, Class, SpawnTransform, Owner, CollisionHandlingOverride); },
					[Pool, Class] { return FindSpawned(Pool, Class); });
			}
		}
		return HandOut(WorldContextObject, Pool, Object, Owner, Reconstruct, SpawnOptions, SpawnTransform, SpawnSuccessful,
			[Pool, Class] { return FindSpawned(Pool, Class); },
			[Pool](TPooled* Taken) {
				if constexpr (!bActorPool)
				{
					// Pawns are linked again at each take, which also drops a per-class link they
					// may carry, so they return to this pool.
					LinkToSharedPool(Taken, Pool);
				}
			});
	}

	static TPooled* Finish(TPooled* Object, bool Reconstruct, const FTransform& SpawnTransform)
	{
		return FinishTake(Object, Reconstruct, SpawnTransform);
	}

	// The test passed along tells the list code whether the object's class is registered with this
	// pool.
	static void Return(TPool* Pool, TPooled* Object)
	{
		ReturnToList(Pool, Pool->Pool, Object, [Pool](const TPooled* Returned) { return IsOfRegisteredClass(Pool, Returned); });
	}

	// Whether some registered class derives from the pooled base and the object is an instance of
	// it: such a class is one of the object's classes from its own up to the pooled base.
	static bool IsOfRegisteredClass(const TPool* Pool, const TPooled* Object)
	{
		// Walks up from the object's own class with one map lookup per step, so the cost follows
		// the depth of the class and not the number of registered classes.
		for (UClass* Class = Object->GetClass(); Class; Class = Class->GetSuperClass())
		{
			if (Pool->TemplateClasses.Contains(Class))
			{
				return true;
			}
			if (Class == TPooled::StaticClass())
			{
				// The pooled base is itself looked up before the walk stops. Classes above it do
				// not count, even when registered.
				break;
			}
		}
		return false;
	}

	static void Flush(TPool* Pool) { FlushList(Pool->Pool, Pool->LastFlushDestroyCount_); }

	// A null class here means every class, unlike in Matches. Objects are destroyed but their
	// entries are not removed by this function.
	static void DestroyListed(TPool* Pool, const UClass* Class, bool bOnlyInactive)
	{
		for (int32 Index = Pool->Pool.Num() - 1; Index >= 0; --Index)
		{
			TPooled* Object = Pool->Pool[Index].Get();
			if (IsLiveActor(Object) && (!Class || Object->IsA(Class)) && (!bOnlyInactive || !Object->IsSpawnedInPool()))
			{
				Object->Destroy();
			}
		}
	}

	// A class that is already registered is ignored, so a second call does not change its size. A
	// class outside the pooled base is registered but nothing is spawned for it.
	static void AddNewClass(TPool* Pool, UClass* NewClass, int32 PoolSize)
	{
		if (!NewClass || Pool->TemplateClasses.Contains(NewClass))
		{
			return;
		}
		Pool->TemplateClasses.Add(NewClass, PoolSize);
		if (IsPooledClass(NewClass))
		{
			SpawnCount(Pool, NewClass, PoolSize, ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn);
		}
	}

	// Either output may be null, which drops that half: GetSpawnedObjects passes no inactive
	// array, so inactive objects are passed over. Results are appended, and the arrays are not
	// emptied first.
	static void Collect(const TPool* Pool, const UClass* Class, TArray<TPooled*>* Spawned, TArray<TPooled*>* Inactive)
	{
		for (const TWeakObjectPtr<TPooled>& Entry : Pool->Pool)
		{
			TPooled* Object = Entry.Get();
			if (!IsLiveActor(Object) || !Matches(Object, Class))
			{
				continue;
			}
			if (TArray<TPooled*>* Target = Object->IsSpawnedInPool() ? Spawned : Inactive)
			{
				Target->Add(Object);
			}
		}
	}

	static TArray<TPooled*> Copy(const TPool* Pool) { return CopyList(Pool->Pool); }

	// With KeepOrphanActorsAlive on, only waiting objects are destroyed and spawned ones outlive
	// the pool. Once the pool is gone, such an object finds no link in ReturnToPool and destroys
	// itself.
	static void EndPlay(TPool* Pool)
	{
		DestroyListed(Pool, nullptr, UPoolSettings::Get().KeepOrphanActorsAlive);
	}
};

using FActorOps = TSharedPoolOps<USharedObjectPool, APooledActor>;
using FPawnOps = TSharedPoolOps<USharedPawnPool, APooledPawn>;

// ---- USharedObjectPool ----

USharedObjectPool::USharedObjectPool()
{
	PrimaryComponentTick.bCanEverTick = false;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	bAutoActivate = true;
	AutoInitialize = true;
}

void USharedObjectPool::PostInitProperties()
{
	Super::PostInitProperties();
}

void USharedObjectPool::BeginPlay()
{
	Super::BeginPlay();
	// An earlier take may already have filled the pool and cleared the flag. Filling again would
	// destroy the objects then in use.
	if (AutoInitialize)
	{
		InitializeObjectPool();
	}
}

void USharedObjectPool::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Runs before the base class ends play, while the pool and its list are still intact.
	FActorOps::EndPlay(this);
	Super::EndPlay(EndPlayReason);
}

APooledActor* USharedObjectPool::BeginDeferredSpawnFromPool(const UObject* WorldContextObject, USharedObjectPool* SharedPool, UClass* Class,
	const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
	AActor* Owner, const bool Reconstruct, bool& SpawnSuccessful)
{
	return FActorOps::Take(WorldContextObject, SharedPool, Class, SpawnOptions, SpawnTransform, CollisionHandlingOverride, Owner, Reconstruct,
		SpawnSuccessful);
}

APooledActor* USharedObjectPool::FinishDeferredSpawnFromPool(APooledActor* Actor, const bool Reconstruct, const FTransform& SpawnTransform)
{
	return FActorOps::Finish(Actor, Reconstruct, SpawnTransform);
}

// Rebuilds from nothing: listed objects are destroyed, including spawned ones, and the registered
// counts are spawned anew. Code that holds objects from this pool loses them.
void USharedObjectPool::InitializeObjectPool()
{
	// Cleared even when there are no template classes, so BeginPlay does not try again after a
	// call made earlier.
	AutoInitialize = false;
	if (TemplateClasses.Num() == 0)
	{
		ShowPoolMessage(FString::Printf(TEXT("%s : Invalid Template Classes!"), *GetPoolName(this)));
		return;
	}
	FActorOps::DestroyListed(this, nullptr, false);
	int32 Total = 0;
	for (const auto& Entry : TemplateClasses)
	{
		// Negative sizes count as zero: sizes 10, -1 and 5 reserve room for 15, matching what the
		// loop below spawns.
		Total += Entry.Value > 0 ? Entry.Value : 0;
	}
	EmptyList(this, Pool, Total);
	for (const auto& Entry : TemplateClasses)
	{
		if (FActorOps::IsPooledClass(Entry.Key) && Entry.Value >= 1)
		{
			// The objects are spawned at the identity transform, on top of each other, so
			// collision must not refuse or shift them.
			FActorOps::SpawnCount(this, Entry.Key, Entry.Value, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
		}
	}
	FlushObjectPool();
}

void USharedObjectPool::AddNewClass(UClass* pNewClass, int32 PoolSize) { FActorOps::AddNewClass(this, pNewClass, PoolSize); }
void USharedObjectPool::FlushObjectPool() { FActorOps::Flush(this); }
void USharedObjectPool::EmptyObjectPool(const UClass* Class)
{
	// The check is needed because DestroyListed would read null as every class and empty the whole
	// pool. Spawned objects of the class are destroyed as well.
	if (Class)
	{
		FActorOps::DestroyListed(this, Class, false);
	}
}
void USharedObjectPool::ReturnActor(APooledActor* PooledActor) { FActorOps::Return(this, PooledActor); }
TArray<APooledActor*> USharedObjectPool::GetObjectArray() const { return FActorOps::Copy(this); }
APooledActor* USharedObjectPool::GetSpawnedObject(const UClass* Class) const { return FActorOps::FindSpawned(this, Class); }
APooledActor* USharedObjectPool::GetInactiveObject(const UClass* Class) const { return FActorOps::FindInactive(this, Class); }
void USharedObjectPool::GetObjectsFromPool(const UClass* Class, TArray<APooledActor*>& Spawned, TArray<APooledActor*>& Inactive)
{
	FActorOps::Collect(this, Class, &Spawned, &Inactive);
}
void USharedObjectPool::GetSpawnedObjects(const UClass* Class, TArray<APooledActor*>& Spawned) { FActorOps::Collect(this, Class, &Spawned, nullptr); }
void USharedObjectPool::GetInactiveObjects(const UClass* Class, TArray<APooledActor*>& Inactive) { FActorOps::Collect(this, Class, nullptr, &Inactive); }

// ---- USharedPawnPool ----

USharedPawnPool::USharedPawnPool()
{
	PrimaryComponentTick.bCanEverTick = false;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	bAutoActivate = true;
	AutoInitialize = true;
}

void USharedPawnPool::PostInitProperties()
{
	Super::PostInitProperties();
}

void USharedPawnPool::BeginPlay()
{
	Super::BeginPlay();
	// The flag is not cleared by the fill, so this may follow an earlier one. That does no harm to
	// pawns in use, since the fill only adds what is missing.
	if (AutoInitialize)
	{
		InitializeObjectPool();
	}
}

void USharedPawnPool::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	FPawnOps::EndPlay(this);
	Super::EndPlay(EndPlayReason);
}

APooledPawn* USharedPawnPool::BeginDeferredSpawnFromPool(const UObject* WorldContextObject, USharedPawnPool* SharedPool, UClass* Class,
	const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
	AActor* Owner, const bool Reconstruct, bool& SpawnSuccessful)
{
	return FPawnOps::Take(WorldContextObject, SharedPool, Class, SpawnOptions, SpawnTransform, CollisionHandlingOverride, Owner, Reconstruct,
		SpawnSuccessful);
}

APooledPawn* USharedPawnPool::FinishDeferredSpawnFromPool(APooledPawn* Actor, const bool Reconstruct, const FTransform& SpawnTransform)
{
	return FPawnOps::Finish(Actor, Reconstruct, SpawnTransform);
}

// Tops the pool up to the registered counts and keeps the pawns it already has, spawned or
// inactive.
void USharedPawnPool::InitializeObjectPool()
{
	if (TemplateClasses.Num() == 0)
	{
		return;
	}
	for (const auto& Entry : TemplateClasses)
	{
		if (!FPawnOps::IsPooledClass(Entry.Key))
		{
			continue;
		}
		int32 Listed = 0;
		for (const TWeakObjectPtr<APooledPawn>& Weak : Pool)
		{
			const APooledPawn* Pawn = Weak.Get();
			// IsA also counts pawns of derived classes, so when a class and its child are both
			// registered, the child's pawns count towards the parent's size too.
			if (IsLiveActor(Pawn) && Pawn->IsA(Entry.Key))
			{
				++Listed;
			}
		}
		// With size 10 and 4 listed, 6 are spawned; with 12 listed the count is -2 and nothing
		// happens.
		FPawnOps::SpawnCount(this, Entry.Key, Entry.Value - Listed, ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn);
	}
	FlushObjectPool();
}

void USharedPawnPool::AddNewClass(UClass* pNewClass, int32 PoolSize) { FPawnOps::AddNewClass(this, pNewClass, PoolSize); }
void USharedPawnPool::FlushObjectPool() { FPawnOps::Flush(this); }
void USharedPawnPool::EmptyObjectPool(const UClass* Class)
{
	// Null is ignored for the same reason as in the actor pool.
	if (Class)
	{
		FPawnOps::DestroyListed(this, Class, false);
	}
}
void USharedPawnPool::ReturnActor(APooledPawn* PooledActor) { FPawnOps::Return(this, PooledActor); }
TArray<APooledPawn*> USharedPawnPool::GetObjectArray() const { return FPawnOps::Copy(this); }
// Returns the spawned pawn nearest the end of the list, not the oldest one as the actor pool does.
APooledPawn* USharedPawnPool::GetSpawnedObject(const UClass* Class) const { return FPawnOps::FindSpawned(this, Class); }
APooledPawn* USharedPawnPool::GetInactiveObject(const UClass* Class) const { return FPawnOps::FindInactive(this, Class); }
void USharedPawnPool::GetObjectsFromPool(const UClass* Class, TArray<APooledPawn*>& Spawned, TArray<APooledPawn*>& Inactive)
{
	FPawnOps::Collect(this, Class, &Spawned, &Inactive);
}
void USharedPawnPool::GetSpawnedObjects(const UClass* Class, TArray<APooledPawn*>& Spawned) { FPawnOps::Collect(this, Class, &Spawned, nullptr); }
void USharedPawnPool::GetInactiveObjects(const UClass* Class, TArray<APooledPawn*>& Inactive) { FPawnOps::Collect(this, Class, nullptr, &Inactive); }
