// Regular expressions with the ICU syntax: Unicode properties (\p{L}, \p{M}, \p{N}), look-ahead and
// look-behind, case-insensitive matching by Unicode case folding.
//
// A pattern that does not compile is not silently a pattern that matches nothing: IsValid() is
// false, GetError() says why, it is logged, and a matcher over it reports HasError(). Positions are
// byte offsets into the UTF-8 input, as FString indices are.
//
// A pattern is compiled once, in its constructor, and is immutable afterwards: copies share the
// compiled form (a copy costs a reference count), so a list of patterns can be built at load and
// kept. Matchers over one pattern may run on several threads at once.
//
// Every match has a time limit (ICU's, in its "steps" of the match engine: one step is ten thousand
// engine operations, about 0.15 ms on a desktop core), so that no pattern and no input can hang a
// frame with runaway backtracking. A match that runs out of time reports
// HasError() and HasTimedOut(); the first time-out of each compiled pattern is logged.
#pragma once

#include <memory>

#include "Engine/Core/CoreMinimal.h"

namespace ERegexPatternFlags
{
	enum Type : uint32
	{
		None = 0,
		CaseInsensitive = 1 << 0,
	};
}

struct FRegexPatternImpl;
struct FRegexMatcherImpl;

class FRegexPattern
{
public:
	explicit FRegexPattern(const FString& SourceString, ERegexPatternFlags::Type Flags = ERegexPatternFlags::None);

	bool IsValid() const;
	// Why the pattern did not compile (empty when it did), with the offset of the fault.
	const FString& GetError() const;
	const FString& GetSourceString() const;
	ERegexPatternFlags::Type GetFlags() const;

	// Escapes every character that has a meaning in a pattern, so that Text matches itself.
	static FString Escape(const FString& Text);

	// How many patterns were compiled since the program started (every constructor call; copies
	// do not count). For tests and diagnostics of pattern caches.
	static int64 GetNumCompiled();

private:
	friend class FRegexMatcher;

	std::shared_ptr<const FRegexPatternImpl> Impl;
};

class FRegexMatcher
{
public:
	// The time limit of every match unless SetTimeLimit says otherwise, in ICU steps: about 15 ms
	// on a desktop core, about a frame. A forbidden-word pattern of 300 words needs 3 steps over a
	// 500-character line and 45 over 8,000 characters.
	static constexpr int32 DefaultTimeLimitSteps = 100;

	FRegexMatcher(const FRegexPattern& Pattern, const FString& Input);
	~FRegexMatcher();
	FRegexMatcher(const FRegexMatcher&) = delete;
	FRegexMatcher& operator=(const FRegexMatcher&) = delete;

	// Finds the next match after the previous one (the first one on the first call). False when
	// there is none, and also when matching failed (see HasError).
	bool FindNext();

	// Byte offsets of the last match: its first byte and one past its last byte (INDEX_NONE
	// without a match).
	int32 GetMatchBeginning() const;
	int32 GetMatchEnding() const;
	// Capture group Index of the last match (0 is the whole match); empty / INDEX_NONE when the
	// group took no part in it or does not exist.
	FString GetCaptureGroup(int32 Index) const;
	int32 GetCaptureGroupBeginning(int32 Index) const;
	int32 GetCaptureGroupEnding(int32 Index) const;

	// Restricts the search to the bytes [Begin, End) of the input; resets the search.
	void SetLimits(int32 Begin, int32 End);
	int32 GetBeginLimit() const;
	int32 GetEndLimit() const;

	// The time limit of each later FindNext, in ICU steps; 0 takes the limit away (only for input
	// and patterns that are trusted to be small).
	void SetTimeLimit(int32 Steps);
	int32 GetTimeLimit() const;

	// True when the pattern is invalid or matching could not complete (it ran out of its time
	// limit or its stack); FindNext then answers false, and keeps answering false.
	bool HasError() const;
	// True when the last FindNext ran out of its time limit.
	bool HasTimedOut() const;
	const FString& GetError() const;

private:
	std::unique_ptr<FRegexMatcherImpl> Impl;
};
