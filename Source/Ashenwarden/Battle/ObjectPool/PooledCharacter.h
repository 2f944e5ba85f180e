// APooledCharacter: the pooled base of characters (AQVCharacterBase and every battle character).
// The design is TPooledObject's, with a character's differences: Spawned changes first in a take
// and a hand-back, effects stop normally, component ticks are left alone, the free spot comes from
// UQVUtil::FindTeleportSpot_Custom, the last spawn transform and time are kept, and there is no
// shared pool.
//
// A take fires the begin hooks once, in the pool's finish step (after the caller's adjustments):
// EVENT_OnPoolBeginPlay, PoolBeginPlay, then OnPoolBeginPlay.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledObject.h"
#include "Engine/Character/Character.h"
#include "Engine/Core/CoreMinimal.h"

class APooledCharacter;
class UCharacterPool;

struct FPooledCharacterTraits
{
	using FPooled = APooledCharacter;
	using FOwningPool = UCharacterPool;
	using FSharedPool = void;
	static constexpr PooledObjectUtil::EEffectStop InitializeEffectStop = PooledObjectUtil::EEffectStop::Normal;
	static constexpr bool bComponentTicks = false;
	static constexpr bool bSpawnedFirst = true;
	static constexpr ETeleportType SpawnTeleport = ETeleportType::ResetPhysics;
	static constexpr bool bFinishesInSpawn = true;
	static constexpr PooledObjectUtil::EFreeSpotSearch FreeSpotSearch = PooledObjectUtil::EFreeSpotSearch::Custom;
	static constexpr bool bKeepsLastSpawn = false;
	static constexpr bool bKeepsSpawnTransform = true;
	static constexpr bool bLifeSpanNeedsAuthority = false;
};

class APooledCharacter : public TPooledObject<ACharacter, FPooledCharacterTraits>
{
	AW_CLASS(APooledCharacter, ACharacter)

public:
	APooledCharacter() = default;

	virtual bool IsSpawned() const { return Spawned; }

	// The last spawn transform and the game time of the last finish (read-only to blueprints).
	FTransform m_CachSpawnTrans = FTransform::Identity;
	float m_CachSpawnTime = 0.0f;
};

extern template class TPooledObject<ACharacter, FPooledCharacterTraits>;
