// APooledActor: the base of every battle actor that is taken from an object pool (weapons,
// projectiles, range guides, drops, floating texts ...). The design is TPooledObject's; the actor
// changes Spawned last in a take and a hand-back, stops effects at once, turns component ticks off
// and on, places with ResetPhysics, records the spawn time (the shared pool recycles the oldest by
// it), and sets a life span only with network authority.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledObject.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

class APooledActor;
class UObjectPool;
class USharedObjectPool;

struct FPooledActorTraits
{
	using FPooled = APooledActor;
	using FOwningPool = UObjectPool;
	using FSharedPool = USharedObjectPool;
	static constexpr PooledObjectUtil::EEffectStop InitializeEffectStop = PooledObjectUtil::EEffectStop::Immediate;
	static constexpr bool bComponentTicks = true;
	static constexpr bool bSpawnedFirst = false;
	static constexpr ETeleportType SpawnTeleport = ETeleportType::ResetPhysics;
	static constexpr bool bFinishesInSpawn = false;
	static constexpr PooledObjectUtil::EFreeSpotSearch FreeSpotSearch = PooledObjectUtil::EFreeSpotSearch::Engine;
	static constexpr bool bKeepsLastSpawn = true;
	static constexpr bool bKeepsSpawnTransform = false;
	static constexpr bool bLifeSpanNeedsAuthority = true;
};

class APooledActor : public TPooledObject<AActor, FPooledActorTraits>
{
	AW_CLASS(APooledActor, AActor)

public:
	APooledActor();

	bool IsForceReCycle() const { return bForceReCycle; }
	float GetLastSpawnTime() const { return LastSpawnTime_; }

protected:
	// Read on the class default object by the shared pool: recycle the oldest spawned object when
	// none of the class is inactive.
	bool bForceReCycle = false;
	float LastSpawnTime_ = 0.0f;

private:
	friend class TPooledObject<AActor, FPooledActorTraits>;
};

extern template class TPooledObject<AActor, FPooledActorTraits>;
