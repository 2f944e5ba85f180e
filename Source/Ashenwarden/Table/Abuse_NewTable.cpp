#include "Ashenwarden/Table/Abuse_NewTable.h"

FString UAbuse_NewTable::BuildPattern(const TArray<FString>& Words, int32 First, int32 Count)
{
	FString Joined;
	for (int32 Index = First; Index < First + Count && Index < Words.Num(); ++Index)
	{
		if (Index > First)
		{
			Joined += TEXT("|");
		}
		// A word holding pattern syntax (".*", "(x") refused every text or broke its whole block of
		// words: each word is escaped and matches only itself.
		Joined += FRegexPattern::Escape(Words[Index]);
	}
	return FString::Printf(TEXT("%s(%s)%s"), PatternPrefix(), *Joined, PatternSuffix());
}

void UAbuse_NewTable::InitLoad()
{
	WordList.Empty();
	RegexList.Empty();
	CompiledRegexList.Empty();
}

void UAbuse_NewTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	// Only the first piece of a "#"-joined cell is the word.
	const TArray<FString> Pieces = GetStringSplit(Row, TEXT("Kor"));
	if (Pieces.Num() > 0)
	{
		WordList.Add(Pieces[0]);
	}
}

void UAbuse_NewTable::EndLoad()
{
	RegexList.Empty();
	CompiledRegexList.Empty();
	int32 NumInvalid = 0;
	for (int32 First = 0; First < WordList.Num(); First += WordsPerPattern)
	{
		const int32 Count = FMath::Min(WordsPerPattern, WordList.Num() - First);
		FString Pattern = BuildPattern(WordList, First, Count);
		FRegexPattern Compiled(Pattern, ERegexPatternFlags::CaseInsensitive);
		if (!Compiled.IsValid())
		{
			// Kept: the filter refuses every text while a pattern cannot be used, so a bad word can
			// never switch the filter off.
			ReportTableError(FString::Printf(TEXT("the word pattern of words %d to %d does not compile (%s)"),
				First + 1, First + Count, *Compiled.GetError()));
			++NumInvalid;
		}
		RegexList.Add(MoveTemp(Pattern));
		CompiledRegexList.Add(MoveTemp(Compiled));
	}
	UE_LOG(LogTable, Log, TEXT("Word filter: %d words in %d compiled patterns, kept for every check (%d do not compile)"),
		WordList.Num(), CompiledRegexList.Num(), NumInvalid);
}

const TArray<FRegexPattern>& UAbuse_NewTable::GetCompiledRegexList() const
{
	SyncCompiledRegexList();
	return CompiledRegexList;
}

void UAbuse_NewTable::SyncCompiledRegexList() const
{
	// A comparison of the texts is far cheaper than one compilation, and keeps the filter right
	// even when the stored list was replaced after the import.
	if (CompiledRegexList.Num() > RegexList.Num())
	{
		CompiledRegexList.RemoveAt(RegexList.Num(), CompiledRegexList.Num() - RegexList.Num());
	}
	for (int32 Index = 0; Index < RegexList.Num(); ++Index)
	{
		if (Index == CompiledRegexList.Num())
		{
			CompiledRegexList.Add(FRegexPattern(RegexList[Index], ERegexPatternFlags::CaseInsensitive));
		}
		else if (CompiledRegexList[Index].GetSourceString().GetStd() != RegexList[Index].GetStd())
		{
			CompiledRegexList[Index] = FRegexPattern(RegexList[Index], ERegexPatternFlags::CaseInsensitive);
		}
	}
}
