// FPlatformClock: the device clock of the headless platform.
//
// Game logic never reads the wall clock. The device's UTC time and its local time (UTC plus a fixed
// offset) are simulated: they start at a chosen moment and move forward only when the engine loop
// advances them, by the frame's delta, at the end of every frame. FDateTime::UtcNow() and
// FDateTime::Now() read this clock.
#pragma once

#include <atomic>

#include "Engine/Core/CoreMinimal.h"

class FPlatformClock
{
public:
	static FPlatformClock& Get();

	// 100-nanosecond ticks since 0001-01-01 00:00 UTC.
	int64 GetUtcTicks() const { return UtcTicks.load(std::memory_order_relaxed); }
	// Local time minus UTC, in ticks.
	int64 GetLocalOffsetTicks() const { return LocalOffsetTicks.load(std::memory_order_relaxed); }
	int64 GetLocalTicks() const { return GetUtcTicks() + GetLocalOffsetTicks(); }

	FDateTime UtcNow() const;
	FDateTime Now() const;

	void SetUtcNow(const FDateTime& Utc);
	void SetUtcTicks(int64 Ticks);
	void SetLocalOffset(const FTimespan& Offset);
	void SetLocalOffsetTicks(int64 Ticks);

	// Moves both clocks forward by DeltaSeconds (rounded half up to whole ticks). Negative, NaN and
	// absurdly large deltas are ignored: the device clock never runs backwards.
	void Advance(double DeltaSeconds);

	// Starts the simulated clock at the machine's current UTC time with a zero local offset.
	void ResetToSystemTime();
	// The machine's own local-time offset (local minus UTC), for a program that wants the device's
	// real time zone.
	static int64 GetMachineLocalOffsetTicks();

	// Makes FDateTime::UtcNow() and FDateTime::Now() read this clock / the machine clock again.
	static void InstallAsDateTimeClock();
	static void UninstallDateTimeClock();

	// Seconds as 100-ns ticks, rounded half up: floor(Seconds * 1e7 + 0.5). Non-finite or negative
	// input gives 0, values beyond the tick range saturate.
	static int64 SecondsToTicks(double Seconds);

private:
	FPlatformClock();

	std::atomic<int64> UtcTicks{0};
	std::atomic<int64> LocalOffsetTicks{0};
};
