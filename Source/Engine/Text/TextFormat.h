// FTextFormat: a pattern compiled once for formatting. It keeps its source text and knows the names
// of the placeholders it holds, by the placeholder rules of FText::Format (so a name listed here is
// exactly one a named format fills). Format it with FText::Format(Pattern.GetSourceText(), ...).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Text/Text.h"

class FTextFormat
{
public:
	FTextFormat() = default;
	FTextFormat(const FText& InSourceText);

	const FText& GetSourceText() const { return SourceText; }
	// Adds the placeholder names in order of first appearance, each once (compared ignoring case,
	// and not repeating a name OutArgumentNames holds already); escaped braces are no placeholders,
	// ordered placeholders ("{0}") are listed by their digits.
	void GetFormatArgumentNames(TArray<FString>& OutArgumentNames) const;

private:
	FText SourceText;
	TArray<FString> ArgumentNames;
};
