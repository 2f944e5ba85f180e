/*
 * Checks a date-time kept as a signed count of 100-nanosecond ticks from 0001-01-01: conversion to
 * and from calendar fields, text in several formats, arithmetic and replaceable clocks. The
 * parsers share one contract, tested by presetting the output: success writes the result, failure
 * returns false and leaves the output as it was. Table-driven tests name the failing row in their
 * message. The clock test uses a fixture because installed clocks outlive the test body.
 */
#include <gtest/gtest.h>

#include "Engine/Core/DateTime.h"

namespace
{
	// One row of the parse table. Refused rows stop after bValid; their numbers are
	// zero-initialised and are not read.
	struct FParseCase
	{
		const char* Text;
		bool bValid;
		int32 Year, Month, Day, Hour, Minute, Second, Millisecond;
	};

	// Puts the machine clocks back after a test, even when a fatal assertion ends it early. The
	// installed functions capture a local variable by reference, so leaving them in place would
	// let later tests read a dead object.
	class DateTimeClockTest : public ::testing::Test
	{
	protected:
		void TearDown() override
		{
			FDateTime::SetUtcNowFunction(nullptr);
			FDateTime::SetNowFunction(nullptr);
		}
	};
}

TEST(DateTime, TicksCountFromYearOne)
{
	EXPECT_EQ(FDateTime(1, 1, 1).GetTicks(), 0);
	// 719162 days lie between 0001-01-01 and 1970-01-01, and a day is 864000000000 ticks.
	EXPECT_EQ(FDateTime(1970, 1, 1).GetTicks(), 621355968000000000);
	EXPECT_EQ(FDateTime(2000, 1, 1).GetTicks(), 630822816000000000);
	// A millisecond is 10000 ticks, so adding 9999 to the last millisecond reaches the last tick
	// of year 9999.
	EXPECT_EQ(FDateTime(9999, 12, 31, 23, 59, 59, 999).GetTicks() + 9999, FDateTime::MaxValue().GetTicks());
	EXPECT_EQ(FDateTime(2024, 3, 9, 7, 5, 4, 321).GetTicks() - FDateTime(2024, 3, 9).GetTicks(),
		7 * ETimespan::TicksPerHour + 5 * ETimespan::TicksPerMinute + 4 * ETimespan::TicksPerSecond + 321 * ETimespan::TicksPerMillisecond);
}

TEST(DateTime, ComponentsAndCalendarRules)
{
	const FDateTime T(2024, 2, 29, 13, 45, 30, 125);
	EXPECT_EQ(T.GetYear(), 2024);
	EXPECT_EQ(T.GetMonth(), 2);
	EXPECT_EQ(T.GetMonthOfYear(), EMonthOfYear::February);
	EXPECT_EQ(T.GetDay(), 29);
	EXPECT_EQ(T.GetHour(), 13);
	EXPECT_EQ(T.GetHour12(), 1);
	EXPECT_EQ(T.GetMinute(), 45);
	EXPECT_EQ(T.GetSecond(), 30);
	EXPECT_EQ(T.GetMillisecond(), 125);
	// 31 days of January plus 29 of February.
	EXPECT_EQ(T.GetDayOfYear(), 60);
	EXPECT_EQ(T.GetDayOfWeek(), EDayOfWeek::Thursday);
	EXPECT_TRUE(T.IsAfternoon());
	EXPECT_EQ(T.GetDate(), FDateTime(2024, 2, 29));
	// The last argument is in nanoseconds: 125 ms is 125000000.
	EXPECT_EQ(T.GetTimeOfDay(), FTimespan(0, 13, 45, 30, 125000000));
	// Midnight reads as 12 on the 12-hour clock, not 0.
	EXPECT_EQ(FDateTime(2024, 1, 1, 0, 0, 0).GetHour12(), 12);
	EXPECT_EQ(FDateTime(2024, 12, 31).GetDayOfYear(), 366);

	// Tick 0 falls on a Monday, which fixes the weekday of later dates by counting days.
	EXPECT_EQ(FDateTime(1, 1, 1).GetDayOfWeek(), EDayOfWeek::Monday);
	EXPECT_EQ(FDateTime(1970, 1, 1).GetDayOfWeek(), EDayOfWeek::Thursday);
	EXPECT_EQ(FDateTime(2024, 3, 10).GetDayOfWeek(), EDayOfWeek::Sunday);

	EXPECT_TRUE(FDateTime::IsLeapYear(2000));
	EXPECT_TRUE(FDateTime::IsLeapYear(2024));
	// Century years are leap years only when divisible by 400: 2000 is one, 1900 and 2100 are not.
	EXPECT_FALSE(FDateTime::IsLeapYear(1900));
	EXPECT_FALSE(FDateTime::IsLeapYear(2100));
	EXPECT_FALSE(FDateTime::IsLeapYear(2023));
	EXPECT_EQ(FDateTime::DaysInMonth(2024, 2), 29);
	EXPECT_EQ(FDateTime::DaysInMonth(2023, 2), 28);
	EXPECT_EQ(FDateTime::DaysInMonth(1900, 2), 28);
	EXPECT_EQ(FDateTime::DaysInMonth(2023, 4), 30);
	// A month outside 1 to 12 yields 0 days.
	EXPECT_EQ(FDateTime::DaysInMonth(2023, 13), 0);
	EXPECT_EQ(FDateTime::DaysInYear(2000), 366);
	EXPECT_FALSE(FDateTime::Validate(2023, 2, 29, 0, 0, 0, 0));
	EXPECT_TRUE(FDateTime::Validate(2024, 2, 29, 23, 59, 59, 999));
}

TEST(DateTime, EveryDayOfTheRangeRoundTrips)
{
	// Walking day by day from 0001-01-01 to 9999-12-31 must give each calendar date once, in order.
	int32 Year = 1, Month = 1, Day = 1;
	// Zero-based number of the last day, 3652058, hence the inclusive loop bound.
	const int64 LastDay = FDateTime::MaxValue().GetTicks() / ETimespan::TicksPerDay;
	for (int64 DayNumber = 0; DayNumber <= LastDay; ++DayNumber)
	{
		const FDateTime T(DayNumber * ETimespan::TicksPerDay);
		int32 Y, M, D;
		T.GetDate(Y, M, D);
		// Fatal on purpose of volume: after one mismatch the expected and computed dates could
		// disagree for millions of further days.
		ASSERT_TRUE(Y == Year && M == Month && D == Day) << "day " << DayNumber << " gave " << Y << "-" << M << "-" << D;
		// The expected date advances by its own carry from day to month to year, relying on
		// DaysInMonth alone and not on the tick conversion under test.
		if (++Day > FDateTime::DaysInMonth(Year, Month))
		{
			Day = 1;
			if (++Month > 12)
			{
				Month = 1;
				++Year;
			}
		}
	}
	// The step after 9999-12-31 carries into year 10000, which shows that the walk ended exactly
	// on that day.
	EXPECT_EQ(Year, 10000);
}

TEST(DateTime, InvalidComponentsGiveTheMinimum)
{
	// Zero ticks is also the valid date 0001-01-01, so a caller cannot tell bad input from the
	// result alone; Validate gives that answer.
	EXPECT_EQ(FDateTime(2023, 2, 29).GetTicks(), 0);
	EXPECT_EQ(FDateTime(2024, 1, 1, 24, 0, 0).GetTicks(), 0);
	EXPECT_EQ(FDateTime(0, 1, 1).GetTicks(), 0);
}

TEST(DateTime, DefaultTextAndFormatCodes)
{
	const FDateTime T(2024, 3, 9, 7, 5, 0, 42);
	EXPECT_STREQ(*T.ToString(), "2024.03.09-07.05.00");
	EXPECT_STREQ(*FDateTime(1, 1, 1).ToString(), "0001.01.01-00.00.00");
	EXPECT_STREQ(*T.ToString("%H:%M"), "07:05");
	// %D is the day of the year, 31 + 29 + 9 = 69, padded to three digits like the milliseconds of
	// %s. %a and %A differ only in letter case.
	EXPECT_STREQ(*T.ToString("%a %A %d %D %m %y %Y %h %H %M %S %s"), "am AM 09 069 03 24 2024 07 07 05 00 042");
	// 18:00 gives 06 with pm. %% yields one percent sign, an unknown code such as %q loses its
	// percent sign, and a lone percent at the end stays.
	EXPECT_STREQ(*FDateTime(2005, 12, 31, 18, 0, 0).ToString("%h%a|%y|%%|%q|50%"), "06pm|05|%|q|50%");
	EXPECT_STREQ(*T.ToIso8601(), "2024-03-09T07:05:00.042Z");
}

TEST(DateTime, ParseTable)
{
	// Valid text has six fields, or seven with milliseconds, and runs of separators count as one.
	// The seventh field is a whole number, not a fraction: a final 5 means 5 ms, not 500. T is no
	// separator, so "09T07" is one field and that row has too few. "abcd" has no digits to read
	// and fails.
	const FParseCase Cases[] = {
		{"2024.03.09-07.05.00", true, 2024, 3, 9, 7, 5, 0, 0},
		{"2024-03-09 07:05:00", true, 2024, 3, 9, 7, 5, 0, 0},
		{"2024-03-09 07:05:00.250", true, 2024, 3, 9, 7, 5, 0, 250},
		{"2024:3:9:7:5:0:5", true, 2024, 3, 9, 7, 5, 0, 5},
		{"  2024 3  9 7 5 0  ", true, 2024, 3, 9, 7, 5, 0, 0},
		{"2024.02.29-23.59.59", true, 2024, 2, 29, 23, 59, 59, 0},
		{"0001.01.01-00.00.00", true, 1, 1, 1, 0, 0, 0, 0},
		{"9999.12.31-23.59.59.999", true, 9999, 12, 31, 23, 59, 59, 999},
		// Each field is a C integer: reading stops at the first other character.
		{"2024x.03.09-07.05.00", true, 2024, 3, 9, 7, 5, 0, 0},
		{"", false},
		{"2024-03-09", false},
		{"2024-03-09 07:05", false},
		{"2024-03-09T07:05:00", false},
		{"2024-03-09 07:05:00.000.1", false},
		{"2023.02.29-00.00.00", false},
		{"1900.02.29-00.00.00", false},
		{"2024.13.01-00.00.00", false},
		{"2024.00.01-00.00.00", false},
		{"2024.04.31-00.00.00", false},
		{"2024.01.01-24.00.00", false},
		{"2024.01.01-00.60.00", false},
		{"2024.01.01-00.00.60", false},
		{"2024.01.01-00.00.00.1000", false},
		{"0000.01.01-00.00.00", false},
		{"10000.01.01-00.00.00", false},
		{"abcd.01.01-00.00.00", false},
		{"99999999999999999999.01.01-00.00.00", false},
	};
	for (const FParseCase& Case : Cases)
	{
		// An arbitrary value that no row expects, so a write by a failed parse is noticed.
		const FDateTime Untouched(12345);
		FDateTime Parsed = Untouched;
		const bool bOk = FDateTime::Parse(Case.Text, Parsed);
		EXPECT_EQ(bOk, Case.bValid) << "'" << Case.Text << "'";
		if (Case.bValid && bOk)
		{
			EXPECT_EQ(Parsed, FDateTime(Case.Year, Case.Month, Case.Day, Case.Hour, Case.Minute, Case.Second, Case.Millisecond))
				<< "'" << Case.Text << "'";
		}
		else
		{
			EXPECT_EQ(Parsed, Untouched) << "'" << Case.Text << "'";
		}
	}
}

TEST(DateTime, DefaultTextParsesBack)
{
	// No milliseconds here, because the default text stops at seconds and could not bring them
	// back.
	const FDateTime T(2031, 7, 4, 19, 3, 58);
	FDateTime Parsed;
	ASSERT_TRUE(FDateTime::Parse(T.ToString(), Parsed));
	EXPECT_EQ(Parsed, T);
}

TEST(DateTime, HttpDates)
{
	const FDateTime Expected(1994, 11, 6, 8, 49, 37);
	// Four spellings of one instant: the three HTTP date forms, then the first again in lower case
	// with a one-digit day.
	const char* const Valid[] = {
		"Sun, 06 Nov 1994 08:49:37 GMT",
		"Sunday, 06-Nov-94 08:49:37 GMT",
		"Sun Nov  6 08:49:37 1994",
		"sun, 6 nov 1994 08:49:37 gmt",
	};
	for (const char* Text : Valid)
	{
		FDateTime Parsed;
		EXPECT_TRUE(FDateTime::ParseHttpDate(Text, Parsed)) << Text;
		EXPECT_EQ(Parsed, Expected) << Text;
	}

	// The forms may not be mixed: a short weekday goes with spaces and a four-digit year, a full
	// weekday with hyphens and a two-digit year. The hour needs two digits although the day may
	// have one.
	const char* const Invalid[] = {
		"",
		"Sun, 06 Nov 1994 08:49:37 PST",
		"Sun, 06 Nov 94 08:49:37 GMT",
		"Sun 06 Nov 1994 08:49:37 GMT",
		"Sun, 06 Foo 1994 08:49:37 GMT",
		"Xyz, 06 Nov 1994 08:49:37 GMT",
		"Sun, 31 Feb 1994 08:49:37 GMT",
		"Sun, 06 Nov 1994 8:49:37 GMT",
		"Sun, 06 Nov 1994 24:00:00 GMT",
		"Sun, 06 Nov 1994 08:49:37",
		"Sun, 06-Nov-94 08:49:37 GMT",
		"Sunday, 06-Nov-1994 08:49:37 GMT",
		"Sun Nov  6 08:49:37 94",
		"1994-11-06 08:49:37",
	};
	for (const char* Text : Invalid)
	{
		FDateTime Parsed(777);
		EXPECT_FALSE(FDateTime::ParseHttpDate(Text, Parsed)) << Text;
		EXPECT_EQ(Parsed.GetTicks(), 777) << Text;
	}

	FDateTime Parsed;
	// Two-digit years are spread over two centuries: 70 is read as 1970, 00 as 2000.
	ASSERT_TRUE(FDateTime::ParseHttpDate("Thursday, 01-Jan-70 00:00:00 GMT", Parsed));
	EXPECT_EQ(Parsed, FDateTime(1970, 1, 1));
	ASSERT_TRUE(FDateTime::ParseHttpDate("Saturday, 01-Jan-00 00:00:00 GMT", Parsed));
	EXPECT_EQ(Parsed, FDateTime(2000, 1, 1));
}

TEST(DateTime, HttpDateTextRoundTrips)
{
	EXPECT_STREQ(*FDateTime(1994, 11, 6, 8, 49, 37).ToHttpDate(), "Sun, 06 Nov 1994 08:49:37 GMT");
	EXPECT_STREQ(*FDateTime(2024, 2, 29, 23, 0, 1).ToHttpDate(), "Thu, 29 Feb 2024 23:00:01 GMT");
	// Weekly steps from Sunday 2023-01-01 run past the leap day of 2024. The added hours vary the
	// time and carry some dates over midnight: Day 14 gives Monday 2023-01-16 at 02:34:56.
	for (int64 Day = 0; Day < 800; Day += 7)
	{
		const FDateTime T = FDateTime(2023, 1, 1, 12, 34, 56) + FTimespan::FromDays(double(Day)) + FTimespan::FromHours(double(Day % 24));
		FDateTime Parsed;
		ASSERT_TRUE(FDateTime::ParseHttpDate(T.ToHttpDate(), Parsed)) << *T.ToHttpDate();
		EXPECT_EQ(Parsed, T);
	}
}

TEST(DateTime, Iso8601)
{
	struct FIsoCase
	{
		const char* Text;
		bool bValid;
		FDateTime Expected;
	};
	// Offsets are taken off to reach UTC: 09:35 at +02:30 and 02:05 at -0500 are both 07:05. Text
	// without a zone is read as UTC. Fraction digits past milliseconds are cut, so .1234567
	// becomes 123 ms. The year 1 row is refused because removing its offset would land before the
	// first representable date.
	const FIsoCase Cases[] = {
		{"2024-03-09T07:05:00.250Z", true, FDateTime(2024, 3, 9, 7, 5, 0, 250)},
		{"2024-03-09T07:05:00Z", true, FDateTime(2024, 3, 9, 7, 5, 0)},
		{"2024-03-09T09:35:00+02:30", true, FDateTime(2024, 3, 9, 7, 5, 0)},
		{"2024-03-09T02:05:00-0500", true, FDateTime(2024, 3, 9, 7, 5, 0)},
		{"2024-03-09T07:05", true, FDateTime(2024, 3, 9, 7, 5, 0)},
		{"20240309T070500Z", true, FDateTime(2024, 3, 9, 7, 5, 0)},
		{"2024-03-09", true, FDateTime(2024, 3, 9)},
		{"2024-03-09T07:05:00.1234567Z", true, FDateTime(2024, 3, 9, 7, 5, 0, 123)},
		{"2024-3-9", false, FDateTime()},
		{"2024-03-09T25:00:00Z", false, FDateTime()},
		{"2024-03-09T07:05:00Q", false, FDateTime()},
		{"2024-03-09T07:05:00.Z", false, FDateTime()},
		{"0001-01-01T00:00:00+01:00", false, FDateTime()},
		{"", false, FDateTime()},
	};
	for (const FIsoCase& Case : Cases)
	{
		FDateTime Parsed(99);
		EXPECT_EQ(FDateTime::ParseIso8601(Case.Text, Parsed), Case.bValid) << Case.Text;
		// Refused rows are compared with the preset 99, so their Expected value plays no part.
		EXPECT_EQ(Parsed, Case.bValid ? Case.Expected : FDateTime(99)) << Case.Text;
	}
	FDateTime Parsed;
	const FDateTime T(2031, 7, 4, 19, 3, 58, 7);
	ASSERT_TRUE(FDateTime::ParseIso8601(*T.ToIso8601(), Parsed));
	EXPECT_EQ(Parsed, T);
	EXPECT_FALSE(FDateTime::ParseIso8601(nullptr, Parsed));
}

TEST(DateTime, ArithmeticWithTimespans)
{
	const FDateTime Start(2023, 12, 31, 23, 0, 0);
	EXPECT_EQ(Start + FTimespan::FromHours(1), FDateTime(2024, 1, 1));
	// 2023 has 365 days, so the result is the same date and time a year earlier.
	EXPECT_EQ(Start - FTimespan::FromDays(365), FDateTime(2022, 12, 31, 23, 0, 0));
	EXPECT_EQ(FDateTime(2024, 3, 1) - FDateTime(2024, 2, 1), FTimespan::FromDays(29));
	FDateTime Moving = Start;
	Moving += FTimespan(0, 0, 30, 0);
	Moving -= FTimespan(0, 0, 0, 15);
	// 23:00:00 plus 30 minutes less 15 seconds.
	EXPECT_EQ(Moving, FDateTime(2023, 12, 31, 23, 29, 45));
	EXPECT_LT(Start, Moving);

	// Far out of range saturates instead of overflowing.
	EXPECT_EQ((FDateTime::MaxValue() + FTimespan::MaxValue()).GetTicks(), ETimespan::MaxTicks);
	// Two subtractions are chained so that the second starts from a hugely negative count and has
	// to stop at MinTicks.
	EXPECT_EQ((FDateTime(0) - FTimespan::MaxValue() - FTimespan::MaxValue()).GetTicks(), ETimespan::MinTicks);
	EXPECT_EQ((FDateTime(ETimespan::MinTicks) - FDateTime(ETimespan::MaxTicks)).GetTicks(), ETimespan::MinTicks);
	// Components of out-of-range tick counts are computed without undefined behaviour.
	(void)FDateTime(ETimespan::MinTicks).ToString();
	(void)FDateTime(ETimespan::MaxTicks).ToString();
}

TEST(DateTime, UnixTimestamps)
{
	EXPECT_EQ(FDateTime::FromUnixTimestamp(0), FDateTime(1970, 1, 1));
	EXPECT_EQ(FDateTime::FromUnixTimestamp(1700000000), FDateTime(2023, 11, 14, 22, 13, 20));
	EXPECT_EQ(FDateTime(2023, 11, 14, 22, 13, 20).ToUnixTimestamp(), 1700000000);
	// Half a second before the epoch rounds down to -1; cutting toward zero would give 0 and merge
	// it with the epoch's own second.
	EXPECT_EQ((FDateTime(1970, 1, 1) - FTimespan::FromMilliseconds(500)).ToUnixTimestamp(), -1);
	EXPECT_DOUBLE_EQ((FDateTime(1970, 1, 1) + FTimespan::FromMilliseconds(1500)).ToUnixTimestampDecimal(), 1.5);
}

TEST_F(DateTimeClockTest, InstalledClocksReplaceTheMachineClock)
{
	FDateTime Simulated(2024, 5, 1, 12, 0, 0);
	// Captured by reference, so advancing Simulated later moves both clocks without installing
	// them again.
	FDateTime::SetUtcNowFunction([&Simulated]() { return Simulated; });
	FDateTime::SetNowFunction([&Simulated]() { return Simulated + FTimespan::FromHours(9); });
	EXPECT_EQ(FDateTime::UtcNow(), FDateTime(2024, 5, 1, 12, 0, 0));
	EXPECT_EQ(FDateTime::Now(), FDateTime(2024, 5, 1, 21, 0, 0));
	Simulated += FTimespan::FromSeconds(0.016);
	// 0.016 s at 10000000 ticks a second.
	EXPECT_EQ(FDateTime::UtcNow().GetTicks() - FDateTime(2024, 5, 1, 12, 0, 0).GetTicks(), 160000);
	EXPECT_EQ(FDateTime::Today(), FDateTime(2024, 5, 1));

	// A null function hands control back to the machine clock.
	FDateTime::SetUtcNowFunction(nullptr);
	FDateTime::SetNowFunction(nullptr);
	const FDateTime Real = FDateTime::RealUtcNow();
	const FDateTime Read = FDateTime::UtcNow();
	EXPECT_GE(Real.GetYear(), 2020);
	// The two readings are taken at slightly different moments, so they are compared by absolute
	// distance and not for equality.
	EXPECT_LT((Read - Real).GetDuration(), FTimespan::FromMinutes(1));
	EXPECT_LT((FDateTime::Now() - FDateTime::RealNow()).GetDuration(), FTimespan::FromMinutes(1));
	// Local time is within a day of UTC in every time zone.
	EXPECT_LT((FDateTime::RealNow() - FDateTime::RealUtcNow()).GetDuration(), FTimespan::FromHours(15));
}
