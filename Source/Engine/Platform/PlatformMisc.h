// Device facts and the few process-level requests the game makes of the platform.
//
// Headless, nothing leaves the process: a URL launch is recorded (never opened), an exit request
// sets a flag that the engine loop honours at the end of the frame.
#pragma once

#include <mutex>

#include "Engine/Core/CoreMinimal.h"

struct FPlatformMisc
{
	// The ISO 4217 code of the device's locale currency ("KRW", "USD" ...). Empty means the device
	// did not tell; that is allowed and callers choose their own fallback.
	static FString GetLocalCurrencyCode();
	static void SetLocalCurrencyCode(const FString& Code);

	// The device's default locale ("en_US") and operating-system version text ("17.0"). Headless
	// they come from the settings section [Device] (DefaultLocale, OSVersion); without a setting the
	// locale is the process's POSIX locale (LC_ALL, LC_MESSAGES, LANG; "en" when none).
	static FString GetDefaultLocale();
	static FString GetOSVersion();
	// The app's bundle identifier ([Device] BundleIdentifier; "com.ashenwarden.game" without one).
	static FString GetBundleIdentifier();
	// The battery's charge in percent (0 to 100); a fresh device reads 100. Set by tests and runs.
	static int32 GetBatteryLevel();
	static void SetBatteryLevel(int32 Percent);

	// Asks the engine to stop. The loop finishes the current frame and then stops running frames.
	static void RequestExit(bool bForce, const TCHAR* CallSite = nullptr);
	static bool IsExitRequested();
	static void ClearExitRequest();

	// Back to the state of a fresh device: empty currency code, full battery, no exit request.
	static void Reset();

private:
	static std::mutex Mutex;
	static FString CurrencyCode;
	static std::atomic<bool> bExitRequested;
	static std::atomic<int32> BatteryLevel;
};

inline bool IsEngineExitRequested()
{
	return FPlatformMisc::IsExitRequested();
}

struct FPlatformProcess
{
	// Records the request to open URL (with optional parameters) in the system browser or store.
	// An empty URL is refused and reported through Error.
	static void LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error);
	// Every URL launched so far, oldest first.
	static TArray<FString> GetLaunchedURLs();
	static void Reset();

private:
	static std::mutex Mutex;
	static TArray<FString> LaunchedURLs;
};
