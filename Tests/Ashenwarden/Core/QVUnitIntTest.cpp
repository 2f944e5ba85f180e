/*
 * Checks QVUnitInt, a display number made of a mantissa of up to nine digits, its digit count and
 * a decimal exponent. Tables pin conversions, arithmetic and text at their borders, often field by
 * field, since one value can have several field triples. Exact GMP integers serve as the reference
 * for values, and slow digit-by-digit formatters for the short text forms. The oracle fixture then
 * compares random operands with results truncated to nine digits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Core/BigNumberOracle.h"

using NumberOracle::FromMpz;
using NumberOracle::ToMpz;

namespace
{
	// Stands for Number * 10^Unit, with Count as the digits of Number without its sign: {-1234, 4,
	// 2} is -123400.
	struct FTriple
	{
		int32 Number;
		int32 Count;
		int32 Unit;
	};

	QVUnitInt Make(FTriple T)
	{
		return QVUnitInt(T.Number, T.Count, T.Unit);
	}

	::testing::AssertionResult Holds(const QVUnitInt& U, FTriple T)
	{
		// Compares the stored fields, not the value: 5e3 and 5000 compare as equal numbers but are
		// different triples.
		if (U._Number == T.Number && U._numCount == T.Count && U._minUnit == T.Unit)
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "(" << U._Number << ", " << U._numCount << ", " << U._minUnit << ") instead of ("
											 << T.Number << ", " << T.Count << ", " << T.Unit << ")";
	}

	mpz_class Pow10(int64 N)
	{
		mpz_class P;
		mpz_ui_pow_ui(P.get_mpz_t(), 10, (unsigned long)N);
		return P;
	}

	// The exact value of a display number.
	mpz_class Exact(const QVUnitInt& U)
	{
		// Needs an exponent of 0 or more, because Pow10 converts it to an unsigned type.
		return mpz_class(U._Number) * Pow10(U._minUnit);
	}

	// Z truncated toward zero to nine significant digits.
	mpz_class Trunc9(const mpz_class& Z)
	{
		const std::string Digits = mpz_class(abs(Z)).get_str();
		if (Z == 0 || Digits.size() <= 9)
		{
			return Z;
		}
		const mpz_class Scale = Pow10(int64(Digits.size() - 9));
		mpz_class Q;
		// Division toward zero keeps the leading digits of negative numbers as well:
		// -1234567890123 has 13 digits, is divided by 10^4 to -123456789 and comes back as
		// -1234567890000. Rounding down would end in 790000.
		mpz_tdiv_q(Q.get_mpz_t(), Z.get_mpz_t(), Scale.get_mpz_t());
		return Q * Scale;
	}

	// The magnitude, sign and exponent of any three fields, read as the number type reads them: a
	// ten-digit mantissa loses its last digit, a negative exponent counts as 0.
	struct FRefParts
	{
		int64 M = 0;
		bool bNeg = false;
		int64 E = 0;
	};

	FRefParts RefParts(const QVUnitInt& U)
	{
		FRefParts P;
		P.bNeg = U._Number < 0;
		// Widened before the negation, since the magnitude of the int32 minimum does not fit in an
		// int32.
		P.M = P.bNeg ? -int64(U._Number) : int64(U._Number);
		if (P.M == 0)
		{
			return {};
		}
		P.E = U._minUnit < 0 ? 0 : U._minUnit;
		// 2147483647 becomes 214748364 with the exponent one higher. The cap on the exponent comes
		// after this step, so the increase cannot carry it past the bound.
		if (P.M > QVUnitInt::MaxMantissa)
		{
			P.M /= 10;
			++P.E;
		}
		P.E = std::min<int64>(P.E, QVUnitInt::MaxExponent);
		return P;
	}

	// Zero has no digits here, which agrees with a digit count of 0 in the normal form of zero.
	int32 RefDigits(int64 M)
	{
		return M == 0 ? 0 : int32(std::to_string(M).size());
	}

	// The unit form, step by step in the plainest way: width, alignment, groups of three from the
	// lowest digit, the highest group and the one below it.
	std::string RefEng(const QVUnitInt& U)
	{
		FRefParts P = RefParts(U);
		if (P.M == 0)
		{
			return "0";
		}
		int64 M = P.M;
		int64 E = P.E;
		const int32 C = RefDigits(M);
		// Nine digits are cut to six: 123456789 becomes 123456 with exponent 3. Numbers of six to
		// eight digits pass this step unchanged.
		if (C == 9)
		{
			M /= 1000;
			E += 3;
		}
		else if (C <= 5)
		{
			// Short mantissas take zeros from the exponent until they have six digits or the
			// exponent is used up: 5e12 becomes 500000e7. The alignment below then has zeros to
			// remove instead of real digits.
			for (; E > 0 && M < 100000; --E)
			{
				M *= 10;
			}
		}
		// Letters stand for powers of 1000, so the exponent is raised to a multiple of three.
		// Continuing the example, 500000e7 becomes 5000e9.
		if (E % 3 == 1)
		{
			M /= 100;
			E += 2;
		}
		else if (E % 3 == 2)
		{
			M /= 10;
			E += 1;
		}
		// One group of zeros at most is removed: 5000e9 becomes 5e12, shown as "5d". For 1000000
		// this leaves 1000e3, which has two groups and prints as "1.000b".
		if (M % 1000 == 0)
		{
			M /= 1000;
			E += 3;
		}
		std::vector<std::string> Groups;
		int64 TopUnit = 0;
		const std::string Digits = std::to_string(M);
		for (size_t I = 0; I < Digits.size(); ++I)
		{
			const int64 Unit = (E + int64(I)) / 3;
			// A new group starts at every third digit only while the table has a letter for it.
			// Past the last letter the digits join the highest group: 12345678e153 gives
			// "12345.678Z".
			if (I % 3 == 0 && Unit < QVUnitInt::NumEngUnits)
			{
				Groups.emplace_back();
				TopUnit = Unit;
			}
			else if (Groups.empty())
			{
				Groups.emplace_back();
			}
			Groups.back().insert(Groups.back().begin(), Digits[Digits.size() - 1 - I]);
		}
		std::string Out = (P.bNeg ? "-" : "") + Groups.back();
		// With exactly two groups the lower one is shown even if it is zero; with three or more, a
		// zero group is left out. So 1000000 gives "1.000b" but 1000567 gives "1b".
		if (Groups.size() == 2)
		{
			Out += "." + Groups[0];
		}
		else if (Groups.size() >= 3 && Groups[Groups.size() - 2] != "000")
		{
			Out += "." + Groups[Groups.size() - 2];
		}
		if (TopUnit > 0)
		{
			Out += QVUnitInt::EngUnits_[int32(TopUnit)].GetStd();
		}
		return Out;
	}

	// The groups of four, built from the lowest digit upward with a word in front of every group.
	std::string RefKor(const QVUnitInt& U, const TArray<FString>& Units)
	{
		FRefParts P = RefParts(U);
		if (P.M == 0)
		{
			return "0";
		}
		int64 M = P.M;
		int64 E = P.E;
		const int32 C = RefDigits(M);
		// The same idea as in RefEng with a width of eight digits: nine lose one, and seven or
		// fewer take zeros from the exponent.
		if (C == 9)
		{
			M /= 10;
			E += 1;
		}
		else if (C <= 7)
		{
			for (; E > 0 && M < 10000000; --E)
			{
				M *= 10;
			}
		}
		// Drops digits until the exponent is a multiple of four: 123456789 is first cut to
		// 12345678e1 and ends here as 12345e4.
		for (; E % 4 != 0; ++E)
		{
			M /= 10;
		}
		if (M % 10000 == 0)
		{
			M /= 10000;
			E += 4;
		}
		const std::string Digits = std::to_string(M);
		std::string Out;
		for (size_t I = 0; I < Digits.size(); ++I)
		{
			const int64 Word = (E + int64(I)) / 4;
			if (I % 4 == 0 && Word < Units.Num())
			{
				// The word goes in front of the text so far, and its group's digits are then put
				// before it, so it reads after them: 12345e4 gives "1W22345W1". A word is added
				// for a group of zeros too, but not for groups beyond the list.
				Out.insert(0, Units[int32(Word)].GetStd());
			}
			Out.insert(Out.begin(), Digits[Digits.size() - 1 - I]);
		}
		return (P.bNeg ? "-" : "") + Out;
	}

	bool IsNormal(const QVUnitInt& U)
	{
		if (U._Number == 0)
		{
			// Zero has a single normal form, with all fields 0. Other values can have several,
			// such as 5e3 and 5000e0; trailing zeros are allowed.
			return U._numCount == 0 && U._minUnit == 0;
		}
		return std::abs(U._Number) <= QVUnitInt::MaxMantissa && U._numCount == int32(mpz_class(abs(mpz_class(U._Number))).get_str().size()) && U._minUnit >= 0;
	}
}

TEST(QVUnitIntTest, ConversionsFromNumbersAndText)
{
	// Thirteen digits keep the first nine, and the dropped 0123 turns into the exponent 4. Dropped
	// digits are not rounded.
	EXPECT_TRUE(Holds(QVUnitInt::FromInt64(1234567890123), {123456789, 9, 4}));
	EXPECT_TRUE(Holds(QVUnitInt::FromInt64(1000000000), {100000000, 9, 1}));
	EXPECT_TRUE(Holds(QVUnitInt::FromInt64(std::numeric_limits<int64>::min()), {-922337203, 9, 10}));
	EXPECT_TRUE(Holds(QVUnitInt::FromInt64(std::numeric_limits<int64>::max()), {922337203, 9, 10}));
	EXPECT_TRUE(Holds(QVUnitInt::FromInt64(0), {0, 0, 0}));
	EXPECT_TRUE(Holds(QVUnitInt::FromInt64(-999999999), {-999999999, 9, 0}));

	struct FTextCase
	{
		const char* Text;
		FTriple Expected;
	};
	// Reading stops at the decimal point, while commas, spaces and a minus sign between digits are
	// skipped, so "1-2" is 12. Past nine significant digits each further digit only raises the
	// exponent: 25 digits give an exponent of 16.
	const FTextCase Texts[] = {
		{"12.9", {12, 2, 0}},
		{"-1,234", {-1234, 4, 0}},
		// Leading zeros are no digits of the value.
		{"0001234567890", {123456789, 9, 1}},
		{"0000000001", {1, 1, 0}},
		{"-000,000,000,042", {-42, 2, 0}},
		{"000000000000000000001000000000", {100000000, 9, 1}},
		{"000000000", {0, 0, 0}},
		{"-0", {0, 0, 0}},
		{"0.5", {0, 0, 0}},
		{"", {0, 0, 0}},
		{"abc", {0, 0, 0}},
		{"1-2", {12, 2, 0}},
		{"-", {0, 0, 0}},
		{"1234567890123456789012345", {123456789, 9, 16}},
		{".5", {0, 0, 0}},
		{"1 2 3", {123, 3, 0}},
	};
	for (const FTextCase& C : Texts)
	{
		EXPECT_TRUE(Holds(QVUnitInt::FromString(FString(C.Text)), C.Expected)) << C.Text;
	}
	EXPECT_EQ(QVUnitInt::FromString(FString("0000000001")).GetInt64(), 1);
	EXPECT_EQ(QVUnitInt::FromString(FString("0000000001")), QVUnitInt::FromInt64(1));

	struct FDoubleCase
	{
		double X;
		FTriple Expected;
	};
	// Fractions are cut toward zero and NaN becomes 0. Infinity has no counterpart here, so it
	// turns into the largest mantissa with an exponent of 100000.
	const FDoubleCase Doubles[] = {
		{1.5e10, {150000000, 9, 2}},
		{0.5, {0, 0, 0}},
		{-123.9, {-123, 3, 0}},
		{999999999.9, {999999999, 9, 0}},
		{1e9, {100000000, 9, 1}},
		{std::numeric_limits<double>::quiet_NaN(), {0, 0, 0}},
		{std::numeric_limits<double>::infinity(), {999999999, 9, 100000}},
		{-std::numeric_limits<double>::infinity(), {-999999999, 9, 100000}},
	};
	for (const FDoubleCase& C : Doubles)
	{
		EXPECT_TRUE(Holds(QVUnitInt::FromDouble(C.X), C.Expected)) << C.X;
	}
	const QVUnitInt Large = QVUnitInt::FromDouble(1e300);
	// The digit count includes the exponent, and 10^300 has 301 digits. The mantissa is not
	// pinned.
	EXPECT_EQ(Large.GetNumberOfDigits(), 301);
}

TEST(QVUnitIntTest, ToIntegersSaturate)
{
	struct FCase
	{
		FTriple Value;
		int64 I64;
		int32 I32;
	};
	// Both conversions saturate symmetrically, so a negative overflow gives minus the maximum and
	// not the type's minimum. 214748364e1 is 2147483640 and still fits an int32; 214748365e1 is
	// 2147483650 and does not.
	const FCase Cases[] = {
		{{9, 1, 18}, 9000000000000000000ll, 2147483647},
		{{5, 1, 19}, 9223372036854775807ll, 2147483647},
		{{-5, 1, 19}, -9223372036854775807ll, -2147483647},
		{{922337203, 9, 10}, 9223372030000000000ll, 2147483647},
		{{214748364, 9, 1}, 2147483640ll, 2147483640},
		{{214748365, 9, 1}, 2147483650ll, 2147483647},
		{{-999999999, 9, 1}, -9999999990ll, -2147483647},
		{{-214748364, 9, 1}, -2147483640ll, -2147483640},
		{{5, 1, 10}, 50000000000ll, 2147483647},
		{{-5, 1, 10}, -50000000000ll, -2147483647},
		{{0, 0, 0}, 0, 0},
		{{123, 3, 0}, 123, 123},
		{{-7, 1, 0}, -7, -7},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Make(C.Value).GetInt64(), C.I64) << C.Value.Number << "e" << C.Value.Unit;
		EXPECT_EQ(Make(C.Value).GetInt32(), C.I32) << C.Value.Number << "e" << C.Value.Unit;
	}
}

TEST(QVUnitIntTest, QueriesAndComparison)
{
	EXPECT_TRUE(Make({-5, 1, 0}).IsZero());
	EXPECT_FALSE(Make({-5, 1, 10}).IsZero());
	EXPECT_TRUE(QVUnitInt().IsZero());
	EXPECT_EQ(Make({123, 3, 4}).GetNumberOfDigits(), 7);
	// The sign is reported as 0 for a negative number and 1 for zero, unlike the big integer's
	// getSign, which gives -1 and 0.
	EXPECT_EQ(Make({-1, 1, 0}).GetSign(), 0);
	EXPECT_EQ(Make({0, 0, 0}).GetSign(), 1);

	struct FCase
	{
		FTriple A;
		FTriple B;
		int32 Expected;
	};
	// Signs decide first, so 12 is above -999999999e100. With equal signs the magnitude counts
	// whatever the fields are: 5e3 equals 5000, and -40 is above -5e1 although its mantissa is the
	// lower one.
	const FCase Cases[] = {
		{{5, 1, 3}, {6, 1, 2}, 1},
		{{-5, 1, 2}, {-5, 1, 1}, -1},
		{{5, 1, 3}, {5000, 4, 0}, 0},
		{{-5, 1, 3}, {-5000, 4, 0}, 0},
		{{-5, 1, 0}, {0, 0, 0}, -1},
		{{0, 0, 0}, {1, 1, 0}, -1},
		{{12, 2, 0}, {-999999999, 9, 100}, 1},
		{{-12, 2, 0}, {-999999999, 9, 100}, 1},
		{{-40, 2, 0}, {-5, 1, 1}, 1},
		{{41, 2, 0}, {4, 1, 1}, 1},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Make(C.A).Comparison(Make(C.B)), C.Expected) << C.A.Number << "e" << C.A.Unit << " vs " << C.B.Number << "e" << C.B.Unit;
		// Swapping the operands must flip the result, which tests each row in both directions.
		EXPECT_EQ(Make(C.B).Comparison(Make(C.A)), -C.Expected);
	}
	EXPECT_TRUE(Make({5, 1, 3}) == int64(5000));
	EXPECT_TRUE(Make({5, 1, 3}) > int64(4999));
	EXPECT_TRUE(Make({5, 1, 3}) <= int64(5000));
	EXPECT_TRUE(Make({5, 1, 3}) >= Make({5, 1, 3}));
}

TEST(QVUnitIntTest, Arithmetic)
{
	// The sum has ten digits, so the last one is dropped and the exponent becomes 1.
	QVUnitInt A = Make({999999999, 9, 0});
	A += int64(1);
	EXPECT_TRUE(Holds(A, {100000000, 9, 1}));
	// The operands are twenty digits apart, so 3 cannot reach the nine leading digits and the
	// larger operand is returned with its fields unchanged.
	QVUnitInt B = Make({5, 1, 20});
	B += int32(3);
	EXPECT_TRUE(Holds(B, {5, 1, 20}));
	QVUnitInt C = QVUnitInt::FromInt64(3);
	C -= Make({5, 1, 20});
	EXPECT_TRUE(Holds(C, {-5, 1, 20}));
	QVUnitInt D = Make({5, 1, 3});
	D -= Make({5, 1, 3});
	EXPECT_TRUE(Holds(D, {0, 0, 0}));
	EXPECT_TRUE(D.IsZero());
	// Starting from zero, the sum is expressed at the lower exponent, so 5e3 comes out as 5000e0.
	QVUnitInt E;
	E += Make({5, 1, 3});
	EXPECT_TRUE(Holds(E, {5000, 4, 0}));

	// The full product is 15241578750190521, with 17 digits; the first nine remain and the other
	// eight go into the exponent.
	QVUnitInt M = Make({123456789, 9, 0});
	M *= Make({123456789, 9, 0});
	EXPECT_TRUE(Holds(M, {152415787, 9, 8}));
	QVUnitInt N = Make({-5, 1, 3});
	N *= QVUnitInt::FromInt64(2);
	EXPECT_TRUE(Holds(N, {-10, 2, 3}));
	QVUnitInt Z = Make({-5, 1, 3});
	Z *= QVUnitInt();
	EXPECT_TRUE(Holds(Z, {0, 0, 0}));

	// A factor is applied to the mantissa alone and the fraction is cut: 1 * 0.5 becomes 0,
	// although the same value written as 10e4 would leave 5. How the operand is written therefore
	// matters.
	EXPECT_TRUE(Holds(Make({1, 1, 5}) * 0.5, {0, 0, 0}));
	EXPECT_TRUE(Holds(Make({10, 2, 5}) * 0.5, {5, 1, 5}));
	EXPECT_TRUE(Holds(Make({-4, 1, 2}) * 2.5, {-10, 2, 2}));
	EXPECT_TRUE(Holds(Make({999999999, 9, 0}) * 10.0, {999999999, 9, 1}));
	EXPECT_TRUE(Holds(Make({5, 1, 7}) * std::numeric_limits<double>::quiet_NaN(), {0, 0, 0}));
	// The infinite factor counts as 999999999e100000, whose exponent is added to the 7 of the
	// operand.
	EXPECT_TRUE(Holds(Make({5, 1, 7}) * std::numeric_limits<double>::infinity(), {999999999, 9, 100007}));
	EXPECT_TRUE(Holds(Make({5, 1, 7}) * -std::numeric_limits<double>::infinity(), {-999999999, 9, 100007}));

	// Exponents stop at their bound instead of overflowing.
	QVUnitInt Huge = Make({5, 1, QVUnitInt::MaxExponent});
	Huge *= Huge;
	EXPECT_EQ(Huge._minUnit, QVUnitInt::MaxExponent);
	EXPECT_EQ(Huge._Number, 25);
	EXPECT_EQ(Make({5, 1, QVUnitInt::MaxExponent}).GetInt64(), std::numeric_limits<int64>::max());
}

TEST(QVUnitIntTest, Percent)
{
	// The result is the plain ratio, 0.25 for a quarter, and is not multiplied by 100. Dividing by
	// zero gives infinity.
	EXPECT_DOUBLE_EQ(QVUnitInt::Percent(QVUnitInt::FromInt64(1), QVUnitInt::FromInt64(4)), 0.25);
	EXPECT_DOUBLE_EQ(QVUnitInt::Percent(Make({5, 1, 2}), Make({1, 1, 3})), 0.5);
	EXPECT_DOUBLE_EQ(QVUnitInt::Percent(Make({5, 1, 3}), Make({1, 1, 2})), 50.0);
	EXPECT_TRUE(std::isinf(QVUnitInt::Percent(QVUnitInt::FromInt64(5), QVUnitInt())));
	// Huge exponent gaps end at 0 or infinity, quickly.
	EXPECT_EQ(QVUnitInt::Percent(Make({5, 1, 0}), Make({5, 1, QVUnitInt::MaxExponent})), 0.0);
	EXPECT_TRUE(std::isinf(QVUnitInt::Percent(Make({5, 1, QVUnitInt::MaxExponent}), Make({5, 1, 0}))));
}

TEST(QVUnitIntTest, BigIntegerConversions)
{
	// The braces matter: with QVUnitInt() in their place, the line would declare a function
	// instead of an object.
	const FBigInteger Zero(QVUnitInt{});
	EXPECT_EQ(Zero.getSign(), 0);
	EXPECT_EQ(Zero, FBigInteger(0));
	const FBigInteger Neg(Make({-123, 3, 2}));
	EXPECT_EQ(Neg.getSign(), -1);
	EXPECT_EQ(ToMpz(Neg), -12300);
	EXPECT_EQ(ToMpz(FBigInteger(Make({123, 3, 30}))), 123 * Pow10(30));
	EXPECT_EQ(ToMpz(FBigInteger(Make({123456789, 9, 11}))), 123456789 * Pow10(11));
	// Exponents above 200 are not expanded and give zero; 200 itself still converts exactly.
	EXPECT_TRUE(FBigInteger(Make({5, 1, 201})).isZero());
	EXPECT_EQ(FBigInteger(Make({5, 1, 201})).getSign(), 0);
	EXPECT_EQ(ToMpz(FBigInteger(Make({5, 1, 200}))), 5 * Pow10(200));
	EXPECT_TRUE(FBigUnsigned(Make({0, 0, 0})).isZero());
	EXPECT_EQ(ToMpz(FBigInteger(Make({-922337203, 9, 10}))), mpz_class("-9223372030000000000"));

	// Back to the display number: the nine leading digits, with the sign.
	EXPECT_TRUE(Holds(QVUnitInt(FBigInteger(FString("-123456789012"))), {-123456789, 9, 3}));
	EXPECT_TRUE(Holds(QVUnitInt(FBigInteger()), {0, 0, 0}));
}

TEST(QVUnitIntTest, PlainAndCommaText)
{
	struct FCase
	{
		FTriple Value;
		const char* None;
		const char* Comma;
	};
	const FCase Cases[] = {
		{{1234, 4, 2}, "123400", "123,400"},
		{{-1234, 4, 2}, "-123400", "-123,400"},
		{{0, 0, 0}, "0", "0"},
		{{123, 3, 0}, "123", "123"},
		{{1234567, 7, 0}, "1234567", "1,234,567"},
		{{5, 1, 3}, "5000", "5,000"},
		{{5, 1, 5}, "500000", "500,000"},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Make(C.Value).ToString(ENumberViewType::None), FString(C.None));
		EXPECT_EQ(Make(C.Value).ToString(ENumberViewType::Comma), FString(C.Comma));
	}
	// Every digit count, across the width where short texts are built in a fixed buffer.
	for (const int32 Mantissa : {7, -7, 10, 12, -123, 1234, 12345, -123456, 1234567, 12345678, 123456789, -987654321})
	{
		for (int32 Exponent = 0; Exponent <= 60; ++Exponent)
		{
			const std::string Digits = std::to_string(Mantissa < 0 ? -int64(Mantissa) : int64(Mantissa)) + std::string(size_t(Exponent), '0');
			std::string Grouped;
			for (size_t I = 0; I < Digits.size(); ++I)
			{
				// A comma goes before a digit when the digits from there to the end are a multiple
				// of three. The check for I > 0 prevents a leading comma in texts such as "123".
				if (I > 0 && (Digits.size() - I) % 3 == 0)
				{
					Grouped.push_back(',');
				}
				Grouped.push_back(Digits[I]);
			}
			const std::string Sign = Mantissa < 0 ? "-" : "";
			const QVUnitInt V = Make({Mantissa, int32(std::to_string(Mantissa < 0 ? -int64(Mantissa) : int64(Mantissa)).size()), Exponent});
			EXPECT_EQ(V.ToString(ENumberViewType::None).GetStd(), Sign + Digits);
			EXPECT_EQ(V.ToString(ENumberViewType::Comma).GetStd(), Sign + Grouped);
		}
	}
	// A view type without a format gives empty text.
	EXPECT_EQ(Make({5, 1, 3}).ToString(ENumberViewType(9)), FString());
	// A huge exponent is written in E notation instead of as 100,000 zeros.
	EXPECT_EQ(Make({5, 1, 100000}).ToString(ENumberViewType::None), FString("5E100000"));
}

TEST(QVUnitIntTest, UnitText)
{
	struct FCase
	{
		QVUnitInt Value;
		const char* Text;
	};
	// The letters end at 10^156, which is Z: 123456e156 cannot open a further group and prints all
	// six digits before it, and 123456e159 has no letter at all.
	const FCase Cases[] = {
		{QVUnitInt::FromInt64(999), "999"},
		{QVUnitInt::FromInt64(1000), "1a"},
		{QVUnitInt::FromInt64(1500), "1.500a"},
		{QVUnitInt::FromInt64(123456), "123.456a"},
		{QVUnitInt::FromInt64(1234567), "1.234b"},
		{QVUnitInt::FromInt64(1000000), "1.000b"},
		{QVUnitInt::FromInt64(1000567), "1b"},
		{QVUnitInt::FromInt64(12345678901), "12.345c"},
		{Make({5, 1, 12}), "5d"},
		{QVUnitInt::FromInt64(-1234567), "-1.234b"},
		{Make({123456, 6, 159}), "123456"},
		{Make({123456, 6, 156}), "123456Z"},
		{Make({123, 3, 153}), "123Y"},
		{Make({1, 1, 78}), "1z"},
		{Make({1, 1, 81}), "1A"},
		{Make({12345678, 8, 150}), "12.345Z"},
		{Make({12345678, 8, 153}), "12345.678Z"},
		{QVUnitInt(), "0"},
		{QVUnitInt::FromInt64(7), "7"},
		{Make({5, 1, 100000}), "50"},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(C.Value.ToStringEng(), FString(C.Text)) << C.Value._Number << "e" << C.Value._minUnit;
		// Without a word list, the Kor view gives the same letters as the other short views.
		EXPECT_EQ(C.Value.ToString(ENumberViewType::Unit), FString(C.Text));
		EXPECT_EQ(C.Value.ToString(ENumberViewType::Kor), FString(C.Text));
		EXPECT_EQ(C.Value.ToString(ENumberViewType::Eng), FString(C.Text));
	}
	ASSERT_EQ(QVUnitInt::EngUnits_.Num(), 53);
	EXPECT_EQ(QVUnitInt::EngUnits_[0], FString(""));
	EXPECT_EQ(QVUnitInt::EngUnits_[26], FString("z"));
	// Only the case separates unit 27, "A", from unit 1, "a", so the comparison must respect it.
	EXPECT_TRUE(QVUnitInt::EngUnits_[27].Equals(FString("A"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(QVUnitInt::EngUnits_[52].Equals(FString("Z"), ESearchCase::CaseSensitive));
}

TEST(QVUnitIntTest, GroupsOfFourText)
{
	TArray<FString> Units;
	// The first word belongs to the lowest group, so the space appears after the digits: "1234 ".
	Units.Add(FString(" "));
	Units.Add(FString("W1"));
	Units.Add(FString("W2"));
	struct FCase
	{
		QVUnitInt Value;
		const char* Text;
	};
	const FCase Cases[] = {
		{QVUnitInt::FromInt64(123456789), "1W22345W1"},
		{QVUnitInt::FromInt64(100000000), "1W2"},
		{QVUnitInt::FromInt64(1234), "1234 "},
		{QVUnitInt::FromInt64(10000), "1W1"},
		{QVUnitInt::FromInt64(100010000), "1W20001W1"},
		{QVUnitInt::FromInt64(-50000), "-5W1"},
		{Make({5, 1, 16}), "5"},
		{QVUnitInt(), "0"},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(C.Value.ToStringKor(Units), FString(C.Text)) << C.Value._Number << "e" << C.Value._minUnit;
	}
}

// The short forms of every digit length, zero-heavy digit patterns, exponents across the unit
// table's end, and fields out of the normal form, against the plain step-by-step forms above.
TEST(QVUnitIntTest, ShortFormsFollowTheirDigitRules)
{
	TArray<FString> Few;
	Few.Add(FString(" "));
	Few.Add(FString("W1"));
	TArray<FString> Words;
	// The words include an empty one, non-ASCII ones, and lengths of exactly sixteen, seventeen
	// and more characters.
	for (const char* W : {"", "\xEB\xA7\x8C", "\xEC\x96\xB5", "a-word-longer-than-sixteen", "x", "0123456789abcdef", "0123456789abcdefg"})
	{
		Words.Add(FString(W));
	}
	TArray<FString> Many;
	for (int32 I = 0; I < 45; ++I)
	{
		Many.Add(FString(std::string(size_t(I % 18), char('A' + I % 26))));
	}
	const TArray<FString>* const Lists[] = {&Few, &Words, &Many};

	std::vector<int64> Mantissas = {999999999, 123456789, 100000000, 100010000, 1000567, 120000000, 101010101, 900000009};
	// Each leading pattern is moved through the digit positions as long as it fits in nine digits,
	// which gives trailing zeros of many lengths.
	for (int64 Scale = 1; Scale <= 100000000; Scale *= 10)
	{
		for (const int64 Lead : {1, 5, 12, 15, 123, 1001, 1234})
		{
			if (Lead * Scale <= QVUnitInt::MaxMantissa)
			{
				Mantissas.push_back(Lead * Scale);
			}
		}
	}
	for (const int64 Mantissa : Mantissas)
	{
		for (const int64 Signed : {Mantissa, -Mantissa})
		{
			// Runs past the last letter, so mantissas are seen with all, some and none of their
			// groups inside the table.
			for (int32 Exponent = 0; Exponent <= 175; ++Exponent)
			{
				const QVUnitInt V(int32(Signed), RefDigits(Mantissa), Exponent);
				const std::string Eng = RefEng(V);
				ASSERT_EQ(V.ToStringEng().GetStd(), Eng) << Signed << "e" << Exponent;
				ASSERT_EQ(V.ToString(ENumberViewType::Unit).GetStd(), Eng);
				ASSERT_EQ(V.ToString(ENumberViewType::Kor).GetStd(), Eng);
				ASSERT_EQ(V.ToString(ENumberViewType::Eng).GetStd(), Eng);
				// The text already there must remain, since the method appends.
				std::string Appended = "x";
				V.AppendEng(Appended);
				ASSERT_EQ(Appended, "x" + Eng);
				for (const TArray<FString>* L : Lists)
				{
					ASSERT_EQ(V.ToStringKor(*L).GetStd(), RefKor(V, *L)) << Signed << "e" << Exponent;
				}
			}
		}
	}

	// Hand-made fields: wrong digit counts, negative exponents, ten-digit mantissas, the exponent
	// bound.
	const FTriple Odd[] = {{12345, 0, 3}, {12345, 9, -4}, {-1234567890, 3, 2}, {2147483647, 10, 0}, {-2147483647 - 1, 10, 7},
		{7, 1, QVUnitInt::MaxExponent}, {-123456789, 9, 2147483647}, {1234567890, 10, 170}};
	for (const FTriple& T : Odd)
	{
		const QVUnitInt V = Make(T);
		EXPECT_EQ(V.ToStringEng().GetStd(), RefEng(V)) << T.Number << "e" << T.Unit;
		for (const TArray<FString>* L : Lists)
		{
			EXPECT_EQ(V.ToStringKor(*L).GetStd(), RefKor(V, *L)) << T.Number << "e" << T.Unit;
		}
		// The expected text spells out every zero, so only small exponents are compared.
		if (T.Unit >= 0 && T.Unit < 30)
		{
			const FRefParts P = RefParts(V);
			const std::string Digits = std::to_string(P.M) + std::string(size_t(P.E), '0');
			EXPECT_EQ(V.ToString(ENumberViewType::None).GetStd(), (P.bNeg ? "-" : "") + Digits);
		}
	}
}

// --- properties against exact arithmetic -----------------------------------------------------

class QVUnitIntOracleTest : public ::testing::Test
{
protected:
	NumberOracle::FRandomOperands Random{0x0dd5eedull};

	QVUnitInt RandomUnit()
	{
		const int32 Digits = 1 + int32(Random.Raw() % 9);
		// The first digit is drawn from 1 to 9, so the mantissa has exactly the digit count passed
		// to the constructor.
		int64 M = 1 + int64(Random.Raw() % 9);
		for (int32 I = 1; I < Digits; ++I)
		{
			M = M * 10 + int64(Random.Raw() % 10);
		}
		if (Random.Raw() & 1)
		{
			M = -M;
		}
		// A quarter of the draws use exponent 0 directly, which makes plain small numbers more
		// frequent.
		const int32 Exponent = Random.Raw() % 4 == 0 ? 0 : int32(Random.Raw() % 40);
		return Random.Raw() % 16 == 0 ? QVUnitInt() : QVUnitInt(int32(M), Digits, Exponent);
	}
};

TEST_F(QVUnitIntOracleTest, ArithmeticTruncatesExactResults)
{
	for (int32 I = 0; I < 3000; ++I)
	{
		const QVUnitInt A = RandomUnit();
		const QVUnitInt B = RandomUnit();
		const mpz_class EA = Exact(A);
		const mpz_class EB = Exact(B);

		ASSERT_EQ(A.Comparison(B), NumberOracle::Sign3(cmp(EA, EB)));

		const QVUnitInt Product = A * B;
		ASSERT_TRUE(IsNormal(Product));
		ASSERT_EQ(Exact(Product), Trunc9(EA * EB));

		// From a gap of nine digits on, the smaller operand is ignored, which is not the same as
		// truncating the exact result: 10^20 - 1 would truncate to 999999999e11, but the number
		// stays 10^20. The two ranges therefore need different expectations.
		const int64 Gap = std::abs(int64(A.GetNumberOfDigits()) - B.GetNumberOfDigits());
		const QVUnitInt Sum = A + B;
		const QVUnitInt Difference = A - B;
		ASSERT_TRUE(IsNormal(Sum));
		ASSERT_TRUE(IsNormal(Difference));
		if (Gap < 9)
		{
			ASSERT_EQ(Exact(Sum), Trunc9(EA + EB));
			ASSERT_EQ(Exact(Difference), Trunc9(EA - EB));
		}
		else if (A.GetNumberOfDigits() < B.GetNumberOfDigits())
		{
			ASSERT_EQ(Exact(Sum), EB);
			ASSERT_EQ(Exact(Difference), -EB);
		}
		else
		{
			ASSERT_EQ(Exact(Sum), EA);
		}

		// Exact conversions both ways, and the text of every digit.
		ASSERT_EQ(ToMpz(FBigInteger(A)), EA);
		// The way back is exact because the value has at most nine significant digits.
		ASSERT_EQ(Exact(QVUnitInt(FBigInteger(A))), EA);
		ASSERT_EQ(A.ToString(ENumberViewType::None).GetStd(), EA.get_str());
		const mpz_class Max("9223372036854775807");
		// Clamps to the symmetric range of GetInt64, which also keeps std::stoll from throwing.
		const mpz_class Sat = EA > Max ? Max : (EA < -Max ? -Max : EA);
		ASSERT_EQ(A.GetInt64(), std::stoll(Sat.get_str()));
	}
}

TEST_F(QVUnitIntOracleTest, LeadingDigitsOfBigIntegersAndTexts)
{
	for (int32 I = 0; I < 1500; ++I)
	{
		const mpz_class Z = Random.Next(1, 200);
		const QVUnitInt U(FromMpz(Z));
		ASSERT_TRUE(IsNormal(U));
		ASSERT_EQ(Exact(U), Trunc9(Z)) << Z;
		QVUnitInt T;
		T.StringToNum(FString(Z.get_str()));
		ASSERT_EQ(Exact(T), Trunc9(Z)) << Z;
		// Leading zeros (after the sign) change nothing.
		const std::string Digits = mpz_class(abs(Z)).get_str();
		std::string Padded = Z < 0 ? "-" : "";
		// Adds 0 to 12 zeros after the sign. T is reused, so StringToNum also has to replace the
		// value from the call before.
		Padded.append(size_t(I % 13), '0');
		Padded += Digits;
		T.StringToNum(FString(Padded.c_str()));
		ASSERT_EQ(Exact(T), Trunc9(Z)) << Z;
		// Takes random bits over the full int64 width, so both signs and values of up to 19 digits
		// occur.
		const int64 V = int64(Random.Raw());
		ASSERT_EQ(Exact(QVUnitInt::FromInt64(V)), Trunc9(mpz_class(std::to_string(V))));
	}
}
