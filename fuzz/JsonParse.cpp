// Fuzzes the JSON reader: any input must either be refused or give a document that writes back
// (pretty and condensed) to text that reads again as the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Engine/Json/Json.h"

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
