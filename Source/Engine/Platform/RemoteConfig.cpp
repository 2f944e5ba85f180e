/*
 * Moves configuration values through three stores: those the service holds, the copy the last
 * fetch took, and the active ones that the getters read. Fetch copies the first into the second
 * from a game-thread task, and ActivateFetched merges that into the third, so a new service value
 * stays unseen until both have run, in that order. SetRemoteValue skips this path and writes the
 * active store directly. One mutex guards all three.
 */
#include "Engine/Platform/RemoteConfig.h"

#include <charconv>

#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Runtime/Async.h"

namespace
{
	// Not recursive: SetIn expects its caller to hold it, and code that holds it must not call
	// FindValue, the getters or the setters.
	std::mutex GRemoteMutex;

	// Keys are case-sensitive, as the service's are.
	TArray<TPair<FString, FString>>& RemoteValues()
	{
		static TArray<TPair<FString, FString>> Values;
		return Values;
	}

	// The fake service's own values, and what the last fetch brought (until activated).
	struct FServiceState
	{
		TArray<TPair<FString, FString>> Values;
		TArray<TPair<FString, FString>> Fetched;
		bool bFetched = false;
		int32 FailuresLeft = 0;
	};

	FServiceState& Service()
	{
		static FServiceState S;
		return S;
	}

	void SetIn(TArray<TPair<FString, FString>>& Values, const FString& Key, const FString& Value)
	{
		for (TPair<FString, FString>& Pair : Values)
		{
			if (Pair.Key.Equals(Key, ESearchCase::CaseSensitive))
			{
				Pair.Value = Value;
				return;
			}
		}
		Values.Add(TPair<FString, FString>(Key, Value));
	}
}

void UFirebaseRemoteConfig::SetServiceValue(const FString& Key, const FString& Value)
{
	std::lock_guard<std::mutex> Lock(GRemoteMutex);
	SetIn(Service().Values, Key, Value);
}

void UFirebaseRemoteConfig::LoadServiceValuesFromSettings()
{
	TArray<FString> Lines;
	if (!GConfig || !GConfig->GetSection(TEXT("RemoteConfig"), Lines, GGameIni))
	{
		return;
	}
	for (const FString& Line : Lines)
	{
		FString Key, Value;
		// Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c"; when a key
		// appears twice, the later line wins.
		if (Line.Split(TEXT("="), &Key, &Value) && !Key.IsEmpty() && !Value.IsEmpty())
		{
			SetServiceValue(Key, Value);
		}
	}
}

void UFirebaseRemoteConfig::Fetch(int64 CacheExpirationSeconds, TFunction<void(bool)> Completion)
{
	bool bOk = true;
	{
		std::lock_guard<std::mutex> Lock(GRemoteMutex);
		FServiceState& S = Service();
		if (S.FailuresLeft > 0)
		{
			--S.FailuresLeft;
			bOk = false;
		}
	}
	AsyncTask(ENamedThreads::GameThread, [bOk, Completion = MoveTemp(Completion)]() {
		if (bOk)
		{
			std::lock_guard<std::mutex> Lock(GRemoteMutex);
			// Copied when the task runs, so service values set after the Fetch call but before the
			// task are still included.
			Service().Fetched = Service().Values;
			Service().bFetched = true;
		}
		// The lock is released by now, so the completion can call ActivateFetched or a getter
		// without deadlock.
		if (Completion)
		{
			Completion(bOk);
		}
	});
}

bool UFirebaseRemoteConfig::ActivateFetched()
{
	std::lock_guard<std::mutex> Lock(GRemoteMutex);
	FServiceState& S = Service();
	if (!S.bFetched)
	{
		return false;
	}
	// Each fetched key takes its new value; keys the service does not send keep theirs.
	for (const TPair<FString, FString>& Pair : S.Fetched)
	{
		SetIn(RemoteValues(), Pair.Key, Pair.Value);
	}
	// One fetch can be activated once; the next call answers false until another fetch succeeds.
	S.bFetched = false;
	return true;
}

void UFirebaseRemoteConfig::FailNextFetch()
{
	std::lock_guard<std::mutex> Lock(GRemoteMutex);
	// Failures add up: two calls make the next two fetches fail.
	++Service().FailuresLeft;
}

bool UFirebaseRemoteConfig::FindValue(const FString& Key, FString& OutValue)
{
	std::lock_guard<std::mutex> Lock(GRemoteMutex);
	for (const TPair<FString, FString>& Pair : RemoteValues())
	{
		if (Pair.Key.Equals(Key, ESearchCase::CaseSensitive))
		{
			OutValue = Pair.Value;
			return true;
		}
	}
	return false;
}

int64 UFirebaseRemoteConfig::GetInt64WithInfo(const FString& Key, FFirebaseValueInfo& Info)
{
	FString Text;
	if (!FindValue(Key, Text))
	{
		Info.Source = EFirebaseValueSource::StaticValue;
		Info.bConversionSuccessful = false;
		return 0;
	}
	Info.Source = EFirebaseValueSource::RemoteValue;
	const FString Trimmed = Text.TrimStartAndEnd();
	int64 Value = 0;
	const char* Begin = *Trimmed;
	const char* End = Begin + Trimmed.Len();
	const std::from_chars_result Result = std::from_chars(Begin, End, Value);
	// The whole trimmed text must be a number in range: " 42 " gives 42, while "42x", where
	// parsing stops before End, gives 0 and a failed conversion.
	Info.bConversionSuccessful = Result.ec == std::errc() && Result.ptr == End && Begin != End;
	return Info.bConversionSuccessful ? Value : 0;
}

int64 UFirebaseRemoteConfig::GetInt64(const FString& Key)
{
	FFirebaseValueInfo Info;
	return GetInt64WithInfo(Key, Info);
}

bool UFirebaseRemoteConfig::GetBoolean(const FString& Key)
{
	FString Text;
	if (!FindValue(Key, Text))
	{
		return false;
	}
	const FString Trimmed = Text.TrimStartAndEnd();
	return Trimmed.Equals(TEXT("true"), ESearchCase::IgnoreCase) || Trimmed == TEXT("1");
}

FString UFirebaseRemoteConfig::GetString(const FString& Key)
{
	FString Text;
	FindValue(Key, Text);
	return Text;
}

void UFirebaseRemoteConfig::SetRemoteValue(const FString& Key, const FString& Value)
{
	std::lock_guard<std::mutex> Lock(GRemoteMutex);
	for (TPair<FString, FString>& Pair : RemoteValues())
	{
		if (Pair.Key.Equals(Key, ESearchCase::CaseSensitive))
		{
			Pair.Value = Value;
			return;
		}
	}
	RemoteValues().Add(TPair<FString, FString>(Key, Value));
}

// Only the active value goes; activating a fetch that holds the key brings it back.
void UFirebaseRemoteConfig::ClearRemoteValue(const FString& Key)
{
	std::lock_guard<std::mutex> Lock(GRemoteMutex);
	RemoteValues().RemoveAll([&Key](const TPair<FString, FString>& Pair) { return Pair.Key.Equals(Key, ESearchCase::CaseSensitive); });
}

void UFirebaseRemoteConfig::Reset()
{
	std::lock_guard<std::mutex> Lock(GRemoteMutex);
	RemoteValues().Empty();
	Service() = FServiceState();
}
