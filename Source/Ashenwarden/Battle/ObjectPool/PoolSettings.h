// The settings every object pool and pooled object reads, and the options a caller passes when it
// takes an object from a pool.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Object.h"

AW_ENUM(EPoolCollisionType, uint8, NoCollision = 0, QueryOnly = 1, PhysicsOnly = 2, QueryAndPhysics = 3)

AW_ENUM(FOBJPoolSpawning, uint8, SpawnSuccessful = 0, SpawnFailed = 1)

// How a taken object is set up (applied by the object's SpawnFromPool).
struct FPoolSpawnOptions
{
	EPoolCollisionType CollisionType = EPoolCollisionType::NoCollision;
	bool EnableCollision = false;
	bool SimulatePhysics = false;
	bool ActorTickEnabled = false;

	FPoolSpawnOptions() = default;
	FPoolSpawnOptions(EPoolCollisionType InCollisionType, bool bInEnableCollision, bool bInSimulatePhysics, bool bInActorTickEnabled)
		: CollisionType(InCollisionType), EnableCollision(bInEnableCollision), SimulatePhysics(bInSimulatePhysics),
		  ActorTickEnabled(bInActorTickEnabled)
	{
	}

	AW_REFLECT(CollisionType, EnableCollision, SimulatePhysics, ActorTickEnabled)
};
static_assert(sizeof(FPoolSpawnOptions) == 4, "the spawn options are four bytes");

// Global pool settings. There is no configuration file: the values in effect are the defaults of
// the class default object (see Get).
class UPoolSettings : public UObject
{
	AW_CLASS(UPoolSettings, UObject)

public:
	// Pooled objects are placed, scaled and set up from the spawn options when taken, and their
	// life-span timer is cancelled when they are handed back.
	bool ReinitializeInstances = true;
	// A pool without an inactive object of the class spawns a new one.
	bool InstantiateOnDemand = true;
	// When nothing may be spawned on demand, the pool recycles an object in use.
	bool NeverFailDeferredSpawn = false;
	// At the end of a pool's play, the objects in use stay alive (only the inactive ones go).
	bool KeepOrphanActorsAlive = false;

	AW_REFLECT(ReinitializeInstances, InstantiateOnDemand, NeverFailDeferredSpawn, KeepOrphanActorsAlive)

	// The class default object (made on first use).
	static const UPoolSettings& Get() { return *GetDefault<UPoolSettings>(); }
};

// Writes the pools' on-screen message: "{Pool}:: <Text>", key -1, 5 s, red, newest on top.
void ShowPoolMessage(const FString& Text);
