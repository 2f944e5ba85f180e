/*
 * Builds an enumeration's table by pairing the names cut from its declaration text with the values
 * the compiler computed, then answers lookups by scanning that table in declaration order.
 */
#include "Engine/Object/Enum.h"

UEnum::UEnum(const char* InName, const char* Declaration, std::initializer_list<int64> Values)
	: Name(InName)
{
	// The declaration is the enumerator list as written: "A, B = 5, C". Take each name before '='.
	TArray<FString> Pieces;
	FString(Declaration).ParseIntoArray(Pieces, ",", true);
	int32 Index = 0;
	for (int64 Value : Values)
	{
		// Names and values are matched by position: "A, B = 5, C" with 0, 5, 6 gives A 0, B 5 and
		// C 6.
		FString Piece = Index < Pieces.Num() ? Pieces[Index] : FString();
		int32 Eq = INDEX_NONE;
		if (Piece.FindChar('=', Eq))
		{
			Piece = Piece.Left(Eq);
		}
		Entries.Add(FEntry{Piece.TrimStartAndEnd(), Value});
		++Index;
	}
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	return Entries.IsValidIndex(Index) ? Entries[Index].Name : FString();
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	return Entries.IsValidIndex(Index) ? Entries[Index].Value : INDEX_NONE;
}

int32 UEnum::GetIndexByValue(int64 Value) const
{
	// Where two enumerators share a value, the first one declared wins, and so gives the name in
	// the lookups by value.
	for (int32 i = 0; i < Entries.Num(); ++i)
	{
		if (Entries[i].Value == Value)
		{
			return i;
		}
	}
	return INDEX_NONE;
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
	const int32 Index = GetIndexByValue(Value);
	return Index == INDEX_NONE ? FString() : Entries[Index].Name;
}

FName UEnum::GetNameByValue(int64 Value) const
{
	const int32 Index = GetIndexByValue(Value);
	return Index == INDEX_NONE ? FName() : FName(Name + "::" + Entries[Index].Name);
}

bool UEnum::FindValueByName(const FString& InName, int64& OutValue) const
{
	FString Short = InName.TrimStartAndEnd();
	FString Prefix, Rest;
	// The text before "::" is dropped without being compared with this enum's name.
	if (Short.Split("::", &Prefix, &Rest))
	{
		Short = Rest;
	}
	for (const FEntry& Entry : Entries)
	{
		if (Entry.Name == Short)
		{
			OutValue = Entry.Value;
			return true;
		}
	}
	return false;
}

int64 UEnum::GetValueByNameString(const FString& InName) const
{
	int64 Value = INDEX_NONE;
	return FindValueByName(InName, Value) ? Value : int64(INDEX_NONE);
}

int64 UEnum::GetMaxEnumValue() const
{
	// Starting from 0 means that an empty or wholly negative enum gives 0.
	int64 Max = 0;
	for (const FEntry& Entry : Entries)
	{
		Max = FMath::Max(Max, Entry.Value);
	}
	return Max;
}
