// Fills every reflected field of a record with a value different from its default (numbers count
// up, enumerations take a valid enumerator, lists and maps get two entries, nested records are
// filled in turn), so that a round trip that loses or mixes up any field shows. Also lists a
// record's reflected field names, in order.
#pragma once

#include <cmath>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"

class FRecordFiller
{
public:
	explicit FRecordFiller(int64 InSeed = 1) : Seed(InSeed) {}

	template <typename T>
	void Fill(T& Record)
	{
		FillValue(&Record, TTypeInfo<T>::Get());
	}

	void FillValue(void* Value, const FTypeInfo& Type)
	{
		const int64 N = Seed++;
		switch (Type.Kind)
		{
		case EReflectedKind::Bool:
			Type.SetInt(Value, Type.GetInt(Value) == 0 ? 1 : 0);
			break;
		case EReflectedKind::Int:
		case EReflectedKind::UInt:
			Type.SetInt(Value, 100 + N);
			break;
		case EReflectedKind::Float:
		case EReflectedKind::Double:
			Type.SetDouble(Value, double(N) + 0.5);
			break;
		case EReflectedKind::Enum:
			if (Type.Enum && Type.Enum->NumEnums() > 0)
			{
				// Any enumerator but the first, which is usually the default.
				const int32 Num = Type.Enum->NumEnums();
				const int32 Index = Num == 1 ? 0 : 1 + int32(N % (Num - 1));
				Type.SetInt(Value, Type.Enum->GetValueByIndex(Index));
			}
			break;
		case EReflectedKind::String:
		case EReflectedKind::Name:
			Type.SetText(Value, FString::Printf("Text%lld", (long long)N));
			break;
		case EReflectedKind::Text:
			// Big numbers, amounts and texts take digits; the digits must not fit 64 bits so that
			// the big forms are exercised. Types that refuse them take a GUID's text.
			if (!Type.SetText(Value, FString::Printf("98765432109876543210%lld", (long long)N)))
			{
				Type.SetText(Value, FString::Printf("0123456789ABCDEF0123456789AB%04lld", (long long)(N % 10000)));
			}
			break;
		case EReflectedKind::Struct:
		{
			struct FVisitor final : FReflectedFieldVisitor
			{
				FRecordFiller& Filler;
				explicit FVisitor(FRecordFiller& InFiller) : Filler(InFiller) {}
				void Visit(const char* Name, void* Field, const FTypeInfo& FieldType) override { Filler.FillValue(Field, FieldType); }
			} Visitor(*this);
			Type.VisitStruct(Value, Visitor);
			break;
		}
		case EReflectedKind::Array:
		{
			const FTypeInfo& Element = Type.ElementType();
			Type.SetNum(Value, 2);
			FillValue(Type.GetElement(Value, 0), Element);
			FillValue(Type.GetElement(Value, 1), Element);
			break;
		}
		case EReflectedKind::Set:
		{
			const FTypeInfo& Element = Type.ElementType();
			for (int32 i = 0; i < 2; ++i)
			{
				void* Item = Element.New();
				FillValue(Item, Element);
				Type.AddElement(Value, Item);
				Element.Delete(Item);
			}
			break;
		}
		case EReflectedKind::Map:
		{
			const FTypeInfo& Key = Type.KeyType();
			const FTypeInfo& Element = Type.ElementType();
			for (int32 i = 0; i < 2; ++i)
			{
				void* KeyValue = Key.New();
				FillValue(KeyValue, Key);
				FillValue(Type.FindOrAdd(Value, KeyValue), Element);
				Key.Delete(KeyValue);
			}
			break;
		}
		case EReflectedKind::Object:
			break;
		}
	}

	template <typename T>
	static TArray<FString> FieldNames(T& Record)
	{
		TArray<FString> Names;
		AwReflection::ForEachField(Record, [&Names](const char* Name, void*, const FTypeInfo&) { Names.Add(FString(Name)); });
		return Names;
	}

private:
	int64 Seed;
};
