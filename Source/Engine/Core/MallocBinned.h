// The engine's small-block allocator: blocks of up to 256 bytes in sixteen size classes of 16-byte
// steps, each class carved from an address range of its own, handed out and taken back through
// per-thread free lists without locks. A thread's list that grows long gives a batch back to the
// class's shared list, and a thread that ends gives all of its blocks back, so blocks freed on
// another thread than the one that took them are used again. The ranges are reserved as address
// room only and made usable 64 KB at a time as blocks are carved. Blocks are never returned to the
// system; a class whose range is used up, or a process where the range cannot be reserved or made
// usable, leaves the caller to the C library (Allocate gives null).
//
// The process's new and delete go through one such allocator (MemoryOperators.cpp), except in
// sanitizer and fuzzing builds, whose tools must see every allocation.
#pragma once

#include "Engine/Core/CoreTypes.h"

#include <atomic>
#include <mutex>

namespace AwMallocBinned
{
	constexpr int32 NumClasses = 16;
	constexpr SIZE_T ClassStep = 16;

	// About 4 KB a batch, 16 to 128 blocks.
	constexpr uint32 BatchSize(int32 Class)
	{
		const SIZE_T Blocks = 4096 / (SIZE_T(Class + 1) * ClassStep);
		return uint32(Blocks < 16 ? 16 : (Blocks > 128 ? 128 : Blocks));
	}
	constexpr uint32 CacheLimit(int32 Class) { return 2 * BatchSize(Class); }

	// The limits as a table: the class of a block found from its address is not a constant.
	struct FCacheLimits
	{
		uint32 Limits[NumClasses];
		constexpr FCacheLimits() : Limits()
		{
			for (int32 Class = 0; Class < NumClasses; ++Class)
			{
				Limits[Class] = CacheLimit(Class);
			}
		}
	};
	inline constexpr FCacheLimits CacheLimits{};
}

class FMallocBinned
{
public:
	static constexpr int32 NumClasses = AwMallocBinned::NumClasses;
	static constexpr SIZE_T ClassStep = AwMallocBinned::ClassStep;
	static constexpr SIZE_T MaxSmallSize = NumClasses * ClassStep;

	// One thread's free lists. Each thread has its own; a retired cache (its thread is ending)
	// holds nothing and sends every call to the shared lists.
	struct FThreadCache
	{
		void* Heads[NumClasses] = {};
		uint32 Counts[NumClasses] = {};
		bool bRetired = false;
	};

	// Every class gets 2^ClassShift bytes of address room, reserved on the first allocation.
	constexpr explicit FMallocBinned(int32 InClassShift) : ClassShift(InClassShift) {}
	// Releases the address room. The process's allocator is never destroyed.
	~FMallocBinned();
	FMallocBinned(const FMallocBinned&) = delete;
	FMallocBinned& operator=(const FMallocBinned&) = delete;

	static constexpr int32 ClassOf(SIZE_T Size) { return Size == 0 ? 0 : int32((Size - 1) / ClassStep); }
	static constexpr SIZE_T ClassSize(int32 Class) { return SIZE_T(Class + 1) * ClassStep; }

	// A block of at least Size bytes (Size at most MaxSmallSize), aligned to 16 bytes; null when
	// this allocator has none to give.
	void* Allocate(FThreadCache& Cache, SIZE_T Size)
	{
		const int32 Class = ClassOf(Size);
		if (void* Block = Pop(Cache, Class))
		{
			return Block;
		}
		return Refill(Cache, Class);
	}

	// The quick half of Allocate: a block from the thread's own list, or null.
	static void* Pop(FThreadCache& Cache, int32 Class)
	{
		void* Block = Cache.Heads[Class];
		if (Block != nullptr)
		{
			Cache.Heads[Class] = *static_cast<void**>(Block);
			--Cache.Counts[Class];
		}
		return Block;
	}

	// The slow half: a batch from the class's shared list or fresh room into the thread's list,
	// one block of it returned; null when the class has no room left or none could be reserved.
	void* Refill(FThreadCache& Cache, int32 Class);

	// Whether the address room is reserved (before the first allocation, or where it could not be
	// reserved, every Allocate gives null).
	bool IsServing() const { return State.load(std::memory_order_acquire) == Reserved; }

	// Whether Block came from this allocator (any pointer may be asked).
	bool Owns(const void* Block) const
	{
		return OffsetOf(Block) < Span.load(std::memory_order_relaxed);
	}

	// The usable size of a block this allocator gave.
	SIZE_T BlockSize(const void* Block) const { return ClassSize(ClassOfBlock(Block)); }

	// Takes back a block this allocator gave, on any thread.
	void Free(FThreadCache& Cache, void* Block) { TryFree(Cache, Block); }

	// Takes back Block when this allocator gave it; false (and nothing done) for any other pointer.
	bool TryFree(FThreadCache& Cache, void* Block)
	{
		const uintptr_t Offset = OffsetOf(Block);
		if (Offset >= Span.load(std::memory_order_relaxed))
		{
			return false;
		}
		const int32 Class = int32(Offset >> ClassShift);
		if (Cache.bRetired)
		{
			FreeShared(Class, Block);
			return true;
		}
		*static_cast<void**>(Block) = Cache.Heads[Class];
		Cache.Heads[Class] = Block;
		if (++Cache.Counts[Class] > AwMallocBinned::CacheLimits.Limits[Class])
		{
			Spill(Cache, Class);
		}
		return true;
	}

	// Gives every block of the cache to the shared lists (when its thread ends).
	void Flush(FThreadCache& Cache);

	// The bytes of room handed out so far (every block carved, in use or free): what the
	// allocator holds of the process's memory.
	SIZE_T CarvedBytes();

	// Holds every shared list still across a fork, so that the child finds none of them locked by
	// a thread it does not have.
	void LockAll();
	void UnlockAll();

	// Blocks moved between a thread's list and the shared list at once, and the most a thread's
	// list of the class holds before it gives a batch back.
	static constexpr uint32 BatchSize(int32 Class) { return AwMallocBinned::BatchSize(Class); }
	static constexpr uint32 CacheLimit(int32 Class) { return AwMallocBinned::CacheLimit(Class); }

private:
	struct FShared
	{
		std::mutex Lock;
		void* Head = nullptr;
		// The class's untouched room: [Next, End), usable up to Usable.
		uintptr_t Next = 0;
		uintptr_t End = 0;
		uintptr_t Usable = 0;
	};

	// Where Block lies from the start of the room (any pointer: one outside it lies at Span or beyond).
	uintptr_t OffsetOf(const void* Block) const { return uintptr_t(Block) - Base.load(std::memory_order_relaxed); }
	int32 ClassOfBlock(const void* Block) const { return int32(OffsetOf(Block) >> ClassShift); }
	bool EnsureReserved();
	bool MakeUsable(FShared& S, uintptr_t Until);
	void FreeShared(int32 Class, void* Block);
	void Spill(FThreadCache& Cache, int32 Class);

	enum : int32
	{
		Unreserved,
		Reserving,
		Reserved,
		Unavailable
	};

	const int32 ClassShift;
	std::atomic<int32> State{Unreserved};
	std::atomic<uintptr_t> Base{0};
	std::atomic<uintptr_t> Span{0};
	FShared Shared[NumClasses];
};

namespace AwMemory
{
	// Whether the process's new and delete go through the engine's small-block allocator.
	bool IsEngineAllocatorActive();

	// The room the process's small-block allocator has carved so far (0 when it is not active).
	SIZE_T EngineAllocatorCarvedBytes();
}
