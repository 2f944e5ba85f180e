// FGuid: a 128-bit globally unique identifier made of four 32-bit parts A, B, C and D.
// The zero GUID is the invalid one.
#pragma once

#include "Engine/Core/CoreTypes.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/String.h"

enum class EGuidFormats
{
	// "00000000000000000000000000000000" (upper case)
	Digits,
	// "00000000000000000000000000000000" (lower case)
	DigitsLower,
	// "00000000-0000-0000-0000-000000000000"
	DigitsWithHyphens,
	// "00000000-0000-0000-0000-000000000000" (lower case)
	DigitsWithHyphensLower,
	// "{00000000-0000-0000-0000-000000000000}"
	DigitsWithHyphensInBraces,
	// "(00000000-0000-0000-0000-000000000000)"
	DigitsWithHyphensInParentheses,
	// "{0x00000000,0x0000,0x0000,{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}"
	HexValuesInBraces,
	// "00000000-00000000-00000000-00000000"
	UniqueObjectGuid,
	// 22 characters of URL-safe Base64 of the 16 bytes (A, B, C, D little-endian), without padding.
	Short,
	// 25 base-36 digits (0-9, A-Z) of the 128-bit number A:B:C:D.
	Base36Encoded,
};

class FGuid
{
public:
	constexpr FGuid() = default;
	constexpr FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD) : A(InA), B(InB), C(InC), D(InD) {}
	// Parses any of the formats (as Parse); an unreadable text gives the zero GUID.
	explicit FGuid(const FString& InGuidString);

	// A new random GUID (version 4); never the zero GUID.
	static FGuid NewGuid();

	bool IsValid() const { return (A | B | C | D) != 0; }
	void Invalidate() { A = B = C = D = 0; }

	FString ToString(EGuidFormats Format = EGuidFormats::Digits) const;

	// Reads a GUID in any format of EGuidFormats (told apart by length and punctuation; hex digits
	// in either case). On failure OutGuid is left unchanged.
	static bool Parse(const FString& GuidString, FGuid& OutGuid);
	static bool ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid);

	uint32& operator[](int32 Index);
	const uint32& operator[](int32 Index) const;

	constexpr bool operator==(const FGuid& Other) const { return A == Other.A && B == Other.B && C == Other.C && D == Other.D; }
	constexpr bool operator!=(const FGuid& Other) const { return !(*this == Other); }
	constexpr bool operator<(const FGuid& Other) const
	{
		if (A != Other.A) return A < Other.A;
		if (B != Other.B) return B < Other.B;
		if (C != Other.C) return C < Other.C;
		return D < Other.D;
	}

	uint32 A = 0;
	uint32 B = 0;
	uint32 C = 0;
	uint32 D = 0;
};

inline uint32 GetTypeHash(const FGuid& Guid)
{
	return HashCombine(HashCombine(Guid.A, Guid.B), HashCombine(Guid.C, Guid.D));
}

FString LexToString(const FGuid& Value);
