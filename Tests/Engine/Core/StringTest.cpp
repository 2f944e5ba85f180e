/*
 * Exercises the engine's string type and the C-style number parsing beside it, then a few math,
 * rotation and colour helpers. Case-blind comparison is checked against a simple byte-by-byte
 * model, the rest against fixed expected values. The random checks reseed FMath's shared stream,
 * so the draws that follow depend on the last seed set.
 */
#include <gtest/gtest.h>

#include "Engine/Core/CoreMinimal.h"

TEST(FStringTest, EqualityIgnoresCaseUnlessAsked)
{
	const FString A("Hello");
	EXPECT_TRUE(A == "HELLO");
	EXPECT_FALSE(A.Equals("HELLO", ESearchCase::CaseSensitive));
	EXPECT_EQ(GetTypeHash(A), GetTypeHash(FString("hello")));
}

// Equality and hashing ignore the case of ASCII letters only, a word at a time: every byte value
// at every place of texts around the word size, against a byte-by-byte fold.
TEST(FStringTest, IgnoringCaseFoldsAsciiLettersOnlyAtEveryPlace)
{
	// The model to compare with: it changes 'A' to 'Z' and leaves other bytes alone, including
	// those above 127.
	const auto Fold = [](std::string Text)
	{
		for (char& C : Text)
		{
			C = (C >= 'A' && C <= 'Z') ? char(C - 'A' + 'a') : C;
		}
		return Text;
	};
	// Lengths up to 19 run past two eight-byte words, so the odd byte lands in full words and in
	// short tails.
	for (size_t Length = 1; Length <= 19; ++Length)
	{
		for (size_t At = 0; At < Length; ++At)
		{
			for (int32 Byte = 0; Byte < 256; ++Byte)
			{
				std::string A(Length, 'q');
				A[At] = char(Byte);
				// The byte's partner one case bit away ('A' and 'a', but also '@' and '`', 0xC1 and 0xE1).
				std::string B = A;
				B[At] = char(Byte ^ 0x20);
				// 'A' (0x41) and 'a' (0x61) fold together; '@' (0x40) and '`' (0x60) differ by the
				// same bit but must stay unequal.
				const bool bSame = Fold(A) == Fold(B);
				ASSERT_EQ(AwString::EqualsIgnoreCase(A, B), bSame) << Length << " " << At << " " << Byte;
				// Hashes are compared only for equal texts, since unequal ones may collide.
				if (bSame)
				{
					ASSERT_EQ(AwString::HashIgnoreCase(A), AwString::HashIgnoreCase(B)) << Length << " " << At << " " << Byte;
				}
			}
		}
	}
	// Texts that differ only past the first word, or only in length, hash apart.
	EXPECT_NE(AwString::HashIgnoreCase("PlayerID_1"), AwString::HashIgnoreCase("PlayerID_2"));
	// The explicit length keeps the zero byte in the text; a plain literal would end before it.
	EXPECT_NE(AwString::HashIgnoreCase(std::string_view("a\0", 2)), AwString::HashIgnoreCase("a"));
	EXPECT_EQ(GetTypeHash(FString("SessionSeq")), GetTypeHash(FString("SESSIONSEQ")));
	EXPECT_TRUE(FString("MixedCase_Name_Longer_Than_A_Word") == "mixedcase_name_longer_than_a_word");
	// The texts differ only in their 33rd and last character, one byte past four eight-byte words.
	EXPECT_FALSE(FString("MixedCase_Name_Longer_Than_A_Word") == "mixedcase_name_longer_than_a_wore");
}

TEST(FStringTest, PiecesAndSearch)
{
	const FString S("10#20##30");
	TArray<FString> Parts;
	EXPECT_EQ(S.ParseIntoArray(Parts, "#"), 3);
	EXPECT_TRUE(Parts[2].Equals("30"));
	// Keeping empty pieces gives "10", "20", "" and "30". The array is refilled rather than
	// appended to, otherwise index 2 would still hold "30".
	EXPECT_EQ(S.ParseIntoArray(Parts, "#", false), 4);
	EXPECT_TRUE(Parts[2].IsEmpty());
	EXPECT_TRUE(FString("abcdef").Mid(2, 3).Equals("cde"));
	// The range covers positions -1, 0 and 1; the part before the text is cut off, leaving two
	// characters.
	EXPECT_TRUE(FString("abcdef").Mid(-1, 3).Equals("ab"));
	EXPECT_TRUE(FString("abcdef").Right(2).Equals("ef"));
	EXPECT_TRUE(FString("abcdef").LeftChop(4).Equals("ab"));
	EXPECT_EQ(FString("a.b.c").Find(".", ESearchCase::IgnoreCase, ESearchDir::FromEnd), 3);
	FString L, R;
	EXPECT_TRUE(FString("Key=Value=X").Split("=", &L, &R));
	EXPECT_TRUE(L.Equals("Key"));
	EXPECT_TRUE(R.Equals("Value=X"));
	EXPECT_TRUE(FString("aXbxc").Replace("x", "-").Equals("a-b-c"));
	// Counts UTF-16 units, not bytes: each Hangul syllable takes one, while the emoji below needs
	// a surrogate pair.
	EXPECT_EQ(FString("한글a").Utf16Len(), 3);
	EXPECT_EQ(FString("😀").Utf16Len(), 2);
}

struct FNumericCase
{
	// IsNumeric judges the whole text, Atoi reads as far as it can: "1.2.3" is not numeric yet
	// reads as 1. A number too large for the type is still numeric and clamps, so 99999999999
	// stops at MAX_int32 but fits int64.
	const char* Text;
	bool bNumeric;
	int32 Atoi;
	int64 Atoi64;
};

TEST(FStringTest, NumbersFollowCRules)
{
	const FNumericCase Cases[] = {
		{"12", true, 12, 12},
		{"-7", true, -7, -7},
		{"+3.5", true, 3, 3},
		{"1.9", true, 1, 1},
		{".5", true, 0, 0},
		{"1.2.3", false, 1, 1},
		{"abc", false, 0, 0},
		{"", false, 0, 0},
		{"-", false, 0, 0},
		{"  42x", false, 42, 42},
		{"99999999999", true, MAX_int32, 99999999999LL},
		{"-99999999999999999999", true, MIN_int32, MIN_int64},
	};
	for (const FNumericCase& C : Cases)
	{
		EXPECT_EQ(FString(C.Text).IsNumeric(), C.bNumeric) << C.Text;
		EXPECT_EQ(FCString::Atoi(C.Text), C.Atoi) << C.Text;
		EXPECT_EQ(FCString::Atoi64(C.Text), C.Atoi64) << C.Text;
	}
	// The double nearest to 1.005 lies slightly below it, hence 1.00 and not 1.01.
	EXPECT_TRUE(FString::Printf("%lld|%0.2f|%s", 12345678901LL, 1.005, "x").Equals("12345678901|1.00|x"));
	// Long output must not be cut to a fixed buffer.
	EXPECT_EQ(FString::Printf("%s", std::string(2000, 'a').c_str()).Len(), 2000);
}

TEST(FMathTest, SaturatingConversionsAndRandomStreams)
{
	EXPECT_EQ(FMath::TruncToInt(std::nan("")), 0);
	EXPECT_EQ(FMath::TruncToInt(1e30), MAX_int32);
	EXPECT_EQ(FMath::FloorToInt(-1e30f), MIN_int32);
	// Halves round up, towards positive infinity, so 2.5 gives 3 but -2.5 gives -2.
	EXPECT_EQ(FMath::RoundToInt(2.5f), 3);
	EXPECT_EQ(FMath::RoundToInt(-2.5f), -2);

	// The C-library stream repeats the C library's sequence for a seed.
	FMath::RandInit(1);
	// These are the first two values of glibc's rand for seed 1.
	EXPECT_EQ(FMath::Rand(), 1804289383);
	EXPECT_EQ(FMath::Rand(), 846930886);
	FMath::RandInit(42);
	const int32 First = FMath::Rand();
	FMath::RandInit(42);
	EXPECT_EQ(FMath::Rand(), First);
	for (int32 i = 0; i < 1000; ++i)
	{
		const float F = FMath::FRand();
		EXPECT_GE(F, 0.f);
		// FRand may return 1 itself; SRand below must stay under it.
		EXPECT_LE(F, 1.f);
		const int32 R = FMath::RandRange(3, 5);
		EXPECT_GE(R, 3);
		EXPECT_LE(R, 5);
		const float S = FMath::SRand();
		EXPECT_GE(S, 0.f);
		EXPECT_LT(S, 1.f);
	}
}

TEST(FVectorTest, RotationsAndColours)
{
	const FVector X(1, 0, 0);
	EXPECT_TRUE(X.RotateAngleAxis(90, FVector::UpVector).Equals(FVector(0, 1, 0)));
	const FRotator Yaw90(0, 90, 0);
	EXPECT_TRUE(Yaw90.RotateVector(X).Equals(FVector(0, 1, 0)));
	EXPECT_TRUE(Yaw90.UnrotateVector(FVector(0, 1, 0)).Equals(X));
	// The digits are read as red, green, blue, alpha, and a leading '#' is accepted; ToHex writes
	// the same order without it.
	EXPECT_EQ(FColor::FromHex("#00B2FFFF"), FColor(0x00, 0xB2, 0xFF, 0xFF));
	EXPECT_TRUE(FColor(1, 2, 3, 4).ToHex().Equals("01020304"));
}
