/*
 * Converts text to and from percent-encoded form. Encoding looks each byte up in a table built at
 * compile time; decoding runs through one loop that either keeps or rejects a malformed escape, as
 * the caller chooses. A literal "+" is encoded as "%2B", so it survives a round trip although the
 * decoder reads "+" as a blank.
 */
#include "Engine/Crypto/PlatformHttp.h"

namespace
{
	constexpr char HexDigits[] = "0123456789ABCDEF";

	int32 HexValue(unsigned char C)
	{
		if (C >= '0' && C <= '9')
		{
			return C - '0';
		}
		if (C >= 'A' && C <= 'F')
		{
			return C - 'A' + 10;
		}
		if (C >= 'a' && C <= 'f')
		{
			return C - 'a' + 10;
		}
		return -1;
	}

	// Holds the same character set as IsUnreserved in the header; a change to one needs the same
	// change in the other.
	struct FUnreservedTable
	{
		bool Keep[256] = {};
		constexpr FUnreservedTable()
		{
			for (int32 C = 0; C < 256; ++C)
			{
				Keep[C] = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-' || C == '.' || C == '_' || C == '~';
			}
		}
	};
	constexpr FUnreservedTable Unreserved;

	// Decodes into Out; returns false at the first malformed escape when bStrict, else keeps it.
	bool DecodeInto(std::string_view Text, std::string& Out, bool bStrict)
	{
		// Decoding never lengthens the text, so this one reservation is enough.
		Out.reserve(Out.size() + Text.size());
		for (size_t i = 0; i < Text.size(); ++i)
		{
			const unsigned char C = static_cast<unsigned char>(Text[i]);
			if (C == '%')
			{
				// A digit past the end counts as -1, so a text ending in "%4" is malformed.
				const int32 H = (i + 1 < Text.size()) ? HexValue(static_cast<unsigned char>(Text[i + 1])) : -1;
				const int32 L = (i + 2 < Text.size()) ? HexValue(static_cast<unsigned char>(Text[i + 2])) : -1;
				if (H >= 0 && L >= 0)
				{
					// For "%2F" this is 2 * 16 + 15 = 47, the slash.
					Out.push_back(static_cast<char>(H * 16 + L));
					i += 2;
					continue;
				}
				if (bStrict)
				{
					return false;
				}
				// Just the "%" is consumed here; the characters after it are read afresh, so
				// "%%41" becomes "%A".
				Out.push_back('%');
			}
			else if (C == '+')
			{
				Out.push_back(' ');
			}
			else
			{
				Out.push_back(static_cast<char>(C));
			}
		}
		return true;
	}
}

void FGenericPlatformHttp::UrlEncodeAppend(std::string_view Text, std::string& Out)
{
	// Worst case three characters per byte; size once, then write through a pointer.
	const size_t Start = Out.size();
	// Text must not view Out, since this resize may move the storage.
	Out.resize(Start + Text.size() * 3);
	char* Dest = Out.data() + Start;
	for (const char Ch : Text)
	{
		const unsigned char C = static_cast<unsigned char>(Ch);
		if (Unreserved.Keep[C])
		{
			*Dest++ = Ch;
		}
		else
		{
			Dest[0] = '%';
			Dest[1] = HexDigits[C >> 4];
			Dest[2] = HexDigits[C & 15];
			Dest += 3;
		}
	}
	Out.resize(static_cast<size_t>(Dest - Out.data()));
}

FString FGenericPlatformHttp::UrlEncode(const FString& Text)
{
	std::string Out;
	UrlEncodeAppend(Text.View(), Out);
	return FString(std::move(Out));
}

FString FGenericPlatformHttp::UrlDecode(const FString& Text)
{
	std::string Out;
	DecodeInto(Text.View(), Out, false);
	return FString(std::move(Out));
}

bool FGenericPlatformHttp::TryUrlDecode(std::string_view Text, std::string& Out)
{
	Out.clear();
	if (!DecodeInto(Text, Out, true))
	{
		Out.clear();
		return false;
	}
	return true;
}
