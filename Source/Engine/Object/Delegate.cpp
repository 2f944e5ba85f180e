#include "Engine/Object/Delegate.h"

#include <atomic>

uint64 FDelegateHandle::GenerateNewID()
{
	// Handles are unique for the life of the program; zero stays "no binding".
	static std::atomic<uint64> NextID{1};
	return NextID.fetch_add(1, std::memory_order_relaxed);
}
