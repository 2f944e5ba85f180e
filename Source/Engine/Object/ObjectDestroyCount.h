// The count behind FObjectSystem::GetDestroyCount, read inline by the few hot loops that keep raw
// pointers between two destructions (the world's tick walk). Only MarkAsGarbage writes it.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwObject
{
	struct FDestroyCount
	{
		// One more per MarkAsGarbage of a subtree: while it stays the same, every object that was
		// valid is still valid.
		static inline uint64 Value = 0;
	};

	inline uint64 ReadDestroyCount()
	{
		return FDestroyCount::Value;
	}
}
