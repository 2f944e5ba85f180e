// The process's new and delete: blocks of up to 256 bytes from the engine's small-block allocator,
// larger ones (and any the allocator cannot give) from the C library. Sanitizer and fuzzing builds
// leave new and delete to the library, so that their tools see every allocation.
#include "Engine/Core/MallocBinned.h"

#include <cstdlib>
#include <new>

#include <pthread.h>

#if AW_ENGINE_MALLOC

namespace
{
	// Storage whose object is never destroyed: blocks are freed until the process's very end.
	template <typename T>
	union TNeverDestroyed
	{
		T Value;
		template <typename... ArgTypes>
		constexpr explicit TNeverDestroyed(ArgTypes... Args) : Value(Args...)
		{
		}
		~TNeverDestroyed() {}
	};

	// 64 MB of address room for each size class.
	constinit TNeverDestroyed<FMallocBinned> GMalloc(26);
	thread_local constinit FMallocBinned::FThreadCache GCache;

	// Gives a thread's blocks back when it ends; later calls on that thread use the shared lists.
	struct FCacheRetirer
	{
		~FCacheRetirer()
		{
			GMalloc.Value.Flush(GCache);
			GCache.bRetired = true;
		}
	};

	[[gnu::noinline]] void* MallocOrThrow(std::size_t Size)
	{
		if (Size == 0)
		{
			Size = 1;
		}
		for (;;)
		{
			if (void* Block = std::malloc(Size))
			{
				return Block;
			}
			const std::new_handler Handler = std::get_new_handler();
			if (Handler == nullptr)
			{
				throw std::bad_alloc();
			}
			Handler();
		}
	}

	[[gnu::noinline]] void* NewSlow(std::size_t Size)
	{
		if (!GCache.bRetired)
		{
			// The first refill of a thread arms the hand-back at its end.
			static thread_local FCacheRetirer Retirer;
			(void)Retirer;
		}
		if (void* Block = GMalloc.Value.Refill(GCache, FMallocBinned::ClassOf(Size)))
		{
			return Block;
		}
		return MallocOrThrow(Size);
	}

	inline void* New(std::size_t Size)
	{
		// A size of 0 wraps around and goes to the C library.
		if (Size - 1 < FMallocBinned::MaxSmallSize)
		{
			if (void* Block = FMallocBinned::Pop(GCache, int32((Size - 1) / FMallocBinned::ClassStep)))
			{
				return Block;
			}
			return NewSlow(Size);
		}
		return MallocOrThrow(Size);
	}

	// A fork waits until no other thread is inside the shared lists.
	[[gnu::constructor]] void RegisterForkHandlers()
	{
		pthread_atfork([] { GMalloc.Value.LockAll(); }, [] { GMalloc.Value.UnlockAll(); }, [] { GMalloc.Value.UnlockAll(); });
	}

	inline void Delete(void* Block) noexcept
	{
		if (!GMalloc.Value.TryFree(GCache, Block))
		{
			std::free(Block);
		}
	}
}

void* operator new(std::size_t Size)
{
	return New(Size);
}
void* operator new[](std::size_t Size)
{
	return New(Size);
}
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
	try
	{
		return New(Size);
	}
	catch (...)
	{
		return nullptr;
	}
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
	try
	{
		return New(Size);
	}
	catch (...)
	{
		return nullptr;
	}
}
void operator delete(void* Block) noexcept
{
	Delete(Block);
}
void operator delete[](void* Block) noexcept
{
	Delete(Block);
}
void operator delete(void* Block, std::size_t) noexcept
{
	Delete(Block);
}
void operator delete[](void* Block, std::size_t) noexcept
{
	Delete(Block);
}
void operator delete(void* Block, const std::nothrow_t&) noexcept
{
	Delete(Block);
}
void operator delete[](void* Block, const std::nothrow_t&) noexcept
{
	Delete(Block);
}

bool AwMemory::IsEngineAllocatorActive()
{
	return GMalloc.Value.IsServing();
}

SIZE_T AwMemory::EngineAllocatorCarvedBytes()
{
	return GMalloc.Value.CarvedBytes();
}

#else

bool AwMemory::IsEngineAllocatorActive()
{
	return false;
}

SIZE_T AwMemory::EngineAllocatorCarvedBytes()
{
	return 0;
}

#endif
