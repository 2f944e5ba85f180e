/*
 * Implements three object pools, for actors, pawns and characters, with one shared template of
 * static functions and a macro that writes the forwarding methods of each class. Fill spawns the
 * stock ahead of time. Take hands out an inactive object, or turns to spawning or recycling when
 * there is none, and the caller completes it with Finish; Return gives it back to the list. An
 * object's own IsSpawnedInPool flag, not its place in the list, tells whether it is in use. The
 * list holds weak entries, so each walk in this file first checks that the actor is still alive.
 */
#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"

#include "Ashenwarden/Battle/ObjectPool/PoolSpawning.h"
#include "Engine/Framework/GameFramework.h"

using namespace PoolSpawning;

namespace
{
	// The three overloads let the shared template link any pooled type without knowing which it
	// has. An actor's second link is cleared, a pawn's existing shared pool link is passed back
	// unchanged, and a character only stores its owning pool.
	void LinkToPool(APooledActor* Object, UObjectPool* Pool) { Object->SetPoolLinks(Pool, nullptr); }
	void LinkToPool(APooledPawn* Object, UPawnPool* Pool) { Object->SetPoolLinks(Pool, Object->GetSharedPool()); }
	void LinkToPool(APooledCharacter* Object, UCharacterPool* Pool) { Object->SetOwningPool(Pool); }
}

// The one design of the three per-class pools.
template <typename TPool, typename TPooled>
struct TPerClassPoolOps
{
	// Fails for no class and for a class outside the pool's own pooled type. Fill, Take and Return
	// all rely on it, since TemplateClass can be set to any UClass.
	static bool IsValidTemplate(const TPool* Pool)
	{
		return Pool->TemplateClass && Pool->TemplateClass->IsChildOf(TPooled::StaticClass());
	}

	static TPooled* SpawnInto(TPool* Pool, UClass* Class, const FTransform& Transform, AActor* SpawnOwner,
		ESpawnActorCollisionHandlingMethod Collision)
	{
		return SpawnLinked<TPooled>(Pool, Class, Transform, SpawnOwner, Collision, [Pool](TPooled* Object) { LinkToPool(Object, Pool); });
	}

	// Destroys the pool's living objects, or with bOnlyInactive just those not handed out. The
	// list itself is not emptied here; callers that want that do it afterwards.
	static void DestroyListed(TPool* Pool, bool bOnlyInactive)
	{
		// Walks from the end, so an entry that leaves the list while its actor is destroyed does
		// not shift the ones still to be visited.
		for (int32 Index = Pool->Pool.Num() - 1; Index >= 0; --Index)
		{
			TPooled* Object = Pool->Pool[Index].Get();
			if (IsLiveActor(Object) && (!bOnlyInactive || !Object->IsSpawnedInPool()))
			{
				Object->Destroy();
			}
		}
	}

	// Rebuilds the whole stock from TemplateClass and PoolSize. Objects in use are destroyed too,
	// so nobody may hold on to one across a refill.
	static void Fill(TPool* Pool)
	{
		// Cleared even if the template turns out invalid. A pool filled by hand before BeginPlay
		// is therefore not filled a second time there.
		Pool->AutoInitialize = false;
		if (!IsValidTemplate(Pool))
		{
			ShowPoolMessage(FString::Printf(TEXT("%s : Invalid Template Class!"), *GetPoolName(Pool)));
			// Leaves before anything is destroyed, so a bad template class keeps the present
			// objects in the list.
			return;
		}
		// Destroying comes before emptying: once the list is empty, the old actors could no longer
		// be reached through it.
		DestroyListed(Pool, false);
		EmptyList(Pool, Pool->Pool);
		for (int32 Count = 0; Count < Pool->PoolSize; ++Count)
		{
			// Each object is spawned at the identity transform, so they overlap. The collision
			// rule moves them apart if it can but spawns them in any case, or a pool of 10 could
			// end up with fewer.
			TPooled* Object = SpawnInto(Pool, Pool->TemplateClass, FTransform::Identity, Pool->GetOwner(),
				ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn);
			if (Object)
			{
				// Runs for the stock spawned ahead; an object that Take spawns on demand does not
				// pass here.
				Object->Initialize();
			}
		}
	}

	// Returns the inactive object nearest the end of the list, or null when all are in use or
	// gone. It only looks: the object is not marked as taken.
	static TPooled* FindInactive(const TPool* Pool)
	{
		for (int32 Index = Pool->Pool.Num() - 1; Index >= 0; --Index)
		{
			TPooled* Object = Pool->Pool[Index].Get();
			if (IsLiveActor(Object) && !Object->IsSpawnedInPool())
			{
				return Object;
			}
		}
		return nullptr;
	}

	// The counterpart for objects in use. Take passes it on as the way to find an object that can
	// be recycled.
	static TPooled* FindSpawned(const TPool* Pool)
	{
		for (int32 Index = Pool->Pool.Num() - 1; Index >= 0; --Index)
		{
			TPooled* Object = Pool->Pool[Index].Get();
			if (IsLiveActor(Object) && Object->IsSpawnedInPool())
			{
				return Object;
			}
		}
		return nullptr;
	}

	// First half of a take: checks the request, fills an empty pool, finds or makes an object and
	// passes it to HandOut. The refusals return null without writing SpawnSuccessful, so a caller
	// that reads it must set it to false beforehand.
	static TPooled* Take(const UObject* WorldContextObject, TPool* Pool, UClass* PooledClass, const FPoolSpawnOptions& SpawnOptions,
		const FTransform& SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, AActor* Owner, bool Reconstruct,
		bool& SpawnSuccessful)
	{
		if (!IsValid(Pool) || !PooledClass || !Pool->GetOwner())
		{
			return nullptr;
		}
		// The class must be exactly the template. A pool of class A refuses a request for a
		// subclass of A, although Return would accept such an object.
		if (!IsValidTemplate(Pool) || Pool->TemplateClass != PooledClass)
		{
			ShowPoolMessage(FString::Printf(
				TEXT("%s : Requested Class(%s) not implemented by this Pool. Check the value of 'Template Class' on the Pool Component."),
				*GetPoolName(Pool), *PooledClass->GetName()));
			return nullptr;
		}
		// Covers a pool that was never filled as well as one that was emptied, so the first take
		// after either pays for spawning the whole stock.
		if (Pool->Pool.Num() == 0)
		{
			Pool->InitializeObjectPool();
		}
		TPooled* Object = FindInactive(Pool);
		if (!Object)
		{
			// With a PoolSize of 1, the first take gets the stocked object and a second, while the
			// first is still out, comes here. A new object uses the caller's transform, owner and
			// collision rule; that collision rule has no effect on an object that was already in
			// the pool.
			Object = SpawnOrRecycle([&] { return SpawnInto(Pool, Pool->TemplateClass, SpawnTransform, Owner, CollisionHandlingOverride); },
				[Pool] { return FindSpawned(Pool); });
		}
		// HandOut also gets the search for an object in use. The empty last function means that
		// these pools have no step of their own to add there.
		return HandOut(WorldContextObject, Pool, Object, Owner, Reconstruct, SpawnOptions, SpawnTransform, SpawnSuccessful,
			[Pool] { return FindSpawned(Pool); }, [](TPooled*) {});
	}

	static TPooled* Finish(TPooled* Object, bool Reconstruct, const FTransform& SpawnTransform)
	{
		return FinishTake(Object, Reconstruct, SpawnTransform);
	}

	static void Return(TPool* Pool, TPooled* Object)
	{
		// The check accepts the template class and classes derived from it. If TemplateClass has
		// been changed since the object was taken, the object is tested against the new class.
		ReturnToList(Pool, Pool->Pool, Object, [Pool](const TPooled* Returned) { return IsValidTemplate(Pool) && Returned->IsA(Pool->TemplateClass); });
	}

	static void Flush(TPool* Pool) { FlushList(Pool->Pool, Pool->LastFlushDestroyCount_); }

	static void Empty(TPool* Pool)
	{
		// As in Fill, the actors are destroyed while the list can still reach them.
		DestroyListed(Pool, false);
		EmptyList(Pool, Pool->Pool);
	}

	static void EndPlay(TPool* Pool)
	{
		if (UPoolSettings::Get().KeepOrphanActorsAlive)
		{
			// With orphans kept alive, objects in use outlive the pool and only the idle ones go.
			// Otherwise everything is destroyed, whether in use or not.
			DestroyListed(Pool, true);
			return;
		}
		Empty(Pool);
	}

	// Sorts the living objects by use. A null target skips that group, which lets one function
	// serve three getters. Results are appended, so an array that already holds entries keeps
	// them.
	static void Collect(const TPool* Pool, TArray<TPooled*>* Spawned, TArray<TPooled*>* Inactive)
	{
		for (const TWeakObjectPtr<TPooled>& Entry : Pool->Pool)
		{
			TPooled* Object = Entry.Get();
			if (!IsLiveActor(Object))
			{
				continue;
			}
			TArray<TPooled*>* Target = Object->IsSpawnedInPool() ? Spawned : Inactive;
			if (Target)
			{
				Target->Add(Object);
			}
		}
	}

	static TArray<TPooled*> Copy(const TPool* Pool) { return CopyList(Pool->Pool); }
};

// Writes the methods of one pool class, each forwarding to TPerClassPoolOps. BeginPlay fills the
// pool only while AutoInitialize is still set, and EndPlay clears up before the base class ends.
// InitializeObjectPool flushes right after filling. Setting a new template stores class and size
// before Fill checks them, so an invalid class stays stored and Take refuses requests until a
// valid one is set. Every line but the last needs its trailing backslash, and a line comment
// inside would swallow the lines after it.
#define AW_DEFINE_PER_CLASS_POOL(PoolClass, PooledClass, ObjectParam)                                                                  \
	PoolClass::PoolClass()                                                                                                             \
	{                                                                                                                                  \
		TemplateClass = PooledClass::StaticClass();                                                                                    \
		PrimaryComponentTick.bCanEverTick = false;                                                                                     \
		PrimaryComponentTick.bStartWithTickEnabled = false;                                                                            \
		bAutoActivate = true;                                                                                                          \
	}                                                                                                                                  \
	void PoolClass::BeginPlay()                                                                                                        \
	{                                                                                                                                  \
		Super::BeginPlay();                                                                                                            \
		if (AutoInitialize)                                                                                                            \
		{                                                                                                                              \
			InitializeObjectPool();                                                                                                    \
		}                                                                                                                              \
	}                                                                                                                                  \
	void PoolClass::EndPlay(const EEndPlayReason::Type EndPlayReason)                                                                 \
	{                                                                                                                                  \
		TPerClassPoolOps<PoolClass, PooledClass>::EndPlay(this);                                                                       \
		Super::EndPlay(EndPlayReason);                                                                                                 \
	}                                                                                                                                  \
	PooledClass* PoolClass::BeginDeferredSpawnFromPool(const UObject* WorldContextObject, PoolClass* ObjectPool, UClass* InPooledClass, \
		const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, \
		AActor* Owner, const bool Reconstruct, bool& SpawnSuccessful)                                                                  \
	{                                                                                                                                  \
		return TPerClassPoolOps<PoolClass, PooledClass>::Take(WorldContextObject, ObjectPool, InPooledClass, SpawnOptions, SpawnTransform, \
			CollisionHandlingOverride, Owner, Reconstruct, SpawnSuccessful);                                                           \
	}                                                                                                                                  \
	PooledClass* PoolClass::FinishDeferredSpawnFromPool(PooledClass* ObjectParam, const bool Reconstruct, const FTransform& SpawnTransform) \
	{                                                                                                                                  \
		return TPerClassPoolOps<PoolClass, PooledClass>::Finish(ObjectParam, Reconstruct, SpawnTransform);                              \
	}                                                                                                                                  \
	void PoolClass::InitializeObjectPool()                                                                                             \
	{                                                                                                                                  \
		TPerClassPoolOps<PoolClass, PooledClass>::Fill(this);                                                                          \
		FlushObjectPool();                                                                                                             \
	}                                                                                                                                  \
	void PoolClass::InitializeObjectPoolWithNewTemplateClass(UClass* Template, const int32 SizeOfPool)                                 \
	{                                                                                                                                  \
		TemplateClass = Template;                                                                                                      \
		PoolSize = SizeOfPool;                                                                                                         \
		InitializeObjectPool();                                                                                                        \
	}                                                                                                                                  \
	void PoolClass::FlushObjectPool() { TPerClassPoolOps<PoolClass, PooledClass>::Flush(this); }                                      \
	void PoolClass::EmptyObjectPool() { TPerClassPoolOps<PoolClass, PooledClass>::Empty(this); }                                      \
	void PoolClass::ReturnActor(PooledClass* PooledActor) { TPerClassPoolOps<PoolClass, PooledClass>::Return(this, PooledActor); }    \
	TArray<PooledClass*> PoolClass::GetObjectArray() const { return TPerClassPoolOps<PoolClass, PooledClass>::Copy(this); }           \
	PooledClass* PoolClass::GetSpawnedObject() const { return TPerClassPoolOps<PoolClass, PooledClass>::FindSpawned(this); }          \
	PooledClass* PoolClass::GetInactiveObject() const { return TPerClassPoolOps<PoolClass, PooledClass>::FindInactive(this); }        \
	void PoolClass::GetObjectsFromPool(TArray<PooledClass*>& Spawned, TArray<PooledClass*>& Inactive)                                 \
	{                                                                                                                                  \
		TPerClassPoolOps<PoolClass, PooledClass>::Collect(this, &Spawned, &Inactive);                                                  \
	}                                                                                                                                  \
	void PoolClass::GetSpawnedObjects(TArray<PooledClass*>& Spawned) { TPerClassPoolOps<PoolClass, PooledClass>::Collect(this, &Spawned, nullptr); } \
	void PoolClass::GetInactiveObjects(TArray<PooledClass*>& Inactive) { TPerClassPoolOps<PoolClass, PooledClass>::Collect(this, nullptr, &Inactive); }

// The third argument only names the parameter of FinishDeferredSpawnFromPool; it has no effect on
// behaviour.
AW_DEFINE_PER_CLASS_POOL(UObjectPool, APooledActor, Actor)
AW_DEFINE_PER_CLASS_POOL(UPawnPool, APooledPawn, Pawn)
AW_DEFINE_PER_CLASS_POOL(UCharacterPool, APooledCharacter, Character)

APooledCharacter* UCharacterPool::TakeAt(const UObject* WorldContextObject, UCharacterPool* ObjectPool, UClass* PooledClass, const FVector& Location)
{
	// Starts as false because Take can refuse a request without writing it.
	bool bOk = false;
	const FTransform Transform(FRotator::ZeroRotator, Location, FVector(1.0, 1.0, 1.0));
	const FPoolSpawnOptions Options(EPoolCollisionType::QueryAndPhysics, true, false, true);
	// A place that is blocked does not prevent a spawn, as AlwaysSpawn ignores collisions. No
	// owner is given, and reconstruction is left out here and asked for in the finishing call
	// instead.
	APooledCharacter* Object = BeginDeferredSpawnFromPool(WorldContextObject, ObjectPool, PooledClass, Options, Transform,
		ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, false, bOk);
	// Both are checked, as an object alone does not prove that the take succeeded.
	if (!Object || !bOk)
	{
		return nullptr;
	}
	// Gets the same transform as the first half, so the character ends unrotated and at scale 1 at
	// Location, whichever way it was obtained.
	FinishDeferredSpawnFromPool(Object, true, Transform);
	return Object;
}
