// FName: an interned, case-insensitive name. Two names are equal when their texts are equal
// ignoring case; a name keeps the spelling it was first created with. The empty text and "None"
// are NAME_None.
//
// A name is a base and a number: "Button_12" is the base "Button" with the number 12 (a text
// ends in a number when "_" is followed by digits without a leading zero, "_0" included). Names
// are compared and hashed by the base's entry and the number, so a name made of a base and a
// number (as every object's own name is) looks nothing up and adds nothing to the table, and
// equals the name made of the same text. A name made of a text keeps that text's first-seen
// spelling; one made of a base and a number is spelled as its base.
#pragma once

#include "Engine/Core/CoreTypes.h"
#include "Engine/Core/String.h"

enum EName
{
	NAME_None = 0
};

class FName
{
public:
	FName() = default;
	FName(EName) {}
	FName(const char* Text);
	FName(const FString& Text) : FName(*Text) {}
	explicit FName(std::string_view Text);
	// "Base_Number"; a negative number gives the base itself.
	FName(const FName& Base, int32 InNumber);
	FName(const char* Base, int32 InNumber);

	bool IsNone() const { return Index == 0 && Number == 0; }
	bool IsValid() const { return true; }
	FString ToString() const;
	void ToString(FString& Out) const { Out = ToString(); }
	void AppendString(FString& Out) const;
	// The base's first-seen spelling, without the number; valid for the life of the program.
	const char* GetPlainText() const;
	// The base's entry, and the number plus one (0: the text ends in no number).
	uint32 GetComparisonIndex() const { return Index; }
	int32 GetNumber() const { return Number; }

	bool operator==(const FName& Other) const { return Index == Other.Index && Number == Other.Number; }
	bool operator!=(const FName& Other) const { return !(*this == Other); }
	bool operator==(EName) const { return IsNone(); }
	bool operator!=(EName) const { return !IsNone(); }
	// Lexical order of the whole texts ignoring case, as the engine's FName comparison.
	bool LexicalLess(const FName& Other) const;
	bool FastLess(const FName& Other) const { return Index != Other.Index ? Index < Other.Index : Number < Other.Number; }
	bool operator<(const FName& Other) const { return LexicalLess(Other); }
	int32 Compare(const FName& Other) const;

private:
	// The entry that spells the whole text, or none: spelled as the base and the number.
	static constexpr uint32 SpelledByBase = ~0u;

	uint32 Index = 0;
	int32 Number = 0;
	uint32 Display = 0;
};

inline uint32 GetTypeHash(const FName& N)
{
	return N.GetComparisonIndex() * 2654435761u + uint32(N.GetNumber());
}
