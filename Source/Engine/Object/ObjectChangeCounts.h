// The counts behind FObjectSystem::GetDestroyCount and AwObject::GetRenameToOuterSerial, read
// inline by the few hot loops that keep raw pointers or outers between two changes (the world's
// tick walk). Only the object system writes them.
#pragma once

#include <atomic>

#include "Engine/Core/CoreMinimal.h"

namespace AwObject
{
	struct FChangeCounts
	{
		// One more per MarkAsGarbage of a subtree: while it stays the same, every object that was
		// valid is still valid.
		static inline uint64 Destroys = 0;
		// One more per rename to a new outer.
		static inline std::atomic<uint64> RenamesToOuter{0};
	};

	inline uint64 ReadDestroyCount()
	{
		return FChangeCounts::Destroys;
	}

	inline uint64 ReadRenameToOuterSerial()
	{
		return FChangeCounts::RenamesToOuter.load(std::memory_order_relaxed);
	}
}
