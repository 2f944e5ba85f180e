// The word filter table: the banned words of nicknames and chat messages and the regular
// expressions built from them.
//
// The words are joined into patterns of up to 300 words each: a word, optionally followed by one
// "s", that stands between characters that are neither letters nor combining marks (start and end of
// text, digits, spaces and punctuation count as boundaries). The filter tests every pattern without
// regard to letter case and refuses a text on the first match.
//
// Every word is escaped before it enters a pattern, so a word with "." or "(" matches itself and
// cannot change or break the filter; the import reports a pattern that does not compile, and the
// filter refuses a text when a pattern cannot be matched.
//
// The patterns are compiled once, at the end of the import, and kept beside their texts
// (GetCompiledRegexList); the filter matches with those and never compiles on a check. Should
// RegexList be changed afterwards, the compiled list follows it on its next use.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Engine/Text/Regex.h"

class UAbuse_NewTable : public UQVTableBase
{
	AW_CLASS(UAbuse_NewTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("abuse_new")); }

	// Words per pattern.
	static constexpr int32 WordsPerPattern = 300;
	static const TCHAR* PatternPrefix() { return TEXT("(?<![\\p{L}\\p{M}])"); }
	static const TCHAR* PatternSuffix() { return TEXT("s?(?![\\p{L}\\p{M}])"); }
	// The pattern of a block of words (escaped and joined with "|").
	static FString BuildPattern(const TArray<FString>& Words, int32 First, int32 Count);

	const TArray<FString>& GetWordList() const { return WordList; }
	const TArray<FString>& GetRegexList() const { return RegexList; }
	// RegexList compiled case-insensitively, entry for entry (an entry that does not compile is
	// kept, invalid, in its place). Game thread.
	const TArray<FRegexPattern>& GetCompiledRegexList() const;

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void EndLoad() override;
	int32 GetNumRows() const override { return WordList.Num(); }

	// The patterns are kept for the whole run.
	TArray<FString> RegexList;

private:
	// Compiles every entry of RegexList whose compiled form is missing or stale.
	void SyncCompiledRegexList() const;

	TArray<FString> WordList;
	mutable TArray<FRegexPattern> CompiledRegexList;
};
