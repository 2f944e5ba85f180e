// Shared pools: one actor component pooling objects of several classes, each registered with its
// own count (TemplateClasses, visited in the map's order). USharedObjectPool pools actors (the
// battle's weapons, drops, projectiles, floating texts), USharedPawnPool pawns (gimmicks).
// A request for a class is served by the registered classes that are it or derive from it.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PoolSettings.h"
#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Battle/ObjectPool/PooledPawn.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/World.h"

class USharedObjectPool : public UActorComponent
{
	AW_CLASS(USharedObjectPool, UActorComponent)

public:
	using FPooled = APooledActor;

	USharedObjectPool();

	void PostInitProperties() override;
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	static APooledActor* BeginDeferredSpawnFromPool(const UObject* WorldContextObject, USharedObjectPool* SharedPool, UClass* Class,
		const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
		AActor* Owner, const bool Reconstruct, bool& SpawnSuccessful);
	static APooledActor* FinishDeferredSpawnFromPool(APooledActor* Actor, const bool Reconstruct, const FTransform& SpawnTransform);

	// Rebuilds from nothing: destroys the listed objects and spawns every registered count.
	void InitializeObjectPool();
	// Registers the class with the count and spawns its objects at once (nothing when registered).
	void AddNewClass(UClass* pNewClass, int32 PoolSize);
	virtual void FlushObjectPool();
	void EmptyObjectPool(const UClass* Class);
	void ReturnActor(APooledActor* PooledActor);

	TArray<APooledActor*> GetObjectArray() const;
	// The active object of the class taken longest ago (the lower index on equal times).
	APooledActor* GetSpawnedObject(const UClass* Class) const;
	APooledActor* GetInactiveObject(const UClass* Class) const;
	void GetObjectsFromPool(const UClass* Class, TArray<APooledActor*>& Spawned, TArray<APooledActor*>& Inactive);
	void GetSpawnedObjects(const UClass* Class, TArray<APooledActor*>& Spawned);
	void GetInactiveObjects(const UClass* Class, TArray<APooledActor*>& Inactive);

	bool AutoInitialize = true;
	TMap<UClass*, int32> TemplateClasses;

protected:
	TArray<TWeakObjectPtr<APooledActor>> Pool;
	// The object system's destroy count at the last flush that found nothing left to drop.
	uint64 LastFlushDestroyCount_ = ~uint64(0);

	template <typename, typename>
	friend struct TSharedPoolOps;
};

class USharedPawnPool : public UActorComponent
{
	AW_CLASS(USharedPawnPool, UActorComponent)

public:
	using FPooled = APooledPawn;

	USharedPawnPool();

	void PostInitProperties() override;
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	static APooledPawn* BeginDeferredSpawnFromPool(const UObject* WorldContextObject, USharedPawnPool* SharedPool, UClass* Class,
		const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
		AActor* Owner, const bool Reconstruct, bool& SpawnSuccessful);
	static APooledPawn* FinishDeferredSpawnFromPool(APooledPawn* Actor, const bool Reconstruct, const FTransform& SpawnTransform);

	// Tops up: spawns for each class only the pawns missing from its count.
	void InitializeObjectPool();
	void AddNewClass(UClass* pNewClass, int32 PoolSize);
	virtual void FlushObjectPool();
	void EmptyObjectPool(const UClass* Class);
	void ReturnActor(APooledPawn* PooledActor);

	TArray<APooledPawn*> GetObjectArray() const;
	// The active pawn of the class with the highest index.
	APooledPawn* GetSpawnedObject(const UClass* Class) const;
	APooledPawn* GetInactiveObject(const UClass* Class) const;
	void GetObjectsFromPool(const UClass* Class, TArray<APooledPawn*>& Spawned, TArray<APooledPawn*>& Inactive);
	void GetSpawnedObjects(const UClass* Class, TArray<APooledPawn*>& Spawned);
	void GetInactiveObjects(const UClass* Class, TArray<APooledPawn*>& Inactive);

	bool AutoInitialize = true;
	TMap<UClass*, int32> TemplateClasses;

protected:
	TArray<TWeakObjectPtr<APooledPawn>> Pool;
	// The object system's destroy count at the last flush that found nothing left to drop.
	uint64 LastFlushDestroyCount_ = ~uint64(0);

	template <typename, typename>
	friend struct TSharedPoolOps;
};
