/*
 * Connects JSON text and the FJsonValue tree in both directions. Reading passes the text to
 * AwJson::ReadJsonText and then checks that the root has the kind the caller asked for. Writing
 * walks the tree with two functions that call each other, one for a single value and one for an
 * object's members, and sends each piece to an FJsonWriterBase that decides the layout. The
 * Serialize forms can close the writer at the end, while WriteJsonValue leaves it open for more
 * output.
 */
#include "Engine/Json/JsonSerializer.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Json/JsonTextReader.h"

namespace
{
	bool Parse(const FString& Text, TSharedPtr<FJsonValue>& OutValue, FString* OutError)
	{
		return AwJson::ReadJsonText(Text.View(), OutValue, OutError);
	}

	// Declared ahead because values and object members are written by mutual recursion.
	void WriteValue(const TSharedPtr<FJsonValue>& Value, const FString* Identifier, FJsonWriterBase& Writer, int32 Depth);

	void WriteObjectFields(const FJsonObject& Object, FJsonWriterBase& Writer, int32 Depth)
	{
		for (const auto& Pair : Object.Values)
		{
			WriteValue(Pair.Value, &Pair.Key, Writer, Depth + 1);
		}
	}

	void WriteValue(const TSharedPtr<FJsonValue>& Value, const FString* Identifier, FJsonWriterBase& Writer, int32 Depth)
	{
		// A null pointer in the tree is written as JSON null, so the cases below may dereference
		// Value freely.
		const EJson Type = Value ? Value->Type : EJson::Null;
		switch (Type)
		{
		case EJson::None:
		case EJson::Null:
			Identifier ? Writer.WriteNull(*Identifier) : Writer.WriteNull();
			break;
		case EJson::String:
			Identifier ? Writer.WriteValue(*Identifier, Value->AsString()) : Writer.WriteValue(Value->AsString());
			break;
		case EJson::Number:
			// Both number classes carry the same type tag, so the cast tells them apart. Text
			// numbers go out digit for digit; as a double, 9007199254740993 would be written as
			// 9007199254740992.
			if (const FJsonValueNumberString* Exact = dynamic_cast<const FJsonValueNumberString*>(Value.get()))
			{
				Identifier ? Writer.WriteRawNumberValue(*Identifier, Exact->GetText()) : Writer.WriteRawNumberValue(Exact->GetText());
			}
			else
			{
				Identifier ? Writer.WriteValue(*Identifier, Value->AsNumber()) : Writer.WriteValue(Value->AsNumber());
			}
			break;
		case EJson::Boolean:
			Identifier ? Writer.WriteValue(*Identifier, Value->AsBool()) : Writer.WriteValue(Value->AsBool());
			break;
		case EJson::Array:
			Identifier ? Writer.WriteArrayStart(*Identifier) : Writer.WriteArrayStart();
			for (const TSharedPtr<FJsonValue>& Element : Value->AsArray())
			{
				// Array elements have no name, whatever name the array itself has.
				WriteValue(Element, nullptr, Writer, Depth + 1);
			}
			Writer.WriteArrayEnd();
			break;
		case EJson::Object:
			Identifier ? Writer.WriteObjectStart(*Identifier) : Writer.WriteObjectStart();
			WriteObjectFields(*Value->AsObject(), Writer, Depth);
			Writer.WriteObjectEnd();
			break;
		}
	}
}

bool FJsonSerializer::DeserializeValue(const FString& Text, TSharedPtr<FJsonValue>& OutValue, FString* OutError)
{
	return Parse(Text, OutValue, OutError);
}

bool FJsonSerializer::DeserializeObject(const FString& Text, TSharedPtr<FJsonObject>& OutObject, FString* OutError)
{
	TSharedPtr<FJsonValue> Value;
	if (!Parse(Text, Value, OutError))
	{
		return false;
	}
	const TSharedPtr<FJsonObject>* Object = nullptr;
	// Relies on a successful parse having set Value. Object then points at a pointer owned by that
	// value, so it is good only while Value lives.
	if (!Value->TryGetObject(Object))
	{
		if (OutError)
		{
			*OutError = TEXT("Invalid JSON: the document is not an object");
		}
		return false;
	}
	// Copying the shared pointer keeps the object alive after Value goes out of scope. On the
	// failure paths OutObject is not touched.
	OutObject = *Object;
	return true;
}

bool FJsonSerializer::DeserializeArray(const FString& Text, TArray<TSharedPtr<FJsonValue>>& OutArray, FString* OutError)
{
	TSharedPtr<FJsonValue> Value;
	if (!Parse(Text, Value, OutError))
	{
		return false;
	}
	if (Value->Type != EJson::Array)
	{
		if (OutError)
		{
			*OutError = TEXT("Invalid JSON: the document is not an array");
		}
		return false;
	}
	// Copies the list of pointers; the elements themselves are shared with the parsed tree until
	// that is released.
	OutArray = Value->AsArray();
	return true;
}

bool FJsonSerializer::Serialize(const TSharedPtr<FJsonObject>& Object, const TSharedPtr<FJsonWriterBase>& Writer, bool bCloseWriter)
{
	if (!Writer)
	{
		return false;
	}
	Writer->WriteObjectStart();
	// A null object is still written, as an empty one, so the output is a complete document.
	if (Object)
	{
		WriteObjectFields(*Object, *Writer, 0);
	}
	Writer->WriteObjectEnd();
	// Without closing, true says only that there was a writer; the caller then has to close it and
	// look at that result.
	return bCloseWriter ? Writer->Close() : true;
}

bool FJsonSerializer::Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, const TSharedPtr<FJsonWriterBase>& Writer, bool bCloseWriter)
{
	if (!Writer)
	{
		return false;
	}
	Writer->WriteArrayStart();
	for (const TSharedPtr<FJsonValue>& Element : Array)
	{
		WriteValue(Element, nullptr, *Writer, 1);
	}
	Writer->WriteArrayEnd();
	return bCloseWriter ? Writer->Close() : true;
}

bool FJsonSerializer::Serialize(const TSharedPtr<FJsonValue>& Value, const FString& Identifier, const TSharedPtr<FJsonWriterBase>& Writer, bool bCloseWriter)
{
	if (!Writer)
	{
		return false;
	}
	// An empty identifier means a value without a name, as for a document root or an array
	// element.
	WriteValue(Value, Identifier.IsEmpty() ? nullptr : &Identifier, *Writer, 0);
	return bCloseWriter ? Writer->Close() : true;
}

// Writes into whatever the writer has open: with an identifier the value is a member of an object,
// with null it is an element or the root.
void FJsonSerializer::WriteJsonValue(const TSharedPtr<FJsonValue>& Value, const FString* Identifier, FJsonWriterBase& Writer)
{
	::WriteValue(Value, Identifier, Writer, 0);
}

FString FJsonSerializer::ToPrettyString(const TSharedPtr<FJsonObject>& Object)
{
	FString Out;
	// The writer fills Out through its address, so Out has to outlive the writer, which here is a
	// temporary that ends with this statement.
	Serialize(Object, TJsonWriterFactory<>::Create(&Out));
	return Out;
}

FString FJsonSerializer::ToCondensedString(const TSharedPtr<FJsonObject>& Object)
{
	FString Out;
	// Differs from the pretty form only in the print policy, so both give the same members in the
	// same order.
	Serialize(Object, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out));
	return Out;
}
