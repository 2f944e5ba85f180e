/*
 * Keeps device facts and process requests in static state shared by all threads. Mutexes guard the
 * currency code and the URL list, which are handed out as copies, while the battery level and exit
 * flag are atomic. Locale, version and bundle identifier are looked up in the settings at each
 * call and have fallbacks.
 */
#include "Engine/Platform/PlatformMisc.h"

#include <cstdlib>

#include "Engine/Config/ConfigCacheIni.h"

#include "Engine/Platform/EngineEventLog.h"

std::mutex FPlatformMisc::Mutex;
FString FPlatformMisc::CurrencyCode;
std::atomic<bool> FPlatformMisc::bExitRequested{false};
std::atomic<int32> FPlatformMisc::BatteryLevel{100};

std::mutex FPlatformProcess::Mutex;
TArray<FString> FPlatformProcess::LaunchedURLs;

FString FPlatformMisc::GetLocalCurrencyCode()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return CurrencyCode;
}

void FPlatformMisc::SetLocalCurrencyCode(const FString& Code)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	CurrencyCode = Code;
}

int32 FPlatformMisc::GetBatteryLevel()
{
	return BatteryLevel.load(std::memory_order_relaxed);
}

void FPlatformMisc::SetBatteryLevel(int32 Percent)
{
	BatteryLevel.store(Percent < 0 ? 0 : (Percent > 100 ? 100 : Percent), std::memory_order_relaxed);
}

void FPlatformMisc::RequestExit(bool bForce, const TCHAR* CallSite)
{
	// Every request is logged, repeated ones too; bForce affects only this entry. The release
	// store after it pairs with the acquire load in IsExitRequested, so a thread that sees the
	// flag also sees the writes made before it.
	FEngineEventLog::Get().Add(TEXT("RequestExit"), CallSite ? FString(CallSite) : FString(),
		bForce ? FString(TEXT("Force")) : FString());
	bExitRequested.store(true, std::memory_order_release);
}

bool FPlatformMisc::IsExitRequested()
{
	return bExitRequested.load(std::memory_order_acquire);
}

void FPlatformMisc::ClearExitRequest()
{
	bExitRequested.store(false, std::memory_order_release);
}

void FPlatformMisc::Reset()
{
	SetLocalCurrencyCode(FString());
	SetBatteryLevel(100);
	ClearExitRequest();
}

void FPlatformProcess::LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error)
{
	// Emptied first, so a string reused from an earlier failure does not look like a new one.
	if (Error)
	{
		Error->Empty();
	}
	if (!URL || !*URL)
	{
		if (Error)
		{
			*Error = TEXT("LaunchURL: empty URL");
		}
		return;
	}
	FString Full(URL);
	if (Parms && *Parms)
	{
		Full += TEXT(" ");
		Full += Parms;
	}
	{
		// The block ends the lock before the event log is called.
		std::lock_guard<std::mutex> Lock(Mutex);
		LaunchedURLs.Add(Full);
	}
	FEngineEventLog::Get().Add(TEXT("LaunchURL"), Full);
}

TArray<FString> FPlatformProcess::GetLaunchedURLs()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return LaunchedURLs;
}

void FPlatformProcess::Reset()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	LaunchedURLs.Empty();
}

FString FPlatformMisc::GetDefaultLocale()
{
	FString Value;
	// A null GConfig or an empty setting falls through to the environment.
	if (GConfig && GConfig->GetString(TEXT("Device"), TEXT("DefaultLocale"), Value, GEngineIni) && !Value.IsEmpty())
	{
		return Value;
	}
	// The POSIX locale of the process, "en_US.UTF-8" read as "en_US".
	for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"})
	{
		const char* Env = std::getenv(Name);
		// "C" and "POSIX" name no language, so the next variable is tried.
		if (Env && *Env && FString(Env) != TEXT("C") && FString(Env) != TEXT("POSIX"))
		{
			FString Locale(Env);
			int32 Dot = INDEX_NONE;
			if (Locale.FindChar('.', Dot))
			{
				Locale = Locale.Left(Dot);
			}
			int32 At = INDEX_NONE;
			// Needed for names without a codeset: "de_DE@euro" has no dot and is cut to "de_DE"
			// here.
			if (Locale.FindChar('@', At))
			{
				Locale = Locale.Left(At);
			}
			return Locale;
		}
	}
	return FString(TEXT("en"));
}

FString FPlatformMisc::GetOSVersion()
{
	FString Value;
	if (GConfig && GConfig->GetString(TEXT("Device"), TEXT("OSVersion"), Value, GEngineIni) && !Value.IsEmpty())
	{
		return Value;
	}
	return TEXT("17.0");
}

FString FPlatformMisc::GetBundleIdentifier()
{
	FString Value;
	if (GConfig && GConfig->GetString(TEXT("Device"), TEXT("BundleIdentifier"), Value, GEngineIni) && !Value.IsEmpty())
	{
		return Value;
	}
	return TEXT("com.ashenwarden.game");
}
