// FName: an interned, case-insensitive name. Two names are equal when their texts are equal
// ignoring case; a name keeps the spelling it was first created with. The empty text and "None"
// are NAME_None.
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

	bool IsNone() const { return Index == 0; }
	bool IsValid() const { return true; }
	FString ToString() const;
	void ToString(FString& Out) const { Out = ToString(); }
	void AppendString(FString& Out) const { Out += ToString(); }
	// The first-seen spelling; valid for the life of the program.
	const char* GetPlainText() const;
	uint32 GetComparisonIndex() const { return Index; }

	bool operator==(const FName& Other) const { return Index == Other.Index; }
	bool operator!=(const FName& Other) const { return Index != Other.Index; }
	bool operator==(EName) const { return Index == 0; }
	bool operator!=(EName) const { return Index != 0; }
	// Lexical order ignoring case, as the engine's FName comparison.
	bool LexicalLess(const FName& Other) const;
	bool FastLess(const FName& Other) const { return Index < Other.Index; }
	bool operator<(const FName& Other) const { return LexicalLess(Other); }
	int32 Compare(const FName& Other) const;

private:
	uint32 Index = 0;
};

inline uint32 GetTypeHash(const FName& N)
{
	return N.GetComparisonIndex() * 2654435761u;
}
