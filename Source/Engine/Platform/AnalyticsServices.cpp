/*
 * Keeps the calls made to two analytics services in memory, one locked record for each service,
 * and answers queries from copies. Named events and session changes also go to the engine's event
 * log, while user properties and additional data stay in the record alone. The session flag is an
 * atomic beside the record, not covered by its lock.
 */
#include "Engine/Platform/AnalyticsServices.h"

#include <atomic>

#include "Engine/Platform/EngineEventLog.h"

namespace
{
	// Every method takes the lock and the readers return copies, so a caller can walk its result
	// while other threads add calls.
	struct FRecord
	{
		std::mutex Mutex;
		TArray<FAnalyticsServiceCall> Calls;

		void Add(FAnalyticsServiceCall Call)
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Calls.Add(MoveTemp(Call));
		}
		TArray<FAnalyticsServiceCall> Get()
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			return Calls;
		}
		// Filters by operation because Name is also filled by SetUserProperty: after LogEvent "a"
		// and SetUserProperty "b", asking for "LogEvent" gives just "a".
		TArray<FString> Events(const TCHAR* Operation)
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			TArray<FString> Out;
			for (const FAnalyticsServiceCall& Call : Calls)
			{
				if (Call.Operation == Operation)
				{
					Out.Add(Call.Name);
				}
			}
			return Out;
		}
		void Reset()
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Calls.Empty();
		}
	};

	FRecord& Analytics()
	{
		// A function-local static is built once, on first use, even when several threads arrive
		// together.
		static FRecord R;
		return R;
	}

	FRecord& Attribution()
	{
		static FRecord R;
		return R;
	}

	std::atomic<bool> GSessionActive{false};
}

void UFirebaseAnalyticsLibrary::StartSession()
{
	GSessionActive = true;
	Analytics().Add({TEXT("StartSession"), FString(), {}});
	FEngineEventLog::Get().Add(TEXT("Analytics.StartSession"), FString());
}

void UFirebaseAnalyticsLibrary::EndSession()
{
	GSessionActive = false;
	Analytics().Add({TEXT("EndSession"), FString(), {}});
	FEngineEventLog::Get().Add(TEXT("Analytics.EndSession"), FString());
}

bool UFirebaseAnalyticsLibrary::IsSessionActive()
{
	return GSessionActive;
}

void UFirebaseAnalyticsLibrary::LogEvent(const FString& EventName)
{
	Analytics().Add({TEXT("LogEvent"), EventName, {}});
	FEngineEventLog::Get().Add(TEXT("Analytics.LogEvent"), EventName);
}

void UFirebaseAnalyticsLibrary::SetUserProperty(const FString& Name, const FString& Value)
{
	Analytics().Add({TEXT("SetUserProperty"), Name, {{Name, Value}}});
}

TArray<FAnalyticsServiceCall> UFirebaseAnalyticsLibrary::GetCalls()
{
	return Analytics().Get();
}

TArray<FString> UFirebaseAnalyticsLibrary::GetEventNames()
{
	return Analytics().Events(TEXT("LogEvent"));
}

void UFirebaseAnalyticsLibrary::ResetForTests()
{
	// Clears the record and the flag; entries already written to the engine's event log stay
	// there.
	Analytics().Reset();
	GSessionActive = false;
}

void UAppsFlyerSDKBlueprint::logEvent(const FString& EventName, const TMap<FString, FString>& Values)
{
	Attribution().Add({TEXT("logEvent"), EventName, Values});
	FEngineEventLog::Get().Add(TEXT("Attribution.logEvent"), EventName);
}

void UAppsFlyerSDKBlueprint::setAdditionalData(const TMap<FString, FString>& Data)
{
	Attribution().Add({TEXT("setAdditionalData"), FString(), Data});
}

TArray<FAnalyticsServiceCall> UAppsFlyerSDKBlueprint::GetCalls()
{
	return Attribution().Get();
}

TArray<FString> UAppsFlyerSDKBlueprint::GetEventNames()
{
	return Attribution().Events(TEXT("logEvent"));
}

void UAppsFlyerSDKBlueprint::ResetForTests()
{
	Attribution().Reset();
}
