/*
 * Ties a kinematic physics scene to the lifetime of its world through a world service. The service
 * builds the scene, hooks it into the overlap phase, and undoes both when destroyed.
 */
#include "Engine/Physics/PhysicsScene.h"

#include "Engine/Framework/World.h"
#include "Engine/Physics/CollisionProfile.h"
#include "Engine/Physics/KinematicPhysicsScene.h"

void UPhysicsSceneService::PostInitProperties()
{
	Super::PostInitProperties();
	UWorld* World = Cast<UWorld>(GetOuter());
	if (!World)
	{
		// Outside a world no scene is made, so GetScene answers null.
		return;
	}
	// A new world reads the collision settings afresh.
	UCollisionProfile::Get()->Reload();
	Scene = MakeUnique<FKinematicPhysicsScene>(World);
	// The hook holds the service weakly, so a call after its destruction does nothing.
	const TWeakObjectPtr<UPhysicsSceneService> Weak(this);
	HookId = World->AddTickPhaseHook(EWorldTickPhase::Overlaps, [Weak](float) {
		if (UPhysicsSceneService* Service = Weak.Get())
		{
			if (IPhysicsScene* S = Service->GetScene())
			{
				S->UpdateOverlaps(nullptr);
			}
		}
	});
}

void UPhysicsSceneService::BeginDestroy()
{
	if (UWorld* World = Cast<UWorld>(GetOuter()))
	{
		World->RemoveTickPhaseHook(HookId);
	}
	Scene.reset();
	Super::BeginDestroy();
}

IPhysicsScene* FPhysicsScenes::Get(const UWorld* World)
{
	if (!World || World->IsGarbage())
	{
		return nullptr;
	}
	UPhysicsSceneService* Service = const_cast<UWorld*>(World)->FindOrAddWorldService<UPhysicsSceneService>();
	return Service ? Service->GetScene() : nullptr;
}

// Never creates the service, so a lookup has no side effects.
IPhysicsScene* FPhysicsScenes::Find(const UWorld* World)
{
	UPhysicsSceneService* Service = World ? World->GetWorldService<UPhysicsSceneService>() : nullptr;
	return Service ? Service->GetScene() : nullptr;
}
