// APooledPawn: the pooled base of pawns (the battle's gimmicks). The design is TPooledObject's; the
// pawn changes Spawned first in a take and a hand-back, places with TeleportPhysics, and with
// ReinitializeInstances checks its spot (moving there with a sweep) in the take itself.
//
// A take fires the begin hooks once, in the pool's finish step (after the caller's adjustments):
// EVENT_OnPoolBeginPlay, PoolBeginPlay, then OnPoolBeginPlay.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledObject.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/GameFramework.h"

class APooledPawn;
class UPawnPool;
class USharedPawnPool;

struct FPooledPawnTraits
{
	using FPooled = APooledPawn;
	using FOwningPool = UPawnPool;
	using FSharedPool = USharedPawnPool;
	static constexpr PooledObjectUtil::EEffectStop InitializeEffectStop = PooledObjectUtil::EEffectStop::Immediate;
	static constexpr bool bComponentTicks = true;
	static constexpr bool bSpawnedFirst = true;
	static constexpr ETeleportType SpawnTeleport = ETeleportType::TeleportPhysics;
	static constexpr bool bFinishesInSpawn = true;
	static constexpr PooledObjectUtil::EFreeSpotSearch FreeSpotSearch = PooledObjectUtil::EFreeSpotSearch::EngineSweepPawn;
	static constexpr bool bKeepsLastSpawn = false;
	static constexpr bool bKeepsSpawnTransform = false;
	static constexpr bool bLifeSpanNeedsAuthority = false;
};

class APooledPawn : public TPooledObject<APawn, FPooledPawnTraits>
{
	AW_CLASS(APooledPawn, APawn)

public:
	APooledPawn() = default;
};

extern template class TPooledObject<APawn, FPooledPawnTraits>;
