// FRandomPoints: the engine's random points for placing things, drawn from FMath's C-library style
// stream (FMath::FRand), so that a run seeded with FMath::RandInit places them the same way.
#pragma once

#include "Engine/Core/Math.h"

struct FRandomPoints
{
	// A point uniform in the disc of the radius (X, Y), by rejection from the enclosing square.
	static FVector2D RandPointInCircle(float Radius);
	// A random unit vector, uniform over the sphere, by rejection from the enclosing cube.
	static FVector VRand();
};
