/*
 * Converts between the engine's UTF-8 strings and ICU, and uses ICU to format numbers, change case
 * and compare text. FormatNumber asks GetFormatter for a formatter, which MakeFormatter builds
 * from culture, style, options and currency when the cache has none, and then feeds it the value
 * by its kind. The formatters sit in one process-wide cache behind a mutex and are handed out as
 * shared pointers. Failures end in a fallback: an unusable culture gives the root locale, an
 * unusable currency a plain number, and a failed format plain digits.
 */
#include "Engine/Text/Private/IcuText.h"

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <unicode/currunit.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>

DEFINE_LOG_CATEGORY_STATIC(LogIcuText, Log, All);

namespace AwIcu
{
	icu::UnicodeString FromUtf8(const FString& Text)
	{
		// The length is passed along, so a zero byte inside the text does not end it; ill-formed
		// UTF-8 becomes U+FFFD instead of failing.
		return icu::UnicodeString::fromUTF8(icu::StringPiece(Text.GetStd().data(), int32_t(Text.GetStd().size())));
	}

	FString ToUtf8(const icu::UnicodeString& Text)
	{
		std::string Out;
		Text.toUTF8String(Out);
		return FString(std::move(Out));
	}

	icu::Locale LocaleFor(const FString& Culture)
	{
		char LocaleId[ULOC_FULLNAME_CAPACITY] = {};
		UErrorCode Status = U_ZERO_ERROR;
		int32_t Parsed = 0;
		uloc_forLanguageTag(*Culture, LocaleId, int32_t(sizeof(LocaleId)), &Parsed, &Status);
		// An id that exactly fills the buffer is only a warning, which U_FAILURE does not count,
		// but it leaves no terminating zero. It must be caught before LocaleId is read as a C
		// string.
		if (U_FAILURE(Status) || Status == U_STRING_NOT_TERMINATED_WARNING)
		{
			return icu::Locale::getRoot();
		}
		return icu::Locale(LocaleId);
	}

	namespace
	{
		// ICU's "up" means away from zero and "down" towards zero, whatever the sign: HalfFromZero
		// turns 2.5 into 3 and -2.5 into -3. Floor and ceiling do follow the sign:
		// ToNegativeInfinity turns -2.5 into -3.
		UNumberFormatRoundingMode ToIcu(ERoundingMode Mode)
		{
			switch (Mode)
			{
			case ERoundingMode::HalfFromZero: return UNUM_ROUND_HALFUP;
			case ERoundingMode::HalfToZero: return UNUM_ROUND_HALFDOWN;
			case ERoundingMode::FromZero: return UNUM_ROUND_UP;
			case ERoundingMode::ToZero: return UNUM_ROUND_DOWN;
			case ERoundingMode::ToNegativeInfinity: return UNUM_ROUND_FLOOR;
			case ERoundingMode::ToPositiveInfinity: return UNUM_ROUND_CEILING;
			case ERoundingMode::HalfToEven:
			default: return UNUM_ROUND_HALFEVEN;
			}
		}

		// ICU takes digit counts from 0 to 999.
		int32 ClampDigits(int32 Value)
		{
			return Value < 0 ? 0 : (Value > 999 ? 999 : Value);
		}

		icu::number::UnlocalizedNumberFormatter ApplyOptions(icu::number::UnlocalizedNumberFormatter Formatter,
			const FNumberFormattingOptions& Options)
		{
			const int32 MinInt = ClampDigits(Options.MinimumIntegralDigits);
			// A maximum below its minimum is raised to it, since ICU reports an inverted pair as
			// an error when formatting. A minimum of 3 fractional digits with a maximum of 2 thus
			// shows 3.
			const int32 MaxInt = FMath::Max(ClampDigits(Options.MaximumIntegralDigits), MinInt);
			const int32 MinFrac = ClampDigits(Options.MinimumFractionalDigits);
			const int32 MaxFrac = FMath::Max(ClampDigits(Options.MaximumFractionalDigits), MinFrac);
			// truncateAt drops the high digits of a longer number: with at most 2 integral digits,
			// 1234 becomes 34.
			return Formatter.grouping(Options.UseGrouping ? UNUM_GROUPING_ON_ALIGNED : UNUM_GROUPING_OFF)
				.roundingMode(ToIcu(Options.RoundingMode))
				.integerWidth(icu::number::IntegerWidth::zeroFillTo(MinInt).truncateAt(MaxInt))
				.precision(icu::number::Precision::minMaxFraction(MinFrac, MaxFrac))
				.sign(Options.AlwaysSign ? UNUM_SIGN_ALWAYS : UNUM_SIGN_AUTO);
		}

		// Checks the form only, three letters of either case; it does not tell whether such a
		// currency exists.
		bool IsCurrencyCode(const FString& Code)
		{
			if (Code.Len() != 3)
			{
				return false;
			}
			for (char C : Code)
			{
				if (!FChar::IsAlpha(C))
				{
					return false;
				}
			}
			return true;
		}

		// The culture's currency, empty when it has none.
		FString DefaultCurrencyOf(const icu::Locale& Locale)
		{
			// A culture without a region ("ko") takes the currency of its likely region (KR).
			char Likely[ULOC_FULLNAME_CAPACITY] = {};
			UErrorCode Status = U_ZERO_ERROR;
			uloc_addLikelySubtags(Locale.getName(), Likely, int32_t(sizeof(Likely)), &Status);
			if (U_FAILURE(Status) || Status == U_STRING_NOT_TERMINATED_WARNING)
			{
				return FString();
			}
			// Room for the three letters of a currency code and the terminating zero.
			UChar Buffer[4] = {};
			const int32_t Length = ucurr_forLocale(Likely, Buffer, 4, &Status);
			if (U_FAILURE(Status) || Length != 3)
			{
				return FString();
			}
			return ToUtf8(icu::UnicodeString(Buffer, Length));
		}

		// The mutex guards the map only. The formatters are const and ICU lets threads share them,
		// so formatting runs without the lock.
		struct FFormatterCache
		{
			std::mutex Mutex;
			std::unordered_map<std::string, std::shared_ptr<const icu::number::LocalizedNumberFormatter>> Formatters;
		};

		FFormatterCache& GetCache()
		{
			static FFormatterCache Cache;
			return Cache;
		}

		std::shared_ptr<const icu::number::LocalizedNumberFormatter> MakeFormatter(const FString& Culture, ENumberStyle Style,
			const FNumberFormattingOptions* Options, const FString& CurrencyCode)
		{
			const icu::Locale Locale = LocaleFor(Culture);
			icu::number::UnlocalizedNumberFormatter Formatter = icu::number::NumberFormatter::with();
			switch (Style)
			{
			case ENumberStyle::Decimal:
				Formatter = ApplyOptions(Formatter, Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping());
				break;
			case ENumberStyle::Percent:
			{
				// Scaling by 10^2 comes before rounding, so the digit counts apply to the
				// percentage: 0.256 becomes 25.6 and, without fractional digits, shows as 26%.
				FNumberFormattingOptions PercentDefaults;
				PercentDefaults.MaximumFractionalDigits = 0;
				Formatter = ApplyOptions(Formatter.unit(icu::NoUnit::percent()).scale(icu::number::Scale::powerOfTen(2)),
					Options ? *Options : PercentDefaults);
				break;
			}
			case ENumberStyle::Currency:
			{
				// A culture without a currency leaves Code empty; the check below then turns the
				// amount into a plain number, just as for a malformed code.
				FString Code = CurrencyCode.IsEmpty() ? DefaultCurrencyOf(Locale) : CurrencyCode;
				if (!IsCurrencyCode(Code))
				{
					UE_LOG(LogIcuText, Warning, "Unknown currency code '%s'; the amount is shown as a plain number", *Code);
					Formatter = ApplyOptions(Formatter, Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping());
					break;
				}
				Code = Code.ToUpper();
				UErrorCode Status = U_ZERO_ERROR;
				icu::UnicodeString Code16 = FromUtf8(Code);
				// CurrencyUnit reads zero-terminated UTF-16, hence the named string and
				// getTerminatedBuffer.
				const icu::CurrencyUnit Unit(Code16.getTerminatedBuffer(), Status);
				if (U_FAILURE(Status))
				{
					Formatter = ApplyOptions(Formatter, Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping());
					break;
				}
				Formatter = Formatter.unit(Unit);
				if (Options)
				{
					Formatter = ApplyOptions(Formatter, *Options);
				}
				else
				{
					// Without options the currency itself sets the fractional digits, two for USD
					// and none for JPY. Given options replace that with their own minimum and
					// maximum.
					Formatter = Formatter.grouping(UNUM_GROUPING_ON_ALIGNED)
						.roundingMode(UNUM_ROUND_HALFEVEN)
						.precision(icu::number::Precision::currency(UCURR_USAGE_STANDARD));
				}
				break;
			}
			}
			return std::make_shared<const icu::number::LocalizedNumberFormatter>(Formatter.locale(Locale));
		}

		std::shared_ptr<const icu::number::LocalizedNumberFormatter> GetFormatter(const FString& Culture, ENumberStyle Style,
			const FNumberFormattingOptions* Options, const FString& CurrencyCode)
		{
			// The key spells out everything MakeFormatter depends on: "ko", Currency and "usd"
			// without options give "ko|2|USD". Culture and currency are brought to one case so
			// that different spellings share an entry.
			std::string Key = Culture.ToLower().GetStd();
			Key += '|';
			Key += char('0' + int(Style));
			Key += '|';
			Key += CurrencyCode.ToUpper().GetStd();
			// Every option ApplyOptions reads has to be in the key; otherwise two different
			// settings would share whichever formatter was built first. Null options add nothing,
			// which keeps the style's defaults apart from explicit options. The text is at most 62
			// characters, so the buffer never cuts it.
			if (Options)
			{
				char Buffer[128];
				std::snprintf(Buffer, sizeof(Buffer), "|%d%d%d|%d|%d|%d|%d", Options->AlwaysSign ? 1 : 0, Options->UseGrouping ? 1 : 0,
					int(Options->RoundingMode), Options->MinimumIntegralDigits, Options->MaximumIntegralDigits,
					Options->MinimumFractionalDigits, Options->MaximumFractionalDigits);
				Key += Buffer;
			}
			FFormatterCache& Cache = GetCache();
			{
				std::lock_guard<std::mutex> Lock(Cache.Mutex);
				auto Found = Cache.Formatters.find(Key);
				if (Found != Cache.Formatters.end())
				{
					return Found->second;
				}
			}
			// Built without the lock, so that other threads are not held up. Two threads may build
			// the same formatter at once; emplace then keeps the first, and the second caller uses
			// its own equal one.
			std::shared_ptr<const icu::number::LocalizedNumberFormatter> Made = MakeFormatter(Culture, Style, Options, CurrencyCode);
			std::lock_guard<std::mutex> Lock(Cache.Mutex);
			// Options are open-ended; keep the cache bounded.
			if (Cache.Formatters.size() >= 512)
			{
				// Formatters still in use survive this, since their callers hold a shared pointer.
				Cache.Formatters.clear();
			}
			Cache.Formatters.emplace(std::move(Key), Made);
			return Made;
		}

		// The fallback shows the raw value, with no percent scaling, currency or grouping. Doubles
		// get the six significant digits of %g: 1234567.0 gives 1.23457e+06.
		FString PlainDigits(const FNumberValue& Value)
		{
			char Buffer[64];
			switch (Value.Kind)
			{
			case FNumberValue::EKind::Int: std::snprintf(Buffer, sizeof(Buffer), "%" PRId64, Value.Int); break;
			case FNumberValue::EKind::UInt: std::snprintf(Buffer, sizeof(Buffer), "%" PRIu64, Value.UInt); break;
			case FNumberValue::EKind::Double: std::snprintf(Buffer, sizeof(Buffer), "%g", Value.Double); break;
			}
			return FString(Buffer);
		}
	}

	FString FormatNumber(const FString& Culture, const FNumberValue& Value, ENumberStyle Style,
		const FNumberFormattingOptions* Options, const FString& CurrencyCode)
	{
		const std::shared_ptr<const icu::number::LocalizedNumberFormatter> Formatter = GetFormatter(Culture, Style, Options, CurrencyCode);
		UErrorCode Status = U_ZERO_ERROR;
		icu::number::FormattedNumber Result;
		switch (Value.Kind)
		{
		case FNumberValue::EKind::Int:
			Result = Formatter->formatInt(Value.Int, Status);
			break;
		case FNumberValue::EKind::UInt:
		{
			// formatInt takes a signed 64-bit value, in which anything above 9223372036854775807
			// would turn negative. ICU therefore gets the unsigned value as decimal text, at most
			// 20 digits.
			char Digits[32];
			std::snprintf(Digits, sizeof(Digits), "%" PRIu64, Value.UInt);
			Result = Formatter->formatDecimal(icu::StringPiece(Digits), Status);
			break;
		}
		case FNumberValue::EKind::Double:
			Result = Formatter->formatDouble(Value.Double, Status);
			break;
		}
		if (U_FAILURE(Status))
		{
			UE_LOG(LogIcuText, Warning, "Number formatting failed (%s); showing plain digits", u_errorName(Status));
			return PlainDigits(Value);
		}
		const icu::UnicodeString Text = Result.toString(Status);
		if (U_FAILURE(Status))
		{
			return PlainDigits(Value);
		}
		return ToUtf8(Text);
	}

	FString ToLower(const FString& Text, const FString& Culture)
	{
		icu::UnicodeString U = FromUtf8(Text);
		// The culture matters here: "I" becomes a dotless "ı" under "tr" and "i" under "en". A
		// culture that LocaleFor cannot use gets the root rules.
		U.toLower(LocaleFor(Culture));
		return ToUtf8(U);
	}

	FString ToUpper(const FString& Text, const FString& Culture)
	{
		icu::UnicodeString U = FromUtf8(Text);
		// The length may change: "ß" becomes "SS", so offsets into Text do not carry over to the
		// result.
		U.toUpper(LocaleFor(Culture));
		return ToUtf8(U);
	}

	bool EqualsCaseFolded(const FString& A, const FString& B)
	{
		// Full case folding takes no culture, so "Straße" equals "STRASSE", and "I" equals "i"
		// even while a Turkish culture is current.
		return FromUtf8(A).caseCompare(FromUtf8(B), U_FOLD_CASE_DEFAULT) == 0;
	}
}
