// A body bursting into corpse fragments: one fragment from the spawn object's shared pool per mesh
// of the character's corpse-fragment row, all at the body's place, each given its size factor, the
// direction of the last hit and its mesh.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class AActor;
class AQVSpawnObject;
struct FCorpseFragmentDTRow;

namespace CorpseFragmentBurst
{
	// Fragments of the shared pool made when the class first joins it.
	constexpr int32 PoolSize = 24;

	// Adds the fragment class to the spawn object's shared pool (once).
	void AddToSpawnObject(AQVSpawnObject* SpawnObject);
	// The fragments handed out (0 without a spawn object in the body's world).
	int32 Burst(const AActor* Body, const FCorpseFragmentDTRow& Row, float SizeFactor, const FVector& Direction);
	// Bursts since the start of the run (control.dump).
	int64 GetBurstCount();
}
