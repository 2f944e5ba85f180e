// TJsonReader: the source text of a JSON document, read by FJsonSerializer::Deserialize.
#pragma once

#include "Engine/Core/CoreMinimal.h"

// Keeps the whole text and the last error together; it does no parsing itself. The text is an
// FString whatever CharType is.
template <class CharType = TCHAR>
class TJsonReader
{
public:
	// Taken by value and moved, so a caller that passes a temporary avoids a copy.
	explicit TJsonReader(FString InText) : Text(MoveTemp(InText)) {}

	const FString& GetText() const { return Text; }
	// Why the last read failed ("" after a successful read).
	const FString& GetErrorMessage() const { return ErrorMessage; }
	void SetErrorMessage(const FString& InMessage) { ErrorMessage = InMessage; }
	FString& MutableErrorMessage() { return ErrorMessage; }

private:
	FString Text;
	FString ErrorMessage;
};

template <class CharType = TCHAR>
class TJsonReaderFactory
{
public:
	static TSharedRef<TJsonReader<CharType>> Create(const FString& JsonString)
	{
		return MakeShared<TJsonReader<CharType>>(JsonString);
	}
	static TSharedRef<TJsonReader<CharType>> Create(FString&& JsonString)
	{
		return MakeShared<TJsonReader<CharType>>(MoveTemp(JsonString));
	}
	// The viewed characters are copied into the reader, so they need not outlive this call.
	static TSharedRef<TJsonReader<CharType>> CreateFromView(std::string_view JsonString)
	{
		return MakeShared<TJsonReader<CharType>>(FString(JsonString));
	}
};
