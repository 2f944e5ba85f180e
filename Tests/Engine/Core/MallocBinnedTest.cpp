#include <gtest/gtest.h>

#include "Engine/Core/MallocBinned.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
	using FCache = FMallocBinned::FThreadCache;

	// Every block of the size's class that can still be taken.
	std::vector<void*> TakeAll(FMallocBinned& Malloc, FCache& Cache, SIZE_T Size)
	{
		std::vector<void*> Blocks;
		while (void* Block = Malloc.Allocate(Cache, Size))
		{
			Blocks.push_back(Block);
		}
		return Blocks;
	}
}

TEST(FMallocBinnedTest, GivesAlignedDistinctBlocksOfEverySizeAndKnowsItsOwn)
{
	FMallocBinned Malloc(20);
	FCache Cache;
	std::vector<std::pair<unsigned char*, SIZE_T>> Blocks;
	for (SIZE_T Size = 0; Size <= FMallocBinned::MaxSmallSize; ++Size)
	{
		for (int Copy = 0; Copy < 3; ++Copy)
		{
			auto* Block = static_cast<unsigned char*>(Malloc.Allocate(Cache, Size));
			ASSERT_NE(Block, nullptr) << Size;
			EXPECT_TRUE(Malloc.Owns(Block));
			EXPECT_EQ(reinterpret_cast<uintptr_t>(Block) % 16, 0u) << Size;
			const SIZE_T Usable = Malloc.BlockSize(Block);
			EXPECT_EQ(Usable, FMallocBinned::ClassSize(FMallocBinned::ClassOf(Size)));
			EXPECT_GE(Usable, Size == 0 ? 1 : Size);
			EXPECT_LT(Usable, (Size == 0 ? 1 : Size) + 16);
			std::memset(Block, int(Blocks.size() % 251), Usable);
			Blocks.emplace_back(Block, Usable);
		}
	}
	// No block overlaps another: each still holds its own pattern.
	for (SIZE_T I = 0; I < Blocks.size(); ++I)
	{
		for (SIZE_T B = 0; B < Blocks[I].second; ++B)
		{
			ASSERT_EQ(Blocks[I].first[B], I % 251) << "block " << I;
		}
	}
	for (auto& [Block, Usable] : Blocks)
	{
		EXPECT_TRUE(Malloc.TryFree(Cache, Block));
	}
	// Pointers from elsewhere are not its own, and are left alone.
	void* Foreign = std::malloc(16);
	int OnStack = 0;
	EXPECT_FALSE(Malloc.Owns(Foreign));
	EXPECT_FALSE(Malloc.Owns(&OnStack));
	EXPECT_FALSE(Malloc.Owns(nullptr));
	EXPECT_FALSE(Malloc.TryFree(Cache, Foreign));
	std::free(Foreign);
	Malloc.Flush(Cache);
}

TEST(FMallocBinnedTest, AClassGivesExactlyItsRoomAndBlocksFreedElsewhereComeBack)
{
	// 16 KB a class: 1024 blocks of 16 bytes, 341 of 48 (whole blocks only), 64 of 256; each more
	// than a thread's list holds.
	const struct
	{
		SIZE_T Size;
		SIZE_T Blocks;
	} Cases[] = {{16, 1024}, {40, 341}, {256, 64}};
	for (const auto& C : Cases)
	{
		FMallocBinned Malloc(14);
		FCache Taker;
		FCache Other;
		std::vector<void*> Blocks = TakeAll(Malloc, Taker, C.Size);
		ASSERT_EQ(Blocks.size(), C.Blocks) << C.Size;
		// Another thread frees them all: its list stays bounded, the rest goes to the shared list.
		for (void* Block : Blocks)
		{
			Malloc.Free(Other, Block);
		}
		const int32 Class = FMallocBinned::ClassOf(C.Size);
		EXPECT_LE(Other.Counts[Class], FMallocBinned::CacheLimit(Class));
		const SIZE_T Kept = Other.Counts[Class];
		EXPECT_EQ(TakeAll(Malloc, Taker, C.Size).size(), C.Blocks - Kept) << C.Size;
		// Once the other thread gives back what it kept, those come back too, and then no more.
		Malloc.Flush(Other);
		EXPECT_EQ(Other.Counts[Class], 0u);
		EXPECT_EQ(TakeAll(Malloc, Taker, C.Size).size(), Kept) << C.Size;
		// The class's room is its own: other classes still have theirs.
		EXPECT_NE(Malloc.Allocate(Taker, C.Size == 16 ? 32 : 16), nullptr);
	}
}

TEST(FMallocBinnedTest, ARetiredCacheKeepsNothingAndStillWorks)
{
	FMallocBinned Malloc(16);
	FCache Cache;
	void* Kept = Malloc.Allocate(Cache, 24);
	ASSERT_NE(Kept, nullptr);
	Malloc.Flush(Cache);
	Cache.bRetired = true;
	void* A = Malloc.Allocate(Cache, 24);
	void* B = Malloc.Allocate(Cache, 24);
	ASSERT_NE(A, nullptr);
	ASSERT_NE(B, nullptr);
	EXPECT_NE(A, B);
	EXPECT_EQ(Cache.Heads[1], nullptr);
	Malloc.Free(Cache, A);
	Malloc.Free(Cache, B);
	Malloc.Free(Cache, Kept);
	EXPECT_EQ(Cache.Heads[1], nullptr);
	EXPECT_EQ(Cache.Counts[1], 0u);
	// What it gave back is there for a live thread.
	FCache Live;
	std::vector<void*> Again;
	for (int I = 0; I < 3; ++I)
	{
		Again.push_back(Malloc.Allocate(Live, 24));
	}
	for (void* Block : {A, B, Kept})
	{
		EXPECT_NE(std::find(Again.begin(), Again.end(), Block), Again.end());
	}
	Malloc.Flush(Live);
}

TEST(FMallocBinnedTest, WithoutAddressRoomItGivesNothing)
{
	// Sixteen classes of 2^46 bytes each are more than any process's address space.
	FMallocBinned Malloc(46);
	FCache Cache;
	EXPECT_EQ(Malloc.Allocate(Cache, 16), nullptr);
	EXPECT_FALSE(Malloc.IsServing());
	EXPECT_FALSE(Malloc.Owns(&Cache));
}

TEST(FMallocBinnedTest, ThreadsHandingBlocksToEachOtherNeverShareOne)
{
	FMallocBinned Malloc(22);
	{
		// Reserved up front: a thread asking while another reserves is sent to the C library.
		FCache First;
		Malloc.Free(First, Malloc.Allocate(First, 16));
		Malloc.Flush(First);
	}
	constexpr int NumThreads = 6;
	constexpr int Rounds = 20000;
	std::mutex QueueLock;
	std::deque<std::pair<uint64*, uint64>> Queue;
	std::atomic<int> Faults{0};
	auto Check = [&](uint64* Block, uint64 Tag) {
		if (Block[0] != Tag || Block[1] != ~Tag)
		{
			++Faults;
		}
	};
	std::vector<std::thread> Threads;
	for (int T = 0; T < NumThreads; ++T)
	{
		Threads.emplace_back([&, T] {
			FCache Cache;
			std::mt19937 Random{uint32(T)};
			std::vector<std::pair<uint64*, uint64>> Own;
			for (int R = 0; R < Rounds; ++R)
			{
				const SIZE_T Size = 16 + Random() % (FMallocBinned::MaxSmallSize - 15);
				auto* Block = static_cast<uint64*>(Malloc.Allocate(Cache, Size));
				if (Block == nullptr)
				{
					++Faults;
					break;
				}
				// A tag no other holder writes: thread and round.
				const uint64 Tag = (uint64(T) << 32) | uint64(R);
				Block[0] = Tag;
				Block[1] = ~Tag;
				switch (Random() % 3)
				{
				case 0:
				{
					std::lock_guard<std::mutex> Guard(QueueLock);
					Queue.emplace_back(Block, Tag);
					break;
				}
				case 1:
					Own.emplace_back(Block, Tag);
					break;
				default:
				{
					std::pair<uint64*, uint64> Taken{nullptr, 0};
					{
						std::lock_guard<std::mutex> Guard(QueueLock);
						if (!Queue.empty())
						{
							Taken = Queue.front();
							Queue.pop_front();
						}
					}
					if (Taken.first != nullptr)
					{
						Check(Taken.first, Taken.second);
						Malloc.Free(Cache, Taken.first);
					}
					Check(Block, Tag);
					Malloc.Free(Cache, Block);
					break;
				}
				}
				if (Own.size() > 64)
				{
					for (auto& [Held, HeldTag] : Own)
					{
						Check(Held, HeldTag);
						Malloc.Free(Cache, Held);
					}
					Own.clear();
				}
			}
			for (auto& [Held, HeldTag] : Own)
			{
				Check(Held, HeldTag);
				Malloc.Free(Cache, Held);
			}
			Malloc.Flush(Cache);
		});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	FCache Last;
	for (auto& [Block, Tag] : Queue)
	{
		Check(Block, Tag);
		Malloc.Free(Last, Block);
	}
	Malloc.Flush(Last);
	EXPECT_EQ(Faults.load(), 0);
}

TEST(FMallocBinnedTest, CarvedRoomCountsEveryBlockOnceAndReuseCarvesNothing)
{
	FMallocBinned Malloc(16);
	FCache Cache;
	EXPECT_EQ(Malloc.CarvedBytes(), 0u);
	std::vector<void*> Blocks;
	for (int I = 0; I < 1000; ++I)
	{
		Blocks.push_back(Malloc.Allocate(Cache, 40));
	}
	// Whole batches of 48-byte blocks: at least the thousand taken, less than one batch more.
	const SIZE_T Carved = Malloc.CarvedBytes();
	EXPECT_GE(Carved, 1000u * 48);
	EXPECT_LT(Carved, 1000u * 48 + FMallocBinned::BatchSize(2) * 48);
	for (void* Block : Blocks)
	{
		Malloc.Free(Cache, Block);
	}
	for (int I = 0; I < 1000; ++I)
	{
		Blocks[size_t(I)] = Malloc.Allocate(Cache, 40);
	}
	EXPECT_EQ(Malloc.CarvedBytes(), Carved);
	Malloc.Flush(Cache);
}

// The process's own allocator: threads that come and go give their blocks back, so a stream of
// short-lived threads carves no more room than one of them needs.
TEST(FMallocBinnedTest, EndedThreadsGiveTheirBlocksBack)
{
	if (!AwMemory::IsEngineAllocatorActive())
	{
		GTEST_SKIP() << "new and delete go to the C library in this build";
	}
	auto Work = [] {
		std::vector<std::unique_ptr<char[]>> Held;
		for (int Round = 0; Round < 4; ++Round)
		{
			for (int I = 0; I < 500; ++I)
			{
				Held.emplace_back(new char[size_t(16 + I % 240)]);
			}
			Held.clear();
		}
	};
	std::thread(Work).join();
	const SIZE_T After1 = AwMemory::EngineAllocatorCarvedBytes();
	for (int T = 0; T < 50; ++T)
	{
		std::thread(Work).join();
	}
	// Each thread without the hand-back would keep up to two batches of every class.
	EXPECT_LT(AwMemory::EngineAllocatorCarvedBytes() - After1, SIZE_T(64) * 1024);
}
