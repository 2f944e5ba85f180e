// ICU helpers of the text module. Only the module's own .cpp files include this (it brings ICU in).
#pragma once

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Text/Text.h"

namespace AwIcu
{
	icu::UnicodeString FromUtf8(const FString& Text);
	FString ToUtf8(const icu::UnicodeString& Text);

	// The ICU locale of a culture name ("zh-Hans" -> zh_Hans).
	icu::Locale LocaleFor(const FString& Culture);

	enum class ENumberStyle : uint8
	{
		Decimal,
		Percent,
		Currency,
	};

	struct FNumberValue
	{
		enum class EKind : uint8
		{
			Int,
			UInt,
			Double,
		};
		EKind Kind = EKind::Int;
		int64 Int = 0;
		uint64 UInt = 0;
		double Double = 0.0;

		static FNumberValue FromInt(int64 V) { FNumberValue R; R.Kind = EKind::Int; R.Int = V; return R; }
		static FNumberValue FromUInt(uint64 V) { FNumberValue R; R.Kind = EKind::UInt; R.UInt = V; return R; }
		static FNumberValue FromDouble(double V) { FNumberValue R; R.Kind = EKind::Double; R.Double = V; return R; }
	};

	// The number as Culture writes it. Options null: the style's defaults (see FText::AsNumber,
	// AsPercent, AsCurrency). Never fails: a formatter that cannot be built falls back to plain digits.
	FString FormatNumber(const FString& Culture, const FNumberValue& Value, ENumberStyle Style,
		const FNumberFormattingOptions* Options, const FString& CurrencyCode);

	// Case changes by the rules of Culture.
	FString ToLower(const FString& Text, const FString& Culture);
	FString ToUpper(const FString& Text, const FString& Culture);
	// Comparison by Unicode case folding.
	bool EqualsCaseFolded(const FString& A, const FString& B);
}
