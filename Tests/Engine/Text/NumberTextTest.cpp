/*
 * Checks the texts made from numbers, percentages and currency amounts under default options,
 * rounding modes, digit limits, grouping and several cultures. Options are built with chained
 * setters and passed by pointer; without them the defaults apply. A number text has to keep its
 * value and options, not just the finished characters, because ToString() is expected to give a
 * new result after each culture switch. Expected strings that follow no switch depend on the
 * fixture starting in "en".
 */
#include "TextTestFixture.h"

#include <cmath>
#include <limits>

#include "Engine/Text/Text.h"

namespace
{
	class NumberTextTest : public FTextTestBase
	{
	};

	// Equal minimum and maximum force exactly that many decimals, by padding or rounding: with 2,
	// 12.5 gives "12.50" and 1234567.891 gives "1,234,567.89".
	FNumberFormattingOptions FixedDigits(int32 Digits)
	{
		return FNumberFormattingOptions().SetMinimumFractionalDigits(Digits).SetMaximumFractionalDigits(Digits);
	}
}

TEST_F(NumberTextTest, DefaultOptions)
{
	struct FCase
	{
		FText Text;
		const char* Expected;
	};
	// The 64-bit limits show that integers are not passed through a double, which has 53 bits of
	// precision and would turn the int64 maximum ending in 807 into 808. By default at most three
	// decimals are shown and none are padded: 1.23456 gives "1.235", and 0.1f, slightly above 0.1
	// once widened, still gives "0.1".
	const FCase Cases[] = {
		{FText::AsNumber(0), "0"},
		{FText::AsNumber(999), "999"},
		{FText::AsNumber(1500), "1,500"},
		{FText::AsNumber(-1234567), "-1,234,567"},
		{FText::AsNumber(std::numeric_limits<int64>::min()), "-9,223,372,036,854,775,808"},
		{FText::AsNumber(std::numeric_limits<int64>::max()), "9,223,372,036,854,775,807"},
		{FText::AsNumber(std::numeric_limits<uint64>::max()), "18,446,744,073,709,551,615"},
		{FText::AsNumber(uint32(4000000000u)), "4,000,000,000"},
		{FText::AsNumber(short(-12)), "-12"},
		{FText::AsNumber(1.5), "1.5"},
		{FText::AsNumber(1.23456), "1.235"},
		{FText::AsNumber(0.1f), "0.1"},
		{FText::AsNumber(1e21), "1,000,000,000,000,000,000,000"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_STREQ(*Case.Text.ToString(), Case.Expected);
	}
	// Not-a-number and infinities give a text, not a fault.
	EXPECT_FALSE(FText::AsNumber(std::numeric_limits<double>::quiet_NaN()).IsEmpty());
	// Only a non-empty result is required here; the spelling is left open.
	EXPECT_FALSE(FText::AsNumber(-std::numeric_limits<double>::infinity()).IsEmpty());
}

TEST_F(NumberTextTest, RoundingHalfToEvenAndOtherModes)
{
	struct FCase
	{
		double Value;
		int32 Digits;
		ERoundingMode Mode;
		const char* Expected;
	};
	// The halves, 0.125 and 0.375 are exact in binary, so they are true ties. To even, 0.125 goes
	// down to 0.12 and 0.375 up to 0.38. The directed modes need both signs to be told apart: -2.1
	// gives -3 toward negative infinity but 2.1 gives 2. In 999.999 the carry also creates a new
	// digit group.
	const FCase Cases[] = {
		{0.5, 0, ERoundingMode::HalfToEven, "0"},
		{1.5, 0, ERoundingMode::HalfToEven, "2"},
		{2.5, 0, ERoundingMode::HalfToEven, "2"},
		{3.5, 0, ERoundingMode::HalfToEven, "4"},
		{-2.5, 0, ERoundingMode::HalfToEven, "-2"},
		{0.125, 2, ERoundingMode::HalfToEven, "0.12"},
		{0.375, 2, ERoundingMode::HalfToEven, "0.38"},
		{12.5, 2, ERoundingMode::HalfToEven, "12.50"},
		{999.999, 2, ERoundingMode::HalfToEven, "1,000.00"},
		{2.5, 0, ERoundingMode::HalfFromZero, "3"},
		{-2.5, 0, ERoundingMode::HalfFromZero, "-3"},
		{2.5, 0, ERoundingMode::HalfToZero, "2"},
		{-2.5, 0, ERoundingMode::HalfToZero, "-2"},
		{2.1, 0, ERoundingMode::FromZero, "3"},
		{-2.1, 0, ERoundingMode::FromZero, "-3"},
		{2.9, 0, ERoundingMode::ToZero, "2"},
		{-2.9, 0, ERoundingMode::ToZero, "-2"},
		{2.1, 0, ERoundingMode::ToNegativeInfinity, "2"},
		{-2.1, 0, ERoundingMode::ToNegativeInfinity, "-3"},
		{2.1, 0, ERoundingMode::ToPositiveInfinity, "3"},
		{-2.9, 0, ERoundingMode::ToPositiveInfinity, "-2"},
	};
	for (const FCase& Case : Cases)
	{
		const FNumberFormattingOptions Options = FixedDigits(Case.Digits).SetRoundingMode(Case.Mode);
		EXPECT_STREQ(*FText::AsNumber(Case.Value, &Options).ToString(), Case.Expected) << Case.Value << " mode " << int(Case.Mode);
	}
}

TEST_F(NumberTextTest, GroupingAndDigitLimits)
{
	// The string manager's two formats.
	const FNumberFormattingOptions FixedDigit02 = FixedDigits(2);
	const FNumberFormattingOptions NoDigit = FixedDigits(0);
	EXPECT_STREQ(*FText::AsNumber(12.5, &FixedDigit02).ToString(), "12.50");
	EXPECT_STREQ(*FText::AsNumber(5, &FixedDigit02).ToString(), "5.00");
	EXPECT_STREQ(*FText::AsNumber(2500.0, &NoDigit).ToString(), "2,500");
	// No mode is set, so this tie shows that the default is half to even: .125 becomes .12.
	EXPECT_STREQ(*FText::AsNumber(1234567.125, &FixedDigit02).ToString(), "1,234,567.12");

	const FNumberFormattingOptions NoGrouping = FNumberFormattingOptions::DefaultNoGrouping();
	EXPECT_STREQ(*FText::AsNumber(1234567, &NoGrouping).ToString(), "1234567");
	// Taking the address works because DefaultWithGrouping() returns a reference, not a temporary.
	EXPECT_STREQ(*FText::AsNumber(1234567, &FNumberFormattingOptions::DefaultWithGrouping()).ToString(), "1,234,567");

	const FNumberFormattingOptions ThreeDigits = FNumberFormattingOptions().SetMinimumIntegralDigits(3);
	EXPECT_STREQ(*FText::AsNumber(5, &ThreeDigits).ToString(), "005");
	const FNumberFormattingOptions AtMostTwo = FNumberFormattingOptions().SetMaximumIntegralDigits(2);
	// The maximum cuts leading digits, so the text no longer shows the full value: 1234 becomes
	// "34".
	EXPECT_STREQ(*FText::AsNumber(1234, &AtMostTwo).ToString(), "34");
	const FNumberFormattingOptions Signed = FNumberFormattingOptions().SetAlwaysSign(true);
	EXPECT_STREQ(*FText::AsNumber(5, &Signed).ToString(), "+5");
	EXPECT_STREQ(*FText::AsNumber(-5, &Signed).ToString(), "-5");

	// Contradicting or out-of-range limits are clamped, not faults.
	const FNumberFormattingOptions Odd = FNumberFormattingOptions().SetMinimumFractionalDigits(4).SetMaximumFractionalDigits(1)
		.SetMinimumIntegralDigits(-3).SetMaximumIntegralDigits(100000);
	// The minimum of 4 wins over the maximum of 1, hence four decimals. The negative minimum and
	// the huge maximum leave the integral part as it is.
	EXPECT_STREQ(*FText::AsNumber(1.5, &Odd).ToString(), "1.5000");
}

TEST_F(NumberTextTest, CulturesAndLiveReformatting)
{
	const FNumberFormattingOptions FixedDigit02 = FixedDigits(2);
	const FText Value = FText::AsNumber(1234567.891, &FixedDigit02);
	EXPECT_STREQ(*Value.ToString(), "1,234,567.89");
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("de"));
	EXPECT_STREQ(*Value.ToString(), "1.234.567,89");
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("ko"));
	EXPECT_STREQ(*Value.ToString(), "1,234,567.89");
	// A copy shares the number: it follows the culture back too.
	const FText Copy = Value;
	// The copy was taken under "ko" and must not freeze the string shown at that moment.
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("de"));
	EXPECT_STREQ(*Copy.ToString(), "1.234.567,89");
	EXPECT_STREQ(*Value.ToString(), "1.234.567,89");
	// Common locale data for Spanish leaves four-digit numbers ungrouped, which would give "1000";
	// the expected "1.000" requires that rule to be overridden.
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("es"));
	// Grouping applies from the first thousand in every culture.
	EXPECT_STREQ(*FText::AsNumber(1000).ToString(), "1.000");
}

TEST_F(NumberTextTest, PercentAndCurrency)
{
	EXPECT_STREQ(*FText::AsPercent(0.5).ToString(), "50%");
	// 0.875 is 87.5 percent, a tie that goes to the even 88, since percentages show no decimals by
	// default.
	EXPECT_STREQ(*FText::AsPercent(0.875f).ToString(), "88%");
	EXPECT_STREQ(*FText::AsPercent(1.0).ToString(), "100%");
	const FNumberFormattingOptions Two = FixedDigits(2);
	EXPECT_STREQ(*FText::AsPercent(0.123, &Two).ToString(), "12.30%");

	// The currency decides the number of decimals, none for KRW and two for USD, and the case of
	// the code does not matter.
	EXPECT_STREQ(*FText::AsCurrency(1200, "KRW").ToString(), "₩1,200");
	EXPECT_STREQ(*FText::AsCurrency(int64(12000000), "krw").ToString(), "₩12,000,000");
	EXPECT_STREQ(*FText::AsCurrency(12.5, "USD").ToString(), "$12.50");
	// A code that is not a currency code shows the plain number.
	EXPECT_STREQ(*FText::AsCurrency(1200, "K1W").ToString(), "1,200");

	const FText Won = FText::AsCurrency(4900, "KRW");
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("ko"));
	EXPECT_STREQ(*Won.ToString(), "₩4,900");
	// Without a code the culture's own currency is used.
	EXPECT_STREQ(*FText::AsCurrency(4900).ToString(), "₩4,900");
}
