/*
 * Holds a simulated UTC time and a local offset as two atomic tick counts, from which all dates
 * are derived. The setters and Advance keep UTC between 0 and MaxDateTicks. FDateTime follows this
 * clock only between InstallAsDateTimeClock and UninstallDateTimeClock.
 */
#include "Engine/Platform/PlatformClock.h"

#include <cmath>

namespace
{
	// 9999-12-31 23:59:59.9999999, the last moment FDateTime can hold.
	constexpr int64 MaxDateTicks = 3155378975999999999LL;
}

FPlatformClock& FPlatformClock::Get()
{
	static FPlatformClock Instance;
	return Instance;
}

FPlatformClock::FPlatformClock()
{
	ResetToSystemTime();
}

FDateTime FPlatformClock::UtcNow() const
{
	return FDateTime(GetUtcTicks());
}

FDateTime FPlatformClock::Now() const
{
	return FDateTime(GetLocalTicks());
}

void FPlatformClock::SetUtcNow(const FDateTime& Utc)
{
	SetUtcTicks(Utc.GetTicks());
}

void FPlatformClock::SetUtcTicks(int64 Ticks)
{
	UtcTicks.store(FMath::Clamp<int64>(Ticks, 0, MaxDateTicks), std::memory_order_relaxed);
}

void FPlatformClock::SetLocalOffset(const FTimespan& Offset)
{
	SetLocalOffsetTicks(Offset.GetTicks());
}

void FPlatformClock::SetLocalOffsetTicks(int64 Ticks)
{
	// Real time zones lie within a day of UTC; anything beyond is a caller's mistake.
	constexpr int64 Day = 864000000000LL;
	LocalOffsetTicks.store(FMath::Clamp<int64>(Ticks, -Day, Day), std::memory_order_relaxed);
}

int64 FPlatformClock::SecondsToTicks(double Seconds)
{
	// Positive infinity gives 0 as well; only finite values saturate.
	if (!std::isfinite(Seconds) || Seconds <= 0.0)
	{
		return 0;
	}
	// A frame of 1/60 s is 166666.67 ticks and becomes 166667.
	const double Ticks = std::floor(Seconds * 1e7 + 0.5);
	// Tested before the cast, since converting a double beyond int64's range is undefined.
	if (Ticks >= double(MaxDateTicks))
	{
		return MaxDateTicks;
	}
	return int64(Ticks);
}

void FPlatformClock::Advance(double DeltaSeconds)
{
	const int64 Delta = SecondsToTicks(DeltaSeconds);
	if (Delta == 0)
	{
		return;
	}
	// The load and the later store are separate steps, so only one thread at a time may move the
	// clock.
	const int64 Current = GetUtcTicks();
	UtcTicks.store(Delta >= MaxDateTicks - Current ? MaxDateTicks : Current + Delta, std::memory_order_relaxed);
}

void FPlatformClock::ResetToSystemTime()
{
	// Reads the machine's clock directly, because FDateTime::UtcNow may be hooked to this very
	// clock.
	UtcTicks.store(FDateTime::RealUtcNow().GetTicks(), std::memory_order_relaxed);
	LocalOffsetTicks.store(0, std::memory_order_relaxed);
}

int64 FPlatformClock::GetMachineLocalOffsetTicks()
{
	const int64 Offset = FDateTime::RealNow().GetTicks() - FDateTime::RealUtcNow().GetTicks();
	// Round to whole minutes: the two reads are a few microseconds apart.
	constexpr int64 Minute = 600000000LL;
	// Division truncates toward zero, so half a minute is added away from zero first. Three hours
	// less 5 ticks comes out as 180 whole minutes.
	return (Offset >= 0 ? (Offset + Minute / 2) : (Offset - Minute / 2)) / Minute * Minute;
}

void FPlatformClock::InstallAsDateTimeClock()
{
	FDateTime::SetUtcNowFunction([]() { return FPlatformClock::Get().UtcNow(); });
	FDateTime::SetNowFunction([]() { return FPlatformClock::Get().Now(); });
}

void FPlatformClock::UninstallDateTimeClock()
{
	FDateTime::SetUtcNowFunction(nullptr);
	FDateTime::SetNowFunction(nullptr);
}
