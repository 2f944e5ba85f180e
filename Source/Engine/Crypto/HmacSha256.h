// HMAC-SHA256 (OpenSSL libcrypto) and the constant-time comparison its checks need.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Engine/Core/CoreTypes.h"

class FHmacSha256
{
public:
	using FDigest = std::array<uint8, 32>;

	// The MAC of Data under Key (any length, also empty).
	static FDigest Compute(std::string_view Key, std::string_view Data);
	// The MAC as 64 lowercase hexadecimal digits.
	static std::string ComputeHex(std::string_view Key, std::string_view Data);
	// Whether two byte strings are equal, in a time that depends only on their lengths.
	static bool ConstantTimeEquals(std::string_view A, std::string_view B);
	// Count random bytes from the system's generator as lowercase hexadecimal (2 * Count digits).
	static std::string RandomHex(int32 Count);
};
