/*
 * Carries the non-template steps of a take and a return: SpawnLinked creates objects through
 * SpawnDeferred, HandOut passes on the instigator, and ReturnToList parks the object at its pool's
 * owner.
 */
#include "Ashenwarden/Battle/ObjectPool/PoolSpawning.h"

#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/GameFramework.h"

namespace PoolSpawning
{
	FString GetPoolName(const UActorComponent* Pool)
	{
		return Pool ? Pool->GetName() : FString(TEXT("None"));
	}

	AActor* SpawnDeferred(UWorld* World, UClass* Class, const FTransform& Transform, AActor* Owner, APawn* Instigator,
		ESpawnActorCollisionHandlingMethod Collision)
	{
		if (!World || !Class)
		{
			return nullptr;
		}
		FActorSpawnParameters Params;
		Params.Owner = Owner;
		Params.Instigator = Instigator;
		Params.SpawnCollisionHandlingOverride = Collision;
		// Construction waits for FinishSpawning, so SpawnLinked can link the object to its pool
		// first.
		Params.bDeferConstruction = true;
		// Only location and rotation go in here; SpawnLinked hands the full transform, scale
		// included, to FinishSpawning.
		const FVector Location = Transform.GetLocation();
		const FRotator Rotation = Transform.Rotator();
		return World->SpawnActor(Class, &Location, &Rotation, Params);
	}

	void ApplyInstigator(AActor* Object, const UObject* WorldContextObject)
	{
		// With no context, or an actor context lacking an instigator, the object keeps the one it
		// has.
		if (!Object || !WorldContextObject)
		{
			return;
		}
		UObject* Context = const_cast<UObject*>(WorldContextObject);
		if (APawn* Pawn = Cast<APawn>(Context))
		{
			Object->SetInstigator(Pawn);
		}
		else if (AActor* Actor = Cast<AActor>(Context); Actor && Actor->GetInstigator())
		{
			Object->SetInstigator(Actor->GetInstigator());
		}
	}

	// Object must not be null; ReturnToList checks it beforehand.
	void MoveToPoolOwner(AActor* Object, const AActor* PoolOwner)
	{
		const USceneComponent* Root = PoolOwner ? PoolOwner->GetRootComponent() : nullptr;
		Object->SetActorLocation(Root ? Root->GetComponentLocation() : FVector::ZeroVector, false);
	}
}
