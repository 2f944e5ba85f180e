/*
 * Turns reflected values into JSON, either as a tree of FJsonValue or as text sent straight to a
 * writer, and fills reflected values from such a tree. Both directions switch on the kind in
 * FTypeInfo and recurse through elements, map entries and struct fields; records are walked by
 * visitors that call back into the converter for each field. The text path mirrors the tree path
 * case by case and falls back to it when member names clash ignoring case, so a change to one must
 * be made in the other. Reading carries an optional report and a path down the recursion.
 */
#include "Engine/Json/JsonObjectConverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Json/JsonSerializer.h"
#include "Engine/Json/JsonWriter.h"

namespace
{
	// A double holds every whole number up to this magnitude; 9007199254740993, one above it,
	// would already round to 9007199254740992.
	constexpr int64 MaxExactInteger = int64(1) << 53;

	// A 64-bit value as a JSON number, exact beyond the range of a double.
	TSharedPtr<FJsonValue> IntegerToJson(int64 Value, bool bUnsigned64)
	{
		// The accessor hands unsigned values over as int64 bits, so a set top bit shows as
		// negative: -1 here stands for 18446744073709551615 and is printed as that.
		if (bUnsigned64 && Value < 0)
		{
			return MakeShared<FJsonValueNumberString>(FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(uint64(Value))));
		}
		// Both bounds themselves still go out as doubles; only values past them are kept as digit
		// text.
		if (Value > MaxExactInteger || Value < -MaxExactInteger)
		{
			return MakeShared<FJsonValueNumberString>(FString::Printf(TEXT("%lld"), static_cast<long long>(Value)));
		}
		return MakeShared<FJsonValueNumber>(double(Value));
	}

	FString Join(const FString& Path, const TCHAR* Name)
	{
		// At the top level the path is empty, so a name stands alone; below it the result is like
		// "Outer.Field".
		return Path.IsEmpty() ? FString(Name) : Path + TEXT(".") + Name;
	}

	// The paths name fields in a report only: without one they are not put together.
	FString FieldPath(const FJsonReadReport* Report, const FString& Path, const TCHAR* Name)
	{
		return Report ? Join(Path, Name) : FString();
	}

	FString IndexPath(const FJsonReadReport* Report, const FString& Path, int32 Index)
	{
		// Gives "Items[2]" for index 2 under the path "Items".
		return Report ? FString::Printf(TEXT("%s[%d]"), *Path, Index) : FString();
	}

	void Problem(FJsonReadReport* Report, const FString& Path, const TCHAR* What)
	{
		if (Report)
		{
			Report->Problems.Add(FString::Printf(TEXT("%s: %s"), *Path, What));
		}
	}

	// Decides the written shape of a map: an object when the key kind is listed here, an array of
	// pairs otherwise. ValueToJson and WriteJsonValue both ask it, so their shapes agree; reading
	// accepts either shape whatever the key kind.
	bool IsKeyTextKind(EReflectedKind Kind)
	{
		switch (Kind)
		{
		case EReflectedKind::Bool:
		case EReflectedKind::Int:
		case EReflectedKind::UInt:
		case EReflectedKind::Enum:
		case EReflectedKind::String:
		case EReflectedKind::Name:
		case EReflectedKind::Text:
			return true;
		default:
			return false;
		}
	}

	// The text of a scalar value as a map key.
	FString KeyToText(const void* Key, const FTypeInfo& Type)
	{
		switch (Type.Kind)
		{
		case EReflectedKind::Bool:
			return Type.GetInt(Key) ? TEXT("true") : TEXT("false");
		case EReflectedKind::Int:
			return FString::Printf(TEXT("%lld"), static_cast<long long>(Type.GetInt(Key)));
		case EReflectedKind::UInt:
			return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(uint64(Type.GetInt(Key))));
		case EReflectedKind::Enum:
		{
			const int64 Value = Type.GetInt(Key);
			// A value without an enumerator name becomes its number, which KeyFromText takes back
			// through its numeric branch.
			const FString Name = Type.Enum ? Type.Enum->GetNameStringByValue(Value) : FString();
			return Name.IsEmpty() ? FString::Printf(TEXT("%lld"), static_cast<long long>(Value)) : Name;
		}
		default:
			return Type.GetText ? Type.GetText(Key) : FString();
		}
	}

	// RAII holder for a free-standing value of a reflected type.
	struct FScratch
	{
		// Held by reference, so the type description must outlive the holder.
		const FTypeInfo& Type;
		void* Ptr;
		// Ptr stays null for a type that has no New, so users test it before reading into it.
		explicit FScratch(const FTypeInfo& InType) : Type(InType), Ptr(InType.New ? InType.New() : nullptr) {}
		~FScratch()
		{
			if (Ptr && Type.Delete)
			{
				Type.Delete(Ptr);
			}
		}
		// A copy would delete the same value twice.
		FScratch(const FScratch&) = delete;
		FScratch& operator=(const FScratch&) = delete;
	};

	// Adds one member to the referenced object per visited field; the object must outlive the
	// visitor.
	class FWriteVisitor final : public FReflectedFieldVisitor
	{
	public:
		explicit FWriteVisitor(FJsonObject& InOut) : Out(InOut) {}
		void Visit(const char* Name, void* Field, const FTypeInfo& Type) override
		{
			Out.SetField(FString(Name), FJsonObjectConverter::ValueToJson(Field, Type));
		}

	private:
		FJsonObject& Out;
	};

	// Reading is driven by the record's fields, not by the JSON: each visited field looks up its
	// own member, so the order of members in the JSON does not matter.
	class FReadVisitor final : public FReflectedFieldVisitor
	{
	public:
		FReadVisitor(const FJsonObject& InJson, FJsonReadReport* InReport, const FString& InPath)
			: Json(InJson), Report(InReport), Path(InPath)
		{
		}

		void Visit(const char* Name, void* Field, const FTypeInfo& Type) override
		{
			const FString FieldName(Name);
			if (Report)
			{
				// Only ReportUnknown reads this set, so it is not filled when there is no report.
				Seen.Add(FieldName);
			}
			const TSharedPtr<FJsonValue>* Value = Json.Values.Find(FieldName);
			if (!Value)
			{
				// The field keeps the value it had before the read, normally its default.
				return;
			}
			// The result is not needed: a field that could not be filled is left alone and the
			// rest of the record is still read.
			FJsonObjectConverter::JsonToValue(*Value, Field, Type, Report, FieldPath(Report, Path, Name));
		}

		// Must run after the visit has finished, since a member counts as unknown when no visited
		// field has asked for it. Called earlier it would list members the record does have.
		void ReportUnknown() const
		{
			if (!Report)
			{
				return;
			}
			for (const auto& Pair : Json.Values)
			{
				if (!Seen.Contains(Pair.Key))
				{
					Report->UnknownFields.Add(Join(Path, *Pair.Key));
				}
			}
		}

	private:
		const FJsonObject& Json;
		FJsonReadReport* Report;
		FString Path;
		TSet<FString> Seen;
	};

	// Shared by integer fields and integer map keys. Json must not be null, as it is dereferenced
	// at once.
	bool ReadInteger(const TSharedPtr<FJsonValue>& Json, const FTypeInfo& Type, int64& Out)
	{
		// Only this type can hold values above the int64 range, so it is read as unsigned and its
		// bits are carried in Out: 18446744073709551615 travels as -1.
		if (Type.Kind == EReflectedKind::UInt && Type.Size == 8)
		{
			uint64 Unsigned = 0;
			if (!Json->TryGetNumber(Unsigned))
			{
				return false;
			}
			Out = int64(Unsigned);
			return true;
		}
		if (Json->Type == EJson::String)
		{
			// Numeric text reads as its number; exact for whole numbers.
			const FString Text = Json->AsString();
			if (!Text.IsNumeric())
			{
				return false;
			}
			// Whole-number text is parsed as an integer and never passes through a double, so
			// "9007199254740993" keeps its last digit. Text with a point, such as "12.7", goes on
			// to the general conversion below.
			if (!Text.Contains(TEXT(".")))
			{
				Out = FCString::Atoi64(*Text);
				return true;
			}
		}
		return Json->TryGetNumber(Out);
	}

	// A map key from its text.
	bool KeyFromText(const FString& Text, void* Key, const FTypeInfo& Type)
	{
		switch (Type.Kind)
		{
		case EReflectedKind::Bool:
		{
			// Wrapping the key in a JSON string lets TryGetBool apply the rules it has for text,
			// instead of a second set of rules here.
			const TSharedPtr<FJsonValue> Value = MakeShared<FJsonValueString>(Text);
			bool B = false;
			Value->TryGetBool(B);
			Type.SetInt(Key, B ? 1 : 0);
			return true;
		}
		case EReflectedKind::Int:
		case EReflectedKind::UInt:
		{
			int64 Value = 0;
			// Goes through ReadInteger so that a key such as "42" is read just as the same text
			// would be in an integer field.
			if (!ReadInteger(MakeShared<FJsonValueString>(Text), Type, Value))
			{
				return false;
			}
			Type.SetInt(Key, Value);
			return true;
		}
		case EReflectedKind::Enum:
		{
			int64 Value = 0;
			if (Type.Enum && Type.Enum->FindValueByName(Text, Value))
			{
				Type.SetInt(Key, Value);
				return true;
			}
			// The name is tried first; a number is the form KeyToText gives to a value without an
			// enumerator.
			if (Text.IsNumeric())
			{
				Type.SetInt(Key, FCString::Atoi64(*Text));
				return true;
			}
			return false;
		}
		default:
			// A type without SetText, or one that refuses the text, makes the key invalid and the
			// caller skips the entry.
			return Type.SetText && Type.SetText(Key, Text);
		}
	}
}

TSharedPtr<FJsonValue> FJsonObjectConverter::ValueToJson(const void* Value, const FTypeInfo& Type)
{
	// Fields and elements are reached through a non-const pointer, but the visitors and lambdas
	// used on this path only read through it.
	void* Mutable = const_cast<void*>(Value);
	switch (Type.Kind)
	{
	case EReflectedKind::Bool:
		return MakeShared<FJsonValueBoolean>(Type.GetInt(Value) != 0);
	case EReflectedKind::Int:
		return IntegerToJson(Type.GetInt(Value), false);
	case EReflectedKind::UInt:
		// A narrower unsigned value fits in int64 as it is; only at 8 bytes can a negative result
		// mean a large unsigned one.
		return IntegerToJson(Type.GetInt(Value), Type.Size == 8);
	case EReflectedKind::Float:
	case EReflectedKind::Double:
	{
		const double Number = Type.GetDouble(Value);
		// JSON has no notation for infinity or NaN. Reading the null back leaves the field as it
		// was, so such a value does not survive a round trip.
		if (!std::isfinite(Number))
		{
			return MakeShared<FJsonValueNull>();
		}
		return MakeShared<FJsonValueNumber>(Number);
	}
	case EReflectedKind::Enum:
	{
		const int64 Number = Type.GetInt(Value);
		const FString Name = Type.Enum ? Type.Enum->GetNameStringByValue(Number) : FString();
		if (Name.IsEmpty())
		{
			return IntegerToJson(Number, false);
		}
		return MakeShared<FJsonValueString>(Name);
	}
	case EReflectedKind::String:
	case EReflectedKind::Name:
	case EReflectedKind::Text:
		return MakeShared<FJsonValueString>(Type.GetText(Value));
	case EReflectedKind::Struct:
		// A struct without a visit function comes out as an empty object, because
		// FieldsToJsonObject checks for that.
		return MakeShared<FJsonValueObject>(FieldsToJsonObject(Mutable, Type.VisitStruct));
	case EReflectedKind::Array:
	{
		const FTypeInfo& Element = Type.ElementType();
		TArray<TSharedPtr<FJsonValue>> Elements;
		const int32 Count = Type.Num(Value);
		Elements.Reserve(Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Elements.Add(ValueToJson(Type.GetElement(Mutable, Index), Element));
		}
		return MakeShared<FJsonValueArray>(MoveTemp(Elements));
	}
	case EReflectedKind::Set:
	{
		const FTypeInfo& Element = Type.ElementType();
		TArray<TSharedPtr<FJsonValue>> Elements;
		Type.ForEach(Mutable, [&](void* Item, void*) { Elements.Add(ValueToJson(Item, Element)); });
		return MakeShared<FJsonValueArray>(MoveTemp(Elements));
	}
	case EReflectedKind::Map:
	{
		const FTypeInfo& Key = Type.KeyType();
		const FTypeInfo& Element = Type.ElementType();
		if (IsKeyTextKind(Key.Kind))
		{
			TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
			// Entries are added under their key text, so keys whose texts match ignoring case end
			// up as one member, holding the later value.
			Type.ForEach(Mutable, [&](void* K, void* V) { Object->SetField(KeyToText(K, Key), ValueToJson(V, Element)); });
			return MakeShared<FJsonValueObject>(Object);
		}
		TArray<TSharedPtr<FJsonValue>> Pairs;
		// Keys without a plain text form, such as structs, cannot be member names. The names "Key"
		// and "Value" must stay the same as those JsonToValue looks up and WriteJsonValue writes.
		Type.ForEach(Mutable, [&](void* K, void* V)
		{
			TSharedPtr<FJsonObject> Pair = MakeShared<FJsonObject>();
			Pair->SetField(TEXT("Key"), ValueToJson(K, Key));
			Pair->SetField(TEXT("Value"), ValueToJson(V, Element));
			Pairs.Add(MakeShared<FJsonValueObject>(Pair));
		});
		return MakeShared<FJsonValueArray>(MoveTemp(Pairs));
	}
	case EReflectedKind::Object:
	{
		const UObject* Object = Type.GetObject(Value);
		// A null reference and an object that is no longer valid are both written as null, so the
		// path name is asked only of a valid one.
		if (!IsValid(Object))
		{
			return MakeShared<FJsonValueNull>();
		}
		return MakeShared<FJsonValueString>(Object->GetPathName());
	}
	}
	// Reached only by a kind that has no case above; WriteJsonValue ends in the same null.
	return MakeShared<FJsonValueNull>();
}

bool FJsonObjectConverter::JsonToValue(const TSharedPtr<FJsonValue>& Json, void* Value, const FTypeInfo& Type, FJsonReadReport* Report, const FString& Path)
{
	// No problem is reported for null. The false result still matters to callers: a set drops such
	// an element and a pair whose key is null is skipped.
	if (!Json || Json->Type == EJson::Null || Json->Type == EJson::None)
	{
		// null stands for "no value": the field keeps what it holds.
		return false;
	}
	switch (Type.Kind)
	{
	case EReflectedKind::Bool:
	{
		bool B = false;
		// Arrays and objects are turned away before TryGetBool is asked, so only scalar values are
		// coerced.
		if (Json->Type == EJson::Array || Json->Type == EJson::Object || !Json->TryGetBool(B))
		{
			Problem(Report, Path, TEXT("expected a boolean"));
			return false;
		}
		Type.SetInt(Value, B ? 1 : 0);
		return true;
	}
	case EReflectedKind::Int:
	case EReflectedKind::UInt:
	{
		int64 Number = 0;
		if (!ReadInteger(Json, Type, Number))
		{
			Problem(Report, Path, TEXT("expected a number"));
			return false;
		}
		Type.SetInt(Value, Number);
		return true;
	}
	case EReflectedKind::Float:
	case EReflectedKind::Double:
	{
		double Number = 0;
		if (!Json->TryGetNumber(Number))
		{
			Problem(Report, Path, TEXT("expected a number"));
			return false;
		}
		// Infinity and NaN skip the clamp because a float can hold them.
		if (Type.Kind == EReflectedKind::Float && std::isfinite(Number))
		{
			// Narrowing beyond the float range is undefined; clamp to the largest float.
			constexpr double MaxFloat = double(std::numeric_limits<float>::max());
			// For example 1e300 becomes about 3.4e38 and -1e300 the negative of that; numbers in
			// range pass unchanged.
			Number = Number > MaxFloat ? MaxFloat : (Number < -MaxFloat ? -MaxFloat : Number);
		}
		Type.SetDouble(Value, Number);
		return true;
	}
	case EReflectedKind::Enum:
	{
		if (Json->Type == EJson::String)
		{
			const FString Text = Json->AsString();
			int64 Number = 0;
			// Names win over numbers, so numeric text is parsed only when no enumerator matches
			// it.
			if (Type.Enum && Type.Enum->FindValueByName(Text, Number))
			{
				Type.SetInt(Value, Number);
				return true;
			}
			if (Text.IsNumeric())
			{
				Type.SetInt(Value, FCString::Atoi64(*Text));
				return true;
			}
			Problem(Report, Path, TEXT("no enumerator has this name"));
			return false;
		}
		int64 Number = 0;
		// The type test keeps a boolean from being coerced to 0 or 1: outside of strings, only a
		// real JSON number can fill an enum.
		if (Json->Type != EJson::Number || !Json->TryGetNumber(Number))
		{
			Problem(Report, Path, TEXT("expected an enumerator name or number"));
			return false;
		}
		Type.SetInt(Value, Number);
		return true;
	}
	case EReflectedKind::String:
	case EReflectedKind::Name:
	case EReflectedKind::Text:
	{
		FString Text;
		if (Json->Type == EJson::Array || Json->Type == EJson::Object || !Json->TryGetString(Text))
		{
			Problem(Report, Path, TEXT("expected a string"));
			return false;
		}
		// The type itself can refuse the text; the field's kind being right does not mean that the
		// value is.
		if (!Type.SetText(Value, Text))
		{
			Problem(Report, Path, TEXT("the text is not a valid value"));
			return false;
		}
		return true;
	}
	case EReflectedKind::Struct:
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (!Json->TryGetObject(Object))
		{
			Problem(Report, Path, TEXT("expected an object"));
			return false;
		}
		// True means that an object was found, not that each member was read: troubles inside it
		// go to the report only. Unlike a container, a struct is not cleared first, so fields
		// missing from the JSON keep their values.
		JsonObjectToFields(**Object, Value, Type.VisitStruct, Report, Path);
		return true;
	}
	case EReflectedKind::Array:
	{
		const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
		if (!Json->TryGetArray(Elements))
		{
			Problem(Report, Path, TEXT("expected an array"));
			return false;
		}
		const FTypeInfo& Element = Type.ElementType();
		// The old contents go only after the JSON has proved to be an array, so a value of the
		// wrong kind leaves the field intact. Clearing before resizing keeps old elements from
		// showing through where a JSON element is null or unreadable.
		Type.Clear(Value);
		Type.SetNum(Value, Elements->Num());
		for (int32 Index = 0; Index < Elements->Num(); ++Index)
		{
			// A failed element keeps its slot, so positions match the JSON: [1, null, 3] still
			// gives three elements, with 3 at index 2.
			JsonToValue((*Elements)[Index], Type.GetElement(Value, Index), Element, Report, IndexPath(Report, Path, Index));
		}
		return true;
	}
	case EReflectedKind::Set:
	{
		const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
		if (!Json->TryGetArray(Elements))
		{
			Problem(Report, Path, TEXT("expected an array"));
			return false;
		}
		const FTypeInfo& Element = Type.ElementType();
		Type.Clear(Value);
		for (int32 Index = 0; Index < Elements->Num(); ++Index)
		{
			// The element is read completely outside the set and added afterwards, because
			// changing a value already inside a hashed container would break its lookup.
			FScratch Item(Element);
			// An element that is null or unreadable is left out, so unlike an array the set can
			// end up smaller than the JSON list.
			if (Item.Ptr && JsonToValue((*Elements)[Index], Item.Ptr, Element, Report, IndexPath(Report, Path, Index)))
			{
				Type.AddElement(Value, Item.Ptr);
			}
		}
		return true;
	}
	case EReflectedKind::Map:
	{
		const FTypeInfo& Key = Type.KeyType();
		const FTypeInfo& Element = Type.ElementType();
		const TSharedPtr<FJsonObject>* Object = nullptr;
		const TArray<TSharedPtr<FJsonValue>>* Pairs = nullptr;
		// The shape of the JSON picks the branch, not the key's kind. In both branches the map is
		// cleared only once the shape is known to fit.
		if (Json->TryGetObject(Object))
		{
			Type.Clear(Value);
			for (const auto& Pair : (*Object)->Values)
			{
				FScratch KeyValue(Key);
				const FString EntryPath = Report ? FString::Printf(TEXT("%s[%s]"), *Path, *Pair.Key) : FString();
				// One bad key costs only its own entry; the others are still read.
				if (!KeyValue.Ptr || !KeyFromText(Pair.Key, KeyValue.Ptr, Key))
				{
					Problem(Report, EntryPath, TEXT("the key is not a valid key"));
					continue;
				}
				// The entry is created before its value is read, so a key whose value is null or
				// unreadable stays in the map with what FindOrAdd gave it. The slot pointer is
				// used at once, before another insertion could move it.
				JsonToValue(Pair.Value, Type.FindOrAdd(Value, KeyValue.Ptr), Element, Report, EntryPath);
			}
			return true;
		}
		if (Json->TryGetArray(Pairs))
		{
			Type.Clear(Value);
			for (int32 Index = 0; Index < Pairs->Num(); ++Index)
			{
				const FString EntryPath = IndexPath(Report, Path, Index);
				const TSharedPtr<FJsonObject>* Entry = nullptr;
				// The tests run in this order because each one dereferences what the one before
				// has checked.
				if (!(*Pairs)[Index] || !(*Pairs)[Index]->TryGetObject(Entry) || !(*Entry)->HasField(TEXT("Key")))
				{
					Problem(Report, EntryPath, TEXT("expected an object with a Key"));
					continue;
				}
				FScratch KeyValue(Key);
				// Nothing is reported here because JsonToValue reports a key of the wrong kind
				// itself; a null key drops the entry silently.
				if (!KeyValue.Ptr || !JsonToValue((*Entry)->TryGetField(TEXT("Key")), KeyValue.Ptr, Key, Report, EntryPath))
				{
					continue;
				}
				void* Slot = Type.FindOrAdd(Value, KeyValue.Ptr);
				// A pair without a "Value" member still adds its key, just as a null value does.
				if (const TSharedPtr<FJsonValue> Mapped = (*Entry)->TryGetField(TEXT("Value")))
				{
					JsonToValue(Mapped, Slot, Element, Report, EntryPath);
				}
			}
			return true;
		}
		Problem(Report, Path, TEXT("expected an object or an array of pairs"));
		return false;
	}
	case EReflectedKind::Object:
		// References are not restored from text; the field keeps its value.
		return false;
	}
	return false;
}

TSharedPtr<FJsonObject> FJsonObjectConverter::FieldsToJsonObject(void* Instance, FVisitFn Visit)
{
	TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
	// Callers get an empty object, never a null pointer, when there is nothing to visit.
	if (Instance && Visit)
	{
		FWriteVisitor Writer(*Object);
		Visit(Instance, Writer);
	}
	return Object;
}

void FJsonObjectConverter::JsonObjectToFields(const FJsonObject& Json, void* Instance, FVisitFn Visit, FJsonReadReport* Report, const FString& Path)
{
	// With no record to compare against, the members are not reported as unknown either.
	if (!Instance || !Visit)
	{
		return;
	}
	FReadVisitor Reader(Json, Report, Path);
	Visit(Instance, Reader);
	// Comes after the visit because the set of names it compares with is filled by that visit.
	// Nested structs pass through here too, so each level reports its own unknown members under
	// its own path.
	Reader.ReportUnknown();
}

TSharedPtr<FJsonObject> FJsonObjectConverter::ObjectToJsonObject(const UObject* Object)
{
	TSharedPtr<FJsonObject> Json = MakeShared<FJsonObject>();
	// A null object gives an empty JSON object, so the result can be dereferenced without a test.
	if (Object)
	{
		FWriteVisitor Writer(*Json);
		const_cast<UObject*>(Object)->VisitReflectedFields(Writer);
	}
	return Json;
}

void FJsonObjectConverter::JsonObjectToObject(const FJsonObject& Json, UObject* Object, FJsonReadReport* Report)
{
	if (!Object)
	{
		return;
	}
	// The empty path marks the top level, so reported names start with the field itself.
	FReadVisitor Reader(Json, Report, FString());
	Object->VisitReflectedFields(Reader);
	Reader.ReportUnknown();
}

namespace
{
	std::string Lowered(std::string_view Text)
	{
		std::string Out(Text);
		for (char& C : Out)
		{
			// Only the letters A to Z are folded, independent of locale; other bytes, including
			// those of multi-byte characters, stay as they are.
			C = (C >= 'A' && C <= 'Z') ? char(C - 'A' + 'a') : C;
		}
		return Out;
	}

	// Whether texts are all different ignoring case, as a JSON object's member names are kept: a
	// record or map whose names are not is written through the object (where a later member takes
	// an earlier one's place), so that the text stays what the object gives.
	bool AreDistinct(std::vector<std::string>& Lower)
	{
		// Sorting brings equal names next to each other: "id", "name", "id" becomes "id", "id",
		// "name" and the adjacent pair is found. The caller's vector is left reordered, so it must
		// not be matched by index afterwards.
		std::sort(Lower.begin(), Lower.end());
		return std::adjacent_find(Lower.begin(), Lower.end()) == Lower.end();
	}

	// Gathers the lowered names of one level only; it ignores the field and does not descend into
	// nested structs, which are checked when they are written themselves.
	class FNameCollector final : public FReflectedFieldVisitor
	{
	public:
		void Visit(const char* Name, void*, const FTypeInfo&) override { Names.push_back(Lowered(Name)); }
		std::vector<std::string> Names;
	};

	// A record kind's field names are the same for every instance: checked once per kind and thread.
	template <typename FVisitAll>
	bool HasDistinctFieldNames(uintptr_t Kind, FVisitAll&& VisitAll)
	{
		// Being per thread, the cache needs no lock. Each calling lambda has its own type and so
		// its own instance of this function and map, which keeps visit function addresses and
		// class pointers from sharing keys.
		thread_local std::unordered_map<uintptr_t, bool> Known;
		if (const auto Found = Known.find(Kind); Found != Known.end())
		{
			return Found->second;
		}
		FNameCollector Collector;
		VisitAll(Collector);
		return Known.emplace(Kind, AreDistinct(Collector.Names)).first->second;
	}

	// The text counterpart of FWriteVisitor: each field becomes a member of the object the writer
	// has open, so the caller starts and ends that object around the visit.
	class FTextWriteVisitor final : public FReflectedFieldVisitor
	{
	public:
		explicit FTextWriteVisitor(FJsonWriterBase& InWriter) : Writer(InWriter) {}
		void Visit(const char* Name, void* Field, const FTypeInfo& Type) override
		{
			const std::string_view Identifier(Name);
			// The pointer refers to a local view and is good only for the duration of this call.
			FJsonObjectConverter::WriteJsonValue(Field, Type, Writer, &Identifier);
		}

	private:
		FJsonWriterBase& Writer;
	};

	// The slow route for clashing names: the caller builds the tree, in which the clash is already
	// resolved, and the serializer writes it with the same name the direct route would have used.
	void WriteThroughObject(const TSharedPtr<FJsonValue>& Value, FJsonWriterBase& Writer, const std::string_view* Identifier)
	{
		if (Identifier)
		{
			const FString Name{std::string(*Identifier)};
			FJsonSerializer::WriteJsonValue(Value, &Name, Writer);
		}
		else
		{
			FJsonSerializer::WriteJsonValue(Value, nullptr, Writer);
		}
	}

	void WriteInteger(int64 Value, bool bUnsigned64, FJsonWriterBase& Writer)
	{
		// The value reaches the writer as an integer and not as a double, so the 2^53 test of
		// IntegerToJson is not needed; only the sign of large unsigned values has to be restored.
		if (bUnsigned64 && Value < 0)
		{
			Writer.WriteValue(uint64(Value));
		}
		else
		{
			Writer.WriteValue(Value);
		}
	}
}

void FJsonObjectConverter::WriteJsonValue(const void* Value, const FTypeInfo& Type, FJsonWriterBase& Writer, const std::string_view* Identifier)
{
	void* Mutable = const_cast<void*>(Value);
	// A scalar or an array follows its name's colon as it would follow a named member's.
	const auto Name = [&]
		{
			// Must run exactly once before a scalar or array is written, and not before
			// ObjectStart or WriteThroughObject, which put the name out themselves.
			if (Identifier)
			{
				Writer.WriteIdentifierPrefix(*Identifier);
			}
		};
	const auto ObjectStart = [&]
		{
			if (Identifier)
			{
				Writer.WriteNamedObjectStart(*Identifier);
			}
			else
			{
				Writer.WriteObjectStart();
			}
		};
	switch (Type.Kind)
	{
	case EReflectedKind::Bool:
		Name();
		Writer.WriteValue(Type.GetInt(Value) != 0);
		return;
	case EReflectedKind::Int:
		Name();
		WriteInteger(Type.GetInt(Value), false, Writer);
		return;
	case EReflectedKind::UInt:
		Name();
		WriteInteger(Type.GetInt(Value), Type.Size == 8, Writer);
		return;
	case EReflectedKind::Float:
	case EReflectedKind::Double:
	{
		Name();
		const double Number = Type.GetDouble(Value);
		if (std::isfinite(Number))
		{
			Writer.WriteValue(Number);
		}
		else
		{
			Writer.WriteNull();
		}
		return;
	}
	case EReflectedKind::Enum:
	{
		Name();
		const int64 Number = Type.GetInt(Value);
		const FString EnumName = Type.Enum ? Type.Enum->GetNameStringByValue(Number) : FString();
		if (EnumName.IsEmpty())
		{
			WriteInteger(Number, false, Writer);
		}
		else
		{
			Writer.WriteValue(EnumName);
		}
		return;
	}
	case EReflectedKind::String:
		Name();
		// The field is read in place instead of through GetText, which relies on this kind being
		// used for FString fields only.
		Writer.WriteValue(*static_cast<const FString*>(Value));
		return;
	case EReflectedKind::Name:
	case EReflectedKind::Text:
		Name();
		Writer.WriteValue(Type.GetText(Value));
		return;
	case EReflectedKind::Struct:
	{
		if (!Type.VisitStruct)
		{
			ObjectStart();
			Writer.WriteObjectEnd();
			return;
		}
		// The visit function's address identifies the struct type. The check has to come before
		// the object is opened, because the fallback writes the name and braces on its own.
		if (!HasDistinctFieldNames(reinterpret_cast<uintptr_t>(Type.VisitStruct), [&](FReflectedFieldVisitor& Collector) { Type.VisitStruct(Mutable, Collector); }))
		{
			WriteThroughObject(ValueToJson(Value, Type), Writer, Identifier);
			return;
		}
		ObjectStart();
		FTextWriteVisitor Fields(Writer);
		Type.VisitStruct(Mutable, Fields);
		Writer.WriteObjectEnd();
		return;
	}
	case EReflectedKind::Array:
	{
		Name();
		Writer.WriteArrayStart();
		const FTypeInfo& Element = Type.ElementType();
		const int32 Count = Type.Num(Value);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			WriteJsonValue(Type.GetElement(Mutable, Index), Element, Writer, nullptr);
		}
		Writer.WriteArrayEnd();
		return;
	}
	case EReflectedKind::Set:
	{
		Name();
		Writer.WriteArrayStart();
		const FTypeInfo& Element = Type.ElementType();
		Type.ForEach(Mutable, [&](void* Item, void*) { WriteJsonValue(Item, Element, Writer, nullptr); });
		Writer.WriteArrayEnd();
		return;
	}
	case EReflectedKind::Map:
	{
		const FTypeInfo& Key = Type.KeyType();
		const FTypeInfo& Element = Type.ElementType();
		if (!IsKeyTextKind(Key.Kind))
		{
			Name();
			Writer.WriteArrayStart();
			// Static because WriteJsonValue takes pointers to views; both refer to literals and
			// can be shared by every call.
			static const std::string_view KeyName("Key");
			static const std::string_view ValueName("Value");
			Type.ForEach(Mutable, [&](void* K, void* V)
				{
					Writer.WriteObjectStart();
					WriteJsonValue(K, Key, Writer, &KeyName);
					WriteJsonValue(V, Element, Writer, &ValueName);
					Writer.WriteObjectEnd();
				});
			Writer.WriteArrayEnd();
			return;
		}
		// The key texts are collected before anything is written, since a clash can still send the
		// whole map through the fallback. The value pointers stay good because the map is not
		// changed in between.
		std::vector<std::pair<std::string, void*>> Members;
		Members.reserve(size_t(Type.Num(Value)));
		Type.ForEach(Mutable, [&](void* K, void* V)
			{
				if (Key.Kind == EReflectedKind::Int)
				{
					// The longest int64 text, "-9223372036854775808", has 20 characters, so the
					// conversion cannot run out of room. No terminator is written; the string is
					// built from the start and the returned end.
					char Buffer[32];
					Members.emplace_back(std::string(Buffer, std::to_chars(Buffer, Buffer + sizeof(Buffer), Key.GetInt(K)).ptr), V);
				}
				else
				{
					Members.emplace_back(std::move(KeyToText(K, Key).GetStd()), V);
				}
			});
		// Numbers and the keys of a string map (which tells keys apart ignoring case) never meet.
		if (Key.Kind == EReflectedKind::Enum || Key.Kind == EReflectedKind::Name || Key.Kind == EReflectedKind::Text)
		{
			std::vector<std::string> Lower;
			Lower.reserve(Members.size());
			for (const auto& Member : Members)
			{
				Lower.push_back(Lowered(Member.first));
			}
			if (!AreDistinct(Lower))
			{
				// Nothing has been written for this value yet, not even its name, so the fallback
				// can start from the beginning.
				WriteThroughObject(ValueToJson(Value, Type), Writer, Identifier);
				return;
			}
		}
		ObjectStart();
		for (const auto& Member : Members)
		{
			const std::string_view MemberName(Member.first);
			WriteJsonValue(Member.second, Element, Writer, &MemberName);
		}
		Writer.WriteObjectEnd();
		return;
	}
	case EReflectedKind::Object:
	{
		Name();
		const UObject* Object = Type.GetObject(Value);
		if (IsValid(Object))
		{
			Writer.WriteValue(Object->GetPathName());
		}
		else
		{
			Writer.WriteNull();
		}
		return;
	}
	}
	Name();
	Writer.WriteNull();
}

// Writes members only: the caller must have an object open and must close it. A null object adds
// nothing.
void FJsonObjectConverter::WriteObjectFields(const UObject* Object, FJsonWriterBase& Writer)
{
	if (!Object)
	{
		return;
	}
	UObject* Mutable = const_cast<UObject*>(Object);
	// The class pointer is the cache key, as instances of one class share their list of fields.
	if (!HasDistinctFieldNames(reinterpret_cast<uintptr_t>(Object->GetClass()), [&](FReflectedFieldVisitor& Collector) { Mutable->VisitReflectedFields(Collector); }))
	{
		const TSharedPtr<FJsonObject> Json = ObjectToJsonObject(Object);
		// The tree holds the members after clashes are resolved, so they are copied out one by one
		// into the object that is already open.
		for (const auto& Pair : Json->Values)
		{
			FJsonSerializer::WriteJsonValue(Pair.Value, &Pair.Key, Writer);
		}
		return;
	}
	FTextWriteVisitor Fields(Writer);
	Mutable->VisitReflectedFields(Fields);
}
