/*
 * Reports failed assertions on stderr. Fail() flushes its message and aborts the program, whereas
 * Ensure() prints and returns false, so the caller carries on.
 */
#include "Engine/Core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace AwAssert
{
	void Fail(const char* Expr, const char* File, int Line, const char* Message)
	{
		std::fprintf(stderr, "Assertion failed: %s%s%s at %s:%d\n", Expr, Message ? " - " : "", Message ? Message : "", File, Line);
		std::fflush(stderr);
		std::abort();
	}

	bool Ensure(const char* Expr, const char* File, int Line)
	{
		std::fprintf(stderr, "Ensure failed: %s at %s:%d\n", Expr, File, Line);
		return false;
	}
}
