// The platform's analytics and install-attribution services, headless.
//
// UFirebaseAnalyticsLibrary: sessions, named events without parameters and user properties.
// UAppsFlyerSDKBlueprint: named events with text values and the additional data sent with them.
// Nothing leaves the device: each call is kept in order (tests read it) and written to the event
// log ("Analytics.LogEvent", "Attribution.logEvent" with the event name; values are not logged).
//
// Game thread, or any thread: the record is locked.
#pragma once

#include <mutex>

#include "Engine/Core/CoreMinimal.h"

// One call as the service received it.
struct FAnalyticsServiceCall
{
	// "StartSession", "EndSession", "LogEvent", "SetUserProperty", "logEvent", "setAdditionalData".
	FString Operation;
	FString Name;
	TMap<FString, FString> Values;
};

class UFirebaseAnalyticsLibrary
{
public:
	static void StartSession();
	static void EndSession();
	static bool IsSessionActive();
	static void LogEvent(const FString& EventName);
	static void SetUserProperty(const FString& Name, const FString& Value);

	static TArray<FAnalyticsServiceCall> GetCalls();
	// The names of the events logged, in order.
	static TArray<FString> GetEventNames();
	static void ResetForTests();
};

class UAppsFlyerSDKBlueprint
{
public:
	static void logEvent(const FString& EventName, const TMap<FString, FString>& Values);
	static void setAdditionalData(const TMap<FString, FString>& Data);

	static TArray<FAnalyticsServiceCall> GetCalls();
	static TArray<FString> GetEventNames();
	static void ResetForTests();
};
