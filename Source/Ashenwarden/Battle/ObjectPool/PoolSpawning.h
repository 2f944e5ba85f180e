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
}
