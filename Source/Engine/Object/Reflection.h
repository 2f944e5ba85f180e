// Named-field reflection.
//
// A struct or object lists its stored fields with AW_REFLECT(Field1, Field2, ...) inside its body
// (AW_REFLECT_DERIVED(Base, ...) to include a base's fields first). That generates VisitFields(V),
// which calls V("Field1", Field1) for each field. FTypeInfo describes every field type at run time,
// so generic code (JSON, save games, table rows, the protocol) can read and write any reflected
// record by field name: scalars, enums (with their names), strings, names, nested structs,
// TArray, TSet, TMap and object references.
//
// Types that are stored as text (big numbers, ids) or as a 64-bit integer (times) opt in with
// TReflectAsText<T> / TReflectAsInt64<T>.
#pragma once

#include <functional>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/ForEachMacro.h"

class UObject;
struct FTypeInfo;

enum class EReflectedKind : uint8
{
	Bool,
	Int,
	UInt,
	Float,
	Double,
	String,
	Name,
	Enum,
	Text,
	Struct,
	Array,
	Set,
	Map,
	Object,
};

// Receives the fields of a reflected record or object.
class FReflectedFieldVisitor
{
public:
	virtual ~FReflectedFieldVisitor() = default;
	virtual void Visit(const char* Name, void* Field, const FTypeInfo& Type) = 0;
};

// Run-time description of a field type. Only the members that belong to the kind are set.
struct FTypeInfo
{
	EReflectedKind Kind = EReflectedKind::Int;
	const char* TypeName = "";
	uint32 Size = 0;

	// Bool, Int, UInt, Enum (and Int64-stored types): the value as a 64-bit integer. Setting
	// converts to the field's width (values are clamped to its range).
	int64 (*GetInt)(const void*) = nullptr;
	void (*SetInt)(void*, int64) = nullptr;
	// Float, Double.
	double (*GetDouble)(const void*) = nullptr;
	void (*SetDouble)(void*, double) = nullptr;
	// String, Name, Text-stored types. SetText returns false for text the type does not accept.
	FString (*GetText)(const void*) = nullptr;
	bool (*SetText)(void*, const FString&) = nullptr;
	// Enum.
	const UEnum* Enum = nullptr;
	// Struct: visits the fields of an instance.
	void (*VisitStruct)(void* Instance, FReflectedFieldVisitor& Visitor) = nullptr;
	// Containers. Element is the element type of arrays and sets and the value type of maps.
	const FTypeInfo& (*ElementType)() = nullptr;
	const FTypeInfo& (*KeyType)() = nullptr;
	int32 (*Num)(const void*) = nullptr;
	void (*Clear)(void*) = nullptr;
	// Array.
	void (*SetNum)(void*, int32) = nullptr;
	void* (*GetElement)(void*, int32) = nullptr;
	// Set and map: walks the elements (for a set, Value is null; keys must not be changed).
	void (*ForEach)(void*, const std::function<void(void* Key, void* Value)>&) = nullptr;
	// Set: adds a copy of the element; map: finds or adds the key and gives its value.
	void (*AddElement)(void*, const void* Element) = nullptr;
	void* (*FindOrAdd)(void*, const void* Key) = nullptr;
	// Object references.
	UObject* (*GetObject)(const void*) = nullptr;
	void (*SetObject)(void*, UObject*) = nullptr;

	// Every type: default construction of a free-standing value (for keys and set elements), its
	// destruction, and copy assignment.
	void* (*New)() = nullptr;
	void (*Delete)(void*) = nullptr;
	void (*Copy)(void* Dst, const void* Src) = nullptr;
	bool (*Equals)(const void* A, const void* B) = nullptr;
};

// Opt-in traits for types stored as text or as a 64-bit integer.
template <typename T>
struct TReflectAsText : std::false_type
{
	// static FString ToText(const T&);  static bool FromText(T&, const FString&);
};
template <typename T>
struct TReflectAsInt64 : std::false_type
{
	// static int64 ToInt(const T&);  static void FromInt(T&, int64);
};

template <typename T>
struct TTypeInfo;

namespace AwReflection
{
	template <typename T>
	struct TIsArray : std::false_type {};
	template <typename E>
	struct TIsArray<TArray<E>> : std::true_type { using Element = E; };
	template <typename T>
	struct TIsSet : std::false_type {};
	template <typename E>
	struct TIsSet<TSet<E>> : std::true_type { using Element = E; };
	template <typename T>
	struct TIsMap : std::false_type {};
	template <typename K, typename V>
	struct TIsMap<TMap<K, V>> : std::true_type { using Key = K; using Value = V; };

	// Object reference wrappers (TObjectPtr, TWeakObjectPtr) specialise this in Object.h.
	template <typename T>
	struct TObjectRefTraits : std::false_type {};

	template <typename T>
	concept CHasVisitFields = requires(T& t, FReflectedFieldVisitor& v) { t.VisitFields(v); };

	struct FFieldAdapter
	{
		FReflectedFieldVisitor& Visitor;
		template <typename T>
		void operator()(const char* Name, T& Field)
		{
			Visitor.Visit(Name, (void*)&Field, TTypeInfo<std::remove_const_t<T>>::Get());
		}
	};

	template <typename T>
	void VisitObjectFields(T& Object, FReflectedFieldVisitor& Visitor)
	{
		FFieldAdapter Adapter{Visitor};
		Object.VisitFields(Adapter);
	}

	template <typename TInt>
	TInt ClampInt(int64 V)
	{
		if constexpr (std::is_same_v<TInt, bool>)
		{
			return V != 0;
		}
		else if constexpr (std::is_signed_v<TInt>)
		{
			if (V < int64(std::numeric_limits<TInt>::min())) return std::numeric_limits<TInt>::min();
			if (V > int64(std::numeric_limits<TInt>::max())) return std::numeric_limits<TInt>::max();
			return TInt(V);
		}
		else
		{
			// Unsigned fields keep the bits of the 64-bit value (uint64 round-trips through int64).
			if constexpr (sizeof(TInt) == 8)
			{
				return TInt(uint64(V));
			}
			else
			{
				if (V < 0) return 0;
				if (uint64(V) > uint64(std::numeric_limits<TInt>::max())) return std::numeric_limits<TInt>::max();
				return TInt(V);
			}
		}
	}

	template <typename T>
	void FillCommon(FTypeInfo& Info, const char* Name)
	{
		Info.TypeName = Name;
		Info.Size = uint32(sizeof(T));
		if constexpr (std::is_default_constructible_v<T>)
		{
			Info.New = []() -> void* { return new T(); };
			Info.Delete = [](void* P) { delete static_cast<T*>(P); };
		}
		if constexpr (std::is_copy_assignable_v<T>)
		{
			Info.Copy = [](void* D, const void* S) { *static_cast<T*>(D) = *static_cast<const T*>(S); };
		}
		if constexpr (requires(const T& a, const T& b) { { a == b } -> std::convertible_to<bool>; })
		{
			Info.Equals = [](const void* A, const void* B) { return bool(*static_cast<const T*>(A) == *static_cast<const T*>(B)); };
		}
	}

	template <typename T>
	FTypeInfo Build();
}

template <typename T>
struct TTypeInfo
{
	static const FTypeInfo& Get()
	{
		static const FTypeInfo Info = AwReflection::Build<T>();
		return Info;
	}
};

namespace AwReflection
{
	template <typename T>
	FTypeInfo Build()
	{
		FTypeInfo Info;
		FillCommon<T>(Info, typeid(T).name());
		if constexpr (TReflectAsText<T>::value)
		{
			Info.Kind = EReflectedKind::Text;
			Info.GetText = [](const void* P) { return TReflectAsText<T>::ToText(*static_cast<const T*>(P)); };
			Info.SetText = [](void* P, const FString& S) { return TReflectAsText<T>::FromText(*static_cast<T*>(P), S); };
		}
		else if constexpr (TReflectAsInt64<T>::value)
		{
			Info.Kind = EReflectedKind::Int;
			Info.GetInt = [](const void* P) { return TReflectAsInt64<T>::ToInt(*static_cast<const T*>(P)); };
			Info.SetInt = [](void* P, int64 V) { TReflectAsInt64<T>::FromInt(*static_cast<T*>(P), V); };
		}
		else if constexpr (std::is_same_v<T, bool>)
		{
			Info.Kind = EReflectedKind::Bool;
			Info.GetInt = [](const void* P) { return int64(*static_cast<const bool*>(P) ? 1 : 0); };
			Info.SetInt = [](void* P, int64 V) { *static_cast<bool*>(P) = V != 0; };
		}
		else if constexpr (std::is_integral_v<T>)
		{
			Info.Kind = std::is_signed_v<T> ? EReflectedKind::Int : EReflectedKind::UInt;
			Info.GetInt = [](const void* P) { return int64(*static_cast<const T*>(P)); };
			Info.SetInt = [](void* P, int64 V) { *static_cast<T*>(P) = ClampInt<T>(V); };
		}
		else if constexpr (std::is_floating_point_v<T>)
		{
			Info.Kind = std::is_same_v<T, float> ? EReflectedKind::Float : EReflectedKind::Double;
			Info.GetDouble = [](const void* P) { return double(*static_cast<const T*>(P)); };
			Info.SetDouble = [](void* P, double V) { *static_cast<T*>(P) = T(V); };
		}
		else if constexpr (std::is_enum_v<T>)
		{
			using U = std::underlying_type_t<T>;
			Info.Kind = EReflectedKind::Enum;
			if constexpr (AwEnum::CReflectedEnum<T>)
			{
				Info.Enum = StaticEnum<T>();
			}
			Info.GetInt = [](const void* P) { return int64(U(*static_cast<const T*>(P))); };
			Info.SetInt = [](void* P, int64 V) { *static_cast<T*>(P) = T(ClampInt<U>(V)); };
		}
		else if constexpr (std::is_same_v<T, FString>)
		{
			Info.Kind = EReflectedKind::String;
			Info.GetText = [](const void* P) { return *static_cast<const FString*>(P); };
			Info.SetText = [](void* P, const FString& S) { *static_cast<FString*>(P) = S; return true; };
		}
		else if constexpr (std::is_same_v<T, FName>)
		{
			Info.Kind = EReflectedKind::Name;
			Info.GetText = [](const void* P) { return static_cast<const FName*>(P)->ToString(); };
			Info.SetText = [](void* P, const FString& S) { *static_cast<FName*>(P) = FName(S); return true; };
		}
		else if constexpr (TIsArray<T>::value)
		{
			using E = typename TIsArray<T>::Element;
			Info.Kind = EReflectedKind::Array;
			Info.ElementType = &TTypeInfo<E>::Get;
			Info.Num = [](const void* P) { return static_cast<const T*>(P)->Num(); };
			Info.Clear = [](void* P) { static_cast<T*>(P)->Empty(); };
			Info.SetNum = [](void* P, int32 N) { static_cast<T*>(P)->SetNum(N); };
			Info.GetElement = [](void* P, int32 I) -> void* { return &(*static_cast<T*>(P))[I]; };
		}
		else if constexpr (TIsSet<T>::value)
		{
			using E = typename TIsSet<T>::Element;
			Info.Kind = EReflectedKind::Set;
			Info.ElementType = &TTypeInfo<E>::Get;
			Info.Num = [](const void* P) { return static_cast<const T*>(P)->Num(); };
			Info.Clear = [](void* P) { static_cast<T*>(P)->Empty(); };
			Info.ForEach = [](void* P, const std::function<void(void*, void*)>& Fn) {
				for (const E& Element : *static_cast<T*>(P))
				{
					Fn((void*)&Element, nullptr);
				}
			};
			Info.AddElement = [](void* P, const void* Element) { static_cast<T*>(P)->Add(*static_cast<const E*>(Element)); };
		}
		else if constexpr (TIsMap<T>::value)
		{
			using K = typename TIsMap<T>::Key;
			using V = typename TIsMap<T>::Value;
			Info.Kind = EReflectedKind::Map;
			Info.KeyType = &TTypeInfo<K>::Get;
			Info.ElementType = &TTypeInfo<V>::Get;
			Info.Num = [](const void* P) { return static_cast<const T*>(P)->Num(); };
			Info.Clear = [](void* P) { static_cast<T*>(P)->Empty(); };
			Info.ForEach = [](void* P, const std::function<void(void*, void*)>& Fn) {
				for (auto& Pair : *static_cast<T*>(P))
				{
					Fn((void*)&Pair.Key, (void*)&Pair.Value);
				}
			};
			Info.FindOrAdd = [](void* P, const void* Key) -> void* { return &static_cast<T*>(P)->FindOrAdd(*static_cast<const K*>(Key)); };
		}
		else if constexpr (std::is_pointer_v<T>)
		{
			using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
			static_assert(std::is_base_of_v<UObject, Pointee>, "Reflected pointers must point to objects");
			Info.Kind = EReflectedKind::Object;
			Info.GetObject = [](const void* P) -> UObject* { return *static_cast<const T*>(P); };
			Info.SetObject = [](void* P, UObject* O) { *static_cast<T*>(P) = static_cast<T>(O); };
		}
		else if constexpr (TObjectRefTraits<T>::value)
		{
			Info.Kind = EReflectedKind::Object;
			Info.GetObject = [](const void* P) -> UObject* { return TObjectRefTraits<T>::GetObject(*static_cast<const T*>(P)); };
			Info.SetObject = [](void* P, UObject* O) { TObjectRefTraits<T>::SetObject(*static_cast<T*>(P), O); };
		}
		else if constexpr (CHasVisitFields<T>)
		{
			Info.Kind = EReflectedKind::Struct;
			Info.VisitStruct = [](void* P, FReflectedFieldVisitor& Visitor) { VisitObjectFields(*static_cast<T*>(P), Visitor); };
		}
		else
		{
			static_assert(sizeof(T) == 0, "This field type is not reflected: give it AW_REFLECT or a TReflectAsText/TReflectAsInt64 trait");
		}
		return Info;
	}

	// Calls Fn(Name, Ptr, Type) for each field of a reflected struct.
	template <typename T, typename Fn>
	void ForEachField(T& Instance, Fn&& Callback)
	{
		struct FLambdaVisitor final : FReflectedFieldVisitor
		{
			Fn& Cb;
			explicit FLambdaVisitor(Fn& InCb) : Cb(InCb) {}
			void Visit(const char* Name, void* Field, const FTypeInfo& Type) override { Cb(Name, Field, Type); }
		} Visitor(Callback);
		if constexpr (std::is_base_of_v<UObject, T>)
		{
			Instance.VisitReflectedFields(Visitor);
		}
		else
		{
			VisitObjectFields(Instance, Visitor);
		}
	}

	// Finds a field by name (case-insensitive) in a visitable record; null when absent.
	struct FFoundField
	{
		void* Ptr = nullptr;
		const FTypeInfo* Type = nullptr;
	};
	FFoundField FindField(void* Instance, void (*Visit)(void*, FReflectedFieldVisitor&), const FString& Name);
	// Copies every reflected field of Src into Dst (same record type described by Visit).
	void CopyFields(void* Dst, const void* Src, void (*Visit)(void*, FReflectedFieldVisitor&));
}

#define AW_REFLECT_FIELD(Field) AwVisitor(#Field, Field);

// Lists the reflected fields of a struct or object (in the order given).
#define AW_REFLECT(...) \
	template <typename FAwVisitor> \
	void VisitFields(FAwVisitor& AwVisitor) \
	{ \
		AW_FOR_EACH(AW_REFLECT_FIELD, __VA_ARGS__) \
	}

// The fields of Base first, then these.
#define AW_REFLECT_DERIVED(Base, ...) \
	template <typename FAwVisitor> \
	void VisitFields(FAwVisitor& AwVisitor) \
	{ \
		Base::VisitFields(AwVisitor); \
		AW_FOR_EACH(AW_REFLECT_FIELD, __VA_ARGS__) \
	}

// Times and durations are stored as their 64-bit tick counts.
#if __has_include("Engine/Core/DateTime.h")
#include "Engine/Core/DateTime.h"
template <>
struct TReflectAsInt64<FDateTime> : std::true_type
{
	static int64 ToInt(const FDateTime& V) { return V.GetTicks(); }
	static void FromInt(FDateTime& V, int64 Ticks) { V = FDateTime(Ticks); }
};
#endif
#if __has_include("Engine/Core/Timespan.h")
#include "Engine/Core/Timespan.h"
template <>
struct TReflectAsInt64<FTimespan> : std::true_type
{
	static int64 ToInt(const FTimespan& V) { return V.GetTicks(); }
	static void FromInt(FTimespan& V, int64 Ticks) { V = FTimespan(Ticks); }
};
#endif
#if __has_include("Engine/Core/Guid.h")
#include "Engine/Core/Guid.h"
// Identifiers are stored as their text of 32 hex digits.
template <>
struct TReflectAsText<FGuid> : std::true_type
{
	static FString ToText(const FGuid& V) { return V.ToString(); }
	static bool FromText(FGuid& V, const FString& S) { return FGuid::Parse(S, V) || S.IsEmpty(); }
};
#endif
