// Fixed-size integer names, character type and the few macros every engine and game file uses.
#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;

// Strings are UTF-8 throughout; TCHAR is a byte and TEXT() leaves the literal as it is.
using TCHAR = char;
using ANSICHAR = char;
using UTF8CHAR = char;
#define TEXT(x) x

inline constexpr int32 INDEX_NONE = -1;

enum EForceInit
{
	ForceInit,
	ForceInitToZero
};

enum ENoInit
{
	NoInit
};

namespace ESearchCase
{
	enum Type
	{
		CaseSensitive,
		IgnoreCase,
	};
}

namespace ESearchDir
{
	enum Type
	{
		FromStart,
		FromEnd,
	};
}

#define UE_ARRAY_COUNT(a) (sizeof(a) / sizeof((a)[0]))
