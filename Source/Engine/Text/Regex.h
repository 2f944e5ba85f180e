// Regular expressions with the ICU syntax: Unicode properties (\p{L}, \p{M}, \p{N}), look-ahead and
// look-behind, case-insensitive matching by Unicode case folding.
//
// A pattern that does not compile is not silently a pattern that matches nothing: IsValid() is
// false, GetError() says why, it is logged, and a matcher over it reports HasError(). Positions are
// byte offsets into the UTF-8 input, as FString indices are.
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
	const FString& GetSourceString() const { return Source; }

	// Escapes every character that has a meaning in a pattern, so that Text matches itself.
	static FString Escape(const FString& Text);

private:
	friend class FRegexMatcher;

	FString Source;
	std::shared_ptr<const FRegexPatternImpl> Impl;
};

class FRegexMatcher
{
public:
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

	// True when the pattern is invalid or matching could not complete (for example it ran out of
	// its step limit or its stack); FindNext then answers false without having searched.
	bool HasError() const;
	const FString& GetError() const;

private:
	std::unique_ptr<FRegexMatcherImpl> Impl;
};
