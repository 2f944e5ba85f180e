// Every heap block from new is counted (GNumNews), so that a benchmark can report allocations per
// frame or per operation. Include it in one source file of a benchmark program only.
// The replacements stay out of line: inlined into a caller, GCC would pair the caller's new with
// the free below and warn.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

namespace AwBench
{
	inline thread_local std::uint64_t GNumNews = 0;
}

__attribute__((noinline)) void* operator new(std::size_t Size)
{
	++AwBench::GNumNews;
	if (void* Block = std::malloc(Size ? Size : 1))
	{
		return Block;
	}
	throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t Size)
{
	return ::operator new(Size);
}
__attribute__((noinline)) void operator delete(void* Block) noexcept
{
	std::free(Block);
}
__attribute__((noinline)) void operator delete[](void* Block) noexcept
{
	std::free(Block);
}
__attribute__((noinline)) void operator delete(void* Block, std::size_t) noexcept
{
	std::free(Block);
}
__attribute__((noinline)) void operator delete[](void* Block, std::size_t) noexcept
{
	std::free(Block);
}
