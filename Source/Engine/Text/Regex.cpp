/*
 * Wraps ICU regular expressions over UTF-8 text. The pattern's constructor compiles once into a
 * shared read-only implementation, which holds the error text if that fails. A matcher copies the
 * input, opens the copy as a UText and makes its own ICU matcher from the shared pattern. FindNext
 * moves that matcher on and sets bHasMatch, which the position and group getters test before they
 * ask ICU. Once a matcher has an error text, it finds nothing more.
 */
#include "Engine/Text/Regex.h"

#include <atomic>
#include <string>

#include <unicode/regex.h>
#include <unicode/utext.h>

DEFINE_LOG_CATEGORY_STATIC(LogRegex, Log, All);

struct FRegexPatternImpl
{
	FString Source;
	ERegexPatternFlags::Type Flags = ERegexPatternFlags::None;
	// Null when the source did not compile; IsValid goes by this alone.
	std::unique_ptr<icu::RegexPattern> Pattern;
	FString Error;
	// Set by the first match of this pattern that runs out of time, so that it is logged once.
	mutable std::atomic<bool> bTimeOutLogged{false};
};

struct FRegexMatcherImpl
{
	// The matcher reads the input in place: it must outlive the UText and the matcher.
	std::string Input;
	UText* InputText = nullptr;
	// An ICU matcher refers to its compiled pattern, so this share keeps the pattern alive even if
	// the FRegexPattern is destroyed first.
	std::shared_ptr<const FRegexPatternImpl> Pattern;
	std::unique_ptr<icu::RegexMatcher> Matcher;
	int32 BeginLimit = 0;
	int32 EndLimit = 0;
	int32 TimeLimit = FRegexMatcher::DefaultTimeLimitSteps;
	bool bHasMatch = false;
	bool bTimedOut = false;
	FString Error;

	~FRegexMatcherImpl()
	{
		// The matcher reads through InputText, so it has to go before the UText is closed.
		Matcher.reset();
		if (InputText != nullptr)
		{
			utext_close(InputText);
		}
	}

	// Dropping the match makes the position getters answer INDEX_NONE after a failure.
	void Fail(const char* What, UErrorCode Status)
	{
		bHasMatch = false;
		Error = FString::Printf("%s: %s", What, u_errorName(Status));
	}
};

namespace
{
	// Lets the getters return a reference when a pattern has no Impl, as after it was moved from.
	const FString& EmptyString()
	{
		static const FString Empty;
		return Empty;
	}

	std::atomic<int64> GNumCompiled{0};

	// The start of a long pattern, for log lines.
	FString Abridged(const FString& Source)
	{
		constexpr int32 MaxBytes = 80;
		return Source.Len() <= MaxBytes ? Source : Source.Left(MaxBytes) + TEXT("...");
	}
}

// --- FRegexPattern ------------------------------------------------------------------------------

FRegexPattern::FRegexPattern(const FString& SourceString, ERegexPatternFlags::Type Flags)
{
	// Counts failed compilations too. Relaxed order is enough for a counter that guards no other
	// data.
	GNumCompiled.fetch_add(1, std::memory_order_relaxed);
	auto NewImpl = std::make_shared<FRegexPatternImpl>();
	NewImpl->Source = SourceString;
	NewImpl->Flags = Flags;
	const FString& Source = NewImpl->Source;
	UErrorCode Status = U_ZERO_ERROR;
	// The UText reads the copy stored in NewImpl, not the caller's string, so the bytes stay in
	// place as long as the compiled pattern.
	UText* PatternText = utext_openUTF8(nullptr, Source.GetStd().data(), int64_t(Source.GetStd().size()), &Status);
	UParseError Parse{};
	if (U_SUCCESS(Status))
	{
		const uint32_t IcuFlags = (Flags & ERegexPatternFlags::CaseInsensitive) ? UREGEX_CASE_INSENSITIVE : 0;
		NewImpl->Pattern.reset(icu::RegexPattern::compile(PatternText, IcuFlags, Parse, Status));
	}
	if (PatternText != nullptr)
	{
		utext_close(PatternText);
	}
	if (U_FAILURE(Status) || !NewImpl->Pattern)
	{
		NewImpl->Pattern.reset();
		NewImpl->Error = FString::Printf("%s at line %d, offset %d", u_errorName(Status), int32(Parse.line), int32(Parse.offset));
		UE_LOG(LogRegex, Error, "Regular expression does not compile (%s): %s", *NewImpl->Error, *Source);
	}
	Impl = std::move(NewImpl);
}

bool FRegexPattern::IsValid() const
{
	return Impl && Impl->Pattern != nullptr;
}

const FString& FRegexPattern::GetError() const
{
	return Impl ? Impl->Error : EmptyString();
}

const FString& FRegexPattern::GetSourceString() const
{
	return Impl ? Impl->Source : EmptyString();
}

ERegexPatternFlags::Type FRegexPattern::GetFlags() const
{
	return Impl ? Impl->Flags : ERegexPatternFlags::None;
}

int64 FRegexPattern::GetNumCompiled()
{
	return GNumCompiled.load(std::memory_order_relaxed);
}

FString FRegexPattern::Escape(const FString& Text)
{
	std::string Out;
	// Doubling covers the worst case, a text in which every character gets a backslash. Bytes of
	// multi-byte characters match no case below and pass unchanged; "1+1" becomes "1\+1".
	Out.reserve(size_t(Text.Len()) * 2);
	for (char C : Text)
	{
		switch (C)
		{
		case '\\': case '^': case '$': case '.': case '|': case '?': case '*': case '+': case '(': case ')':
		case '[': case ']': case '{': case '}': case '-': case '&': case '#': case '/': case ' ':
			Out += '\\';
			Out += C;
			break;
		default:
			Out += C;
			break;
		}
	}
	return FString(std::move(Out));
}

// --- FRegexMatcher ------------------------------------------------------------------------------

FRegexMatcher::FRegexMatcher(const FRegexPattern& Pattern, const FString& Input) : Impl(std::make_unique<FRegexMatcherImpl>())
{
	Impl->Input = Input.GetStd();
	Impl->Pattern = Pattern.Impl;
	Impl->EndLimit = int32(Impl->Input.size());
	if (!Pattern.IsValid())
	{
		Impl->Error = FString("invalid pattern: ") + Pattern.GetError();
		return;
	}
	UErrorCode Status = U_ZERO_ERROR;
	Impl->InputText = utext_openUTF8(nullptr, Impl->Input.data(), int64_t(Impl->Input.size()), &Status);
	if (U_FAILURE(Status))
	{
		Impl->Fail("cannot read the input", Status);
		return;
	}
	Impl->Matcher.reset(Impl->Pattern->Pattern->matcher(Status));
	if (U_FAILURE(Status) || !Impl->Matcher)
	{
		Impl->Matcher.reset();
		Impl->Fail("cannot make a matcher", Status);
		return;
	}
	// Attaching the input as a UText keeps it in UTF-8, so ICU reports positions as byte offsets
	// that index Input directly.
	Impl->Matcher->reset(Impl->InputText);
	SetTimeLimit(DefaultTimeLimitSteps);
}

FRegexMatcher::~FRegexMatcher() = default;

bool FRegexMatcher::FindNext()
{
	if (!Impl->Matcher || !Impl->Error.IsEmpty())
	{
		Impl->bHasMatch = false;
		return false;
	}
	UErrorCode Status = U_ZERO_ERROR;
	const bool bFound = Impl->Matcher->find(Status);
	// A time-out is also a failure code, so it has to be tested before U_FAILURE; otherwise
	// bTimedOut would stay unset.
	if (Status == U_REGEX_TIME_OUT)
	{
		Impl->bTimedOut = true;
		Impl->Fail("matching ran out of its time limit", Status);
		// exchange returns the old value, so of several threads timing out on one pattern exactly
		// one logs it.
		if (!Impl->Pattern->bTimeOutLogged.exchange(true))
		{
			UE_LOG(LogRegex, Warning, "Regular expression ran out of its time limit of %d steps on a text of %d bytes (later time-outs of this pattern are not logged): %s",
				Impl->TimeLimit, int32(Impl->Input.size()), *Abridged(Impl->Pattern->Source));
		}
		return false;
	}
	if (U_FAILURE(Status))
	{
		Impl->Fail("matching failed", Status);
		UE_LOG(LogRegex, Warning, "Regular expression matching failed (%s)", *Impl->Error);
		return false;
	}
	Impl->bHasMatch = bFound;
	return bFound;
}

int32 FRegexMatcher::GetMatchBeginning() const
{
	return GetCaptureGroupBeginning(0);
}

int32 FRegexMatcher::GetMatchEnding() const
{
	return GetCaptureGroupEnding(0);
}

int32 FRegexMatcher::GetCaptureGroupBeginning(int32 Index) const
{
	// bHasMatch is tested first because it is only true when there is a matcher; without one,
	// groupCount() would be called on null.
	if (!Impl->bHasMatch || Index < 0 || Index > Impl->Matcher->groupCount())
	{
		return INDEX_NONE;
	}
	UErrorCode Status = U_ZERO_ERROR;
	const int64_t Start = Impl->Matcher->start64(Index, Status);
	// ICU gives -1 for a group that took no part in the match, such as (b) when (a)|(b) matches
	// "a".
	return (U_FAILURE(Status) || Start < 0) ? INDEX_NONE : int32(Start);
}

int32 FRegexMatcher::GetCaptureGroupEnding(int32 Index) const
{
	if (!Impl->bHasMatch || Index < 0 || Index > Impl->Matcher->groupCount())
	{
		return INDEX_NONE;
	}
	UErrorCode Status = U_ZERO_ERROR;
	const int64_t End = Impl->Matcher->end64(Index, Status);
	return (U_FAILURE(Status) || End < 0) ? INDEX_NONE : int32(End);
}

// A group that matched nothing between two characters also gives an empty string; only
// GetCaptureGroupBeginning tells it from a group that took no part.
FString FRegexMatcher::GetCaptureGroup(int32 Index) const
{
	const int32 Begin = GetCaptureGroupBeginning(Index);
	const int32 End = GetCaptureGroupEnding(Index);
	if (Begin == INDEX_NONE || End == INDEX_NONE || End < Begin)
	{
		return FString();
	}
	return FString(Impl->Input.substr(size_t(Begin), size_t(End - Begin)));
}

void FRegexMatcher::SetLimits(int32 Begin, int32 End)
{
	const int32 Length = int32(Impl->Input.size());
	// End is clamped against the already clamped Begin, so the range is never inverted. On 10
	// bytes of input, (-3, 50) becomes [0, 10) and (4, 2) becomes the empty [4, 4).
	Begin = FMath::Clamp(Begin, 0, Length);
	End = FMath::Clamp(End, Begin, Length);
	Impl->BeginLimit = Begin;
	Impl->EndLimit = End;
	Impl->bHasMatch = false;
	if (!Impl->Matcher)
	{
		return;
	}
	UErrorCode Status = U_ZERO_ERROR;
	// region() also resets the matcher, so the next FindNext starts at Begin. By ICU's default, ^
	// and $ match at these limits as at the ends of the text. An earlier error is not cleared.
	Impl->Matcher->region(Begin, End, Status);
	if (U_FAILURE(Status))
	{
		Impl->Fail("cannot set the limits", Status);
	}
}

int32 FRegexMatcher::GetBeginLimit() const
{
	return Impl->BeginLimit;
}

int32 FRegexMatcher::GetEndLimit() const
{
	return Impl->EndLimit;
}

bool FRegexMatcher::HasError() const
{
	return !Impl->Error.IsEmpty();
}

bool FRegexMatcher::HasTimedOut() const
{
	return Impl->bTimedOut;
}

void FRegexMatcher::SetTimeLimit(int32 Steps)
{
	// ICU rejects a negative limit, so it is raised to 0, which means no limit.
	Impl->TimeLimit = FMath::Max(Steps, 0);
	if (!Impl->Matcher)
	{
		return;
	}
	UErrorCode Status = U_ZERO_ERROR;
	Impl->Matcher->setTimeLimit(Impl->TimeLimit, Status);
	if (U_FAILURE(Status))
	{
		Impl->Fail("cannot set the time limit", Status);
	}
}

int32 FRegexMatcher::GetTimeLimit() const
{
	return Impl->TimeLimit;
}

const FString& FRegexMatcher::GetError() const
{
	return Impl->Error;
}
