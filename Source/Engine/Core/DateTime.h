// FDateTime: a point in time as ticks of 100 nanoseconds since 0001-01-01 00:00:00 (proleptic
// Gregorian calendar), valid up to 9999-12-31 23:59:59.9999999.
//
// UtcNow() and Now() read a settable clock: by default the machine's clock, but the frame loop
// installs its simulated clocks so that game logic never reads the wall clock.
#pragma once

#include "Engine/Core/CoreTypes.h"
#include "Engine/Core/String.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Timespan.h"

enum class EDayOfWeek : uint8
{
	Monday = 0,
	Tuesday,
	Wednesday,
	Thursday,
	Friday,
	Saturday,
	Sunday
};

enum class EMonthOfYear : uint8
{
	January = 1,
	February,
	March,
	April,
	May,
	June,
	July,
	August,
	September,
	October,
	November,
	December
};

class FDateTime
{
public:
	FDateTime() = default;
	explicit constexpr FDateTime(int64 InTicks) : Ticks(InTicks) {}
	// A calendar date and time of day. Values outside their ranges (see Validate) give the minimum
	// date-time (tick 0) and report an error, instead of a meaningless tick count.
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0, int32 Millisecond = 0);

	// True when every component is inside its range: year 1..9999, month 1..12, day 1..days of that
	// month, hour 0..23, minute 0..59, second 0..59, millisecond 0..999.
	static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond);
	static int32 DaysInMonth(int32 Year, int32 Month);
	static int32 DaysInYear(int32 Year);
	static bool IsLeapYear(int32 Year);

	static constexpr FDateTime MinValue() { return FDateTime(0); }
	static constexpr FDateTime MaxValue() { return FDateTime(3155378975999999999); }

	// --- Clocks ---------------------------------------------------------------------------------
	// The current UTC and local date-time of the installed clock.
	static FDateTime UtcNow();
	static FDateTime Now();
	// Today's local date at midnight.
	static FDateTime Today() { return Now().GetDate(); }
	// Installs the clocks that UtcNow() and Now() read; an empty function restores the machine clock.
	// Safe to call while other threads read the clock.
	static void SetUtcNowFunction(TFunction<FDateTime()> Function);
	static void SetNowFunction(TFunction<FDateTime()> Function);
	// The machine's clocks, whatever is installed.
	static FDateTime RealUtcNow();
	static FDateTime RealNow();

	// --- Components -----------------------------------------------------------------------------
	constexpr int64 GetTicks() const { return Ticks; }
	// The date at midnight.
	FDateTime GetDate() const;
	void GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const;
	int32 GetYear() const;
	int32 GetMonth() const;
	EMonthOfYear GetMonthOfYear() const { return static_cast<EMonthOfYear>(GetMonth()); }
	int32 GetDay() const;
	EDayOfWeek GetDayOfWeek() const;
	// 1 for the first of January.
	int32 GetDayOfYear() const;
	int32 GetHour() const { return int32(TimeOfDayTicks() / ETimespan::TicksPerHour); }
	// 12-hour clock: 12, 1, ..., 11.
	int32 GetHour12() const;
	int32 GetMinute() const { return int32((TimeOfDayTicks() / ETimespan::TicksPerMinute) % 60); }
	int32 GetSecond() const { return int32((TimeOfDayTicks() / ETimespan::TicksPerSecond) % 60); }
	int32 GetMillisecond() const { return int32((TimeOfDayTicks() / ETimespan::TicksPerMillisecond) % 1000); }
	FTimespan GetTimeOfDay() const { return FTimespan(TimeOfDayTicks()); }
	bool IsMorning() const { return GetHour() < 12; }
	bool IsAfternoon() const { return GetHour() >= 12; }
	double GetJulianDay() const { return 1721425.5 + double(Ticks) / double(ETimespan::TicksPerDay); }
	double GetModifiedJulianDay() const { return GetJulianDay() - 2400000.5; }

	// Whole seconds since 1970-01-01 00:00:00 (rounded toward negative infinity).
	int64 ToUnixTimestamp() const;
	static FDateTime FromUnixTimestamp(int64 UnixTime);
	// Seconds since 1970-01-01 00:00:00 with the fraction.
	double ToUnixTimestampDecimal() const;

	// --- Text -----------------------------------------------------------------------------------
	// The default text "%Y.%m.%d-%H.%M.%S", e.g. "2024.03.09-07.05.00".
	FString ToString() const;
	// Format codes: %a "am"/"pm", %A "AM"/"PM", %d day (01..31), %D day of year (001..366),
	// %m month (01..12), %y year (00..99), %Y year (0001..9999), %h hour (01..12), %H hour (00..23),
	// %M minute (00..59), %S second (00..59), %s millisecond (000..999). Any other character after
	// "%" stands for itself ("%%" gives "%").
	FString ToString(const TCHAR* Format) const;
	// "2024-03-09T07:05:00.000Z".
	FString ToIso8601() const;
	// RFC 1123: "Sat, 09 Mar 2024 07:05:00 GMT".
	FString ToHttpDate() const;

	// Year, month, day, hour, minute, second and optionally milliseconds, separated by any of
	// "-", ":", "." or blanks ("2024.03.09-07.05.00", "2024-03-09 07:05:00.250"). Each field is read
	// as a C integer; the values must pass Validate. On failure OutDateTime is left unchanged.
	static bool Parse(const FString& DateTimeString, FDateTime& OutDateTime);
	// ISO 8601: "YYYY-MM-DD", optionally "THH:MM[:SS[.fff]]" and "Z" or an offset "+HH:MM"/"-HHMM";
	// an offset is converted to UTC.
	static bool ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime);
	// HTTP dates in the three forms RFC 1123 ("Sun, 06 Nov 1994 08:49:37 GMT"), RFC 850
	// ("Sunday, 06-Nov-94 08:49:37 GMT") and asctime ("Sun Nov  6 08:49:37 1994").
	static bool ParseHttpDate(const FString& HttpDate, FDateTime& OutDateTime);

	// --- Arithmetic -----------------------------------------------------------------------------
	FDateTime operator+(const FTimespan& Span) const { return FDateTime(AwTicks::SatAdd(Ticks, Span.GetTicks())); }
	FDateTime operator-(const FTimespan& Span) const { return FDateTime(AwTicks::SatSub(Ticks, Span.GetTicks())); }
	FTimespan operator-(const FDateTime& Other) const { return FTimespan(AwTicks::SatSub(Ticks, Other.Ticks)); }
	FDateTime& operator+=(const FTimespan& Span) { Ticks = AwTicks::SatAdd(Ticks, Span.GetTicks()); return *this; }
	FDateTime& operator-=(const FTimespan& Span) { Ticks = AwTicks::SatSub(Ticks, Span.GetTicks()); return *this; }

	constexpr bool operator==(const FDateTime& Other) const { return Ticks == Other.Ticks; }
	constexpr bool operator!=(const FDateTime& Other) const { return Ticks != Other.Ticks; }
	constexpr bool operator<(const FDateTime& Other) const { return Ticks < Other.Ticks; }
	constexpr bool operator<=(const FDateTime& Other) const { return Ticks <= Other.Ticks; }
	constexpr bool operator>(const FDateTime& Other) const { return Ticks > Other.Ticks; }
	constexpr bool operator>=(const FDateTime& Other) const { return Ticks >= Other.Ticks; }

private:
	// Ticks into the day, in [0, TicksPerDay) also for negative tick counts.
	int64 TimeOfDayTicks() const
	{
		const int64 R = Ticks % ETimespan::TicksPerDay;
		return R < 0 ? R + ETimespan::TicksPerDay : R;
	}

	int64 Ticks = 0;
};

inline uint32 GetTypeHash(const FDateTime& DateTime)
{
	const uint64 T = uint64(DateTime.GetTicks());
	return uint32(T) ^ uint32(T >> 32);
}
