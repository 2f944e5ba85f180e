// The component and placement steps the three pooled bases share.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PoolSettings.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

namespace PooledObjectUtil
{
	enum class EEffectStop : uint8
	{
		Immediate,
		Normal,
	};

	// Every component, in the engine's order: effects stopped, deactivated, tick off (when
	// bTickOff); primitive components lose their velocities, tick and physics and are hidden
	// with their children.
	void DeactivateComponents(AActor* Actor, EEffectStop EffectStop, bool bTickOff);
	// Primitive components (not effects): tick and physics from the options, shown with children.
	void ShowPrimitiveComponents(AActor* Actor, const FPoolSpawnOptions& SpawnOptions);
	// Places the actor at the transform (no sweep), collision and tick from the options, scale.
	void PlaceFromOptions(AActor* Actor, const FPoolSpawnOptions& SpawnOptions, const FTransform& SpawnTransform, ETeleportType Teleport);
	// Every component: effects started, activated, tick on (when bTickOn).
	void ActivateComponents(AActor* Actor, bool bTickOn);
	// Ends the overlaps the primitive components hold (their end-overlap events fire).
	void ClearComponentOverlaps(AActor* Actor);

	enum class EFreeSpotSearch : uint8
	{
		// UWorld::FindTeleportSpot, moved there without sweep (actor) or with one (pawn).
		Engine,
		EngineSweepPawn,
		// UQVUtil::FindTeleportSpot_Custom, moved without sweep, physics reset (character).
		Custom,
	};
	// Applies the actor's SpawnCollisionHandlingMethod at its current place. False when the spawn
	// is refused (no free spot, or blocked under DontSpawnIfColliding).
	bool HandleSpawnCollision(AActor* Actor, EFreeSpotSearch Search);

	// Not null and not marked for destruction.
	inline bool IsLive(const UObject* Object) { return Object && IsValid(Object); }
	// The world's game time in seconds, or 0 outside a world.
	float GetGameTime(const AActor* Actor);
}
