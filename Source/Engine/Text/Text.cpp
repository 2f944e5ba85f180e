/*
 * Builds display strings for localized text: an FText holds a shared pointer to a const source
 * object, and ToString asks that source for the string. Literals hand back a stored string, while
 * table, number, case and format sources work in the culture current at the call, so a text made
 * earlier follows a culture switch. Case and format sources hold other texts, so one ToString can
 * walk down a tree of sources. The factory functions mostly just pick and fill a source; the
 * exception is AsCultureInvariant of a text, which freezes the string shown at that moment.
 */
#include "Engine/Text/Text.h"

#include <mutex>
#include <string>
#include <string_view>

#include "Engine/Text/Internationalization.h"
#include "Engine/Text/Private/IcuText.h"
#include "Engine/Text/StringTable.h"
#include "Engine/Text/TextFormat.h"

// Where a text comes from; builds the display string in the current culture.
struct FTextSource
{
	virtual ~FTextSource() = default;
	// Called through pointers to const sources that several texts may share, so an implementation
	// that caches has to do its own locking, as FNumberSource does.
	virtual FString BuildDisplayString() const = 0;
	virtual bool IsCultureInvariant() const { return false; }
	// Non-null for a text whose display string never changes.
	virtual const FString* GetLiteral() const { return nullptr; }
	// A false return leaves both outputs untouched.
	virtual bool GetTableIdAndKey(FName& OutTableId, FString& OutKey) const { return false; }
};

namespace
{
	struct FLiteralSource final : FTextSource
	{
		FLiteralSource(FString InString, bool bInCultureInvariant) : String(std::move(InString)), bCultureInvariant(bInCultureInvariant) {}
		FString BuildDisplayString() const override { return String; }
		bool IsCultureInvariant() const override { return bCultureInvariant; }
		// The pointer reaches into this source and is valid only while the source lives; callers
		// copy or test the string at once.
		const FString* GetLiteral() const override { return &String; }

		FString String;
		bool bCultureInvariant;
	};

	// Keeps the id and key instead of a string, so each build asks the registry again and picks up
	// a changed culture or table entry.
	struct FStringTableSource final : FTextSource
	{
		FStringTableSource(FName InTableId, FString InKey, EStringTableLoadingPolicy InPolicy)
			: TableId(InTableId), Key(std::move(InKey)), Policy(InPolicy) {}
		FString BuildDisplayString() const override
		{
			return FStringTableRegistry::Get().ResolveDisplayString(TableId, Key, Policy);
		}
		bool GetTableIdAndKey(FName& OutTableId, FString& OutKey) const override
		{
			OutTableId = TableId;
			OutKey = Key;
			return true;
		}

		FName TableId;
		FString Key;
		EStringTableLoadingPolicy Policy;
	};

	// MakeNumber fills the public fields before the source is shared as const; after that only the
	// mutable cache changes, under CacheMutex.
	struct FNumberSource final : FTextSource
	{
		// The number never changes once made: its string is formatted once per culture and kept
		// (a screen measures the same number text every frame).
		FString BuildDisplayString() const override
		{
			FString Culture = FInternationalization::Get().GetCurrentCultureName();
			std::lock_guard<std::mutex> Lock(CacheMutex);
			// Only the last culture is kept: asking in en, en, ko, en formats three times. bCached
			// is needed because CachedCulture starts empty and would otherwise match an empty
			// culture name before anything was formatted.
			if (!bCached || !CachedCulture.Equals(Culture, ESearchCase::CaseSensitive))
			{
				CachedDisplay = AwIcu::FormatNumber(Culture, Value, Style, bHasOptions ? &Options : nullptr, CurrencyCode);
				CachedCulture = MoveTemp(Culture);
				bCached = true;
			}
			// The returned copy is made before the lock is released, so another thread cannot
			// replace the string halfway through.
			return CachedDisplay;
		}

		AwIcu::FNumberValue Value;
		AwIcu::ENumberStyle Style = AwIcu::ENumberStyle::Decimal;
		bool bHasOptions = false;
		// Used only when bHasOptions is set; otherwise the formatter gets a null pointer.
		FNumberFormattingOptions Options;
		FString CurrencyCode;

	private:
		mutable std::mutex CacheMutex;
		mutable bool bCached = false;
		mutable FString CachedCulture;
		mutable FString CachedDisplay;
	};

	// Wraps the text rather than its string, so the inner text is resolved and its case mapped
	// anew on each build. The culture matters to the mapping, as with the Turkish dotted and
	// dotless i.
	struct FCaseSource final : FTextSource
	{
		FCaseSource(FText InInner, bool bInUpper) : Inner(std::move(InInner)), bUpper(bInUpper) {}
		FString BuildDisplayString() const override
		{
			const FString Culture = FInternationalization::Get().GetCurrentCultureName();
			const FString Display = Inner.ToString();
			return bUpper ? AwIcu::ToUpper(Display, Culture) : AwIcu::ToLower(Display, Culture);
		}
		bool IsCultureInvariant() const override { return Inner.IsCultureInvariant(); }

		FText Inner;
		bool bUpper;
	};

	// Fills the placeholders of Pattern. Lookup(Name, Out) gives the argument of a placeholder.
	template <typename LookupType>
	FString FormatPattern(const FString& Pattern, const LookupType& Lookup)
	{
		const std::string_view Text = Pattern.View();
		std::string Out;
		Out.reserve(Text.size() + 16);
		size_t Pos = 0;
		while (Pos < Text.size())
		{
			const char C = Text[Pos];
			// A backtick escapes a brace or another backtick, so "`{0`}" comes out as "{0}" with
			// nothing filled in. Before any other character, or at the end, it is ordinary text.
			if (C == '`' && Pos + 1 < Text.size() && (Text[Pos + 1] == '{' || Text[Pos + 1] == '}' || Text[Pos + 1] == '`'))
			{
				Out += Text[Pos + 1];
				Pos += 2;
				continue;
			}
			if (C == '{')
			{
				// Searching for either brace stops a stray '{' from swallowing a later
				// placeholder: in "{a{0}" with argument 0 showing 5, the first '{' is copied as
				// text and the result is "{a5". An empty "{}" is also copied as written. Backticks
				// have no special meaning inside a name.
				const size_t Close = Text.find_first_of("{}", Pos + 1);
				if (Close != std::string_view::npos && Text[Close] == '}' && Close > Pos + 1)
				{
					// This view points into the pattern string, so a lookup that keeps the name
					// must copy it.
					const std::string_view Name = Text.substr(Pos + 1, Close - Pos - 1);
					FString Value;
					if (Lookup(Name, Value))
					{
						// The value is appended without being scanned, so braces inside an
						// argument are shown literally and cannot trigger another replacement.
						Out += Value.GetStd();
					}
					else
					{
						// No argument of that name: the placeholder stays as written.
						Out.append(Text.substr(Pos, Close - Pos + 1));
					}
					Pos = Close + 1;
					continue;
				}
			}
			Out += C;
			++Pos;
		}
		return FString(std::move(Out));
	}

	// "0", "12": the index of an ordered placeholder; -1 for any other name.
	int64 PlaceholderIndex(std::string_view Name)
	{
		// Nine digits give at most 999999999, which fits in int32, so the cast in
		// FOrderedFormatSource cannot truncate.
		if (Name.empty() || Name.size() > 9)
		{
			return -1;
		}
		int64 Index = 0;
		for (char C : Name)
		{
			if (C < '0' || C > '9')
			{
				return -1;
			}
			// "12" goes 0, 1, 12. Leading zeros are accepted, so "01" means index 1.
			Index = Index * 10 + (C - '0');
		}
		return Index;
	}

	struct FOrderedFormatSource final : FTextSource
	{
		FOrderedFormatSource(FText InPattern, FFormatOrderedArguments InArguments)
			: Pattern(std::move(InPattern)), Arguments(std::move(InArguments)) {}
		FString BuildDisplayString() const override
		{
			return FormatPattern(Pattern.ToString(), [this](std::string_view Name, FString& Out)
				{
					const int64 Index = PlaceholderIndex(Name);
					// With two arguments "{2}" is out of range; returning false makes
					// FormatPattern leave it in the output.
					if (Index < 0 || Index >= Arguments.Num())
					{
						return false;
					}
					// Arguments are turned into strings here, on every build, so text and number
					// arguments follow the current culture along with the pattern.
					Out = Arguments[int32(Index)].ToFormattedString();
					return true;
				});
		}

		FText Pattern;
		FFormatOrderedArguments Arguments;
	};

	struct FNamedFormatSource final : FTextSource
	{
		FNamedFormatSource(FText InPattern, FFormatNamedArguments InArguments)
			: Pattern(std::move(InPattern)), Arguments(std::move(InArguments)) {}
		FString BuildDisplayString() const override
		{
			return FormatPattern(Pattern.ToString(), [this](std::string_view Name, FString& Out)
				{
					// Digits get no special treatment here: "{0}" looks for an argument named "0".
					const FFormatArgumentValue* Value = Arguments.Find(FString(Name));
					if (Value == nullptr)
					{
						return false;
					}
					Out = Value->ToFormattedString();
					return true;
				});
		}

		FText Pattern;
		FFormatNamedArguments Arguments;
	};

	// One empty literal shared by default-constructed texts and null sources. As a function-local
	// static it is created on first use, which also works during static initialization.
	const std::shared_ptr<const FTextSource>& EmptySource()
	{
		static const std::shared_ptr<const FTextSource> Empty = std::make_shared<const FLiteralSource>(FString(), false);
		return Empty;
	}

	FText MakeNumber(AwIcu::FNumberValue Value, AwIcu::ENumberStyle Style, const FNumberFormattingOptions* Options,
		const FString& CurrencyCode = FString())
	{
		auto Source = std::make_shared<FNumberSource>();
		Source->Value = Value;
		Source->Style = Style;
		// Records whether options were given, and copies them below, so the caller's pointer need
		// not outlive this call.
		Source->bHasOptions = Options != nullptr;
		if (Options)
		{
			Source->Options = *Options;
		}
		Source->CurrencyCode = CurrencyCode;
		return FText(std::shared_ptr<const FTextSource>(std::move(Source)));
	}
}

// --- FNumberFormattingOptions -------------------------------------------------------------------

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultWithGrouping()
{
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(true);
	return Options;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultNoGrouping()
{
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(false);
	return Options;
}

// --- FText --------------------------------------------------------------------------------------

FText::FText() : Source(EmptySource())
{
}

// Replaces null with the empty source, because the methods below dereference Source without
// checking it.
FText::FText(std::shared_ptr<const FTextSource> InSource) : Source(InSource ? std::move(InSource) : EmptySource())
{
}

const FText& FText::GetEmpty()
{
	static const FText Empty;
	return Empty;
}

// The text is not marked culture invariant even though its string never changes; only
// AsCultureInvariant sets that flag.
FText FText::FromString(const FString& String)
{
	return FText(std::make_shared<const FLiteralSource>(String, false));
}

FText FText::FromString(FString&& String)
{
	return FText(std::make_shared<const FLiteralSource>(std::move(String), false));
}

FText FText::FromName(const FName& Name)
{
	return FromString(Name.ToString());
}

FText FText::AsCultureInvariant(const FString& String)
{
	return FText(std::make_shared<const FLiteralSource>(String, true));
}

FText FText::AsCultureInvariant(const FText& Text)
{
	return AsCultureInvariant(Text.ToString());
}

// Nothing is looked up here; a missing table or key shows only when the string is built.
FText FText::FromStringTable(FName TableId, const FString& Key, EStringTableLoadingPolicy LoadingPolicy)
{
	return FText(std::make_shared<const FStringTableSource>(TableId, Key, LoadingPolicy));
}

FText FText::AsNumber(int32 Value, const FNumberFormattingOptions* Options)
{
	return MakeNumber(AwIcu::FNumberValue::FromInt(Value), AwIcu::ENumberStyle::Decimal, Options);
}

FText FText::AsNumber(int64 Value, const FNumberFormattingOptions* Options)
{
	return MakeNumber(AwIcu::FNumberValue::FromInt(Value), AwIcu::ENumberStyle::Decimal, Options);
}

FText FText::AsNumber(uint32 Value, const FNumberFormattingOptions* Options)
{
	return MakeNumber(AwIcu::FNumberValue::FromUInt(Value), AwIcu::ENumberStyle::Decimal, Options);
}

// Goes through FromUInt because values above 9223372036854775807 do not fit a signed 64-bit
// integer.
FText FText::AsNumber(uint64 Value, const FNumberFormattingOptions* Options)
{
	return MakeNumber(AwIcu::FNumberValue::FromUInt(Value), AwIcu::ENumberStyle::Decimal, Options);
}

FText FText::AsNumber(float Value, const FNumberFormattingOptions* Options)
{
	return MakeNumber(AwIcu::FNumberValue::FromDouble(Value), AwIcu::ENumberStyle::Decimal, Options);
}

FText FText::AsNumber(double Value, const FNumberFormattingOptions* Options)
{
	return MakeNumber(AwIcu::FNumberValue::FromDouble(Value), AwIcu::ENumberStyle::Decimal, Options);
}

// The value is handed over unscaled; any scaling is left to the Percent style.
FText FText::AsPercent(double Value, const FNumberFormattingOptions* Options)
{
	return MakeNumber(AwIcu::FNumberValue::FromDouble(Value), AwIcu::ENumberStyle::Percent, Options);
}

FText FText::AsPercent(float Value, const FNumberFormattingOptions* Options)
{
	return AsPercent(double(Value), Options);
}

FText FText::AsCurrency(double Value, const FString& CurrencyCode, const FNumberFormattingOptions* Options)
{
	return MakeNumber(AwIcu::FNumberValue::FromDouble(Value), AwIcu::ENumberStyle::Currency, Options, CurrencyCode);
}

FText FText::AsCurrency(float Value, const FString& CurrencyCode, const FNumberFormattingOptions* Options)
{
	return AsCurrency(double(Value), CurrencyCode, Options);
}

FText FText::AsCurrency(int32 Value, const FString& CurrencyCode, const FNumberFormattingOptions* Options)
{
	return AsCurrency(int64(Value), CurrencyCode, Options);
}

// Stays an integer rather than using the double overload, which could not hold every value above
// 9007199254740992 exactly.
FText FText::AsCurrency(int64 Value, const FString& CurrencyCode, const FNumberFormattingOptions* Options)
{
	return MakeNumber(AwIcu::FNumberValue::FromInt(Value), AwIcu::ENumberStyle::Currency, Options, CurrencyCode);
}

// Pattern and arguments are copied into the source, so later changes to the caller's collection do
// not affect this text.
FText FText::Format(const FText& Pattern, const FFormatOrderedArguments& Arguments)
{
	return FText(std::make_shared<const FOrderedFormatSource>(Pattern, Arguments));
}

FText FText::Format(const FText& Pattern, FFormatOrderedArguments&& Arguments)
{
	return FText(std::make_shared<const FOrderedFormatSource>(Pattern, std::move(Arguments)));
}

// --- FTextFormat --------------------------------------------------------------------------------

FTextFormat::FTextFormat(const FText& InSourceText) : SourceText(InSourceText)
{
	// The names come from the formatter's own scan, so that they are exactly the placeholders a
	// format fills.
	FormatPattern(SourceText.ToString(), [this](std::string_view Name, FString&)
		{
			// Copied because Name points into a temporary pattern string. Names keep the order of
			// first appearance: "{a} {b} {a}" gives a, b.
			const FString Found(Name);
			if (!ArgumentNames.Contains(Found))
			{
				ArgumentNames.Add(Found);
			}
			// Reporting no argument keeps the scan going; the string FormatPattern builds is
			// discarded.
			return false;
		});
}

// Adds to the array without clearing it, so names from several formats can be gathered without
// duplicates.
void FTextFormat::GetFormatArgumentNames(TArray<FString>& OutArgumentNames) const
{
	for (const FString& Name : ArgumentNames)
	{
		if (!OutArgumentNames.Contains(Name))
		{
			OutArgumentNames.Add(Name);
		}
	}
}

FText FText::Format(const FText& Pattern, const FFormatNamedArguments& Arguments)
{
	return FText(std::make_shared<const FNamedFormatSource>(Pattern, Arguments));
}

FText FText::Format(const FText& Pattern, FFormatNamedArguments&& Arguments)
{
	return FText(std::make_shared<const FNamedFormatSource>(Pattern, std::move(Arguments)));
}

FString FText::ToString() const
{
	if (const FString* Literal = Source->GetLiteral())
	{
		return *Literal;
	}
	return Source->BuildDisplayString();
}

bool FText::IsEmpty() const
{
	// Tests a literal in place; any other source has to build its whole display string first.
	if (const FString* Literal = Source->GetLiteral())
	{
		return Literal->IsEmpty();
	}
	return ToString().IsEmpty();
}

bool FText::IsEmptyOrWhitespace() const
{
	const FString Display = ToString();
	for (char C : Display)
	{
		if (!FChar::IsWhitespace(C))
		{
			return false;
		}
	}
	// An empty string also ends up here, since the loop never runs.
	return true;
}

bool FText::IsCultureInvariant() const
{
	return Source->IsCultureInvariant();
}

bool FText::IsFromStringTable() const
{
	FName TableId;
	FString Key;
	return Source->GetTableIdAndKey(TableId, Key);
}

// Looks only at the outermost source: a table text wrapped by Format or ToUpper returns false.
// True does not mean the entry exists.
bool FText::GetTableIdAndKey(FName& OutTableId, FString& OutKey) const
{
	return Source->GetTableIdAndKey(OutTableId, OutKey);
}

bool FText::EqualTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel) const
{
	if (Source == Other.Source)
	{
		return true;
	}
	// Primary and Secondary behave alike here, both ignoring case; other levels need an exact
	// match.
	if (ComparisonLevel == ETextComparisonLevel::Primary || ComparisonLevel == ETextComparisonLevel::Secondary)
	{
		return EqualToCaseIgnored(Other);
	}
	// Compares what is shown in the current culture, so a number text showing 5 equals a literal
	// "5".
	return ToString().Equals(Other.ToString(), ESearchCase::CaseSensitive);
}

bool FText::EqualToCaseIgnored(const FText& Other) const
{
	return AwIcu::EqualsCaseFolded(ToString(), Other.ToString());
}

bool FText::IdenticalTo(const FText& Other) const
{
	if (Source == Other.Source)
	{
		return true;
	}
	const FString* A = Source->GetLiteral();
	const FString* B = Other.Source->GetLiteral();
	// Identity is about the shared source, not the content: two texts made separately from "Hi"
	// are not identical, but two empty literals are. A table text that resolves to an empty string
	// does not qualify.
	return A && B && A->IsEmpty() && B->IsEmpty();
}

FText FText::ToLower() const
{
	return FText(std::make_shared<const FCaseSource>(*this, false));
}

FText FText::ToUpper() const
{
	return FText(std::make_shared<const FCaseSource>(*this, true));
}

// --- FFormatArgumentValue -----------------------------------------------------------------------

FString FFormatArgumentValue::ToFormattedString() const
{
	// Read on each call, and numbers are formatted afresh with no options; there is no cache here
	// as in FNumberSource.
	const FString Culture = FInternationalization::Get().GetCurrentCultureName();
	switch (Type)
	{
	case EFormatArgumentType::Int:
		return AwIcu::FormatNumber(Culture, AwIcu::FNumberValue::FromInt(IntValue), AwIcu::ENumberStyle::Decimal, nullptr, FString());
	case EFormatArgumentType::UInt:
		return AwIcu::FormatNumber(Culture, AwIcu::FNumberValue::FromUInt(UIntValue), AwIcu::ENumberStyle::Decimal, nullptr, FString());
	// Both floating-point types are read from DoubleValue.
	case EFormatArgumentType::Float:
	case EFormatArgumentType::Double:
		return AwIcu::FormatNumber(Culture, AwIcu::FNumberValue::FromDouble(DoubleValue), AwIcu::ENumberStyle::Decimal, nullptr, FString());
	case EFormatArgumentType::Text:
	default:
		return TextValue.ToString();
	}
}
