/*
 * Checks a time span held as a signed count of 100-nanosecond ticks, ten million to the second.
 * The tests cover splitting into components, building from units, arithmetic and formatting.
 * Results too large for the count clamp to MinValue or MaxValue, and division by zero has defined
 * answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Core/Timespan.h"

TEST(Timespan, ComponentsTruncateTowardZero)
{
	struct FCase
	{
		FTimespan Span;
		// Each part is what remains after the larger ones, and carries the sign of the span: 47
		// hours is 1 day and 23 hours, and a negated span has every nonzero part negative.
		int32 Days, Hours, Minutes, Seconds, Milli;
	};
	const FCase Cases[] = {
		{FTimespan(1, 2, 3, 4), 1, 2, 3, 4, 0},
		{FTimespan::FromSeconds(86400), 1, 0, 0, 0, 0},
		{FTimespan::FromSeconds(86399), 0, 23, 59, 59, 0},
		{FTimespan::FromSeconds(3599), 0, 0, 59, 59, 0},
		{FTimespan::FromMinutes(90), 0, 1, 30, 0, 0},
		{FTimespan::FromHours(47), 1, 23, 0, 0, 0},
		{FTimespan::FromMilliseconds(1500), 0, 0, 0, 1, 500},
		{-FTimespan(1, 2, 3, 4), -1, -2, -3, -4, 0},
		{FTimespan::FromSeconds(-59), 0, 0, 0, -59, 0},
		{FTimespan::Zero(), 0, 0, 0, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Span.GetDays(), Case.Days) << Case.Span.GetTicks();
		EXPECT_EQ(Case.Span.GetHours(), Case.Hours) << Case.Span.GetTicks();
		EXPECT_EQ(Case.Span.GetMinutes(), Case.Minutes) << Case.Span.GetTicks();
		EXPECT_EQ(Case.Span.GetSeconds(), Case.Seconds) << Case.Span.GetTicks();
		EXPECT_EQ(Case.Span.GetFractionMilli(), Case.Milli) << Case.Span.GetTicks();
	}
	// 2345678 ns is 23456.78 ticks. The constructor drops the fraction, so 23456 ticks remain and
	// the nanoseconds read back as 2345600.
	EXPECT_EQ(FTimespan(0, 0, 0, 1, 2345678).GetFractionNano(), 2345600);
	EXPECT_EQ(FTimespan(0, 0, 0, 1, 2345678).GetFractionMicro(), 2345);
	EXPECT_EQ(FTimespan(0, 0, 0, 1, 2345678).GetFractionTicks(), 23456);
}

TEST(Timespan, FactoriesRoundToTheNearestTick)
{
	EXPECT_EQ(FTimespan::FromSeconds(1.5).GetTicks(), 15000000);
	EXPECT_EQ(FTimespan::FromSeconds(0.016).GetTicks(), 160000);
	// A millisecond is 10000 ticks, so this is 0.4 of a tick and rounds to 0, while 0.00006 is 0.6
	// and rounds to 1.
	EXPECT_EQ(FTimespan::FromMilliseconds(0.00004).GetTicks(), 0);
	EXPECT_EQ(FTimespan::FromMilliseconds(0.00006).GetTicks(), 1);
	EXPECT_EQ(FTimespan::FromDays(1).GetTicks(), ETimespan::TicksPerDay);
	EXPECT_EQ(FTimespan::FromMicroseconds(3).GetTicks(), 30);
	// Three arguments mean hours, minutes and seconds; days come first only in the longer forms.
	EXPECT_EQ(FTimespan(1, 0, 0), FTimespan::FromHours(1));

	// Values that do not fit clamp; NaN gives zero.
	EXPECT_EQ(FTimespan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), FTimespan::Zero());
	EXPECT_EQ(FTimespan::FromDays(1e300), FTimespan::MaxValue());
	EXPECT_EQ(FTimespan::FromDays(-std::numeric_limits<double>::infinity()), FTimespan::MinValue());
	// The days alone need about 1.9e21 ticks, far above the int64 limit of about 9.2e18, so the
	// sum must clamp instead of wrapping.
	EXPECT_EQ(FTimespan(2147483647, 2147483647, 2147483647, 2147483647), FTimespan::MaxValue());
}

TEST(Timespan, TotalsAndArithmetic)
{
	// A day and a half, so the total in days must keep its fraction where GetDays would give 1.
	const FTimespan Span = FTimespan::FromHours(36);
	EXPECT_DOUBLE_EQ(Span.GetTotalDays(), 1.5);
	EXPECT_DOUBLE_EQ(Span.GetTotalHours(), 36.0);
	EXPECT_DOUBLE_EQ(Span.GetTotalMinutes(), 2160.0);
	EXPECT_DOUBLE_EQ(Span.GetTotalSeconds(), 129600.0);
	EXPECT_DOUBLE_EQ(FTimespan::FromSeconds(2).GetTotalMilliseconds(), 2000.0);

	EXPECT_EQ(Span + FTimespan::FromHours(12), FTimespan::FromDays(2));
	EXPECT_EQ(Span - FTimespan::FromHours(48), FTimespan::FromHours(-12));
	EXPECT_EQ(Span * 2.0, FTimespan::FromDays(3));
	EXPECT_EQ(0.5 * Span, FTimespan::FromHours(18));
	EXPECT_EQ(Span / 4.0, FTimespan::FromHours(9));
	EXPECT_EQ(FTimespan::FromMinutes(130) % FTimespan::FromHours(1), FTimespan::FromMinutes(10));
	EXPECT_EQ(FTimespan::FromHours(-1).GetDuration(), FTimespan::FromHours(1));
	EXPECT_DOUBLE_EQ(FTimespan::Ratio(FTimespan::FromMinutes(30), FTimespan::FromHours(1)), 0.5);
	EXPECT_TRUE(FTimespan::Zero().IsZero());

	// Edges that would overflow stay defined.
	EXPECT_EQ(FTimespan::MaxValue() + FTimespan(1), FTimespan::MaxValue());
	EXPECT_EQ(FTimespan::MinValue() - FTimespan(1), FTimespan::MinValue());
	// The lowest int64 has no positive counterpart, so negating it gives the maximum, one tick
	// short; GetDuration meets the same limit.
	EXPECT_EQ(-FTimespan::MinValue(), FTimespan::MaxValue());
	EXPECT_EQ(FTimespan::MinValue().GetDuration(), FTimespan::MaxValue());
	EXPECT_EQ(FTimespan::MaxValue() * 2.0, FTimespan::MaxValue());
	// A positive span divided by zero clamps like infinity, while zero by zero gives zero, as NaN
	// does in the factories.
	EXPECT_EQ(FTimespan::FromHours(1) / 0.0, FTimespan::MaxValue());
	EXPECT_EQ(FTimespan::Zero() / 0.0, FTimespan::Zero());
	EXPECT_EQ(FTimespan::FromHours(1) % FTimespan::Zero(), FTimespan::Zero());
	// In C++ the lowest int64 % -1 is undefined, because the quotient overflows, so this divisor
	// needs its own answer.
	EXPECT_EQ(FTimespan::MinValue() % FTimespan(-1), FTimespan::Zero());
	// A ratio to an empty span is defined as 0 rather than infinity.
	EXPECT_DOUBLE_EQ(FTimespan::Ratio(FTimespan::FromHours(1), FTimespan::Zero()), 0.0);
}

TEST(Timespan, Text)
{
	// The default text starts with a sign and leaves out the days when there are none; the next
	// case has days and puts them before a dot.
	EXPECT_STREQ(*FTimespan(0, 1, 30, 5).ToString(), "+01:30:05.000");
	EXPECT_STREQ(*FTimespan(2, 3, 4, 5, 6000000).ToString(), "+2.03:04:05.006");
	EXPECT_STREQ(*FTimespan::FromMilliseconds(-1500).ToString(), "-00:00:01.500");
	// %D pads the days to eight digits and includes the sign. %f, %u and %n show the fraction as
	// 3, 6 and 9 digits, and an unknown letter such as %x is printed without its percent sign.
	EXPECT_STREQ(*FTimespan(1, 2, 3, 4).ToString("%D|%h|%m|%s|%f|%u|%n|%%|%x"), "+00000001|02|03|04|000|000000|000000000|%|x");
	// The lowest span must print in full although its positive value does not fit the tick count.
	// Its last 4775808 ticks appear as 477580800 nanoseconds.
	EXPECT_STREQ(*FTimespan::MinValue().ToString("%d.%h:%m:%s.%n"), "-10675199.02:48:05.477580800");
}
