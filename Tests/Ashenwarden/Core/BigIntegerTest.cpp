/*
 * Checks the big-number classes FBigUnsigned (a magnitude in 32-bit blocks) and FBigInteger (a
 * sign plus such a magnitude) against fixed cases and against GMP. Fixed cases come first and pin
 * down the edges: zero, carries, shared operands, refused text, rounding. The fixture tests then
 * draw random operands as GMP numbers, convert them with FromMpz, run the operation and compare
 * the result, through ToMpz, with what GMP computes. Block-level checks stand beside the value
 * checks, because two block lists can hold the same value and still behave differently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/BigUnsigned.h"
#include "Ashenwarden/Core/BigNumberOracle.h"

using NumberOracle::FromMpz;
using NumberOracle::ToMpz;

namespace
{
	// Lists the blocks with the lowest first. Comparing them, rather than the value, also reveals
	// a needless zero block on top.
	std::vector<uint32> Blocks(const FBigUnsigned& V)
	{
		std::vector<uint32> Out;
		for (int32 I = 0; I < V.NumBlocks(); ++I)
		{
			Out.push_back(V.GetBlock(I));
		}
		return Out;
	}

	// Takes the blocks as given, lowest first, so {1, 1} is 2^32 + 1. It can also build a number
	// with a zero block on top, such as {5, 0}.
	FBigUnsigned FromBlocks(std::vector<uint32> B)
	{
		FBigUnsigned V;
		V.SetBlocks(B.data(), int32(B.size()));
		return V;
	}

	mpz_class Pow10(unsigned N)
	{
		mpz_class P;
		mpz_ui_pow_ui(P.get_mpz_t(), 10, N);
		return P;
	}

	// Goes through the text constructor, which reads refused text as zero, so a typo in a test
	// number shows up as 0 and not as an error.
	FBigInteger Big(const char* Text)
	{
		return FBigInteger(FString(Text));
	}
}

// --- FBigUnsigned ----------------------------------------------------------------------------

TEST(BigUnsignedTest, ConstructionFromIntegers)
{
	// Zero is the empty block list, whether built by default or from 0.
	EXPECT_EQ(Blocks(FBigUnsigned()), std::vector<uint32>{});
	EXPECT_EQ(Blocks(FBigUnsigned(int32(0))), std::vector<uint32>{});
	EXPECT_EQ(Blocks(FBigUnsigned(int32(-5))), std::vector<uint32>{5});
	// A negative integer gives its magnitude. That of the smallest int32 is 2^31, which int32
	// can't hold, so it can't be reached by plain signed negation; int64 has the same edge.
	EXPECT_EQ(Blocks(FBigUnsigned(std::numeric_limits<int32>::min())), std::vector<uint32>{0x80000000u});
	EXPECT_EQ(Blocks(FBigUnsigned(std::numeric_limits<int64>::min())), (std::vector<uint32>{0u, 0x80000000u}));
	EXPECT_EQ(Blocks(FBigUnsigned(uint64(~0ull))), (std::vector<uint32>{0xFFFFFFFFu, 0xFFFFFFFFu}));
	EXPECT_EQ(Blocks(FBigUnsigned(int64(0x100000000ll))), (std::vector<uint32>{0u, 1u}));
	EXPECT_EQ(Blocks(FBigUnsigned(int64(7))), std::vector<uint32>{7});
}

TEST(BigUnsignedTest, IncrementDecrementAndCarries)
{
	FBigUnsigned V(uint64(0xFFFFFFFFu));
	FBigUnsigned One(1);
	// The carry out of the full block adds a second block, and the subtraction after it must
	// remove that block again instead of leaving a zero on top.
	V.add(V, One);
	EXPECT_EQ(Blocks(V), (std::vector<uint32>{0u, 1u}));
	V.subtract(V, One);
	EXPECT_EQ(Blocks(V), std::vector<uint32>{0xFFFFFFFFu});

	FBigUnsigned Z;
	// Decrementing zero stays at zero; it doesn't wrap around.
	Z--;
	EXPECT_EQ(Blocks(Z), std::vector<uint32>{});
	Z++;
	EXPECT_EQ(Blocks(Z), std::vector<uint32>{1u});

	FBigUnsigned W(uint64(~0ull));
	W++;
	EXPECT_EQ(Blocks(W), (std::vector<uint32>{0u, 0u, 1u}));
	W--;
	EXPECT_EQ(Blocks(W), (std::vector<uint32>{0xFFFFFFFFu, 0xFFFFFFFFu}));
	FBigUnsigned T(uint64(0x100000000ull));
	T--;
	EXPECT_EQ(Blocks(T), std::vector<uint32>{0xFFFFFFFFu});
}

TEST(BigUnsignedTest, DestinationAsOperand)
{
	const mpz_class X("123456789012345678901234567890123456789");
	FBigUnsigned V = FromMpz(X).Mag_;
	// The destination is also one or both operands here, so a result block must not overwrite an
	// input block that is still to be read.
	V.add(V, V);
	EXPECT_EQ(ToMpz(V), 2 * X);
	V = FromMpz(X).Mag_;
	V.multiply(V, V);
	EXPECT_EQ(ToMpz(V), X * X);
	FBigUnsigned A = FromMpz(X).Mag_;
	FBigUnsigned B(12345);
	A.subtract(A, B);
	EXPECT_EQ(ToMpz(A), X - 12345);
	// Here the destination is the number being taken away. A is already X - 12345 and B is 12345,
	// so B becomes X - 24690.
	B.subtract(A, B);
	EXPECT_EQ(ToMpz(B), X - 2 * 12345);
}

TEST(BigUnsignedTest, SubtractionBelowZero)
{
	// Fewer blocks in a than in b: the destination is left as it was.
	FBigUnsigned Dest(99);
	// {1, 1} has two blocks and 5 has one. The result depends on this block count and not only on
	// the values, hence the separate cases.
	Dest.subtract(FBigUnsigned(5), FromBlocks({1, 1}));
	EXPECT_EQ(Blocks(Dest), std::vector<uint32>{99});
	// ... and becomes 0 when it is an operand.
	FBigUnsigned A(5);
	A.subtract(A, FromBlocks({1, 1}));
	EXPECT_TRUE(A.isZero());
	// Equally many blocks: 0.
	Dest.subtract(FBigUnsigned(5), FBigUnsigned(7));
	EXPECT_TRUE(Dest.isZero());
}

TEST(BigUnsignedTest, Division)
{
	FBigUnsigned N = FromMpz(Pow10(30)).Mag_;
	FBigUnsigned Q;
	// The object divided keeps the remainder, and the quotient goes to the second argument. 10^30
	// leaves 1, since 10^6 is 1 modulo 7.
	N.divideWithRemainder(FBigUnsigned(7), Q);
	EXPECT_EQ(ToMpz(Q), Pow10(30) / 7);
	EXPECT_EQ(ToMpz(N), 1);

	FBigUnsigned Five(5);
	// Dividing by zero is defined: the quotient is 0 and the dividend stays as the remainder.
	Five.divideWithRemainder(FBigUnsigned(), Q);
	EXPECT_TRUE(Q.isZero());
	EXPECT_EQ(ToMpz(Five), 5);

	// The quotient as the dividend does nothing.
	FBigUnsigned S(100);
	S.divideWithRemainder(FBigUnsigned(3), S);
	EXPECT_EQ(ToMpz(S), 100);
	// The divisor as the dividend: quotient 1, remainder 0.
	FBigUnsigned D(77);
	D.divideWithRemainder(D, Q);
	EXPECT_EQ(ToMpz(Q), 1);
	EXPECT_TRUE(D.isZero());
	// The divisor as the quotient.
	FBigUnsigned E(100);
	FBigUnsigned F(7);
	// 100 / 7 is 14, remainder 2. The divisor is overwritten by the quotient, so its value must be
	// used up or copied before that.
	E.divideWithRemainder(F, F);
	EXPECT_EQ(ToMpz(F), 14);
	EXPECT_EQ(ToMpz(E), 2);
}

TEST(BigUnsignedTest, ComparisonCountsBlocksFirst)
{
	// {5, 0} is worth 5 but has two blocks, so it ranks above 7. Comparison follows the value only
	// when neither number has a zero block on top.
	EXPECT_EQ(FromBlocks({5, 0}).compareTo(FBigUnsigned(7)), 1);
	EXPECT_EQ(FBigUnsigned(7).compareTo(FromBlocks({5, 0})), -1);
	EXPECT_EQ(FBigUnsigned(7).compareTo(FBigUnsigned(7)), 0);
	// With equal counts the highest block decides: 2 beats 1, although the low blocks are 0 and 5.
	EXPECT_EQ(FromBlocks({0, 2}).compareTo(FromBlocks({5, 1})), 1);
	EXPECT_TRUE(FromBlocks({0}).isZero());
}

TEST(BigUnsignedTest, ToIntKeepsLowBits)
{
	EXPECT_EQ(FBigUnsigned(uint64(0x80000000u)).toInt(), std::numeric_limits<int32>::min());
	// Only the two low blocks count: 2 * 2^32 + 1. The third is dropped without notice.
	EXPECT_EQ(FromBlocks({1, 2, 3}).toInt64(), int64(0x200000001ll));
	EXPECT_EQ(FromBlocks({7}).toInt64(), 7);
	EXPECT_EQ(FBigUnsigned().toInt(), 0);
	EXPECT_EQ(FBigUnsigned().toInt64(), 0);
}

TEST(BigUnsignedTest, PowersOfTen)
{
	struct FCase
	{
		int32 N;
		std::vector<uint32> Expected;
	};
	// Expected blocks, lowest first: 10^10 is 2 * 2^32 + 1410065408. An exponent outside 1 to 200
	// gives zero, and that includes 0, for which the result is 0 and not 1.
	const FCase Cases[] = {
		{1, {10}},
		{9, {1000000000u}},
		{10, {1410065408u, 2u}},
		{19, {2313682944u, 2328306436u}},
		{20, {1661992960u, 1808227885u, 5u}},
		{0, {}},
		{-1, {}},
		{201, {}},
	};
	for (const FCase& C : Cases)
	{
		// Starts from 123 so that a SetM10 that appended, or returned early without clearing,
		// would be noticed.
		FBigUnsigned V(123);
		V.SetM10(C.N);
		EXPECT_EQ(Blocks(V), C.Expected) << "10^" << C.N;
	}
	for (int32 N = 1; N <= 200; ++N)
	{
		FBigUnsigned V;
		V.SetM10(N);
		EXPECT_EQ(ToMpz(V), Pow10(unsigned(N))) << "10^" << N;
		EXPECT_NE(V.GetBlock(V.NumBlocks() - 1), 0u);
		// The table starts with floor(n / 32) zero blocks.
		for (int32 I = 0; I < N / 32; ++I)
		{
			EXPECT_EQ(V.GetBlock(I), 0u);
		}
	}
	FBigUnsigned P100;
	P100.SetM10(100);
	// 10^100 needs 333 bits, which makes 11 blocks. Its lowest non-zero block is number 3, as 100
	// / 32 is 3.
	EXPECT_EQ(P100.NumBlocks(), 11);
	EXPECT_EQ(P100.GetBlock(3), 2821623568u);
	EXPECT_EQ(P100.GetBlock(10), 4681u);
	FBigUnsigned P200;
	P200.SetM10(200);
	EXPECT_EQ(P200.NumBlocks(), 21);
	EXPECT_NE(P200.GetBlock(6), 0u);

	// The range tables append only inside their range and do not clear.
	TArray<uint32> Out;
	Out.Add(42);
	UBigUnsignedUtil::SetM10_101_150(Out, 100);
	EXPECT_EQ(Out.Num(), 1);
	UBigUnsignedUtil::SetM10_101_150(Out, 101);
	UBigUnsignedUtil2::SetM10_151_180(Out, 150);
	UBigUnsignedUtil3::SetM10_181_200(Out, 201);
	FBigUnsigned P101;
	P101.SetM10(101);
	// Of the three calls only the one with 101 was in range, so the list holds the earlier 42 plus
	// the blocks of 10^101.
	EXPECT_EQ(Out.Num(), 1 + P101.NumBlocks());
	FBigUnsigned Appended;
	Appended.SetM10_1(101);
	EXPECT_EQ(Appended.NumBlocks(), 0);
	Appended.SetM10_1(1);
	// A second call appends a second 10 instead of setting the value again. Whoever calls a range
	// table has to start from an empty list.
	Appended.SetM10_1(1);
	EXPECT_EQ(Blocks(Appended), (std::vector<uint32>{10u, 10u}));
}

// Numbers of this size must fit in the object's own storage. 10^173 takes 575 bits, just within
// nine 64-bit words, and a product written back into its own operand must not leave that storage
// either.
TEST(BigUnsignedTest, SmallValuesStayInline)
{
	FBigUnsigned V = FromMpz(Pow10(160)).Mag_;
	EXPECT_TRUE(V.IsInline());
	FBigUnsigned W = FromMpz(Pow10(173)).Mag_;
	EXPECT_TRUE(W.IsInline());
	FBigInteger X = FromMpz(Pow10(160));
	X.multiply(X, FBigInteger(7));
	EXPECT_TRUE(X.Mag_.IsInline());
}

// --- FBigInteger text ------------------------------------------------------------------------

TEST(BigIntegerTest, TextToValue)
{
	struct FCase
	{
		const char* Text;
		const char* Value;
		int32 Sign;
	};
	// Empty text and a lone minus count as zero, and zero has sign 0 even when written "-0".
	// 18446744073709551616 is 2^64, the first value that needs a third block.
	const FCase Cases[] = {
		{"", "0", 0},
		{"-", "0", 0},
		{"0", "0", 0},
		{"000", "0", 0},
		{"-0", "0", 0},
		{"-25", "-25", -1},
		{"007", "7", 1},
		{"18446744073709551616", "18446744073709551616", 1},
		{"-000000000000000000000000000000123", "-123", -1},
		{"99999999999999999999999999999999999999", "99999999999999999999999999999999999999", 1},
	};
	for (const FCase& C : Cases)
	{
		const FBigInteger V = Big(C.Text);
		EXPECT_EQ(ToMpz(V), mpz_class(C.Value)) << C.Text;
		EXPECT_EQ(V.getSign(), C.Sign) << C.Text;
	}
}

TEST(BigIntegerTest, RefusedTextsReadAsZero)
{
	const char* Cases[] = {"+5", " 5", "5 ", "1,234", "12abc", "--5", "5-", "1.5", "1E5", "0x10", "\xEB\xA7\x8C"};
	for (const char* Text : Cases)
	{
		// Starts at 77 to show that a refused text sets the output to zero and doesn't leave the
		// old value standing.
		FBigInteger Out(77);
		EXPECT_FALSE(FBigInteger::TryParse(Text, Out)) << Text;
		EXPECT_TRUE(Out.isZero()) << Text;
		EXPECT_TRUE(Big(Text).isZero()) << Text;
	}
	// Embedded NUL.
	FBigInteger WithNul;
	// The length is given because a plain C string would end at the NUL and parse as a valid 12.
	EXPECT_FALSE(FBigInteger::TryParse(std::string_view("12\0003", 4), WithNul));

	// Length: leading zeros do not count, significant digits do.
	std::string Long(FBigInteger::MaxTextDigits, '9');
	FBigInteger V;
	EXPECT_TRUE(FBigInteger::TryParse(Long, V));
	EXPECT_EQ(ToMpz(V), Pow10(unsigned(FBigInteger::MaxTextDigits)) - 1);
	EXPECT_FALSE(FBigInteger::TryParse(Long + "9", V));
	// The text is far longer than two digits, yet it is accepted: the limit applies from the first
	// non-zero digit on.
	EXPECT_TRUE(FBigInteger::TryParse(std::string(100000, '0') + "42", V));
	EXPECT_EQ(ToMpz(V), 42);
}

TEST(BigIntegerTest, ValueToText)
{
	EXPECT_EQ(FBigInteger(-25).ToString(), FString("-25"));
	EXPECT_EQ(FBigInteger(-25).ToStringAbs(), FString("25"));
	EXPECT_EQ(FBigInteger().ToString(), FString("0"));
	EXPECT_EQ(Big("18446744073709551616").ToString(), FString("18446744073709551616"));
	const FBigInteger Min(std::numeric_limits<int64>::min());
	EXPECT_EQ(Min.getSign(), -1);
	// The magnitude is 2^63, whose 64 bits read as int64 are exactly the minimum. ToInt64 returns
	// the low bits of the magnitude, so this match is special to the value.
	EXPECT_EQ(Min.ToInt64(), std::numeric_limits<int64>::min());
	EXPECT_EQ(Min.ToString(), FString("-9223372036854775808"));
	EXPECT_EQ(Min.ToInt64Saturated(), std::numeric_limits<int64>::min());
	// One past each end of int64: the saturating version stops at the limit and keeps the sign.
	EXPECT_EQ(Big("9223372036854775808").ToInt64Saturated(), std::numeric_limits<int64>::max());
	EXPECT_EQ(Big("-9223372036854775809").ToInt64Saturated(), std::numeric_limits<int64>::min());
	EXPECT_EQ(FBigInteger(uint64(~0ull)).ToString(), FString("18446744073709551615"));
	// Exactly 19 and 38 digits: the chunk boundaries of the conversion.
	EXPECT_EQ(Big("1000000000000000000").ToString(), FString("1000000000000000000"));
	// The lower 19 digits are all zero and must still be printed as 19 zeros; a chunk written
	// without padding would shorten the number.
	EXPECT_EQ(Big("10000000000000000000000000000000000000").ToString(), FString("10000000000000000000000000000000000000"));
}

// --- FBigInteger arithmetic ------------------------------------------------------------------

TEST(BigIntegerTest, SignRules)
{
	FBigInteger A(12345);
	FBigInteger R;
	// A result of zero must get sign 0 whichever way it arises: opposite terms, zero minus zero or
	// a product with zero.
	R.add(A, -A);
	EXPECT_EQ(R.getSign(), 0);
	EXPECT_TRUE(R.isZero());
	R.subtract(FBigInteger(), FBigInteger(5));
	EXPECT_EQ(ToMpz(R), -5);
	R.subtract(FBigInteger(5), FBigInteger());
	EXPECT_EQ(ToMpz(R), 5);
	R.subtract(FBigInteger(), FBigInteger());
	EXPECT_EQ(R.getSign(), 0);
	R.multiply(FBigInteger(-3), FBigInteger());
	EXPECT_EQ(R.getSign(), 0);
	R.multiply(FBigInteger(-3), FBigInteger(-4));
	EXPECT_EQ(ToMpz(R), 12);
	EXPECT_LT(FBigInteger(-1).compareTo(FBigInteger()), 0);
	EXPECT_LT(FBigInteger().compareTo(FBigInteger(1)), 0);
	EXPECT_GT(FBigInteger(-1).compareTo(FBigInteger(-2)), 0);
}

TEST(BigIntegerTest, FloorDivision)
{
	struct FCase
	{
		int64 A;
		int64 B;
		int64 Q;
		int64 R;
	};
	// The quotient rounds down and the remainder takes the divisor's sign: -7 / 2 is -4 with 1
	// left, as -4 * 2 + 1 = -7. C++ integer division would give -3 and -1. With divisor 0 the
	// quotient is 0 and the dividend is left.
	const FCase Cases[] = {
		{-7, 2, -4, 1},
		{7, -2, -4, -1},
		{-7, -2, 3, -1},
		{7, 2, 3, 1},
		{-6, 3, -2, 0},
		{-1, 5, -1, 4},
		{1, -5, -1, -4},
		{0, 5, 0, 0},
		{5, 0, 0, 5},
		{-5, 0, 0, -5},
	};
	for (const FCase& C : Cases)
	{
		FBigInteger Rem(C.A);
		// The 99 must be overwritten in each case, also when the divisor is zero.
		FBigInteger Q(99);
		Rem.divideWithRemainder(FBigInteger(C.B), Q);
		EXPECT_EQ(ToMpz(Q), C.Q) << C.A << " / " << C.B;
		EXPECT_EQ(ToMpz(Rem), C.R) << C.A << " / " << C.B;
		if (C.R == 0)
		{
			EXPECT_EQ(Rem.getSign(), 0);
		}
	}
	// The divisor as the quotient object, and the quotient as this.
	FBigInteger X(100);
	FBigInteger Y(-7);
	X.divideWithRemainder(Y, Y);
	// -15 * -7 is 105, and 105 - 5 is 100, so the floor rule holds although divisor and quotient
	// are one object.
	EXPECT_EQ(ToMpz(Y), -15);
	EXPECT_EQ(ToMpz(X), -5);
	FBigInteger S(100);
	S.divideWithRemainder(FBigInteger(3), S);
	EXPECT_EQ(ToMpz(S), 100);
	EXPECT_EQ(ToMpz(FBigInteger(-7) / FBigInteger(2)), -4);
	EXPECT_EQ(ToMpz(FBigInteger(-7) % FBigInteger(2)), 1);
	EXPECT_EQ(ToMpz(FBigInteger(7) / FBigInteger()), 0);
	EXPECT_EQ(ToMpz(FBigInteger(7) % FBigInteger()), 7);
}

TEST(BigIntegerTest, MultiplyByDouble)
{
	struct FCase
	{
		const char* Value;
		double X;
		const char* Expected;
	};
	// The factor is cut to hundredths toward zero, then the product is divided by 100 and rounded
	// down. 1000 x 1.234 uses 123 and gives 1230; -7 x 0.5 is -350 / 100, so -4. NaN counts as 0.
	// Infinity and 1e300 stop at the int64 limit before the division.
	const FCase Cases[] = {
		{"1000", 1.234, "1230"},
		{"1000000000000000000000000000000", 2.5, "2500000000000000000000000000000"},
		{"100", 1.999, "199"},
		{"100", 1.005, "100"},
		{"-7", 0.5, "-4"},
		{"7", -0.5, "-4"},
		{"-7", -0.5, "3"},
		{"12345", 0.0, "0"},
		{"12345", 0.009, "0"},
		{"12345", std::numeric_limits<double>::quiet_NaN(), "0"},
		{"3", std::numeric_limits<double>::infinity(), "276701161105643274"},
		{"3", -std::numeric_limits<double>::infinity(), "-276701161105643275"},
		{"3", 1e300, "276701161105643274"},
	};
	for (const FCase& C : Cases)
	{
		const FBigInteger V = Big(C.Value);
		EXPECT_EQ(ToMpz(V * C.X), mpz_class(C.Expected)) << C.Value << " x " << C.X;
		FBigInteger W = V;
		W *= C.X;
		EXPECT_EQ(ToMpz(W), mpz_class(C.Expected)) << C.Value << " x " << C.X;
	}
}

TEST(BigIntegerTest, Ratio)
{
	struct FCase
	{
		int64 A;
		int64 B;
		double Expected;
	};
	// The ratio is held between 0 and 1 and cut to ten-thousandths: 1 / 3 gives 3333, and 300 /
	// 200 stops at 10000. A zero divisor gives 0. The expected values are written as products
	// because the comparison is exact and 3333 * 0.0001 need not be the same double as 0.3333.
	const FCase Cases[] = {
		{1, 3, 3333 * 0.0001},
		{50, 200, 2500 * 0.0001},
		{300, 200, 10000 * 0.0001},
		{-5, 10, 0.0},
		{5, 0, 0.0},
		{0, 0, 0.0},
		{9999, 10000, 9999 * 0.0001},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(FBigInteger::GetRatio(FBigInteger(C.A), FBigInteger(C.B)), C.Expected) << C.A << " / " << C.B;
	}
	EXPECT_EQ(FBigInteger::GetRatio(FromMpz(Pow10(150)), FromMpz(Pow10(150) * 3)), 3333 * 0.0001);
}

TEST(BigIntegerTest, ParseMultiplier)
{
	using namespace std::literals;
	struct FCase
	{
		std::string_view Text;
		const char* Expected;
		bool bWhole;
	};
	// The output is the whole part as text, and the result tells whether nothing but zeros was cut
	// off: "7.25E1" is 72.5, so "72" and false, while "1.00" gives "1" and true. Only a capital E
	// starts an exponent, so "1e5" comes back as it is. A NUL inside the text is skipped.
	const FCase Cases[] = {
		{"1.5E+3"sv, "1500", true},
		{"2E10"sv, "20000000000", true},
		{"123"sv, "123", true},
		{""sv, "", true},
		{"3.14159E5"sv, "314159", true},
		{"12E0"sv, "12", true},
		{"1E"sv, "1", true},
		{"+5"sv, "5", true},
		{"-7"sv, "-7", true},
		{"-"sv, "", true},
		{"-1.5E3"sv, "-1500", true},
		{"7.25E1"sv, "72", false},
		{"1.5E-3"sv, "0", false},
		{"1.5"sv, "1", false},
		{"1.50"sv, "1", false},
		{"1.00"sv, "1", true},
		{"5E-0"sv, "5", true},
		{"1e5"sv, "1e5", true},
		{"0E99999999999"sv, "0", true},
		{"12\0003"sv, "123", true},
		// Exponents beyond every range, negative ones included: cut to zero, no overflow.
		{"1E-1e400"sv, "0", false},
		{"-5.5E-99999999999999999999"sv, "0", false},
		{"-0.25"sv, "0", false},
		{"3E-9223372036854775808"sv, "0", false},
	};
	for (const FCase& C : Cases)
	{
		FString Out;
		EXPECT_EQ(FBigInteger::TryParseMultiplier(C.Text, Out), C.bWhole) << C.Text;
		// The text is checked for false results too: a cut fraction still delivers its whole part.
		EXPECT_EQ(Out, FString(C.Expected)) << C.Text;
	}
	EXPECT_EQ(FBigInteger::GetParseMultiplier(FString("1.5E+3")), FString("1500"));
	// Exponents beyond every amount: refused, never expanded.
	const char* Huge[] = {"1E999999999999", "1E1e308", "1E1e400", "1Einf", "1E5000"};
	for (const char* Text : Huge)
	{
		FString Out("x");
		EXPECT_FALSE(FBigInteger::TryParseMultiplier(Text, Out)) << Text;
		// False with an empty text means refused, which sets it apart from a cut fraction. The "x"
		// shows that old content is cleared.
		EXPECT_TRUE(Out.IsEmpty()) << Text;
		EXPECT_TRUE(FBigInteger::GetParseMultiplier(FString(Text)).IsEmpty()) << Text;
	}
	FString Out;
	EXPECT_TRUE(FBigInteger::TryParseMultiplier("1E4095", Out));
	// A 1 and 4095 zeros make 4096 characters, still accepted, while 1E5000 above is refused.
	EXPECT_EQ(Out.Len(), 4096);
	EXPECT_EQ(ToMpz(FBigInteger(Out)), Pow10(4095));
	EXPECT_TRUE(FBigInteger::TryParseMultiplier("1Enan", Out));
	EXPECT_EQ(Out, FString("1"));
}

// --- properties against GMP ------------------------------------------------------------------

class BigIntegerOracleTest : public ::testing::Test
{
protected:
	// The seed is fixed, so a failure comes back with the same operands. GoogleTest builds a new
	// fixture for each test, so each one starts the sequence from the beginning.
	NumberOracle::FRandomOperands Random{0x5eed1234abcdull};
	static constexpr int32 Rounds = 1500;
};

TEST_F(BigIntegerOracleTest, AddSubtractMultiplyCompare)
{
	for (int32 I = 0; I < Rounds; ++I)
	{
		const mpz_class ZA = Random.Next();
		const mpz_class ZB = Random.Next();
		const FBigInteger A = FromMpz(ZA);
		const FBigInteger B = FromMpz(ZB);
		FBigInteger R;
		R.add(A, B);
		ASSERT_EQ(ToMpz(R), ZA + ZB) << ZA << " + " << ZB;
		R.subtract(A, B);
		ASSERT_EQ(ToMpz(R), ZA - ZB) << ZA << " - " << ZB;
		R.multiply(A, B);
		ASSERT_EQ(ToMpz(R), ZA * ZB) << ZA << " * " << ZB;
		// GMP promises only the sign of cmp, not its size, so it is reduced by Sign3 before the
		// comparison.
		ASSERT_EQ(A.compareTo(B), NumberOracle::Sign3(cmp(ZA, ZB))) << ZA << " <=> " << ZB;
		ASSERT_EQ(A.compareTo(A), 0);
		// In place, every aliasing.
		FBigInteger X = A;
		X.add(X, B);
		ASSERT_EQ(ToMpz(X), ZA + ZB);
		X = B;
		// The destination is the right operand here, the harder case for a subtraction because the
		// order of the operands matters.
		X.subtract(A, X);
		ASSERT_EQ(ToMpz(X), ZA - ZB);
		X = A;
		X.multiply(X, X);
		ASSERT_EQ(ToMpz(X), ZA * ZA);
		// Results are in normal form: the sign follows the value, no zero block on top.
		ASSERT_EQ(R.getSign(), sgn(ZA * ZB));
		if (R.Mag_.NumBlocks() > 0)
		{
			ASSERT_NE(R.Mag_.GetBlock(R.Mag_.NumBlocks() - 1), 0u);
		}
	}
}

TEST_F(BigIntegerOracleTest, EveryWordCountAndCarryPattern)
{
	// Each pair of operand lengths from 1 to 13 words (the kernels differ by the shorter length and
	// change at the object's own room), with words of all ones so that every carry runs through
	// every word, with random words, and with one word of all ones on top of zeros; both signs.
	auto Operand = [&](int32 Words, int32 Kind) {
		mpz_class Z;
		for (int32 I = 0; I < Words; ++I)
		{
			const uint64 W = Kind == 0 ? ~0ull : Kind == 1 ? Random.Raw() | 1 : (I == Words - 1 ? ~0ull : 0ull);
			// The word passes through decimal text because GMP's C++ class has no constructor for
			// long long types.
			Z = (Z << 64) + mpz_class(std::to_string(W));
		}
		return Z;
	};
	for (int32 NA = 1; NA <= 13; ++NA)
	{
		for (int32 NB = 1; NB <= 13; ++NB)
		{
			for (int32 Kind = 0; Kind < 9; ++Kind)
			{
				// The nine kinds pair each of the three patterns for A with each of the three for
				// B: kind 3 is pattern 0 with pattern 1.
				mpz_class ZA = Operand(NA, Kind % 3);
				mpz_class ZB = Operand(NB, Kind / 3);
				if (Random.Raw() & 1)
				{
					ZA = -ZA;
				}
				if (Random.Raw() & 1)
				{
					ZB = -ZB;
				}
				const FBigInteger A = FromMpz(ZA);
				const FBigInteger B = FromMpz(ZB);
				FBigInteger R;
				R.multiply(A, B);
				ASSERT_EQ(ToMpz(R), ZA * ZB) << NA << " x " << NB << " words, kind " << Kind;
				R.add(A, B);
				ASSERT_EQ(ToMpz(R), ZA + ZB) << NA << " + " << NB << " words, kind " << Kind;
				R.subtract(A, B);
				ASSERT_EQ(ToMpz(R), ZA - ZB) << NA << " - " << NB << " words, kind " << Kind;
				R = A;
				R.multiply(R, B);
				ASSERT_EQ(ToMpz(R), ZA * ZB) << "in place, " << NA << " x " << NB << " words";
			}
		}
	}
}

TEST_F(BigIntegerOracleTest, FloorDivisionWithRemainder)
{
	for (int32 I = 0; I < Rounds; ++I)
	{
		const mpz_class ZA = Random.Next(1, 200);
		mpz_class ZB = Random.Next(1, Random.Raw() % 4 == 0 ? 20 : 200);
		// GMP aborts on a zero divisor, so zero is replaced here; division by zero is covered by
		// the fixed cases.
		if (ZB == 0)
		{
			ZB = 1;
		}
		const FBigInteger B = FromMpz(ZB);
		FBigInteger Rem = FromMpz(ZA);
		FBigInteger Q;
		Rem.divideWithRemainder(B, Q);
		mpz_class EQ;
		mpz_class ER;
		// The fdiv functions round down and give the remainder the divisor's sign, as
		// divideWithRemainder does. The / and % of mpz_class cut toward zero and would disagree
		// for operands of different sign.
		mpz_fdiv_qr(EQ.get_mpz_t(), ER.get_mpz_t(), ZA.get_mpz_t(), ZB.get_mpz_t());
		ASSERT_EQ(ToMpz(Q), EQ) << ZA << " / " << ZB;
		ASSERT_EQ(ToMpz(Rem), ER) << ZA << " % " << ZB;
		ASSERT_EQ(Q.getSign(), sgn(EQ));
		ASSERT_EQ(Rem.getSign(), sgn(ER));
	}
}

TEST_F(BigIntegerOracleTest, DivisionByWordsAndExtremePatterns)
{
	// Divisors of one and two words near the word limits stress the quotient estimate.
	const uint64 Divisors[] = {1, 2, 3, 7, 10, 100, 0xFFFFFFFFull, 0x100000000ull, 0x8000000000000000ull, ~0ull, 10000000000000000000ull};
	for (int32 I = 0; I < 200; ++I)
	{
		// Unsigned division needs a magnitude. With no negative operands, cutting and rounding
		// down agree, so the plain / and % serve as reference below.
		const mpz_class ZA = abs(Random.Next());
		for (uint64 D : Divisors)
		{
			const mpz_class ZD(std::to_string(D));
			FBigUnsigned Rem = FromMpz(ZA).Mag_;
			FBigUnsigned Q;
			Rem.divideWithRemainder(FromMpz(ZD).Mag_, Q);
			ASSERT_EQ(ToMpz(Q), ZA / ZD);
			ASSERT_EQ(ToMpz(Rem), ZA % ZD);
			// Puts D in the high word and random bits in the low one, so the two-word divisors
			// have the same extreme leading words.
			const mpz_class ZD2 = ZD * (mpz_class(1) << 64) + mpz_class(std::to_string(Random.Raw()));
			FBigUnsigned Rem2 = FromMpz(ZA).Mag_;
			Rem2.divideWithRemainder(FromMpz(ZD2).Mag_, Q);
			ASSERT_EQ(ToMpz(Q), ZA / ZD2);
			ASSERT_EQ(ToMpz(Rem2), ZA % ZD2);
		}
	}
}

TEST_F(BigIntegerOracleTest, TextRoundTrip)
{
	for (int32 I = 0; I < Rounds; ++I)
	{
		const mpz_class Z = Random.Next();
		const FBigInteger V = FromMpz(Z);
		const FString Text = V.ToString();
		ASSERT_EQ(Text, FString(Z.get_str())) << Z;
		const FBigInteger Back(Text);
		ASSERT_EQ(ToMpz(Back), Z) << Text.GetStd();
		ASSERT_EQ(Back, V);
		// Leading zeros are allowed and change nothing.
		const std::string Padded = (sgn(Z) < 0 ? "-000" : "000") + mpz_class(abs(Z)).get_str();
		ASSERT_EQ(ToMpz(FBigInteger(FString(Padded))), Z);
	}
}

TEST_F(BigIntegerOracleTest, MultiplyByDoubleAndRatio)
{
	for (int32 I = 0; I < Rounds; ++I)
	{
		const mpz_class Z = Random.Next();
		const double X = Random.Uniform(-1000.0, 1000.0);
		const FBigInteger V = FromMpz(Z);
		// Repeats the cut to hundredths: -1.239 becomes -123. The division below then rounds down,
		// which matters when the product is negative.
		const mpz_class F(std::to_string(int64(X * 100.0)));
		mpz_class Expected;
		const mpz_class P = Z * F;
		mpz_fdiv_q_ui(Expected.get_mpz_t(), P.get_mpz_t(), 100);
		ASSERT_EQ(ToMpz(V * X), Expected) << Z << " x " << X;

		const mpz_class ZB = abs(Random.Next());
		// Clamps before scaling, in the order the ratio is defined. A zero divisor is handled
		// apart, since GMP can't divide by it.
		mpz_class Clamped = Z < 0 ? mpz_class(0) : Z;
		if (Clamped > ZB)
		{
			Clamped = ZB;
		}
		const mpz_class Q = ZB == 0 ? mpz_class(0) : Clamped * 10000 / ZB;
		ASSERT_EQ(FBigInteger::GetRatio(V, FromMpz(ZB)), double(Q.get_si()) * 0.0001);
	}
}

TEST_F(BigIntegerOracleTest, LowBitsAndSaturation)
{
	for (int32 I = 0; I < Rounds; ++I)
	{
		const mpz_class Z = Random.Next(1, 40);
		const FBigInteger V = FromMpz(Z);
		const mpz_class A = abs(Z);
		const mpz_class Low64 = A % (mpz_class(1) << 64);
		const mpz_class Low32 = A % (mpz_class(1) << 32);
		// The reference is taken from the absolute value, so ToInt64 and ToInt drop the sign: -5
		// would read as 5. Only the saturating version below keeps it.
		ASSERT_EQ(uint64(V.ToInt64()), std::stoull(Low64.get_str()));
		ASSERT_EQ(uint32(V.ToInt()), uint32(std::stoul(Low32.get_str())));
		const mpz_class Max("9223372036854775807");
		const mpz_class Min("-9223372036854775808");
		const mpz_class Sat = Z > Max ? Max : (Z < Min ? Min : Z);
		// After clamping, the reference fits int64, so stoll can't throw for being out of range.
		ASSERT_EQ(V.ToInt64Saturated(), std::stoll(Sat.get_str()));
	}
}
