// FJsonObjectConverter: reflected records and objects to JSON objects and back.
//
// Every reflected field (AW_REFLECT) becomes a member named as the field, in field order:
//   bool -> true/false; integers -> numbers (64-bit values beyond 2^53 keep every digit);
//   float/double -> numbers (a non-finite value is written as null); FString/FName -> strings;
//   enums -> the enumerator's name ("Guest"), or the number for a value without a name;
//   types stored as text (TReflectAsText) -> strings; times (TReflectAsInt64) -> tick counts;
//   structs -> objects; TArray and TSet -> arrays; TMap -> an object keyed by the key's text when
//   the key is a number, enum, string or name, else an array of {"Key": ..., "Value": ...};
//   object references -> the object's path name (or null); they are not restored on reading.
//
// Reading fills a record that already holds its defaults: a member the record does not have is
// dropped, a field the JSON lacks keeps its value, and values are coerced as the engine coerces
// them (numbers truncate toward zero and clamp to the field, numeric text reads as a number, a
// number as its text, enums by name ignoring case or by number). A value that cannot fill its
// field leaves the field as it was; containers that are present replace the field's contents.
// The report, when asked for, lists what was dropped or could not be read.
//
// The Write forms give the same text as writing the converted object with FJsonSerializer, byte
// for byte, straight into a writer (no object is built on the way).
#pragma once

#include <string_view>

#include "Engine/Json/JsonObject.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

class FJsonWriterBase;

struct FJsonReadReport
{
	// "Outer.Field" paths of members the record does not have.
	TArray<FString> UnknownFields;
	// Members present but of a kind the field cannot take ("Field: expected a number").
	TArray<FString> Problems;

	bool IsClean() const { return UnknownFields.IsEmpty() && Problems.IsEmpty(); }
};

class FJsonObjectConverter
{
public:
	using FVisitFn = void (*)(void*, FReflectedFieldVisitor&);

	template <typename T>
	static TSharedPtr<FJsonObject> StructToJsonObject(const T& Struct)
	{
		return FieldsToJsonObject(const_cast<T*>(&Struct), &VisitStructOf<T>);
	}

	template <typename T>
	static void JsonObjectToStruct(const FJsonObject& Json, T& OutStruct, FJsonReadReport* Report = nullptr)
	{
		JsonObjectToFields(Json, &OutStruct, &VisitStructOf<T>, Report);
	}

	// The reflected fields of an object (most-derived class's list, bases first).
	static TSharedPtr<FJsonObject> ObjectToJsonObject(const UObject* Object);
	static void JsonObjectToObject(const FJsonObject& Json, UObject* Object, FJsonReadReport* Report = nullptr);

	// The members ObjectToJsonObject gives, written into the object the writer has open.
	static void WriteObjectFields(const UObject* Object, FJsonWriterBase& Writer);
	template <typename T>
	static void WriteStruct(const T& Struct, FJsonWriterBase& Writer)
	{
		WriteJsonValue(&Struct, TTypeInfo<T>::Get(), Writer, nullptr);
	}
	// One value as ValueToJson gives it: the member named *Identifier of the open object, or an
	// element without a name when Identifier is null.
	static void WriteJsonValue(const void* Value, const FTypeInfo& Type, FJsonWriterBase& Writer, const std::string_view* Identifier);

	// The generic forms, over a record described by its visit function.
	static TSharedPtr<FJsonObject> FieldsToJsonObject(void* Instance, FVisitFn Visit);
	static void JsonObjectToFields(const FJsonObject& Json, void* Instance, FVisitFn Visit, FJsonReadReport* Report = nullptr,
		const FString& Path = FString());

	// One value of a reflected type.
	static TSharedPtr<FJsonValue> ValueToJson(const void* Value, const FTypeInfo& Type);
	// False (leaving the value as it was) when the JSON value cannot fill it.
	static bool JsonToValue(const TSharedPtr<FJsonValue>& Json, void* Value, const FTypeInfo& Type, FJsonReadReport* Report = nullptr,
		const FString& Path = FString());

private:
	template <typename T>
	static void VisitStructOf(void* Instance, FReflectedFieldVisitor& Visitor)
	{
		AwReflection::VisitObjectFields(*static_cast<T*>(Instance), Visitor);
	}
};
