#include "Ashenwarden/Table/Abuse_NewTable.h"

#include "Engine/Text/Regex.h"

FString UAbuse_NewTable::BuildPattern(const TArray<FString>& Words, int32 First, int32 Count)
{
	FString Joined;
	for (int32 Index = First; Index < First + Count && Index < Words.Num(); ++Index)
	{
		if (Index > First)
		{
			Joined += TEXT("|");
		}
		Joined += FRegexPattern::Escape(Words[Index]);
	}
	return FString::Printf(TEXT("%s(%s)%s"), PatternPrefix(), *Joined, PatternSuffix());
}

void UAbuse_NewTable::InitLoad()
{
	WordList.Empty();
	RegexList.Empty();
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
	for (int32 First = 0; First < WordList.Num(); First += WordsPerPattern)
	{
		const int32 Count = FMath::Min(WordsPerPattern, WordList.Num() - First);
		FString Pattern = BuildPattern(WordList, First, Count);
		const FRegexPattern Compiled(Pattern, ERegexPatternFlags::CaseInsensitive);
		if (!Compiled.IsValid())
		{
			// Kept: the filter refuses every text while a pattern cannot be used, so a bad word can
			// never switch the filter off.
			ReportTableError(FString::Printf(TEXT("the word pattern of words %d to %d does not compile (%s)"),
				First + 1, First + Count, *Compiled.GetError()));
		}
		RegexList.Add(MoveTemp(Pattern));
	}
}
