// FAISystem: the invalid location and rotation the AI code uses for "no point" (every component
// the largest float), shared by the AI controller and the blackboard.
#pragma once

#include "Engine/Core/CoreMinimal.h"

struct FAISystem
{
	static inline const FVector InvalidLocation = FVector(MAX_flt);
	static inline const FRotator InvalidRotation = FRotator(MAX_flt, MAX_flt, MAX_flt);
	// A point strictly inside the float range on every axis.
	static bool IsValidLocation(const FVector& Location)
	{
		return Location.X < MAX_flt && Location.Y < MAX_flt && Location.Z < MAX_flt && Location.X > -MAX_flt && Location.Y > -MAX_flt
			&& Location.Z > -MAX_flt;
	}
};
