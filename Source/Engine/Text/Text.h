// FText: text shown to the player.
//
// A text is not a plain string: it remembers where it came from and builds its display string when
// ToString() is called, in the culture current at that moment. So a text bound to a string-table
// entry shows the entry of the new culture after a culture change, a number text is formatted with
// the new culture's separators, and a formatted text rebuilds itself from its pattern and arguments.
// Texts are immutable and cheap to copy (they share their source).
#pragma once

#include <memory>
#include <type_traits>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"

class FText;
class FFormatArgumentValue;
struct FTextSource;

using FFormatOrderedArguments = TArray<FFormatArgumentValue>;
// Named arguments; names compare ignoring case.
using FFormatNamedArguments = TMap<FString, FFormatArgumentValue>;

// How FText::FromStringTable finds its table. Every policy that loads does so synchronously here.
enum class EStringTableLoadingPolicy : uint8
{
	// Use the table only when it is registered already.
	Find = 0,
	// Find the table or load it.
	FindOrLoad = 1,
	// Find the table or load it fully.
	FindOrFullyLoad = 2,
};

enum class ERoundingMode : uint8
{
	// 0.5 -> 0, 1.5 -> 2, 2.5 -> 2
	HalfToEven,
	// 0.5 -> 1, -0.5 -> -1
	HalfFromZero,
	// 0.5 -> 0, -0.5 -> 0
	HalfToZero,
	// 0.1 -> 1, -0.1 -> -1
	FromZero,
	// 0.9 -> 0, -0.9 -> 0
	ToZero,
	// 0.1 -> 0, -0.1 -> -1
	ToNegativeInfinity,
	// 0.1 -> 1, -0.1 -> 0
	ToPositiveInfinity,
};

struct FNumberFormattingOptions
{
	bool AlwaysSign = false;
	bool UseGrouping = true;
	ERoundingMode RoundingMode = ERoundingMode::HalfToEven;
	int32 MinimumIntegralDigits = 1;
	int32 MaximumIntegralDigits = 324;
	int32 MinimumFractionalDigits = 0;
	int32 MaximumFractionalDigits = 3;

	FNumberFormattingOptions& SetAlwaysSign(bool bValue) { AlwaysSign = bValue; return *this; }
	FNumberFormattingOptions& SetUseGrouping(bool bValue) { UseGrouping = bValue; return *this; }
	FNumberFormattingOptions& SetRoundingMode(ERoundingMode Value) { RoundingMode = Value; return *this; }
	FNumberFormattingOptions& SetMinimumIntegralDigits(int32 Value) { MinimumIntegralDigits = Value; return *this; }
	FNumberFormattingOptions& SetMaximumIntegralDigits(int32 Value) { MaximumIntegralDigits = Value; return *this; }
	FNumberFormattingOptions& SetMinimumFractionalDigits(int32 Value) { MinimumFractionalDigits = Value; return *this; }
	FNumberFormattingOptions& SetMaximumFractionalDigits(int32 Value) { MaximumFractionalDigits = Value; return *this; }

	static const FNumberFormattingOptions& DefaultWithGrouping();
	static const FNumberFormattingOptions& DefaultNoGrouping();

	bool IsIdentical(const FNumberFormattingOptions& Other) const
	{
		return AlwaysSign == Other.AlwaysSign && UseGrouping == Other.UseGrouping && RoundingMode == Other.RoundingMode
			&& MinimumIntegralDigits == Other.MinimumIntegralDigits && MaximumIntegralDigits == Other.MaximumIntegralDigits
			&& MinimumFractionalDigits == Other.MinimumFractionalDigits && MaximumFractionalDigits == Other.MaximumFractionalDigits;
	}
	bool operator==(const FNumberFormattingOptions& Other) const { return IsIdentical(Other); }
};

namespace ETextComparisonLevel
{
	enum Type
	{
		Default,
		Primary,
		Secondary,
		Tertiary,
		Quaternary,
		Quinary,
	};
}

class FText
{
public:
	// The empty text.
	FText();

	static const FText& GetEmpty();

	// A text that shows this string as it is, in every culture.
	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Name);
	static FText AsCultureInvariant(const FString& String);
	static FText AsCultureInvariant(const FText& Text);

	// The entry Key of the string table TableId (its object path, e.g.
	// "/Game/StringTables/ShortStrings.ShortStrings"). The text stays bound to (table, key) and
	// resolves when shown: in the current culture, and "<MISSING STRING TABLE ENTRY>" while the table
	// or the key is missing. Keys are case-sensitive.
	static FText FromStringTable(FName TableId, const FString& Key,
		EStringTableLoadingPolicy LoadingPolicy = EStringTableLoadingPolicy::FindOrLoad);

	// Numbers in the current culture (with Options, or the culture's defaults: grouping on, half to
	// even, up to 3 fraction digits).
	static FText AsNumber(int32 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(int64 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(uint32 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(uint64 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(float Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(double Value, const FNumberFormattingOptions* Options = nullptr);
	template <typename T>
		requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
	static FText AsNumber(T Value, const FNumberFormattingOptions* Options = nullptr)
	{
		if constexpr (std::is_signed_v<T>)
		{
			return AsNumber(static_cast<int64>(Value), Options);
		}
		else
		{
			return AsNumber(static_cast<uint64>(Value), Options);
		}
	}
	// A fraction as a percentage of the current culture: 0.5 shows "50%". Without options no
	// fraction digits are shown.
	static FText AsPercent(double Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsPercent(float Value, const FNumberFormattingOptions* Options = nullptr);
	// An amount of money in the currency CurrencyCode (ISO 4217, e.g. "KRW"; empty: the current
	// culture's currency). Without options the currency's own number of fraction digits is used.
	static FText AsCurrency(double Value, const FString& CurrencyCode = FString(), const FNumberFormattingOptions* Options = nullptr);
	static FText AsCurrency(float Value, const FString& CurrencyCode = FString(), const FNumberFormattingOptions* Options = nullptr);
	static FText AsCurrency(int32 Value, const FString& CurrencyCode = FString(), const FNumberFormattingOptions* Options = nullptr);
	static FText AsCurrency(int64 Value, const FString& CurrencyCode = FString(), const FNumberFormattingOptions* Options = nullptr);

	// Fills a pattern's "{0}", "{1}" ... (ordered) or "{Name}" (named) placeholders. A placeholder
	// without an argument stays in the text as written. A backtick escapes the next character
	// ("`{" shows "{"). Number arguments are formatted as AsNumber in the current culture.
	static FText Format(const FText& Pattern, const FFormatOrderedArguments& Arguments);
	static FText Format(const FText& Pattern, const FFormatNamedArguments& Arguments);
	static FText Format(const FText& Pattern, FFormatOrderedArguments&& Arguments);
	static FText Format(const FText& Pattern, FFormatNamedArguments&& Arguments);
	template <typename... ArgTypes>
		requires(std::is_constructible_v<FFormatArgumentValue, ArgTypes> && ...)
	static FText Format(const FText& Pattern, ArgTypes&&... Args);
	template <typename... ArgTypes>
		requires(std::is_constructible_v<FFormatArgumentValue, ArgTypes> && ...)
	static FText FormatOrdered(const FText& Pattern, ArgTypes&&... Args);
	// FormatNamed(Pattern, "Name1", Value1, "Name2", Value2, ...).
	template <typename... ArgTypes>
	static FText FormatNamed(const FText& Pattern, ArgTypes&&... Args);

	// The display string in the current culture.
	FString ToString() const;
	// Empty when the display string is empty (a missing string-table entry is not empty).
	bool IsEmpty() const;
	bool IsEmptyOrWhitespace() const;
	bool IsCultureInvariant() const;
	bool IsFromStringTable() const;
	// The table and key of a text made by FromStringTable.
	bool GetTableIdAndKey(FName& OutTableId, FString& OutKey) const;

	// Same display string (EqualToCaseIgnored: ignoring case by Unicode case folding).
	bool EqualTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	bool EqualToCaseIgnored(const FText& Other) const;
	// The same text object (copies of one text), or both empty literal texts.
	bool IdenticalTo(const FText& Other) const;

	// Culture-aware case changes; the result follows culture changes too.
	FText ToLower() const;
	FText ToUpper() const;

	// For the implementation.
	explicit FText(std::shared_ptr<const FTextSource> InSource);
	const std::shared_ptr<const FTextSource>& GetSource() const { return Source; }

private:
	std::shared_ptr<const FTextSource> Source;
};

enum class EFormatArgumentType : uint8
{
	Int,
	UInt,
	Float,
	Double,
	Text,
};

// One argument of FText::Format: a number (formatted in the current culture) or a text.
class FFormatArgumentValue
{
public:
	FFormatArgumentValue() : Type(EFormatArgumentType::Int) {}
	template <typename T>
		requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
	FFormatArgumentValue(T Value)
	{
		if constexpr (std::is_signed_v<T>)
		{
			Type = EFormatArgumentType::Int;
			IntValue = static_cast<int64>(Value);
		}
		else
		{
			Type = EFormatArgumentType::UInt;
			UIntValue = static_cast<uint64>(Value);
		}
	}
	FFormatArgumentValue(float Value) : Type(EFormatArgumentType::Float), DoubleValue(Value) {}
	FFormatArgumentValue(double Value) : Type(EFormatArgumentType::Double), DoubleValue(Value) {}
	FFormatArgumentValue(const FText& Value) : Type(EFormatArgumentType::Text), TextValue(Value) {}
	FFormatArgumentValue(FText&& Value) : Type(EFormatArgumentType::Text), TextValue(std::move(Value)) {}

	EFormatArgumentType GetType() const { return Type; }
	int64 GetIntValue() const { return IntValue; }
	uint64 GetUIntValue() const { return UIntValue; }
	float GetFloatValue() const { return float(DoubleValue); }
	double GetDoubleValue() const { return DoubleValue; }
	const FText& GetTextValue() const { return TextValue; }

	// The argument as it appears in a formatted text, in the current culture.
	FString ToFormattedString() const;

private:
	EFormatArgumentType Type;
	int64 IntValue = 0;
	uint64 UIntValue = 0;
	double DoubleValue = 0.0;
	FText TextValue;
};

template <typename... ArgTypes>
	requires(std::is_constructible_v<FFormatArgumentValue, ArgTypes> && ...)
FText FText::Format(const FText& Pattern, ArgTypes&&... Args)
{
	FFormatOrderedArguments Arguments;
	Arguments.Reserve(int32(sizeof...(Args)));
	(Arguments.Add(FFormatArgumentValue(std::forward<ArgTypes>(Args))), ...);
	return Format(Pattern, std::move(Arguments));
}

template <typename... ArgTypes>
	requires(std::is_constructible_v<FFormatArgumentValue, ArgTypes> && ...)
FText FText::FormatOrdered(const FText& Pattern, ArgTypes&&... Args)
{
	return Format(Pattern, std::forward<ArgTypes>(Args)...);
}

namespace AwText
{
	inline void AddNamedArguments(FFormatNamedArguments&) {}

	template <typename NameType, typename ValueType, typename... Rest>
	inline void AddNamedArguments(FFormatNamedArguments& Out, NameType&& Name, ValueType&& Value, Rest&&... More)
	{
		Out.Add(FString(std::forward<NameType>(Name)), FFormatArgumentValue(std::forward<ValueType>(Value)));
		AddNamedArguments(Out, std::forward<Rest>(More)...);
	}
}

template <typename... ArgTypes>
FText FText::FormatNamed(const FText& Pattern, ArgTypes&&... Args)
{
	static_assert(sizeof...(Args) % 2 == 0, "FormatNamed takes name/value pairs");
	FFormatNamedArguments Arguments;
	AwText::AddNamedArguments(Arguments, std::forward<ArgTypes>(Args)...);
	return Format(Pattern, std::move(Arguments));
}

// A text stored as its display string where a plain string is needed.
inline FString LexToString(const FText& Text)
{
	return Text.ToString();
}

// Reflected records keep a text as its display string.
template <>
struct TReflectAsText<FText> : std::true_type
{
	static FString ToText(const FText& V) { return V.ToString(); }
	static bool FromText(FText& V, const FString& S)
	{
		V = FText::FromString(S);
		return true;
	}
};
