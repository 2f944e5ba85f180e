/*
 * Names the allocator behind new by taking a 16-byte probe block and asking mimalloc whether it
 * owns it.
 */
#include "Engine/Core/Memory.h"

#include <new>

#if AW_MIMALLOC
#include <mimalloc.h>
#endif

const char* AwMemory::NewDeleteAllocatorName()
{
#if AW_MIMALLOC
	void* Block = ::operator new(16);
	const bool bMimalloc = mi_is_in_heap_region(Block);
	::operator delete(Block);
	if (bMimalloc)
	{
		return "mimalloc";
	}
#endif
	return "the C library";
}
