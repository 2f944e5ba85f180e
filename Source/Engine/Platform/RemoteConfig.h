// Remote configuration: values the game's live service sets per key (app versions, switches,
// server states). Headless there is no service: a fake store that tests and the program fill, which
// answers like the real client, telling where each value came from and whether it converted.
#pragma once

#include <mutex>

#include "Engine/Core/CoreMinimal.h"

enum class EFirebaseValueSource : uint8
{
	StaticValue,
	DefaultValue,
	RemoteValue,
};

struct FFirebaseValueInfo
{
	EFirebaseValueSource Source = EFirebaseValueSource::DefaultValue;
	bool bConversionSuccessful = false;
};

class UFirebaseRemoteConfig
{
public:
	// The integer of a key; Info tells whether it came from the remote service and converted. A key
	// without a value answers 0 with the source StaticValue.
	static int64 GetInt64WithInfo(const FString& Key, FFirebaseValueInfo& Info);
	static int64 GetInt64(const FString& Key);
	static bool GetBoolean(const FString& Key);
	static FString GetString(const FString& Key);

	// Fake service: the remote value of a key (as the service sends it, text), or none. Active at
	// once, as if fetched and activated.
	static void SetRemoteValue(const FString& Key, const FString& Value);

	// ---- Fetch and activate ----
	// The value the service holds for a key; a fetch brings it, an activation makes it readable.
	static void SetServiceValue(const FString& Key, const FString& Value);
	// The service's values from the game settings: every Key=Value of [RemoteConfig] with a value.
	static void LoadServiceValuesFromSettings();
	// Fetches the service's values: the completion runs on a later frame on the game thread with
	// true, or false when a scripted failure brought nothing (FailNextFetch).
	static void Fetch(int64 CacheExpirationSeconds, TFunction<void(bool)> Completion);
	// Each fetched value replaces the active one of its key; false when nothing was fetched since.
	static bool ActivateFetched();
	static void FailNextFetch();
	static void ClearRemoteValue(const FString& Key);
	static void Reset();

private:
	static bool FindValue(const FString& Key, FString& OutValue);
};
