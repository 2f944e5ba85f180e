// FJsonSerializer: text to values and back.
//
// Reading never fails hard: malformed text, invalid UTF-8, numbers beyond the double range and
// nesting deeper than MaxDepth all make Deserialize return false with the reader's error message
// set. A field name given twice keeps its first place and takes the later value.
#pragma once

#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Json/JsonWriter.h"

class FJsonSerializer
{
public:
	// Objects and arrays nested deeper than this are refused.
	static constexpr int32 MaxDepth = 256;

	// The document must be an object.
	template <class CharType>
	static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TSharedPtr<FJsonObject>& OutObject)
	{
		return DeserializeObject(Reader->GetText(), OutObject, &Reader->MutableErrorMessage());
	}
	// The document must be an array.
	template <class CharType>
	static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray)
	{
		return DeserializeArray(Reader->GetText(), OutArray, &Reader->MutableErrorMessage());
	}
	// Any value.
	template <class CharType>
	static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TSharedPtr<FJsonValue>& OutValue)
	{
		return DeserializeValue(Reader->GetText(), OutValue, &Reader->MutableErrorMessage());
	}

	// Writes the object as the document (or as the value of the open member); closes the writer
	// when asked and returns whether the writer is balanced.
	static bool Serialize(const TSharedPtr<FJsonObject>& Object, const TSharedPtr<FJsonWriterBase>& Writer, bool bCloseWriter = true);
	static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, const TSharedPtr<FJsonWriterBase>& Writer, bool bCloseWriter = true);
	// An empty identifier writes the value without a name (document or array element).
	static bool Serialize(const TSharedPtr<FJsonValue>& Value, const FString& Identifier, const TSharedPtr<FJsonWriterBase>& Writer, bool bCloseWriter = true);
	// One value into a writer the caller holds: a member named Identifier, or an element without one.
	static void WriteJsonValue(const TSharedPtr<FJsonValue>& Value, const FString* Identifier, FJsonWriterBase& Writer);

	// Text-level helpers for callers that have no reader or writer at hand.
	static bool DeserializeObject(const FString& Text, TSharedPtr<FJsonObject>& OutObject, FString* OutError = nullptr);
	static bool DeserializeArray(const FString& Text, TArray<TSharedPtr<FJsonValue>>& OutArray, FString* OutError = nullptr);
	static bool DeserializeValue(const FString& Text, TSharedPtr<FJsonValue>& OutValue, FString* OutError = nullptr);
	static FString ToPrettyString(const TSharedPtr<FJsonObject>& Object);
	static FString ToCondensedString(const TSharedPtr<FJsonObject>& Object);

};
