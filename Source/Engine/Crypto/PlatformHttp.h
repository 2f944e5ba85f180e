// URL (percent) encoding of text for HTTP form bodies and query strings.
#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/String.h"

class FGenericPlatformHttp
{
public:
	// Letters, digits and "-", ".", "_", "~" stay; every other byte of the UTF-8 text becomes "%"
	// and two upper-case hexadecimal digits.
	static FString UrlEncode(const FString& Text);

	// The reverse: "%XX" (either case of hex digit) becomes its byte and "+" a blank, as in a
	// form body. A "%" not followed by two hexadecimal digits is kept as it stands.
	static FString UrlDecode(const FString& Text);

	// Strict decoding: fails, leaving Out empty, when a "%" is not followed by two hex digits.
	static bool TryUrlDecode(std::string_view Text, std::string& Out);

	// Byte-level forms of the above, appending to Out.
	static void UrlEncodeAppend(std::string_view Text, std::string& Out);
	static bool IsUnreserved(unsigned char C)
	{
		return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-' || C == '.' || C == '_' || C == '~';
	}
};
