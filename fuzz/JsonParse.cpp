// Fuzzes the JSON reader: any input must either be refused or give a document that writes back
// (pretty and condensed) to text that reads again as the same document; the engine's reader
// (simdjson) and the library reader (nlohmann-json) must agree on every input, refused or read,
// and on the document read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Engine/Json/Json.h"
#include "Engine/Json/JsonTextReader.h"

namespace
{
	void Touch(const FJsonObject& Object)
	{
		for (const auto& Pair : Object.Values)
		{
			(void)Object.GetNumberField(Pair.Key);
			(void)Object.GetIntegerField(Pair.Key);
			(void)Object.GetInt64Field(Pair.Key);
			(void)Object.GetStringField(Pair.Key);
			(void)Object.GetBoolField(Pair.Key);
			(void)Object.GetArrayField(Pair.Key);
			(void)Object.GetObjectField(Pair.Key);
			uint8 Byte = 0;
			(void)Object.TryGetNumberField(Pair.Key, Byte);
			float Float = 0;
			(void)Object.TryGetNumberField(Pair.Key, Float);
		}
	}

	FString Condensed(const TSharedPtr<FJsonValue>& Value)
	{
		FString Text;
		FJsonSerializer::Serialize(Value, FString(), TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text));
		return Text;
	}

	void CheckRoundTrip(const TSharedPtr<FJsonValue>& Value)
	{
		for (const bool bPretty : {true, false})
		{
			FString Text;
			const bool bClosed = bPretty
				? FJsonSerializer::Serialize(Value, FString(), TJsonWriterFactory<>::Create(&Text))
				: FJsonSerializer::Serialize(Value, FString(), TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text));
			if (!bClosed)
			{
				std::abort();
			}
			TSharedPtr<FJsonValue> Again;
			if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Again) || !FJsonValue::CompareEqual(*Value, *Again))
			{
				std::abort();
			}
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text(std::string(reinterpret_cast<const char*>(Data), Size));

	TSharedPtr<FJsonValue> Ours;
	TSharedPtr<FJsonValue> Library;
	const bool bOurs = AwJson::ReadJsonText(Text.View(), Ours, nullptr);
	const bool bLibrary = AwJson::ReadJsonTextWithLibrary(Text.View(), Library, nullptr);
	if (bOurs != bLibrary || (bOurs && Condensed(Ours) != Condensed(Library)))
	{
		std::abort();
	}

	TSharedPtr<FJsonValue> Value;
	if (FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Value))
	{
		CheckRoundTrip(Value);
		(void)Value->AsString();
		(void)Value->AsNumber();
	}
	TSharedPtr<FJsonObject> Object;
	if (FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object))
	{
		Touch(*Object);
	}
	return 0;
}
