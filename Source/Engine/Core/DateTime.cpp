/*
 * Converts between calendar dates, tick counts and text for FDateTime, and formats FTimespan. A
 * date-time is a single count of ticks from 0001-01-01, so calendar fields are worked out on
 * demand through a day number and the two civil-date helpers. The text parsers collect numbers
 * first and pass them through one validation step, writing their output only on success. The
 * current time comes from the system clock unless a replacement function has been installed; those
 * two function slots are the shared mutable state here and are accessed atomically.
 */
#include "Engine/Core/DateTime.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Logging.h"

DEFINE_LOG_CATEGORY_STATIC(LogDateTime, Warning, All);

namespace
{
	// Days from 0001-01-01 to the given date of the proleptic Gregorian calendar (0 for that day).
	int64 DaysFromCivil(int64 Year, int64 Month, int64 Day)
	{
		// Years are counted from March, so January and February belong to the previous year. The
		// leap day then falls at the very end of a year and needs no special case.
		Year -= Month <= 2 ? 1 : 0;
		// Rounds down for negative years: -1 gives era -1 and year 399 of that era, where plain
		// division would give era 0 and a negative remainder.
		const int64 Era = (Year >= 0 ? Year : Year - 399) / 400;
		const int64 YearOfEra = Year - Era * 400;
		const int64 MonthIndex = Month > 2 ? Month - 3 : Month + 9;
		// Five months starting in March have 153 days, and this formula reproduces their 31/30
		// pattern. For 1 May, MonthIndex is 2 and (306 + 2) / 5 = 61, the days of March and April.
		const int64 DayOfYear = (153 * MonthIndex + 2) / 5 + Day - 1;
		const int64 DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
		// 306 days from 0000-03-01 (day 0 of era 0) to 0001-01-01.
		return Era * 146097 + DayOfEra - 306;
	}

	// The inverse of DaysFromCivil(). Day 0 gives Z = 306, year 0 of the era, day 306 of the year
	// and month index 10, which is January; the year then moves up by one, giving 0001-01-01.
	void CivilFromDays(int64 Days, int32& OutYear, int32& OutMonth, int32& OutDay)
	{
		const int64 Z = Days + 306;
		const int64 Era = (Z >= 0 ? Z : Z - 146096) / 146097;
		const int64 DayOfEra = Z - Era * 146097;
		// The divisions take out the leap days before dividing by 365. Without them, the last days
		// of leap years would spill into the following year.
		const int64 YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
		const int64 DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
		const int64 MonthIndex = (5 * DayOfYear + 2) / 153;
		const int64 Day = DayOfYear - (153 * MonthIndex + 2) / 5 + 1;
		const int64 Month = MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9;
		OutYear = int32(Era * 400 + YearOfEra + (Month <= 2 ? 1 : 0));
		OutMonth = int32(Month);
		OutDay = int32(Day);
	}

	// Division in C++ truncates towards zero, while times before an origin need rounding down:
	// FloorDiv(-1, 7) is -1, not 0. B must not be zero.
	int64 FloorDiv(int64 A, int64 B)
	{
		const int64 Q = A / B;
		return (A % B != 0 && ((A < 0) != (B < 0))) ? Q - 1 : Q;
	}

	// Tick -1 belongs to day -1, the day before 0001-01-01.
	int64 DayNumber(int64 Ticks)
	{
		return FloorDiv(Ticks, ETimespan::TicksPerDay);
	}

	// Width is a minimum, so a longer number is written in full: 123 with width 2 stays "123". The
	// buffer has room for a full int64 at the widths used here.
	void AppendPadded(std::string& Out, int64 Value, int32 Width)
	{
		char Buffer[32];
		std::snprintf(Buffer, sizeof(Buffer), "%0*lld", Width, static_cast<long long>(Value));
		Out += Buffer;
	}

	// The seconds of a system-clock time point as a date-time, with the fraction kept.
	template <typename TimePoint>
	int64 SubSecondTicks(TimePoint Point)
	{
		const auto SinceEpoch = Point.time_since_epoch();
		// Rounding down keeps the remainder from 0 up to just under one second, even for a time
		// before the epoch.
		const auto Whole = std::chrono::floor<std::chrono::seconds>(SinceEpoch);
		return std::chrono::duration_cast<std::chrono::nanoseconds>(SinceEpoch - Whole).count() / ETimespan::NanosecondsPerTick;
	}

	using FClockFunction = TFunction<FDateTime()>;
	// A null pointer in either slot means that the real clock is used. The functions are held by
	// shared_ptr so that a reader can keep one alive while another thread replaces it.
	std::atomic<std::shared_ptr<const FClockFunction>> GUtcNowFunction;
	std::atomic<std::shared_ptr<const FClockFunction>> GNowFunction;

	void InstallClock(std::atomic<std::shared_ptr<const FClockFunction>>& Slot, FClockFunction&& Function)
	{
		if (Function)
		{
			Slot.store(std::make_shared<const FClockFunction>(std::move(Function)));
		}
		else
		{
			// An empty function removes the replacement and brings the real clock back.
			Slot.store(nullptr);
		}
	}

	// --- Text parsing helpers ---------------------------------------------------------------------
	bool IsBlank(char C)
	{
		return C == ' ' || C == '\t';
	}

	// The tokens are views into Text, so the characters behind it must outlive them. Runs of
	// blanks count as one separator, and leading or trailing blanks produce no empty token.
	std::vector<std::string_view> SplitBlanks(std::string_view Text)
	{
		std::vector<std::string_view> Tokens;
		size_t Pos = 0;
		while (Pos < Text.size())
		{
			while (Pos < Text.size() && IsBlank(Text[Pos]))
			{
				++Pos;
			}
			const size_t Start = Pos;
			while (Pos < Text.size() && !IsBlank(Text[Pos]))
			{
				++Pos;
			}
			if (Pos > Start)
			{
				Tokens.push_back(Text.substr(Start, Pos - Start));
			}
		}
		return Tokens;
	}

	// A run of 1..MaxDigits decimal digits and nothing else.
	bool ParseDigits(std::string_view Text, size_t MinDigits, size_t MaxDigits, int32& OutValue)
	{
		// The length limit also guards the int32 sum below against overflow; callers here allow at
		// most four digits. OutValue is left alone on failure.
		if (Text.size() < MinDigits || Text.size() > MaxDigits)
		{
			return false;
		}
		int32 Value = 0;
		for (char C : Text)
		{
			if (C < '0' || C > '9')
			{
				return false;
			}
			Value = Value * 10 + (C - '0');
		}
		OutValue = Value;
		return true;
	}

	bool EqualsNoCase(std::string_view A, std::string_view B)
	{
		return AwString::EqualsIgnoreCase(A, B);
	}

	const char* const ShortDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
	const char* const LongDayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
	const char* const ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

	bool IsDayName(std::string_view Text, const char* const (&Names)[7])
	{
		for (const char* Name : Names)
		{
			if (EqualsNoCase(Text, Name))
			{
				return true;
			}
		}
		return false;
	}

	// Accepts the three-letter names in upper or lower case and gives months from 1 to 12.
	bool ParseMonthName(std::string_view Text, int32& OutMonth)
	{
		for (int32 Index = 0; Index < 12; ++Index)
		{
			if (EqualsNoCase(Text, ShortMonthNames[Index]))
			{
				OutMonth = Index + 1;
				return true;
			}
		}
		return false;
	}

	// "HH:MM:SS" with two digits each.
	bool ParseClock(std::string_view Text, int32& OutHour, int32& OutMinute, int32& OutSecond)
	{
		// The length is tested first, which keeps the two index accesses in range. Hour, minute
		// and second limits are not tested here but later, by MakeChecked().
		if (Text.size() != 8 || Text[2] != ':' || Text[5] != ':')
		{
			return false;
		}
		return ParseDigits(Text.substr(0, 2), 2, 2, OutHour)
			&& ParseDigits(Text.substr(3, 2), 2, 2, OutMinute)
			&& ParseDigits(Text.substr(6, 2), 2, 2, OutSecond);
	}

	// Validates before constructing, because the constructor answers bad fields with an error in
	// the log and a fallback value. Parsers need a plain false instead, with Out unchanged.
	bool MakeChecked(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond, FDateTime& Out)
	{
		if (!FDateTime::Validate(Year, Month, Day, Hour, Minute, Second, Millisecond))
		{
			return false;
		}
		Out = FDateTime(Year, Month, Day, Hour, Minute, Second, Millisecond);
		return true;
	}
}

// --- Construction and calendar -----------------------------------------------------------------

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	if (!Validate(Year, Month, Day, Hour, Minute, Second, Millisecond))
	{
		UE_LOG(LogDateTime, Error, "Invalid date-time %d-%d-%d %d:%d:%d.%d; using the minimum date-time",
			Year, Month, Day, Hour, Minute, Second, Millisecond);
		Ticks = 0;
		return;
	}
	// The fields are widened to int64 before multiplying, as the products go far beyond the int32
	// range.
	Ticks = DaysFromCivil(Year, Month, Day) * ETimespan::TicksPerDay
		+ int64(Hour) * ETimespan::TicksPerHour
		+ int64(Minute) * ETimespan::TicksPerMinute
		+ int64(Second) * ETimespan::TicksPerSecond
		+ int64(Millisecond) * ETimespan::TicksPerMillisecond;
}

bool FDateTime::IsLeapYear(int32 Year)
{
	// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
	return (Year % 4 == 0) && ((Year % 100 != 0) || (Year % 400 == 0));
}

int32 FDateTime::DaysInYear(int32 Year)
{
	return IsLeapYear(Year) ? 366 : 365;
}

int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
	static const int32 Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if (Month < 1 || Month > 12)
	{
		// A month out of range has zero days, which also keeps the table lookup below within
		// bounds.
		return 0;
	}
	return (Month == 2 && IsLeapYear(Year)) ? 29 : Days[Month - 1];
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	// The month is tested before DaysInMonth() is used, so the day is compared against a real
	// month length. Second 60 is rejected, so a leap second has to be adjusted by the caller, as
	// RealNow() does.
	return Year >= 1 && Year <= 9999
		&& Month >= 1 && Month <= 12
		&& Day >= 1 && Day <= DaysInMonth(Year, Month)
		&& Hour >= 0 && Hour <= 23
		&& Minute >= 0 && Minute <= 59
		&& Second >= 0 && Second <= 59
		&& Millisecond >= 0 && Millisecond <= 999;
}

FDateTime FDateTime::GetDate() const
{
	return FDateTime(AwTicks::SatSub(Ticks, TimeOfDayTicks()));
}

void FDateTime::GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const
{
	// The shared path for the year, month and day getters. Code that needs more than one of them
	// saves repeated conversions by calling this once.
	CivilFromDays(DayNumber(Ticks), OutYear, OutMonth, OutDay);
}

int32 FDateTime::GetYear() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Year;
}

int32 FDateTime::GetMonth() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Month;
}

int32 FDateTime::GetDay() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Day;
}

EDayOfWeek FDateTime::GetDayOfWeek() const
{
	// 0001-01-01 was a Monday.
	int64 Index = DayNumber(Ticks) % 7;
	// The remainder is negative for days before 0001-01-01; adding 7 brings it back to 0..6, so
	// day -1 becomes 6, a Sunday.
	if (Index < 0)
	{
		Index += 7;
	}
	// Index 0 is Monday, the same order as the day name tables. For example, 1970-01-01 is day
	// 719162, whose remainder is 3, a Thursday.
	return static_cast<EDayOfWeek>(Index);
}

int32 FDateTime::GetDayOfYear() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	// The added 1 makes 1 January day 1. In 2024, 1 March is 31 + 29 + 1 = 61.
	return int32(DayNumber(Ticks) - DaysFromCivil(Year, 1, 1)) + 1;
}

int32 FDateTime::GetHour12() const
{
	const int32 Hour = GetHour() % 12;
	// Hours 0 and 12 both read as 12, and 13 reads as 1.
	return Hour == 0 ? 12 : Hour;
}

namespace
{
	// 1970-01-01 in ticks.
	constexpr int64 UnixEpochTicks = 621355968000000000;
}

int64 FDateTime::ToUnixTimestamp() const
{
	// Rounds down, so half a second before 1970 gives -1 rather than 0. ToUnixTimestampDecimal()
	// keeps the fraction instead.
	return FloorDiv(AwTicks::SatSub(Ticks, UnixEpochTicks), ETimespan::TicksPerSecond);
}

FDateTime FDateTime::FromUnixTimestamp(int64 UnixTime)
{
	return FDateTime(AwTicks::SatAdd(UnixEpochTicks, AwTicks::SatMul(UnixTime, ETimespan::TicksPerSecond)));
}

double FDateTime::ToUnixTimestampDecimal() const
{
	return double(AwTicks::SatSub(Ticks, UnixEpochTicks)) / double(ETimespan::TicksPerSecond);
}

// --- Clocks ------------------------------------------------------------------------------------

FDateTime FDateTime::RealUtcNow()
{
	const auto Point = std::chrono::system_clock::now();
	const int64 Seconds = std::chrono::duration_cast<std::chrono::seconds>(
		std::chrono::floor<std::chrono::seconds>(Point.time_since_epoch())).count();
	// Whole seconds and the fraction come from the same clock reading. Reading the clock twice
	// could pair the fraction of one second with another second.
	return FDateTime(FromUnixTimestamp(Seconds).GetTicks() + SubSecondTicks(Point));
}

FDateTime FDateTime::RealNow()
{
	const auto Point = std::chrono::system_clock::now();
	const std::time_t Seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(Point));
	std::tm Local{};
	// localtime_r() writes to the caller's own structure, so threads do not share a result as they
	// would with localtime(). If the conversion fails, UTC stands in for local time.
	if (localtime_r(&Seconds, &Local) == nullptr)
	{
		return RealUtcNow();
	}
	const int32 Second = Local.tm_sec > 59 ? 59 : Local.tm_sec;  // a leap second reads as :59
	// Tested up front, so an unusable local time falls back to UTC instead of becoming the
	// constructor's fallback value.
	if (!Validate(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday, Local.tm_hour, Local.tm_min, Second, 0))
	{
		return RealUtcNow();
	}
	const FDateTime Whole(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday, Local.tm_hour, Local.tm_min, Second);
	return FDateTime(Whole.GetTicks() + SubSecondTicks(Point));
}

FDateTime FDateTime::UtcNow()
{
	// The local shared_ptr keeps the function alive for the whole call, even if another thread
	// installs a different one meanwhile.
	const std::shared_ptr<const FClockFunction> Function = GUtcNowFunction.load();
	return Function ? (*Function)() : RealUtcNow();
}

FDateTime FDateTime::Now()
{
	const std::shared_ptr<const FClockFunction> Function = GNowFunction.load();
	return Function ? (*Function)() : RealNow();
}

void FDateTime::SetUtcNowFunction(TFunction<FDateTime()> Function)
{
	InstallClock(GUtcNowFunction, std::move(Function));
}

void FDateTime::SetNowFunction(TFunction<FDateTime()> Function)
{
	InstallClock(GNowFunction, std::move(Function));
}

// --- Text --------------------------------------------------------------------------------------

FString FDateTime::ToString() const
{
	return ToString("%Y.%m.%d-%H.%M.%S");
}

// Copies the format and replaces each "%" code. An unknown code yields its letter without the
// percent sign, so "%%" writes one "%". A null format gives an empty string.
FString FDateTime::ToString(const TCHAR* Format) const
{
	std::string Out;
	if (Format == nullptr)
	{
		return FString();
	}
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	for (const TCHAR* P = Format; *P != '\0'; ++P)
	{
		if (*P != '%')
		{
			Out += *P;
			continue;
		}
		++P;
		if (*P == '\0')
		{
			// A lone "%" at the end stands for itself.
			Out += '%';
			break;
		}
		switch (*P)
		{
		case 'a': Out += IsMorning() ? "am" : "pm"; break;
		case 'A': Out += IsMorning() ? "AM" : "PM"; break;
		case 'd': AppendPadded(Out, Day, 2); break;
		case 'D': AppendPadded(Out, GetDayOfYear(), 3); break;
		case 'm': AppendPadded(Out, Month, 2); break;
		// Adding 100 before the second remainder keeps the two digits non-negative, even if the
		// year is negative.
		case 'y': AppendPadded(Out, ((Year % 100) + 100) % 100, 2); break;
		case 'Y': AppendPadded(Out, Year, 4); break;
		case 'h': AppendPadded(Out, GetHour12(), 2); break;
		case 'H': AppendPadded(Out, GetHour(), 2); break;
		case 'M': AppendPadded(Out, GetMinute(), 2); break;
		case 'S': AppendPadded(Out, GetSecond(), 2); break;
		case 's': AppendPadded(Out, GetMillisecond(), 3); break;
		default: Out += *P; break;
		}
	}
	return FString(std::move(Out));
}

FString FDateTime::ToIso8601() const
{
	// The "Z" is literal text and no time zone conversion happens, so the value has to be in UTC
	// already.
	return ToString("%Y-%m-%dT%H:%M:%S.%sZ");
}

FString FDateTime::ToHttpDate() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	const int32 MonthIndex = (Month >= 1 && Month <= 12) ? Month - 1 : 0;
	// The names come from fixed English tables rather than strftime(), since HTTP dates must not
	// change with the locale. The value is written as GMT without conversion, so it must be in
	// UTC.
	return FString::Printf("%s, %02d %s %04d %02d:%02d:%02d GMT", ShortDayNames[int32(GetDayOfWeek())], Day,
		ShortMonthNames[MonthIndex], Year, GetHour(), GetMinute(), GetSecond());
}

// Reads year, month, day, hour, minute and second in that order, with optional milliseconds. The
// default ToString() output can be read back: "2024.03.05-06.07.08" splits into six tokens.
bool FDateTime::Parse(const FString& DateTimeString, FDateTime& OutDateTime)
{
	std::string Fixed = DateTimeString.GetStd();
	for (char& C : Fixed)
	{
		if (C == '-' || C == ':' || C == '.')
		{
			C = ' ';
		}
	}
	// The tokens point into Fixed, which therefore has to stay unchanged until they have been
	// read.
	const std::vector<std::string_view> Tokens = SplitBlanks(Fixed);
	if (Tokens.size() < 6 || Tokens.size() > 7)
	{
		return false;
	}
	int32 Values[7] = {0, 0, 0, 0, 0, 0, 0};
	for (size_t Index = 0; Index < Tokens.size(); ++Index)
	{
		Values[Index] = FCString::Atoi(std::string(Tokens[Index]).c_str());
	}
	return MakeChecked(Values[0], Values[1], Values[2], Values[3], Values[4], Values[5], Values[6], OutDateTime);
}

// Accepts dates with or without "-" and times with or without ":", and converts the result to UTC.
// The time is optional and then midnight; a time without a zone is taken as UTC. On failure
// OutDateTime keeps its value.
bool FDateTime::ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime)
{
	if (DateTimeString == nullptr)
	{
		return false;
	}
	const std::string_view Text(DateTimeString);
	size_t Pos = 0;
	// Both lambdas move Pos forward only when they succeed, so a failed Accept() leaves the
	// position for the next alternative.
	auto ReadNumber = [&Text, &Pos](size_t Digits, int32& Out) -> bool
	{
		if (Pos + Digits > Text.size() || !ParseDigits(Text.substr(Pos, Digits), Digits, Digits, Out))
		{
			return false;
		}
		Pos += Digits;
		return true;
	};
	auto Accept = [&Text, &Pos](char C) -> bool
	{
		if (Pos < Text.size() && Text[Pos] == C)
		{
			++Pos;
			return true;
		}
		return false;
	};

	int32 Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
	if (!ReadNumber(4, Year))
	{
		return false;
	}
	// The first separator decides the form: after "2024-" a second "-" is required, while
	// "20240305" is read without one.
	const bool bExtended = Accept('-');
	if (!ReadNumber(2, Month) || (bExtended && !Accept('-')) || !ReadNumber(2, Day))
	{
		return false;
	}

	int64 OffsetTicks = 0;
	if (Accept('T') || Accept('t') || Accept(' '))
	{
		if (!ReadNumber(2, Hour))
		{
			return false;
		}
		const bool bTimeExtended = Accept(':');
		if (!ReadNumber(2, Minute))
		{
			return false;
		}
		// Seconds are optional. With colons, a second ":" announces them; without, a following
		// digit does, so "0130" stops after the minutes and "013045" goes on.
		if (bTimeExtended ? Accept(':') : (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9'))
		{
			if (!ReadNumber(2, Second))
			{
				return false;
			}
			if (Accept('.') || Accept(','))
			{
				// Any number of fraction digits; the first three are the milliseconds.
				const size_t Start = Pos;
				int32 Scale = 100;
				while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9')
				{
					if (Scale > 0)
					{
						// Scale runs 100, 10, 1 and then 0, so ".5" gives 500 and ".1234" gives
						// 100 + 20 + 3 = 123. Later digits are consumed but dropped, not rounded.
						Millisecond += (Text[Pos] - '0') * Scale;
						Scale /= 10;
					}
					++Pos;
				}
				// A separator with no digit after it is an error.
				if (Pos == Start)
				{
					return false;
				}
			}
		}

		// "Z" needs no work, as OffsetTicks is already 0.
		if (Accept('Z') || Accept('z'))
		{
		}
		else if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-'))
		{
			const bool bNegative = Text[Pos] == '-';
			++Pos;
			int32 OffsetHours = 0, OffsetMinutes = 0;
			if (!ReadNumber(2, OffsetHours))
			{
				return false;
			}
			// The offset may be written "+02:30", "+0230" or just "+02". With a colon the minutes
			// are required.
			if (Accept(':'))
			{
				if (!ReadNumber(2, OffsetMinutes))
				{
					return false;
				}
			}
			else if (Pos < Text.size() && !ReadNumber(2, OffsetMinutes))
			{
				return false;
			}
			if (OffsetHours > 23 || OffsetMinutes > 59)
			{
				return false;
			}
			OffsetTicks = int64(OffsetHours) * ETimespan::TicksPerHour + int64(OffsetMinutes) * ETimespan::TicksPerMinute;
			if (bNegative)
			{
				OffsetTicks = -OffsetTicks;
			}
		}
	}
	// The whole text must have been used, so trailing characters make the parse fail.
	if (Pos != Text.size())
	{
		return false;
	}
	FDateTime Local;
	if (!MakeChecked(Year, Month, Day, Hour, Minute, Second, Millisecond, Local))
	{
		return false;
	}
	// Local time = UTC + offset.
	const int64 UtcTicks = Local.GetTicks() - OffsetTicks;
	// The offset can push a valid local time out of range: 0001-01-01T00:00+01:00 lies an hour
	// before year 1. Within the range, 2024-03-05T01:30+02:00 becomes 2024-03-04 23:30 UTC.
	if (UtcTicks < MinValue().GetTicks() || UtcTicks > MaxValue().GetTicks())
	{
		return false;
	}
	OutDateTime = FDateTime(UtcTicks);
	return true;
}

// Tells the three HTTP date forms apart by their number of blank-separated tokens, then checks
// each token strictly. Field ranges are left to MakeChecked() at the end, which is also where
// OutDateTime gets written.
bool FDateTime::ParseHttpDate(const FString& HttpDate, FDateTime& OutDateTime)
{
	const std::vector<std::string_view> Tokens = SplitBlanks(HttpDate.View());
	int32 Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;

	auto IsGmt = [](std::string_view Zone) { return EqualsNoCase(Zone, "GMT"); };
	auto StripComma = [](std::string_view Token, std::string_view& OutName) -> bool
	{
		// The comma is required, and at least one character must come before it.
		if (Token.size() < 2 || Token.back() != ',')
		{
			return false;
		}
		OutName = Token.substr(0, Token.size() - 1);
		return true;
	};

	std::string_view DayName;
	if (Tokens.size() == 6)
	{
		// RFC 1123: "Sun, 06 Nov 1994 08:49:37 GMT".
		if (!StripComma(Tokens[0], DayName) || !IsDayName(DayName, ShortDayNames)
			|| !ParseDigits(Tokens[1], 1, 2, Day) || !ParseMonthName(Tokens[2], Month)
			|| !ParseDigits(Tokens[3], 4, 4, Year) || !ParseClock(Tokens[4], Hour, Minute, Second) || !IsGmt(Tokens[5]))
		{
			return false;
		}
	}
	else if (Tokens.size() == 4)
	{
		// RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT". Two-digit years 69..99 are 1969..1999, the rest 2000..2068.
		const std::string_view Date = Tokens[1];
		// The conditions run from left to right, so the length of 9 is confirmed before characters
		// 2 and 6 are read and the substrings are taken.
		if (!StripComma(Tokens[0], DayName) || !IsDayName(DayName, LongDayNames)
			|| Date.size() != 9 || Date[2] != '-' || Date[6] != '-'
			|| !ParseDigits(Date.substr(0, 2), 2, 2, Day) || !ParseMonthName(Date.substr(3, 3), Month)
			|| !ParseDigits(Date.substr(7, 2), 2, 2, Year) || !ParseClock(Tokens[2], Hour, Minute, Second) || !IsGmt(Tokens[3]))
		{
			return false;
		}
		Year += Year >= 69 ? 1900 : 2000;
	}
	else if (Tokens.size() == 5)
	{
		// asctime: "Sun Nov  6 08:49:37 1994".
		if (!IsDayName(Tokens[0], ShortDayNames) || !ParseMonthName(Tokens[1], Month)
			|| !ParseDigits(Tokens[2], 1, 2, Day) || !ParseClock(Tokens[3], Hour, Minute, Second)
			|| !ParseDigits(Tokens[4], 4, 4, Year))
		{
			return false;
		}
	}
	else
	{
		return false;
	}
	// The asctime form names no zone, and its fields are taken as GMT like those of the other two.
	return MakeChecked(Year, Month, Day, Hour, Minute, Second, 0, OutDateTime);
}

// --- FTimespan text ----------------------------------------------------------------------------

FString FTimespan::ToString() const
{
	// The day part appears only when it is not zero: minus one and a half seconds reads
	// "-00:00:01.500".
	return ToString(GetDays() == 0 ? "%h:%m:%s.%f" : "%d.%h:%m:%s.%f");
}

FString FTimespan::ToString(const TCHAR* Format) const
{
	std::string Out;
	// The sign comes first whatever the format says, and zero counts as positive. A null format
	// returns the sign alone.
	Out += Ticks < 0 ? '-' : '+';
	if (Format == nullptr)
	{
		return FString(std::move(Out));
	}
	// Components of the magnitude; unsigned so that the most negative span has one.
	const uint64 Magnitude = Ticks < 0 ? uint64(0) - uint64(Ticks) : uint64(Ticks);
	// Days have no upper limit, while the smaller units are reduced to what is left over from the
	// next larger one. A span of 25 hours gives one day and one hour.
	const uint64 Days = Magnitude / uint64(ETimespan::TicksPerDay);
	const uint64 Hours = (Magnitude / uint64(ETimespan::TicksPerHour)) % 24;
	const uint64 Minutes = (Magnitude / uint64(ETimespan::TicksPerMinute)) % 60;
	const uint64 Seconds = (Magnitude / uint64(ETimespan::TicksPerSecond)) % 60;
	const uint64 Fraction = Magnitude % uint64(ETimespan::TicksPerSecond);
	for (const TCHAR* P = Format; *P != '\0'; ++P)
	{
		if (*P != '%')
		{
			Out += *P;
			continue;
		}
		++P;
		if (*P == '\0')
		{
			Out += '%';
			break;
		}
		switch (*P)
		{
		case 'd': AppendPadded(Out, int64(Days), 1); break;
		case 'D': AppendPadded(Out, int64(Days), 8); break;
		case 'h': AppendPadded(Out, int64(Hours), 2); break;
		case 'm': AppendPadded(Out, int64(Minutes), 2); break;
		case 's': AppendPadded(Out, int64(Seconds), 2); break;
		// The three fraction codes show the same part of a second at different precision, so a
		// format needs just one of them. Half a second is 500, 500000 or 500000000; digits beyond
		// the chosen precision are cut off.
		case 'f': AppendPadded(Out, int64(Fraction / uint64(ETimespan::TicksPerMillisecond)), 3); break;
		case 'u': AppendPadded(Out, int64(Fraction / uint64(ETimespan::TicksPerMicrosecond)), 6); break;
		case 'n': AppendPadded(Out, int64(Fraction * uint64(ETimespan::NanosecondsPerTick)), 9); break;
		default: Out += *P; break;
		}
	}
	return FString(std::move(Out));
}
