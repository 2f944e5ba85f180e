// The process's allocator: with AW_MIMALLOC every way of getting memory (new in all its forms,
// malloc, the C library's own allocations, a block taken on another thread) hands out mimalloc's
// blocks; otherwise the C library's allocator serves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <thread>

#include "Engine/Core/Memory.h"

#if AW_MIMALLOC
#include <mimalloc.h>
#endif

#if AW_MIMALLOC

TEST(Allocator, EveryWayOfTakingMemoryGetsMimallocsBlocks)
{
	struct FCase
	{
		const char* Name;
		std::function<void*()> Take;
		std::function<void(void*)> Give;
	};
	const FCase Cases[] = {
		{"new", [] { return static_cast<void*>(new int(7)); }, [](void* P) { delete static_cast<int*>(P); }},
		{"new[]", [] { return static_cast<void*>(new char[300]); }, [](void* P) { delete[] static_cast<char*>(P); }},
		{"nothrow new", [] { return ::operator new(48, std::nothrow); }, [](void* P) { ::operator delete(P, std::nothrow); }},
		{"aligned new", [] { return ::operator new(100, std::align_val_t(64)); },
			[](void* P) { ::operator delete(P, std::align_val_t(64)); }},
		{"large new", [] { return ::operator new(size_t(8) << 20); }, [](void* P) { ::operator delete(P); }},
		{"malloc", [] { return std::malloc(24); }, [](void* P) { std::free(P); }},
		{"strdup (inside the C library)", [] { return static_cast<void*>(::strdup("mimalloc")); }, [](void* P) { std::free(P); }},
	};
	for (const FCase& C : Cases)
	{
		void* Block = C.Take();
		ASSERT_NE(Block, nullptr) << C.Name;
		EXPECT_TRUE(mi_is_in_heap_region(Block)) << C.Name;
		EXPECT_TRUE(mi_check_owned(Block)) << C.Name;
		C.Give(Block);
	}

	// A block taken on another thread is mimalloc's too, and freeing it here is fine.
	void* FromOther = nullptr;
	std::thread([&FromOther] { FromOther = new char[64]; }).join();
	EXPECT_TRUE(mi_is_in_heap_region(FromOther));
	delete[] static_cast<char*>(FromOther);

	EXPECT_STREQ(AwMemory::NewDeleteAllocatorName(), "mimalloc");
}

#else

TEST(Allocator, WithoutMimallocTheCLibraryServes)
{
	EXPECT_STREQ(AwMemory::NewDeleteAllocatorName(), "the C library");
}

#endif
