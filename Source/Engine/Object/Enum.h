// Reflected enumerations: AW_ENUM(EName, uint8, A, B = 5, C) declares `enum class EName : uint8`
// together with its name table, so that code can turn values into names and look values up by
// name (ignoring case), as the engine's reflected enums allow.
//
// Use it at namespace scope. StaticEnum<EName>() gives the table; EnumToString(Value) the name.
#pragma once

#include <type_traits>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/ForEachMacro.h"

class UEnum
{
public:
	struct FEntry
	{
		FString Name;
		int64 Value;
	};

	// Entries is the declaration text of the enumerators ("A, B = 5, C"); Values their values.
	UEnum(const char* InName, const char* Declaration, std::initializer_list<int64> Values);

	const FString& GetName() const { return Name; }
	int32 NumEnums() const { return Entries.Num(); }
	const FEntry& GetEntry(int32 Index) const { return Entries[Index]; }
	FString GetNameStringByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const;
	// The enumerator's name ("Guest"), or an empty text for an unknown value.
	FString GetNameStringByValue(int64 Value) const;
	// "ELoginType::Guest", as the engine's full enumerator names.
	FName GetNameByValue(int64 Value) const;
	int32 GetIndexByValue(int64 Value) const;
	bool IsValidEnumValue(int64 Value) const { return GetIndexByValue(Value) != INDEX_NONE; }
	// Looks a value up by its name, ignoring case; accepts "Guest" and "ELoginType::Guest".
	// Gives INDEX_NONE when no enumerator has that name.
	int64 GetValueByNameString(const FString& InName) const;
	bool FindValueByName(const FString& InName, int64& OutValue) const;
	int64 GetMaxEnumValue() const;

private:
	FString Name;
	TArray<FEntry> Entries;
};

namespace AwEnum
{
	// Swallows "= value" in an enumerator's declaration so that its value can be listed.
	template <typename E>
	struct TEat
	{
		E Value;
		constexpr explicit TEat(E InValue) : Value(InValue) {}
		template <typename Any>
		constexpr TEat operator=(Any) const { return *this; }
		constexpr operator int64() const { return int64(Value); }
	};

	template <typename E>
	concept CReflectedEnum = requires(E e) { AwGetEnumInfo(e); };
}

#define AW_ENUM_VALUE_OF(x) int64((::AwEnum::TEat<AwEnumSelf>)AwEnumSelf::x),

#define AW_ENUM(EnumName, Underlying, ...) \
	enum class EnumName : Underlying \
	{ \
		__VA_ARGS__ \
	}; \
	inline const UEnum* AwGetEnumInfo(EnumName) \
	{ \
		/* The same enumerators unscoped, so that initialisers such as "Last = After + 5" evaluate. */ \
		struct AwLocal \
		{ \
			enum AwPlain : Underlying \
			{ \
				__VA_ARGS__ \
			}; \
		}; \
		using AwEnumSelf = AwLocal::AwPlain; \
		using enum AwLocal::AwPlain; \
		static const UEnum Info(#EnumName, #__VA_ARGS__, {AW_FOR_EACH(AW_ENUM_VALUE_OF, __VA_ARGS__)}); \
		return &Info; \
	}

// An enumeration declared elsewhere can get a table with AW_ENUM_TABLE(EName, A, B, C): names only.
#define AW_ENUM_TABLE(EnumName, ...) \
	inline const UEnum* AwGetEnumInfo(EnumName) \
	{ \
		using AwEnumSelf = EnumName; \
		static const UEnum Info(#EnumName, #__VA_ARGS__, {AW_FOR_EACH(AW_ENUM_VALUE_OF, __VA_ARGS__)}); \
		return &Info; \
	}

template <typename E>
	requires AwEnum::CReflectedEnum<E>
const UEnum* StaticEnum()
{
	return AwGetEnumInfo(E{});
}

template <typename E>
	requires AwEnum::CReflectedEnum<E>
FString EnumToString(E Value)
{
	return StaticEnum<E>()->GetNameStringByValue(int64(Value));
}

// Looks an enumerator up by name (ignoring case). False when no enumerator has that name.
template <typename E>
	requires AwEnum::CReflectedEnum<E>
bool StringToEnum(const FString& Name, E& OutValue)
{
	int64 V = 0;
	if (!StaticEnum<E>()->FindValueByName(Name, V))
	{
		return false;
	}
	OutValue = E(V);
	return true;
}
