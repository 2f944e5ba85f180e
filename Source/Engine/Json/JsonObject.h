// FJsonObject: a JSON object as the engine keeps it.
//
// Fields are kept in insertion order (setting an existing field keeps its place); field names
// compare ignoring case, like the engine's string-keyed map. The typed getters never fail: a
// missing field reads as 0, "", false, an empty array or an empty object; a number field reads
// as text through its digits; integer reads truncate toward zero and clamp to the type's range.
#pragma once

#include "Engine/Json/JsonValue.h"

class FJsonObject
{
public:
	TMap<FString, TSharedPtr<FJsonValue>> Values;

	// The field, or null when there is none.
	TSharedPtr<FJsonValue> TryGetField(const FString& FieldName) const;
	// The field when it exists and has the given kind (EJson::None accepts any kind); otherwise a
	// null value (never a null pointer).
	TSharedPtr<FJsonValue> GetField(const FString& FieldName, EJson JsonType) const;
	template <EJson JsonType>
	TSharedPtr<FJsonValue> GetField(const FString& FieldName) const { return GetField(FieldName, JsonType); }

	bool HasField(const FString& FieldName) const { return Values.Contains(FieldName); }
	bool HasTypedField(const FString& FieldName, EJson JsonType) const;
	template <EJson JsonType>
	bool HasTypedField(const FString& FieldName) const { return HasTypedField(FieldName, JsonType); }

	void SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value);
	void RemoveField(const FString& FieldName) { Values.Remove(FieldName); }

	// Numbers
	double GetNumberField(const FString& FieldName) const;
	int32 GetIntegerField(const FString& FieldName) const;
	int64 GetInt64Field(const FString& FieldName) const;
	bool TryGetNumberField(const FString& FieldName, double& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, float& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, int8& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, int16& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, int32& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, int64& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, uint8& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, uint16& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, uint32& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, uint64& OutNumber) const;
	void SetNumberField(const FString& FieldName, double Number);

	// Strings
	FString GetStringField(const FString& FieldName) const;
	bool TryGetStringField(const FString& FieldName, FString& OutString) const;
	// True when the field is an array; every element that has a text form is taken.
	bool TryGetStringArrayField(const FString& FieldName, TArray<FString>& OutArray) const;
	bool TryGetNumberArrayField(const FString& FieldName, TArray<double>& OutArray) const;
	bool TryGetNumberArrayField(const FString& FieldName, TArray<int32>& OutArray) const;
	void SetStringField(const FString& FieldName, const FString& StringValue);

	// Booleans
	bool GetBoolField(const FString& FieldName) const;
	bool TryGetBoolField(const FString& FieldName, bool& OutBool) const;
	void SetBoolField(const FString& FieldName, bool InValue);

	// Arrays
	const TArray<TSharedPtr<FJsonValue>>& GetArrayField(const FString& FieldName) const;
	bool TryGetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>*& OutArray) const;
	void SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Array);
	void SetArrayField(const FString& FieldName, TArray<TSharedPtr<FJsonValue>>&& Array);

	// Objects. A missing or non-object field gives a new empty object, never null.
	TSharedPtr<FJsonObject> GetObjectField(const FString& FieldName) const;
	bool TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const;
	bool TryGetObjectField(const FString& FieldName, TSharedPtr<FJsonObject>& OutObject) const;
	void SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& JsonObject);

	// Copies every field of Source into Dest (a shallow copy of the values).
	static void Duplicate(const TSharedPtr<const FJsonObject>& Source, const TSharedPtr<FJsonObject>& Dest);
	// A deep copy.
	static TSharedPtr<FJsonObject> DeepCopy(const FJsonObject& Source);
};
