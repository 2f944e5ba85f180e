// Assertions. check() guards programming errors and stops the program with a message;
// ensure() reports once and lets the caller handle the failure.
#pragma once

#include "Engine/Core/CoreTypes.h"

namespace AwAssert
{
	[[noreturn]] void Fail(const char* Expr, const char* File, int Line, const char* Message);
	bool Ensure(const char* Expr, const char* File, int Line);
}

#define check(expr) \
	do { if (!(expr)) { ::AwAssert::Fail(#expr, __FILE__, __LINE__, nullptr); } } while (false)
#define checkf(expr, msg) \
	do { if (!(expr)) { ::AwAssert::Fail(#expr, __FILE__, __LINE__, msg); } } while (false)
#define checkNoEntry() ::AwAssert::Fail("unreachable", __FILE__, __LINE__, nullptr)
#define ensure(expr) ((expr) ? true : ::AwAssert::Ensure(#expr, __FILE__, __LINE__))
#define ensureMsgf(expr, ...) ensure(expr)
