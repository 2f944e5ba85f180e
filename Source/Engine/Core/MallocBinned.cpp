#include "Engine/Core/MallocBinned.h"

#include <algorithm>

#include <sys/mman.h>

FMallocBinned::~FMallocBinned()
{
	if (State.load(std::memory_order_acquire) == Reserved)
	{
		munmap(reinterpret_cast<void*>(Base.load(std::memory_order_relaxed)), Span.load(std::memory_order_relaxed));
	}
}

bool FMallocBinned::EnsureReserved()
{
	int32 Current = State.load(std::memory_order_acquire);
	if (Current == Reserved)
	{
		return true;
	}
	// One thread reserves; any other asking meanwhile is sent to the C library for this block.
	if (Current != Unreserved || !State.compare_exchange_strong(Current, Reserving, std::memory_order_acq_rel))
	{
		return false;
	}
	const SIZE_T ClassRoom = SIZE_T(1) << ClassShift;
	const SIZE_T Total = ClassRoom * NumClasses;
	// Address room only, inaccessible: it is made usable (and counted against the system's commit
	// limit) a granule at a time as blocks are carved from it.
	void* Room = mmap(nullptr, Total, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
	if (Room == MAP_FAILED)
	{
		State.store(Unavailable, std::memory_order_release);
		return false;
	}
	const uintptr_t First = reinterpret_cast<uintptr_t>(Room);
	for (int32 Class = 0; Class < NumClasses; ++Class)
	{
		std::lock_guard<std::mutex> Guard(Shared[Class].Lock);
		Shared[Class].Next = First + SIZE_T(Class) * ClassRoom;
		// Room for whole blocks only (a class size need not divide the class's room).
		Shared[Class].End = Shared[Class].Next + ClassRoom / ClassSize(Class) * ClassSize(Class);
		Shared[Class].Usable = Shared[Class].Next;
	}
	Base.store(First, std::memory_order_relaxed);
	Span.store(Total, std::memory_order_relaxed);
	State.store(Reserved, std::memory_order_release);
	return true;
}

void* FMallocBinned::Refill(FThreadCache& Cache, int32 Class)
{
	if (void* Block = Pop(Cache, Class))
	{
		return Block;
	}
	if (!EnsureReserved())
	{
		return nullptr;
	}
	FShared& S = Shared[Class];
	const SIZE_T Size = ClassSize(Class);
	std::lock_guard<std::mutex> Guard(S.Lock);
	// A retired cache takes single blocks and keeps none.
	const uint32 Wanted = Cache.bRetired ? 1 : BatchSize(Class);
	void* Head = S.Head;
	uint32 Taken = 0;
	if (Head != nullptr)
	{
		// Blocks given back, newest first, as they lie in the shared list.
		void* Tail = Head;
		Taken = 1;
		while (Taken < Wanted && *static_cast<void**>(Tail) != nullptr)
		{
			Tail = *static_cast<void**>(Tail);
			++Taken;
		}
		S.Head = *static_cast<void**>(Tail);
		*static_cast<void**>(Tail) = nullptr;
	}
	else
	{
		// Fresh room, in address order.
		Taken = uint32(std::min<uintptr_t>(Wanted, (S.End - S.Next) / Size));
		if (Taken == 0 || !MakeUsable(S, S.Next + Taken * Size))
		{
			return nullptr;
		}
		Head = reinterpret_cast<void*>(S.Next);
		for (uint32 I = 0; I < Taken; ++I)
		{
			void* Block = reinterpret_cast<void*>(S.Next + I * Size);
			*static_cast<void**>(Block) = I + 1 < Taken ? reinterpret_cast<void*>(S.Next + (I + 1) * Size) : nullptr;
		}
		S.Next += Taken * Size;
	}
	Cache.Heads[Class] = *static_cast<void**>(Head);
	Cache.Counts[Class] = Taken - 1;
	return Head;
}

bool FMallocBinned::MakeUsable(FShared& S, uintptr_t Until)
{
	if (Until <= S.Usable)
	{
		return true;
	}
	// Whole granules, but never beyond the class's own range.
	constexpr uintptr_t Granule = 64 * 1024;
	const uintptr_t ClassEnd = S.End;
	uintptr_t NewUsable = (Until + Granule - 1) & ~(Granule - 1);
	if (NewUsable > ClassEnd)
	{
		NewUsable = ClassEnd;
	}
	// The range's start is page-aligned and every earlier step ended on a granule (or the end).
	const uintptr_t Page = 4096;
	const uintptr_t From = S.Usable & ~(Page - 1);
	if (mprotect(reinterpret_cast<void*>(From), NewUsable - From, PROT_READ | PROT_WRITE) != 0)
	{
		// Out of memory the system will commit: the class is treated as full.
		S.End = S.Next;
		return false;
	}
	S.Usable = NewUsable;
	return true;
}

void FMallocBinned::FreeShared(int32 Class, void* Block)
{
	FShared& S = Shared[Class];
	std::lock_guard<std::mutex> Guard(S.Lock);
	*static_cast<void**>(Block) = S.Head;
	S.Head = Block;
}

void FMallocBinned::Spill(FThreadCache& Cache, int32 Class)
{
	// The newest blocks stay with the thread (they are the likeliest to be in its cache lines); a
	// batch from behind them goes to the shared list.
	const uint32 Keep = Cache.Counts[Class] - BatchSize(Class);
	void* Last = Cache.Heads[Class];
	for (uint32 I = 1; I < Keep; ++I)
	{
		Last = *static_cast<void**>(Last);
	}
	void* First = *static_cast<void**>(Last);
	void* Tail = First;
	for (uint32 I = 1; I < BatchSize(Class); ++I)
	{
		Tail = *static_cast<void**>(Tail);
	}
	*static_cast<void**>(Last) = *static_cast<void**>(Tail);
	Cache.Counts[Class] = Keep;
	FShared& S = Shared[Class];
	std::lock_guard<std::mutex> Guard(S.Lock);
	*static_cast<void**>(Tail) = S.Head;
	S.Head = First;
}

void FMallocBinned::Flush(FThreadCache& Cache)
{
	for (int32 Class = 0; Class < NumClasses; ++Class)
	{
		void* First = Cache.Heads[Class];
		if (First == nullptr)
		{
			continue;
		}
		void* Tail = First;
		while (*static_cast<void**>(Tail) != nullptr)
		{
			Tail = *static_cast<void**>(Tail);
		}
		Cache.Heads[Class] = nullptr;
		Cache.Counts[Class] = 0;
		FShared& S = Shared[Class];
		std::lock_guard<std::mutex> Guard(S.Lock);
		*static_cast<void**>(Tail) = S.Head;
		S.Head = First;
	}
}

SIZE_T FMallocBinned::CarvedBytes()
{
	if (!IsServing())
	{
		return 0;
	}
	const uintptr_t First = Base.load(std::memory_order_relaxed);
	SIZE_T Total = 0;
	for (int32 Class = 0; Class < NumClasses; ++Class)
	{
		std::lock_guard<std::mutex> Guard(Shared[Class].Lock);
		Total += Shared[Class].Next - (First + (SIZE_T(Class) << ClassShift));
	}
	return Total;
}

void FMallocBinned::LockAll()
{
	for (FShared& S : Shared)
	{
		S.Lock.lock();
	}
}

void FMallocBinned::UnlockAll()
{
	for (int32 Class = NumClasses - 1; Class >= 0; --Class)
	{
		Shared[Class].Lock.unlock();
	}
}
