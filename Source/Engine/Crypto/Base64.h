// Standard Base64 (RFC 4648 alphabet, "=" padding), always written on one line.
#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/CoreTypes.h"

class FBase64
{
public:
	// Encodes bytes as one line of Base64 text, without any line break.
	static std::string Encode(std::string_view Bytes);

	// Decodes Base64 text. ASCII blanks and line breaks are skipped, as OpenSSL's decoder does;
	// anything else outside the alphabet, a length that is not a whole number of groups, or
	// misplaced padding fails and leaves OutBytes empty. An empty text decodes to no bytes.
	static bool Decode(std::string_view Text, std::string& OutBytes);

	// Length of the encoding of a given number of bytes.
	static size_t GetEncodedSize(size_t NumBytes) { return (NumBytes + 2) / 3 * 4; }
};
