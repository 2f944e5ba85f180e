/*
 * Checks a 128-bit identifier made of four 32-bit words: its text formats, strict parsing, random
 * creation, and its use as an ordered or hashed key. One fixed sample value runs through the
 * format, refusal and comparison tests. Parsing leaves its output alone on failure, which the
 * refusal test shows by presetting it.
 */
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/Guid.h"
#include "Engine/Core/Map.h"

namespace
{
	// The sixteen bytes all differ, so a swapped byte or word changes the text.
	const FGuid Sample(0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u);
}

TEST(Guid, TextInEveryFormatRoundTrips)
{
	struct FCase
	{
		EGuidFormats Format;
		const char* Text;
	};
	const FCase Cases[] = {
		{EGuidFormats::Digits, "0123456789ABCDEFFEDCBA9876543210"},
		{EGuidFormats::DigitsLower, "0123456789abcdeffedcba9876543210"},
		{EGuidFormats::DigitsWithHyphens, "01234567-89AB-CDEF-FEDC-BA9876543210"},
		{EGuidFormats::DigitsWithHyphensLower, "01234567-89ab-cdef-fedc-ba9876543210"},
		{EGuidFormats::DigitsWithHyphensInBraces, "{01234567-89AB-CDEF-FEDC-BA9876543210}"},
		{EGuidFormats::DigitsWithHyphensInParentheses, "(01234567-89AB-CDEF-FEDC-BA9876543210)"},
		{EGuidFormats::HexValuesInBraces, "{0x01234567,0x89AB,0xCDEF,{0xFE,0xDC,0xBA,0x98,0x76,0x54,0x32,0x10}}"},
		{EGuidFormats::UniqueObjectGuid, "01234567-89ABCDEF-FEDCBA98-76543210"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_STREQ(*Sample.ToString(Case.Format), Case.Text);
		FGuid Parsed;
		EXPECT_TRUE(FGuid::Parse(Case.Text, Parsed)) << Case.Text;
		EXPECT_EQ(Parsed, Sample) << Case.Text;
		FGuid Exact;
		EXPECT_TRUE(FGuid::ParseExact(Case.Text, Case.Format, Exact)) << Case.Text;
		EXPECT_EQ(Exact, Sample) << Case.Text;
	}
	EXPECT_STREQ(*FGuid().ToString(), "00000000000000000000000000000000");
	EXPECT_STREQ(*LexToString(Sample), "0123456789ABCDEFFEDCBA9876543210");

	// These formats are checked by length and round trip. Lengths are fixed: 22 Base64 characters
	// carry 132 bits, and 25 base-36 digits are the fewest that hold 128 bits, so even the zero
	// value is padded to full length.
	for (EGuidFormats Format : {EGuidFormats::Short, EGuidFormats::Base36Encoded})
	{
		const FGuid Random = FGuid::NewGuid();
		for (const FGuid& Guid : {Sample, Random, FGuid(), FGuid(~0u, ~0u, ~0u, ~0u)})
		{
			const FString Text = Guid.ToString(Format);
			EXPECT_EQ(Text.Len(), Format == EGuidFormats::Short ? 22 : 25);
			// Starts as something other than zero, so parsing the all-zero value must really write
			// it.
			FGuid Parsed(1, 2, 3, 4);
			EXPECT_TRUE(FGuid::Parse(Text, Parsed)) << *Text;
			EXPECT_EQ(Parsed, Guid) << *Text;
		}
	}
}

TEST(Guid, BadTextIsRefused)
{
	// Near misses: one digit short, a wrong digit, a wrong separator, unmatched or unknown
	// brackets, a hex byte with one digit. In the last row, 22 characters hold four bits more than
	// 16 bytes, and the final B sets one of them.
	const char* const Bad[] = {
		"",
		"0123456789ABCDEFFEDCBA987654321",
		"0123456789ABCDEFFEDCBA987654321G",
		"01234567-89AB-CDEF-FEDC_BA9876543210",
		"{01234567-89AB-CDEF-FEDC-BA9876543210)",
		"[01234567-89AB-CDEF-FEDC-BA9876543210]",
		"{0x01234567,0x89AB,0xCDEF,{0xFE,0xDC,0xBA,0x98,0x76,0x54,0x32,0x1}}",
		"01234567-89ABCDEF-FEDCBA98+76543210",
		"ZZZZZZZZZZZZZZZZZZZZZZZZZ",  // base 36 beyond 128 bits
		"AAAAAAAAAAAAAAAAAAAAA/",     // not URL-safe Base64
		"AAAAAAAAAAAAAAAAAAAAAB",     // stray bits past 16 bytes
	};
	for (const char* Text : Bad)
	{
		FGuid Parsed = Sample;
		EXPECT_FALSE(FGuid::Parse(Text, Parsed)) << Text;
		EXPECT_EQ(Parsed, Sample) << Text;
	}
	FGuid Parsed;
	// Parse would take these plain digits; ParseExact insists on the named format.
	EXPECT_FALSE(FGuid::ParseExact("0123456789ABCDEFFEDCBA9876543210", EGuidFormats::DigitsWithHyphens, Parsed));
	EXPECT_FALSE(FGuid(FString("nonsense")).IsValid());
	EXPECT_EQ(FGuid(FString("01234567-89ab-cdef-fedc-ba9876543210")), Sample);
}

TEST(Guid, NewGuidsAreValidAndDistinct)
{
	std::set<FGuid> Seen;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		const FGuid Guid = FGuid::NewGuid();
		EXPECT_TRUE(Guid.IsValid());
		// The version digit of a random UUID, the first of the third hyphenated group; in Sample
		// that digit is C.
		EXPECT_EQ((Guid.B >> 12) & 0xF, 4u);
		EXPECT_TRUE(Seen.insert(Guid).second);
	}
	FGuid Guid = FGuid::NewGuid();
	Guid.Invalidate();
	EXPECT_FALSE(Guid.IsValid());
	EXPECT_FALSE(FGuid().IsValid());
}

TEST(Guid, ComponentsComparisonAndHashing)
{
	EXPECT_EQ(Sample[0], 0x01234567u);
	EXPECT_EQ(Sample[3], 0x76543210u);
	FGuid Copy = Sample;
	// Writes through the index. Words 0 and 1 stay equal, so word 2 decides the order: 7 is below
	// 0xFEDCBA98.
	Copy[2] = 7;
	EXPECT_NE(Copy, Sample);
	EXPECT_LT(Copy, Sample);
	EXPECT_NE(GetTypeHash(Copy), GetTypeHash(Sample));

	TMap<FGuid, int32> Map;
	Map.Add(Sample, 1);
	Map.Add(Copy, 2);
	// Equal in its four words to Sample, so it replaces the value 1 and adds no entry.
	Map.Add(FGuid(0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u), 3);
	EXPECT_EQ(Map.Num(), 2);
	EXPECT_EQ(Map.FindRef(Sample), 3);
}
