/*
 * Converts GUIDs between four 32-bit parts and their text forms, and makes random ones. Parsing
 * picks a format from the text's length, then reads it strictly into a local result through
 * helpers that advance a shared position; the caller's GUID is assigned only once the whole text
 * has been consumed. Writing is the mirror image, with the short form going through a 16-byte
 * array and the base-36 form through one 128-bit number. New GUIDs come from a single generator
 * shared by all threads behind a mutex.
 */
#include "Engine/Core/Guid.h"

#include <cstdio>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

#include "Engine/Core/Assert.h"

namespace
{
	const char Base64UrlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
	const char Base36Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

	int32 HexValue(char C)
	{
		if (C >= '0' && C <= '9') return C - '0';
		if (C >= 'a' && C <= 'f') return C - 'a' + 10;
		if (C >= 'A' && C <= 'F') return C - 'A' + 10;
		return -1;
	}

	// Reads exactly Count hex digits at Pos.
	bool ReadHex(std::string_view Text, size_t& Pos, size_t Count, uint32& Out)
	{
		// Checking the length up front lets the loop index freely. Pos and Out change only on
		// success.
		if (Pos + Count > Text.size())
		{
			return false;
		}
		uint32 Value = 0;
		for (size_t Index = 0; Index < Count; ++Index)
		{
			const int32 Digit = HexValue(Text[Pos + Index]);
			if (Digit < 0)
			{
				return false;
			}
			// Each digit moves the earlier ones up four bits, so "1A" gives 1 * 16 + 10 = 26.
			// Callers ask for at most 8 digits, which just fills 32 bits.
			Value = (Value << 4) | uint32(Digit);
		}
		Pos += Count;
		Out = Value;
		return true;
	}

	bool Expect(std::string_view Text, size_t& Pos, std::string_view Literal)
	{
		// Near the end of the text substr returns a shorter view, which simply fails the
		// comparison. It would throw if Pos were past the end, but Pos only moves over text that
		// has matched.
		if (Text.substr(Pos, Literal.size()) != Literal)
		{
			return false;
		}
		Pos += Literal.size();
		return true;
	}

	// "AAAAAAAA-BBBB-BBBB-CCCC-CCCCDDDDDDDD" starting at Pos.
	bool ReadHyphenated(std::string_view Text, size_t& Pos, FGuid& Out)
	{
		uint32 A, B1, B2, C1, C2, D;
		if (!ReadHex(Text, Pos, 8, A) || !Expect(Text, Pos, "-") || !ReadHex(Text, Pos, 4, B1) || !Expect(Text, Pos, "-")
			|| !ReadHex(Text, Pos, 4, B2) || !Expect(Text, Pos, "-") || !ReadHex(Text, Pos, 4, C1) || !Expect(Text, Pos, "-")
			|| !ReadHex(Text, Pos, 4, C2) || !ReadHex(Text, Pos, 8, D))
		{
			return false;
		}
		// The hyphens do not follow the part boundaries: B and C are each split over two groups,
		// so groups 1234 and 5678 give B = 0x12345678.
		Out = FGuid(A, (B1 << 16) | B2, (C1 << 16) | C2, D);
		return true;
	}

	void ToBytes(const FGuid& Guid, uint8 (&Bytes)[16])
	{
		for (int32 Part = 0; Part < 4; ++Part)
		{
			const uint32 Value = Guid[Part];
			for (int32 Byte = 0; Byte < 4; ++Byte)
			{
				// Shifting puts the low byte first on any host, so A = 0x11223344 becomes 44 33 22
				// 11. FromBytes must use the same order, or short texts would not read back to the
				// same GUID.
				Bytes[Part * 4 + Byte] = uint8(Value >> (8 * Byte));
			}
		}
	}

	FGuid FromBytes(const uint8 (&Bytes)[16])
	{
		FGuid Guid;
		for (int32 Part = 0; Part < 4; ++Part)
		{
			uint32 Value = 0;
			for (int32 Byte = 0; Byte < 4; ++Byte)
			{
				Value |= uint32(Bytes[Part * 4 + Byte]) << (8 * Byte);
			}
			Guid[Part] = Value;
		}
		return Guid;
	}

	FString ToShort(const FGuid& Guid)
	{
		uint8 Bytes[16];
		ToBytes(Guid, Bytes);
		std::string Out;
		// Five full triples give 20 characters; the last round starts at byte 15, has one byte
		// left and gives two more, 22 in all. The absent bytes count as zero, which leaves the low
		// 4 bits of the final character clear, as FromShort demands.
		for (int32 Index = 0; Index < 16; Index += 3)
		{
			const uint32 B0 = Bytes[Index];
			const uint32 B1 = Index + 1 < 16 ? Bytes[Index + 1] : 0;
			const uint32 B2 = Index + 2 < 16 ? Bytes[Index + 2] : 0;
			const uint32 Triple = (B0 << 16) | (B1 << 8) | B2;
			Out += Base64UrlAlphabet[(Triple >> 18) & 63];
			Out += Base64UrlAlphabet[(Triple >> 12) & 63];
			if (Index + 1 < 16)
			{
				Out += Base64UrlAlphabet[(Triple >> 6) & 63];
			}
			if (Index + 2 < 16)
			{
				Out += Base64UrlAlphabet[Triple & 63];
			}
		}
		return FString(std::move(Out));
	}

	bool FromShort(std::string_view Text, FGuid& Out)
	{
		if (Text.size() != 22)
		{
			return false;
		}
		uint8 Bytes[18] = {};
		size_t ByteCount = 0;
		uint32 Buffer = 0;
		int32 Bits = 0;
		for (char C : Text)
		{
			int32 Value = -1;
			for (int32 Index = 0; Index < 64; ++Index)
			{
				if (Base64UrlAlphabet[Index] == C)
				{
					Value = Index;
					break;
				}
			}
			if (Value < 0)
			{
				return false;
			}
			Buffer = (Buffer << 6) | uint32(Value);
			Bits += 6;
			if (Bits >= 8)
			{
				Bits -= 8;
				Bytes[ByteCount++] = uint8(Buffer >> Bits);
				// Drops the bits just written out. After the second character 12 bits are held: 8
				// leave as a byte and 4 stay. Without the mask, the final test for zero leftover
				// bits would also see old data.
				Buffer &= (1u << Bits) - 1u;
			}
		}
		// 22 characters carry 132 bits: 16 bytes and 4 bits that must be zero.
		if (ByteCount != 16 || Buffer != 0)
		{
			return false;
		}
		// FromBytes takes a reference to an array of exactly 16 bytes, so the larger work buffer
		// cannot be passed directly.
		uint8 Exact[16];
		for (int32 Index = 0; Index < 16; ++Index)
		{
			Exact[Index] = Bytes[Index];
		}
		Out = FromBytes(Exact);
		return true;
	}

	using uint128 = unsigned __int128;

	uint128 ToNumber(const FGuid& Guid)
	{
		// Each part is widened before its shift, since shifting a 32-bit value by 32 or more is
		// undefined.
		return (uint128(Guid.A) << 96) | (uint128(Guid.B) << 64) | (uint128(Guid.C) << 32) | uint128(Guid.D);
	}

	FString ToBase36(const FGuid& Guid)
	{
		uint128 Value = ToNumber(Guid);
		// 25 digits are needed because 36^24 is below 2^128 and 36^25 is above it. Digits are
		// filled from the right and leading zeros are kept, so 37 becomes 23 zeros followed by
		// "11"; the fixed length is how Parse recognizes this form.
		char Digits[26];
		Digits[25] = '\0';
		for (int32 Index = 24; Index >= 0; --Index)
		{
			Digits[Index] = Base36Alphabet[int32(Value % 36)];
			Value /= 36;
		}
		return FString(Digits);
	}

	bool FromBase36(std::string_view Text, FGuid& Out)
	{
		if (Text.size() != 25)
		{
			return false;
		}
		const uint128 Max = ~uint128(0);
		uint128 Value = 0;
		for (char C : Text)
		{
			int32 Digit = -1;
			if (C >= '0' && C <= '9') Digit = C - '0';
			else if (C >= 'A' && C <= 'Z') Digit = C - 'A' + 10;
			else if (C >= 'a' && C <= 'z') Digit = C - 'a' + 10;
			// Tests for overflow before multiplying: Value * 36 + Digit fits exactly when Value is
			// at most (Max - Digit) / 36. Some 25-digit texts, such as all Z, exceed 128 bits and
			// are refused.
			if (Digit < 0 || Value > (Max - uint128(Digit)) / 36)
			{
				return false;
			}
			Value = Value * 36 + uint128(Digit);
		}
		Out = FGuid(uint32(Value >> 96), uint32(Value >> 64), uint32(Value >> 32), uint32(Value));
		return true;
	}
}

FGuid::FGuid(const FString& InGuidString)
{
	// The parts already hold their zero initializers when the body runs, and a failed Parse does
	// not touch them, so the result can be ignored.
	Parse(InGuidString, *this);
}

FGuid FGuid::NewGuid()
{
	static std::mutex Mutex;
	// Seeded once, on the first call; the language makes the initialization of a local static
	// thread-safe.
	static std::mt19937_64 Engine = []()
	{
		std::random_device Device;
		std::seed_seq Seed{Device(), Device(), Device(), Device(), Device(), Device(), Device(), Device()};
		return std::mt19937_64(Seed);
	}();
	uint64 High, Low;
	{
		// Drawing changes the engine's state, so both draws happen under the lock; the GUID is
		// assembled outside it.
		std::lock_guard<std::mutex> Lock(Mutex);
		High = Engine();
		Low = Engine();
	}
	FGuid Guid(uint32(High >> 32), uint32(High), uint32(Low >> 32), uint32(Low));
	// Replaces bits 12 to 15 of B, so 0x1234ABCD becomes 0x12344BCD and the third hyphenated group
	// starts with 4.
	Guid.B = (Guid.B & 0xFFFF0FFFu) | 0x00004000u;  // version 4
	// Forces the top two bits of C to 10, so the fourth hyphenated group starts with 8, 9, A or B.
	// These fixed bits also keep the result from being zero.
	Guid.C = (Guid.C & 0x3FFFFFFFu) | 0x80000000u;  // RFC 4122 variant
	return Guid;
}

uint32& FGuid::operator[](int32 Index)
{
	checkf(Index >= 0 && Index < 4, "FGuid component index out of range");
	switch (Index)
	{
	case 0: return A;
	case 1: return B;
	case 2: return C;
	default: return D;
	}
}

const uint32& FGuid::operator[](int32 Index) const
{
	checkf(Index >= 0 && Index < 4, "FGuid component index out of range");
	switch (Index)
	{
	case 0: return A;
	case 1: return B;
	case 2: return C;
	default: return D;
	}
}

FString FGuid::ToString(EGuidFormats Format) const
{
	switch (Format)
	{
	case EGuidFormats::DigitsLower:
		return FString::Printf("%08x%08x%08x%08x", A, B, C, D);
	case EGuidFormats::DigitsWithHyphens:
		return FString::Printf("%08X-%04X-%04X-%04X-%04X%08X", A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::DigitsWithHyphensLower:
		return FString::Printf("%08x-%04x-%04x-%04x-%04x%08x", A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::DigitsWithHyphensInBraces:
		return FString::Printf("{%08X-%04X-%04X-%04X-%04X%08X}", A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::DigitsWithHyphensInParentheses:
		return FString::Printf("(%08X-%04X-%04X-%04X-%04X%08X)", A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::HexValuesInBraces:
		// C and D are printed as eight separate bytes, high byte first, unlike the low-first order
		// of the short form.
		return FString::Printf("{0x%08X,0x%04X,0x%04X,{0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X}}", A,
			B >> 16, B & 0xFFFF, C >> 24, (C >> 16) & 0xFF, (C >> 8) & 0xFF, C & 0xFF, D >> 24, (D >> 16) & 0xFF,
			(D >> 8) & 0xFF, D & 0xFF);
	case EGuidFormats::UniqueObjectGuid:
		return FString::Printf("%08X-%08X-%08X-%08X", A, B, C, D);
	case EGuidFormats::Short:
		return ToShort(*this);
	case EGuidFormats::Base36Encoded:
		return ToBase36(*this);
	// A value outside the enum also ends up here and prints as plain upper-case digits.
	case EGuidFormats::Digits:
	default:
		return FString::Printf("%08X%08X%08X%08X", A, B, C, D);
	}
}

bool FGuid::ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid)
{
	const std::string_view Text = GuidString.View();
	size_t Pos = 0;
	FGuid Result;
	bool bOk = false;
	switch (Format)
	{
	case EGuidFormats::Digits:
	// Upper and lower case share a branch because HexValue accepts both, so the lower-case formats
	// also read upper-case text.
	case EGuidFormats::DigitsLower:
		bOk = Text.size() == 32 && ReadHex(Text, Pos, 8, Result.A) && ReadHex(Text, Pos, 8, Result.B)
			&& ReadHex(Text, Pos, 8, Result.C) && ReadHex(Text, Pos, 8, Result.D);
		break;
	case EGuidFormats::DigitsWithHyphens:
	case EGuidFormats::DigitsWithHyphensLower:
		bOk = Text.size() == 36 && ReadHyphenated(Text, Pos, Result);
		break;
	case EGuidFormats::DigitsWithHyphensInBraces:
		bOk = Text.size() == 38 && Expect(Text, Pos, "{") && ReadHyphenated(Text, Pos, Result) && Expect(Text, Pos, "}");
		break;
	case EGuidFormats::DigitsWithHyphensInParentheses:
		bOk = Text.size() == 38 && Expect(Text, Pos, "(") && ReadHyphenated(Text, Pos, Result) && Expect(Text, Pos, ")");
		break;
	case EGuidFormats::HexValuesInBraces:
	{
		// No length test is needed here: the literals and fixed digit counts add up to 68
		// characters, and the position check at the end refuses anything extra.
		uint32 B1, B2, Bytes[8];
		bOk = Expect(Text, Pos, "{0x") && ReadHex(Text, Pos, 8, Result.A) && Expect(Text, Pos, ",0x")
			&& ReadHex(Text, Pos, 4, B1) && Expect(Text, Pos, ",0x") && ReadHex(Text, Pos, 4, B2) && Expect(Text, Pos, ",{");
		for (int32 Index = 0; bOk && Index < 8; ++Index)
		{
			// The first byte follows the brace directly and the other seven need a comma. The loop
			// stops at the first mismatch, leaving later bytes unset, so they are combined only
			// when bOk holds.
			bOk = (Index == 0 || Expect(Text, Pos, ",")) && Expect(Text, Pos, "0x") && ReadHex(Text, Pos, 2, Bytes[Index]);
		}
		bOk = bOk && Expect(Text, Pos, "}}");
		if (bOk)
		{
			Result.B = (B1 << 16) | B2;
			Result.C = (Bytes[0] << 24) | (Bytes[1] << 16) | (Bytes[2] << 8) | Bytes[3];
			Result.D = (Bytes[4] << 24) | (Bytes[5] << 16) | (Bytes[6] << 8) | Bytes[7];
		}
		break;
	}
	case EGuidFormats::UniqueObjectGuid:
		bOk = Text.size() == 35 && ReadHex(Text, Pos, 8, Result.A) && Expect(Text, Pos, "-") && ReadHex(Text, Pos, 8, Result.B)
			&& Expect(Text, Pos, "-") && ReadHex(Text, Pos, 8, Result.C) && Expect(Text, Pos, "-") && ReadHex(Text, Pos, 8, Result.D);
		break;
	case EGuidFormats::Short:
		bOk = FromShort(Text, Result);
		// FromShort checks the whole text itself and does not use Pos, so Pos is moved to the end
		// to satisfy the common check below.
		Pos = Text.size();
		break;
	case EGuidFormats::Base36Encoded:
		bOk = FromBase36(Text, Result);
		Pos = Text.size();
		break;
	}
	// Rejects trailing characters as well as mismatches. A format without a case leaves bOk false
	// and fails here too.
	if (!bOk || Pos != Text.size())
	{
		return false;
	}
	OutGuid = Result;
	return true;
}

bool FGuid::Parse(const FString& GuidString, FGuid& OutGuid)
{
	// Every format has its own length except for the upper and lower case pairs, which parse
	// alike, and the two 38-character forms.
	switch (GuidString.Len())
	{
	case 32:
		return ParseExact(GuidString, EGuidFormats::Digits, OutGuid);
	case 36:
		return ParseExact(GuidString, EGuidFormats::DigitsWithHyphens, OutGuid);
	case 38:
		// Without an opening brace the text is tried as the parenthesized form, which itself
		// refuses any other first character.
		return GuidString[0] == '{' ? ParseExact(GuidString, EGuidFormats::DigitsWithHyphensInBraces, OutGuid)
									: ParseExact(GuidString, EGuidFormats::DigitsWithHyphensInParentheses, OutGuid);
	case 68:
		return ParseExact(GuidString, EGuidFormats::HexValuesInBraces, OutGuid);
	case 35:
		return ParseExact(GuidString, EGuidFormats::UniqueObjectGuid, OutGuid);
	case 22:
		return ParseExact(GuidString, EGuidFormats::Short, OutGuid);
	case 25:
		return ParseExact(GuidString, EGuidFormats::Base36Encoded, OutGuid);
	default:
		return false;
	}
}

FString LexToString(const FGuid& Value)
{
	return Value.ToString();
}
