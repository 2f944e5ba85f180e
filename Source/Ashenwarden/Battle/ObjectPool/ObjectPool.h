// Per-class object pools: actor components on a spawner actor, each holding instances of one
// template class. The owner actor is the pool's anchor (idle objects wait at its location) and
// the default owner of what it hands out. UObjectPool pools actors, UPawnPool pawns and
// UCharacterPool characters; the three share one design.
//
// A take: BeginDeferredSpawnFromPool, and only when it returns an object with SpawnSuccessful,
// adjust it and call FinishDeferredSpawnFromPool with the same transform. An object goes back
// through its own ReturnToPool.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PoolSettings.h"
#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Battle/ObjectPool/PooledCharacter.h"
#include "Ashenwarden/Battle/ObjectPool/PooledPawn.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/World.h"

class UObjectPool : public UActorComponent
{
	AW_CLASS(UObjectPool, UActorComponent)

public:
	using FPooled = APooledActor;

	UObjectPool();

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	static APooledActor* BeginDeferredSpawnFromPool(const UObject* WorldContextObject, UObjectPool* ObjectPool, UClass* PooledClass,
		const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
		AActor* Owner, const bool Reconstruct, bool& SpawnSuccessful);
	static APooledActor* FinishDeferredSpawnFromPool(APooledActor* Actor, const bool Reconstruct, const FTransform& SpawnTransform);

	virtual void InitializeObjectPool();
	virtual void InitializeObjectPoolWithNewTemplateClass(UClass* Template, const int32 SizeOfPool);
	virtual void FlushObjectPool();
	void EmptyObjectPool();
	void ReturnActor(APooledActor* PooledActor);

	TArray<APooledActor*> GetObjectArray() const;
	APooledActor* GetSpawnedObject() const;
	APooledActor* GetInactiveObject() const;
	void GetObjectsFromPool(TArray<APooledActor*>& Spawned, TArray<APooledActor*>& Inactive);
	void GetSpawnedObjects(TArray<APooledActor*>& Spawned);
	void GetInactiveObjects(TArray<APooledActor*>& Inactive);

	// A class derived from APooledActor; the base itself by default.
	UClass* TemplateClass = nullptr;
	int32 PoolSize = 1;
	bool AutoInitialize = true;

protected:
	// Weak entries: an object destroyed by any route reads null here until the next flush.
	TArray<TWeakObjectPtr<APooledActor>> Pool;
	// The object system's destroy count at the last flush that found nothing left to drop.
	uint64 LastFlushDestroyCount_ = ~uint64(0);

	template <typename, typename>
	friend struct TPerClassPoolOps;
};

class UPawnPool : public UActorComponent
{
	AW_CLASS(UPawnPool, UActorComponent)

public:
	using FPooled = APooledPawn;

	UPawnPool();

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	static APooledPawn* BeginDeferredSpawnFromPool(const UObject* WorldContextObject, UPawnPool* ObjectPool, UClass* PooledClass,
		const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
		AActor* Owner, const bool Reconstruct, bool& SpawnSuccessful);
	static APooledPawn* FinishDeferredSpawnFromPool(APooledPawn* Pawn, const bool Reconstruct, const FTransform& SpawnTransform);

	virtual void InitializeObjectPool();
	virtual void InitializeObjectPoolWithNewTemplateClass(UClass* Template, const int32 SizeOfPool);
	virtual void FlushObjectPool();
	void EmptyObjectPool();
	void ReturnActor(APooledPawn* PooledActor);

	TArray<APooledPawn*> GetObjectArray() const;
	APooledPawn* GetSpawnedObject() const;
	APooledPawn* GetInactiveObject() const;
	void GetObjectsFromPool(TArray<APooledPawn*>& Spawned, TArray<APooledPawn*>& Inactive);
	void GetSpawnedObjects(TArray<APooledPawn*>& Spawned);
	void GetInactiveObjects(TArray<APooledPawn*>& Inactive);

	UClass* TemplateClass = nullptr;
	int32 PoolSize = 1;
	bool AutoInitialize = true;

protected:
	TArray<TWeakObjectPtr<APooledPawn>> Pool;
	// The object system's destroy count at the last flush that found nothing left to drop.
	uint64 LastFlushDestroyCount_ = ~uint64(0);

	template <typename, typename>
	friend struct TPerClassPoolOps;
};

class UCharacterPool : public UActorComponent
{
	AW_CLASS(UCharacterPool, UActorComponent)

public:
	using FPooled = APooledCharacter;

	UCharacterPool();

	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	static APooledCharacter* BeginDeferredSpawnFromPool(const UObject* WorldContextObject, UCharacterPool* ObjectPool, UClass* PooledClass,
		const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
		AActor* Owner, const bool Reconstruct, bool& SpawnSuccessful);
	static APooledCharacter* FinishDeferredSpawnFromPool(APooledCharacter* Character, const bool Reconstruct, const FTransform& SpawnTransform);
	// A take and its finish in one step: the class at Location (no rotation, unit scale) with query and
	// physics collision, always spawned. The character, or null when the pool gives none.
	static APooledCharacter* TakeAt(const UObject* WorldContextObject, UCharacterPool* ObjectPool, UClass* PooledClass, const FVector& Location);

	virtual void InitializeObjectPool();
	virtual void InitializeObjectPoolWithNewTemplateClass(UClass* Template, const int32 SizeOfPool);
	virtual void FlushObjectPool();
	void EmptyObjectPool();
	void ReturnActor(APooledCharacter* PooledActor);

	TArray<APooledCharacter*> GetObjectArray() const;
	APooledCharacter* GetSpawnedObject() const;
	APooledCharacter* GetInactiveObject() const;
	void GetObjectsFromPool(TArray<APooledCharacter*>& Spawned, TArray<APooledCharacter*>& Inactive);
	void GetSpawnedObjects(TArray<APooledCharacter*>& Spawned);
	void GetInactiveObjects(TArray<APooledCharacter*>& Inactive);

	UClass* TemplateClass = nullptr;
	int32 PoolSize = 1;
	bool AutoInitialize = true;

protected:
	TArray<TWeakObjectPtr<APooledCharacter>> Pool;
	// The object system's destroy count at the last flush that found nothing left to drop.
	uint64 LastFlushDestroyCount_ = ~uint64(0);

	template <typename, typename>
	friend struct TPerClassPoolOps;
};
