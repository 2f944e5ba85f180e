#include "Engine/Platform/RemoteConfig.h"

#include <charconv>

namespace
{
	std::mutex GRemoteMutex;

	// Keys are case-sensitive, as the service's are.
	TArray<TPair<FString, FString>>& RemoteValues()
	{
		static TArray<TPair<FString, FString>> Values;
		return Values;
	}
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

void UFirebaseRemoteConfig::ClearRemoteValue(const FString& Key)
{
	std::lock_guard<std::mutex> Lock(GRemoteMutex);
	RemoteValues().RemoveAll([&Key](const TPair<FString, FString>& Pair) { return Pair.Key.Equals(Key, ESearchCase::CaseSensitive); });
}

void UFirebaseRemoteConfig::Reset()
{
	std::lock_guard<std::mutex> Lock(GRemoteMutex);
	RemoteValues().Empty();
}
