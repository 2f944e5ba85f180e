/*
 * Switches a pooled actor's components off and on, places the actor and settles whether its spot
 * is free. TPooledObject calls these steps in a fixed order: a take shows the primitives, may
 * place the actor, checks the spot and then activates the components, while a hand-back
 * deactivates them and then clears overlaps. The functions keep no state of their own. A null
 * actor is accepted by each of the steps.
 */
#include "Ashenwarden/Battle/ObjectPool/PooledObjectUtil.h"

#include "Ashenwarden/Core/QVUtil.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

// Key -1 adds a new line for each message instead of replacing an earlier one. Without an engine
// object the text is dropped.
void ShowPoolMessage(const FString& Text)
{
	if (GEngine)
	{
		GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor(255, 0, 0, 255), FString::Printf(TEXT("{Pool}:: %s"), *Text), true);
	}
}

namespace PooledObjectUtil
{
	// Primitives need more than deactivation: a body could otherwise keep simulating or stay
	// visible while it waits.
	void DeactivateComponents(AActor* Actor, EEffectStop EffectStop, bool bTickOff)
	{
		if (!Actor)
		{
			return;
		}
		// Walked in place: nothing here adds or removes a component.
		Actor->ForEachLiveComponent([&](UActorComponent* Component) {
			UFXSystemComponent* Effect = Cast<UFXSystemComponent>(Component);
			if (Effect)
			{
				// An immediate stop removes the living particles at once; a normal one stops
				// emission and lets them run out.
				if (EffectStop == EEffectStop::Immediate)
				{
					Effect->DeactivateImmediate();
				}
				else
				{
					Effect->Deactivate();
				}
			}
			Component->SetActive(false, false);
			if (bTickOff)
			{
				Component->SetComponentTickEnabled(false);
			}
			UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
			// Effects are primitive components too, so they must be excluded by hand.
			// ShowPrimitiveComponents skips them as well and would not make them visible again.
			if (Primitive && !Effect)
			{
				// Velocities are zeroed while the body may still simulate, so the next take does
				// not inherit the old motion.
				Primitive->SetPhysicsAngularVelocityInDegrees(FVector::ZeroVector, false, NAME_None);
				Primitive->SetPhysicsLinearVelocity(FVector::ZeroVector, false, NAME_None);
				// Primitives lose their tick even when bTickOff is false; a take sets it again
				// from the spawn options.
				Primitive->SetComponentTickEnabled(false);
				Primitive->SetSimulatePhysics(false);
				Primitive->SetVisibility(false, true);
			}
		});
	}

	void ShowPrimitiveComponents(AActor* Actor, const FPoolSpawnOptions& SpawnOptions)
	{
		if (!Actor)
		{
			return;
		}
		// Walked in place: nothing here adds or removes a component.
		Actor->ForEachLiveComponent([&](UActorComponent* Component) {
			UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
			if (!Primitive || Component->IsA<UFXSystemComponent>())
			{
				return;
			}
			Primitive->SetComponentTickEnabled(SpawnOptions.ActorTickEnabled);
			Primitive->SetSimulatePhysics(SpawnOptions.SimulatePhysics);
			Primitive->SetVisibility(true, true);
		});
	}

	// The move does not sweep, so obstacles cannot stop it short. Whether the spot is acceptable
	// is left to HandleSpawnCollision.
	void PlaceFromOptions(AActor* Actor, const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform, ETeleportType Teleport)
	{
		if (!Actor)
		{
			return;
		}
		Actor->SetActorLocationAndRotation(SpawnTransform.GetLocation(), SpawnTransform.Rotator(), false, nullptr, Teleport);
		Actor->SetActorEnableCollision(SpawnOptions.EnableCollision);
		Actor->SetActorTickEnabled(SpawnOptions.ActorTickEnabled);
		Actor->SetActorScale3D(SpawnTransform.GetScale3D());
	}

	void ActivateComponents(AActor* Actor, bool bTickOn)
	{
		if (!Actor)
		{
			return;
		}
		// Walked in place: nothing here adds or removes a component.
		Actor->ForEachLiveComponent([&](UActorComponent* Component) {
			if (UFXSystemComponent* Effect = Cast<UFXSystemComponent>(Component))
			{
				// An effect resting in the pool is the pool's, not this use's: started with the
				// rest, every effect the actor ever played ran again with each take.
				if (Effect->IsInPool())
				{
					// Leaves the lambda only, so the walk goes on with the next component.
					return;
				}
				Effect->ActivateSystem(false);
			}
			// Activation without a reset: a component that is already active is not restarted.
			Component->SetActive(true, false);
			if (bTickOn)
			{
				Component->SetComponentTickEnabled(true);
			}
		});
	}

	void ClearComponentOverlaps(AActor* Actor)
	{
		if (!Actor)
		{
			return;
		}
		// Most takes and returns find nothing to clear: only then are the primitives gathered, since
		// ending an overlap may run handlers that change the actor's components.
		bool bAnyOverlap = false;
		Actor->ForEachLiveComponent([&bAnyOverlap](UActorComponent* Component) {
			const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
			bAnyOverlap = bAnyOverlap || (Primitive && Primitive->GetOverlapInfos().Num() > 0);
		});
		if (!bAnyOverlap)
		{
			return;
		}
		TArray<UPrimitiveComponent*> Primitives;
		Actor->GetComponents(Primitives);
		for (UPrimitiveComponent* Primitive : Primitives)
		{
			// Asked again for each primitive, because an update earlier in the loop may already
			// have ended its overlaps.
			if (Primitive->GetOverlapInfos().Num() > 0)
			{
				// Compares the held overlaps with the present state. In ReturnToPool collision is
				// off by then, so none still holds and they end.
				Primitive->UpdateOverlaps();
			}
		}
	}

	// Works on the place the actor has now, so it must run after placement. Without a world there
	// is nothing to collide with and the spawn is accepted.
	bool HandleSpawnCollision(AActor* Actor, EFreeSpotSearch Search)
	{
		UWorld* World = Actor ? Actor->GetWorld() : nullptr;
		if (!World)
		{
			return true;
		}
		USceneComponent* Root = Actor->GetRootComponent();
		const FVector Location = Root ? Actor->GetActorLocation() : FVector::ZeroVector;
		const FRotator Rotation = Root ? Actor->GetActorRotation() : FRotator::ZeroRotator;
		switch (Actor->SpawnCollisionHandlingMethod)
		{
		case ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn:
		case ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding:
		{
			const bool bAlwaysSpawn = Actor->SpawnCollisionHandlingMethod == ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
			// The search takes the wanted location in and writes the free one back through the
			// same variable.
			FVector Spot = Location;
			const bool bFound = Search == EFreeSpotSearch::Custom ? UQVUtil::FindTeleportSpot_Custom(Actor, Spot, Rotation)
																  : World->FindTeleportSpot(Actor, Spot, Rotation);
			if (!bFound)
			{
				// With no free spot the actor stays where it is. AdjustIfPossibleButAlwaysSpawn
				// accepts that; AdjustIfPossibleButDontSpawnIfColliding returns false, and
				// FinishPlacement then makes the object inactive.
				return bAlwaysSpawn;
			}
			switch (Search)
			{
			case EFreeSpotSearch::Engine:
				Actor->SetActorLocation(Spot, false, nullptr, ETeleportType::TeleportPhysics);
				break;
			case EFreeSpotSearch::EngineSweepPawn:
				// The sweep is on only under AdjustIfPossibleButAlwaysSpawn. It may stop the pawn
				// short of the free spot, and the spawn still counts as accepted.
				Actor->SetActorLocation(Spot, bAlwaysSpawn, nullptr, ETeleportType::TeleportPhysics);
				break;
			case EFreeSpotSearch::Custom:
				Actor->SetActorLocation(Spot, false, nullptr, ETeleportType::ResetPhysics);
				break;
			}
			return true;
		}
		case ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding:
			return !World->EncroachingBlockingGeometry(Actor, Location, Rotation, nullptr);
		default:
			return true;
		}
	}

	// The cast to float matches the one in the shared pool's FindSpawned, so times stored and
	// compared have the same precision.
	float GetGameTime(const AActor* Actor)
	{
		const UWorld* World = Actor ? Actor->GetWorld() : nullptr;
		return World ? float(World->GetTimeSeconds()) : 0.0f;
	}
}
