// Which allocator serves the process's new and delete. Normal builds link mimalloc, whose shared
// library replaces new, delete and malloc for the whole process; the sanitizer and fuzzing builds
// (and -DAW_MIMALLOC=OFF) keep the C library's, so that their tools see every allocation.
#pragma once

namespace AwMemory
{
	// "mimalloc" when a block from new is mimalloc's, else "the C library". Asks the allocator
	// rather than the build settings.
	const char* NewDeleteAllocatorName();
}
