/*
 * Reads, writes and copies the fields of a JSON object held in the Values map. The typed readers
 * look a field up once and leave conversion to the value's own As or TryGet method. Values is
 * public and may hold null pointers, so these readers test both the map entry and the pointer in
 * it; the setters here always store a real value, with JSON null standing for a null argument. The
 * Get methods fall back to a default, while the TryGet methods that return bool report a missing
 * field as false. DeepCopy and DeepCopyValue call each other to walk nested data.
 */
#include "Engine/Json/JsonObject.h"

namespace
{
	// One null value is shared by every failed GetField, so callers must not treat the result as
	// belonging to the field they asked for.
	const TSharedPtr<FJsonValue>& NullValue()
	{
		static const TSharedPtr<FJsonValue> Null = MakeShared<FJsonValueNull>();
		return Null;
	}

	// The type of OutNumber picks the TryGetNumber overload, so each width gets its own
	// conversion. When the field is missing, OutNumber is left untouched, which is what lets the
	// integer getters preset 0 and ignore the result.
	template <typename T>
	bool TryGetNumberOf(const FJsonObject& Object, const FString& FieldName, T& OutNumber)
	{
		const TSharedPtr<FJsonValue>* Field = Object.Values.Find(FieldName);
		return Field && *Field && (*Field)->TryGetNumber(OutNumber);
	}
}

// A field that holds a null pointer looks the same as a missing one here; HasField tells them
// apart.
TSharedPtr<FJsonValue> FJsonObject::TryGetField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field ? *Field : TSharedPtr<FJsonValue>();
}

TSharedPtr<FJsonValue> FJsonObject::GetField(const FString& FieldName, EJson JsonType) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	if (Field && *Field)
	{
		if (JsonType == EJson::None || (*Field)->Type == JsonType)
		{
			return *Field;
		}
		UE_LOG(LogJson, Verbose, TEXT("Field %s is of the wrong type."), *FieldName);
	}
	else
	{
		UE_LOG(LogJson, Verbose, TEXT("Field %s was not found."), *FieldName);
	}
	return NullValue();
}

// The kind must match exactly. EJson::None is no wildcard here, unlike in GetField.
bool FJsonObject::HasTypedField(const FString& FieldName, EJson JsonType) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && *Field && (*Field)->Type == JsonType;
}

void FJsonObject::SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value)
{
	// A null pointer becomes a JSON null, so the field still exists afterwards; RemoveField is the
	// way to drop it.
	Values.Add(FieldName, Value ? Value : TSharedPtr<FJsonValue>(MakeShared<FJsonValueNull>()));
}

double FJsonObject::GetNumberField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return (Field && *Field) ? (*Field)->AsNumber() : 0.0;
}

int32 FJsonObject::GetIntegerField(const FString& FieldName) const
{
	int32 Result = 0;
	TryGetNumberOf(*this, FieldName, Result);
	return Result;
}

int64 FJsonObject::GetInt64Field(const FString& FieldName) const
{
	int64 Result = 0;
	TryGetNumberOf(*this, FieldName, Result);
	return Result;
}

bool FJsonObject::TryGetNumberField(const FString& FieldName, double& OutNumber) const { return TryGetNumberOf(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, float& OutNumber) const { return TryGetNumberOf(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, int8& OutNumber) const { return TryGetNumberOf(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, int16& OutNumber) const { return TryGetNumberOf(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, int32& OutNumber) const { return TryGetNumberOf(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, int64& OutNumber) const { return TryGetNumberOf(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, uint8& OutNumber) const { return TryGetNumberOf(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, uint16& OutNumber) const { return TryGetNumberOf(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, uint32& OutNumber) const { return TryGetNumberOf(*this, FieldName, OutNumber); }
bool FJsonObject::TryGetNumberField(const FString& FieldName, uint64& OutNumber) const { return TryGetNumberOf(*this, FieldName, OutNumber); }

// The number arrives as a double, so integers beyond 2^53 may be rounded: 9007199254740993 is
// stored as 9007199254740992.
void FJsonObject::SetNumberField(const FString& FieldName, double Number)
{
	Values.Add(FieldName, MakeShared<FJsonValueNumber>(Number));
}

FString FJsonObject::GetStringField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return (Field && *Field) ? (*Field)->AsString() : FString();
}

bool FJsonObject::TryGetStringField(const FString& FieldName, FString& OutString) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && *Field && (*Field)->TryGetString(OutString);
}

// Elements without a text form are skipped, not replaced, so positions can shift: if the second of
// three elements has none, the result has two entries and the third element sits at index 1. The
// result is true even when nothing could be taken. When the field is not an array, OutArray keeps
// its old content.
bool FJsonObject::TryGetStringArrayField(const FString& FieldName, TArray<FString>& OutArray) const
{
	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	if (!TryGetArrayField(FieldName, Array))
	{
		return false;
	}
	OutArray.Reset(Array->Num());
	for (const TSharedPtr<FJsonValue>& Element : *Array)
	{
		FString Text;
		if (Element && Element->TryGetString(Text))
		{
			OutArray.Add(MoveTemp(Text));
		}
	}
	return true;
}

bool FJsonObject::TryGetNumberArrayField(const FString& FieldName, TArray<double>& OutArray) const
{
	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	if (!TryGetArrayField(FieldName, Array))
	{
		return false;
	}
	OutArray.Reset(Array->Num());
	for (const TSharedPtr<FJsonValue>& Element : *Array)
	{
		double Number = 0.0;
		if (Element && Element->TryGetNumber(Number))
		{
			OutArray.Add(Number);
		}
	}
	return true;
}

// Follows the same skipping rule as the double version, but each element goes through the int32
// conversion, not through a double that is narrowed afterwards.
bool FJsonObject::TryGetNumberArrayField(const FString& FieldName, TArray<int32>& OutArray) const
{
	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	if (!TryGetArrayField(FieldName, Array))
	{
		return false;
	}
	OutArray.Reset(Array->Num());
	for (const TSharedPtr<FJsonValue>& Element : *Array)
	{
		int32 Number = 0;
		if (Element && Element->TryGetNumber(Number))
		{
			OutArray.Add(Number);
		}
	}
	return true;
}

void FJsonObject::SetStringField(const FString& FieldName, const FString& StringValue)
{
	Values.Add(FieldName, MakeShared<FJsonValueString>(StringValue));
}

bool FJsonObject::GetBoolField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return (Field && *Field) ? (*Field)->AsBool() : false;
}

bool FJsonObject::TryGetBoolField(const FString& FieldName, bool& OutBool) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && *Field && (*Field)->TryGetBool(OutBool);
}

void FJsonObject::SetBoolField(const FString& FieldName, bool InValue)
{
	Values.Add(FieldName, MakeShared<FJsonValueBoolean>(InValue));
}

// The caller gets a reference, not a copy. Replacing or removing the field can destroy the value
// behind it, so copy the array first if the object is about to change.
const TArray<TSharedPtr<FJsonValue>>& FJsonObject::GetArrayField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	if (Field && *Field)
	{
		return (*Field)->AsArray();
	}
	// Static because the reference must outlive this call; every miss shares this one empty array.
	static const TArray<TSharedPtr<FJsonValue>> EmptyArray;
	return EmptyArray;
}

bool FJsonObject::TryGetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>*& OutArray) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && *Field && (*Field)->TryGetArray(OutArray);
}

void FJsonObject::SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Array)
{
	Values.Add(FieldName, MakeShared<FJsonValueArray>(Array));
}

// Takes over the caller's array, which saves copying the element pointers. The other overload
// leaves the caller's array intact, but the elements themselves are shared with it.
void FJsonObject::SetArrayField(const FString& FieldName, TArray<TSharedPtr<FJsonValue>>&& Array)
{
	Values.Add(FieldName, MakeShared<FJsonValueArray>(MoveTemp(Array)));
}

TSharedPtr<FJsonObject> FJsonObject::GetObjectField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	if (Field && *Field)
	{
		return (*Field)->AsObject();
	}
	// Each miss makes its own object, since the caller can modify it: a shared one would carry one
	// caller's fields to the next. Fields set on it do not reach this object unless it is stored
	// with SetObjectField.
	return MakeShared<FJsonObject>();
}

bool FJsonObject::TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const
{
	const TSharedPtr<FJsonValue>* Field = Values.Find(FieldName);
	return Field && *Field && (*Field)->TryGetObject(OutObject);
}

// Hands out a shared pointer of its own, so the object stays alive even if the field is later
// removed; the other overload gives only a pointer to a shared pointer held elsewhere. OutObject
// is unchanged on failure.
bool FJsonObject::TryGetObjectField(const FString& FieldName, TSharedPtr<FJsonObject>& OutObject) const
{
	const TSharedPtr<FJsonObject>* Object = nullptr;
	if (!TryGetObjectField(FieldName, Object))
	{
		return false;
	}
	OutObject = *Object;
	return true;
}

void FJsonObject::SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& JsonObject)
{
	if (JsonObject)
	{
		Values.Add(FieldName, MakeShared<FJsonValueObject>(JsonObject));
	}
	else
	{
		Values.Add(FieldName, MakeShared<FJsonValueNull>());
	}
}

void FJsonObject::Duplicate(const TSharedPtr<const FJsonObject>& Source, const TSharedPtr<FJsonObject>& Dest)
{
	// Copying an object onto itself is skipped: it would change nothing, and it would add to the
	// map being iterated.
	if (Source && Dest && Source.get() != Dest.get())
	{
		for (const auto& Pair : Source->Values)
		{
			// Fields of the same name are overwritten and the others in Dest stay: {a:1, b:2} into
			// {b:5, c:3} gives {b:2, c:3, a:1}. Nested arrays and objects are then shared by both
			// sides; use DeepCopy when they must be independent.
			Dest->Values.Add(Pair.Key, Pair.Value);
		}
	}
}

namespace
{
	// Arrays and objects are rebuilt, and a null pointer turns into a JSON null, so the copy holds
	// no null pointers at any level. The recursion goes as deep as the data is nested.
	TSharedPtr<FJsonValue> DeepCopyValue(const TSharedPtr<FJsonValue>& Value)
	{
		if (!Value)
		{
			return MakeShared<FJsonValueNull>();
		}
		switch (Value->Type)
		{
		case EJson::Array:
		{
			TArray<TSharedPtr<FJsonValue>> Copy;
			for (const TSharedPtr<FJsonValue>& Element : Value->AsArray())
			{
				Copy.Add(DeepCopyValue(Element));
			}
			return MakeShared<FJsonValueArray>(MoveTemp(Copy));
		}
		case EJson::Object:
			return MakeShared<FJsonValueObject>(FJsonObject::DeepCopy(*Value->AsObject()));
		default:
			// Scalars are never changed in place, so they can be shared.
			return Value;
		}
	}
}

// Fields are added in the source's order, so the copy keeps it. For {"a":[1,{"b":2}]} the outer
// object, the array and the inner object are new, while the values 1 and 2 are shared with the
// source.
TSharedPtr<FJsonObject> FJsonObject::DeepCopy(const FJsonObject& Source)
{
	TSharedPtr<FJsonObject> Copy = MakeShared<FJsonObject>();
	for (const auto& Pair : Source.Values)
	{
		Copy->Values.Add(Pair.Key, DeepCopyValue(Pair.Value));
	}
	return Copy;
}
