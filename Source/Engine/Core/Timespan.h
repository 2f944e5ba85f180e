// FTimespan: a signed length of time in ticks of 100 nanoseconds.
//
// Components (GetDays, GetHours, ...) truncate toward zero like C integer division, so a negative
// span has negative components. Arithmetic saturates at the int64 limits instead of overflowing, and
// conversions from floating point clamp (NaN gives zero), so no input is undefined behaviour.
#pragma once

#include <cmath>
#include <limits>

#include "Engine/Core/CoreTypes.h"
#include "Engine/Core/String.h"

namespace ETimespan
{
	inline constexpr int64 NanosecondsPerTick = 100;
	inline constexpr int64 TicksPerMicrosecond = 10;
	inline constexpr int64 TicksPerMillisecond = 10000;
	inline constexpr int64 TicksPerSecond = 10000000;
	inline constexpr int64 TicksPerMinute = 600000000;
	inline constexpr int64 TicksPerHour = 36000000000;
	inline constexpr int64 TicksPerDay = 864000000000;
	inline constexpr int64 TicksPerWeek = 6048000000000;
	inline constexpr int64 TicksPerYear = 365 * TicksPerDay;
	inline constexpr int64 MaxTicks = std::numeric_limits<int64>::max();
	inline constexpr int64 MinTicks = std::numeric_limits<int64>::min();
}

namespace AwTicks
{
	inline int64 SatAdd(int64 A, int64 B)
	{
		int64 R;
		if (__builtin_add_overflow(A, B, &R))
		{
			return B > 0 ? ETimespan::MaxTicks : ETimespan::MinTicks;
		}
		return R;
	}

	inline int64 SatSub(int64 A, int64 B)
	{
		int64 R;
		if (__builtin_sub_overflow(A, B, &R))
		{
			return B < 0 ? ETimespan::MaxTicks : ETimespan::MinTicks;
		}
		return R;
	}

	inline int64 SatMul(int64 A, int64 B)
	{
		int64 R;
		if (__builtin_mul_overflow(A, B, &R))
		{
			return ((A < 0) != (B < 0)) ? ETimespan::MinTicks : ETimespan::MaxTicks;
		}
		return R;
	}

	inline int64 SatNeg(int64 A)
	{
		return A == ETimespan::MinTicks ? ETimespan::MaxTicks : -A;
	}

	// A double turned into ticks: clamped to the int64 range, NaN gives 0.
	inline int64 FromDouble(double Value)
	{
		if (std::isnan(Value))
		{
			return 0;
		}
		// 2^63 is exactly representable; anything at or above it saturates.
		if (Value >= 9223372036854775808.0)
		{
			return ETimespan::MaxTicks;
		}
		if (Value <= -9223372036854775808.0)
		{
			return ETimespan::MinTicks;
		}
		return static_cast<int64>(Value);
	}

	// Rounds to the nearest tick, halves upward (floor(x + 0.5)).
	inline int64 RoundFromDouble(double Value)
	{
		return FromDouble(std::floor(Value + 0.5));
	}
}

class FTimespan
{
public:
	FTimespan() = default;
	explicit constexpr FTimespan(int64 InTicks) : Ticks(InTicks) {}
	FTimespan(int32 Hours, int32 Minutes, int32 Seconds) { Assign(0, Hours, Minutes, Seconds, 0); }
	FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds) { Assign(Days, Hours, Minutes, Seconds, 0); }
	FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano)
	{
		Assign(Days, Hours, Minutes, Seconds, FractionNano);
	}

	// Construction from a count of units; rounded to the nearest tick.
	static FTimespan FromDays(double Days) { return FTimespan(AwTicks::RoundFromDouble(Days * double(ETimespan::TicksPerDay))); }
	static FTimespan FromHours(double Hours) { return FTimespan(AwTicks::RoundFromDouble(Hours * double(ETimespan::TicksPerHour))); }
	static FTimespan FromMinutes(double Minutes) { return FTimespan(AwTicks::RoundFromDouble(Minutes * double(ETimespan::TicksPerMinute))); }
	static FTimespan FromSeconds(double Seconds) { return FTimespan(AwTicks::RoundFromDouble(Seconds * double(ETimespan::TicksPerSecond))); }
	static FTimespan FromMilliseconds(double Milliseconds)
	{
		return FTimespan(AwTicks::RoundFromDouble(Milliseconds * double(ETimespan::TicksPerMillisecond)));
	}
	static FTimespan FromMicroseconds(double Microseconds)
	{
		return FTimespan(AwTicks::RoundFromDouble(Microseconds * double(ETimespan::TicksPerMicrosecond)));
	}

	static constexpr FTimespan Zero() { return FTimespan(0); }
	static constexpr FTimespan MinValue() { return FTimespan(ETimespan::MinTicks); }
	static constexpr FTimespan MaxValue() { return FTimespan(ETimespan::MaxTicks); }
	// Dividend / Divisor as a double (0 for a zero divisor).
	static double Ratio(FTimespan Dividend, FTimespan Divisor)
	{
		return Divisor.Ticks == 0 ? 0.0 : double(Dividend.Ticks) / double(Divisor.Ticks);
	}

	// Components, truncated toward zero.
	int32 GetDays() const { return int32(Ticks / ETimespan::TicksPerDay); }
	int32 GetHours() const { return int32((Ticks / ETimespan::TicksPerHour) % 24); }
	int32 GetMinutes() const { return int32((Ticks / ETimespan::TicksPerMinute) % 60); }
	int32 GetSeconds() const { return int32((Ticks / ETimespan::TicksPerSecond) % 60); }
	int32 GetFractionMilli() const { return int32((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMillisecond); }
	int32 GetFractionMicro() const { return int32((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMicrosecond); }
	int32 GetFractionNano() const { return int32((Ticks % ETimespan::TicksPerSecond) * ETimespan::NanosecondsPerTick); }
	int32 GetFractionTicks() const { return int32(Ticks % ETimespan::TicksPerSecond); }

	// Totals as fractional counts.
	double GetTotalDays() const { return double(Ticks) / double(ETimespan::TicksPerDay); }
	double GetTotalHours() const { return double(Ticks) / double(ETimespan::TicksPerHour); }
	double GetTotalMinutes() const { return double(Ticks) / double(ETimespan::TicksPerMinute); }
	double GetTotalSeconds() const { return double(Ticks) / double(ETimespan::TicksPerSecond); }
	double GetTotalMilliseconds() const { return double(Ticks) / double(ETimespan::TicksPerMillisecond); }
	double GetTotalMicroseconds() const { return double(Ticks) / double(ETimespan::TicksPerMicrosecond); }

	constexpr int64 GetTicks() const { return Ticks; }
	FTimespan GetDuration() const { return FTimespan(Ticks < 0 ? AwTicks::SatNeg(Ticks) : Ticks); }
	bool IsZero() const { return Ticks == 0; }

	// "[-]d.hh:mm:ss.fff" with the day part only when it is not zero, always with a sign ("+00:01:30.000").
	FString ToString() const;
	// Format codes: %d days, %D days padded to 8, %h hours, %m minutes, %s seconds (each padded to 2),
	// %f milliseconds (3), %u microseconds (6), %n nanoseconds (9), %% a percent sign. The components
	// are those of the duration; the text starts with "+" or "-".
	FString ToString(const TCHAR* Format) const;

	FTimespan operator+(const FTimespan& Other) const { return FTimespan(AwTicks::SatAdd(Ticks, Other.Ticks)); }
	FTimespan operator-(const FTimespan& Other) const { return FTimespan(AwTicks::SatSub(Ticks, Other.Ticks)); }
	FTimespan operator-() const { return FTimespan(AwTicks::SatNeg(Ticks)); }
	FTimespan operator*(double Scalar) const { return FTimespan(AwTicks::FromDouble(double(Ticks) * Scalar)); }
	FTimespan operator/(double Scalar) const { return FTimespan(AwTicks::FromDouble(double(Ticks) / Scalar)); }
	// Remainder of the tick counts; a zero divisor gives zero.
	FTimespan operator%(const FTimespan& Other) const
	{
		if (Other.Ticks == 0 || Other.Ticks == -1)
		{
			return FTimespan(0);
		}
		return FTimespan(Ticks % Other.Ticks);
	}
	FTimespan& operator+=(const FTimespan& Other) { Ticks = AwTicks::SatAdd(Ticks, Other.Ticks); return *this; }
	FTimespan& operator-=(const FTimespan& Other) { Ticks = AwTicks::SatSub(Ticks, Other.Ticks); return *this; }
	FTimespan& operator*=(double Scalar) { *this = *this * Scalar; return *this; }
	FTimespan& operator/=(double Scalar) { *this = *this / Scalar; return *this; }
	FTimespan& operator%=(const FTimespan& Other) { *this = *this % Other; return *this; }

	friend FTimespan operator*(double Scalar, const FTimespan& Span) { return Span * Scalar; }

	constexpr bool operator==(const FTimespan& Other) const { return Ticks == Other.Ticks; }
	constexpr bool operator!=(const FTimespan& Other) const { return Ticks != Other.Ticks; }
	constexpr bool operator<(const FTimespan& Other) const { return Ticks < Other.Ticks; }
	constexpr bool operator<=(const FTimespan& Other) const { return Ticks <= Other.Ticks; }
	constexpr bool operator>(const FTimespan& Other) const { return Ticks > Other.Ticks; }
	constexpr bool operator>=(const FTimespan& Other) const { return Ticks >= Other.Ticks; }

private:
	void Assign(int64 Days, int64 Hours, int64 Minutes, int64 Seconds, int64 FractionNano)
	{
		int64 Total = AwTicks::SatMul(Days, ETimespan::TicksPerDay);
		Total = AwTicks::SatAdd(Total, AwTicks::SatMul(Hours, ETimespan::TicksPerHour));
		Total = AwTicks::SatAdd(Total, AwTicks::SatMul(Minutes, ETimespan::TicksPerMinute));
		Total = AwTicks::SatAdd(Total, AwTicks::SatMul(Seconds, ETimespan::TicksPerSecond));
		Ticks = AwTicks::SatAdd(Total, FractionNano / ETimespan::NanosecondsPerTick);
	}

	int64 Ticks = 0;
};

inline uint32 GetTypeHash(const FTimespan& Span)
{
	const uint64 T = uint64(Span.GetTicks());
	return uint32(T) ^ uint32(T >> 32);
}
