/*
 * Builds a pool of boss and monster character IDs per chapter level and draws from it at random.
 * InitLoad fetches the name-to-ID map first, because LoadTableElement resolves names through it
 * while merging rows into pools; EndLoad then reports pools that are too small. RandBoss and
 * RandMonster share DrawIndex, so both advance the same random stream.
 */
#include "Ashenwarden/Table/StagesMonsterTable.h"

#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/StagesTable.h"

// Chapters 1 to 8 map to themselves, 9 starts again at 1, and 16 gives 8 rather than 0.
int32 UStagesMonsterTable::ChapterLevel(int32 Chapter)
{
	const int32 Level = Chapter % 8;
	return Level == 0 ? 8 : Level;
}

int32 UStagesMonsterTable::DrawIndexFrom(int32 RandValue, int32 N)
{
	if (N <= 0)
	{
		return 0;
	}
	// The mask keeps 24 bits, which a float holds exactly, and makes the value non-negative. R can
	// reach 1.0 itself: with N = 4 the value 0xFFFFFF gives index 4, which the clamp brings back
	// to 3.
	const float R = float(RandValue & 0xFFFFFF) / 16777215.0f;
	const int32 Index = int32(R * float(N));
	return FMath::Clamp(Index, 0, N - 1);
}

int32 UStagesMonsterTable::DrawIndex(int32 N)
{
	return DrawIndexFrom(FMath::Rand(), N);
}

int32 UStagesMonsterTable::RandBoss(int32 Chapter)
{
	// FindOrAdd inserts a missing level, so a draw can add a row to Tables; that is why this
	// method is not const.
	FStageMonsterRow& Row = Tables.FindOrAdd(Chapter);
	const int32 N = Row.BossIDs.Num();
	if (N < 1)
	{
		return 0;
	}
	return Row.BossIDs[DrawIndex(N)];
}

TArray<int32> UStagesMonsterTable::RandMonster(int32 Chapter)
{
	// Shuffles a copy. Each position takes one draw over the whole list, even if it ends up
	// swapping with itself, so a pool of N uses N random numbers, while a pool of fewer than two
	// uses none.
	TArray<int32> Result = Tables.FindOrAdd(Chapter).MonsterIDs;
	const int32 N = Result.Num();
	if (N >= 2)
	{
		for (int32 I = 0; I < N; ++I)
		{
			const int32 J = DrawIndex(N);
			if (J != I)
			{
				Swap(Result[I], Result[J]);
			}
		}
	}
	return Result;
}

void UStagesMonsterTable::SetCharactersTable(UCharactersTable* Table)
{
	CharactersTable_ = Table;
	// A null table clears the pointer but leaves the names resolved earlier in place.
	if (Table)
	{
		AwStageRows::CharacterIDsOf(*Table, CharacterIDs_);
	}
}

void UStagesMonsterTable::InitLoad()
{
	Tables.Empty();
	AwStageRows::LoadCharacterIDs(UStagesTable::CharactersTablePath(), CharactersTable_, CharacterIDs_);
}

void UStagesMonsterTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	const int32 Chapter = GetInt(Row, TEXT("Chapter"));
	const FString Boss = GetString(Row, TEXT("Boss"));
	const FString Monster = GetString(Row, TEXT("Monster"));
	if (Chapter < 1 || Chapter > 8)
	{
		ReportCellWarning(TEXT("Chapter"), FString::Printf(TEXT("chapter level %d is outside 1 to 8; no generated stage draws from it"), Chapter));
	}
	// Rows of the same chapter level share one pool. Rows (1, A, X) and (1, A, Y) leave boss A
	// once and monsters X and Y.
	FStageMonsterRow& Pool = Tables.FindOrAdd(Chapter);
	Pool.Chapter = Chapter;
	auto AddName = [&](const FString& Name, const TCHAR* Column, TArray<int32>& Ids)
	{
		if (Name.IsEmpty())
		{
			return;
		}
		const int32* Found = CharacterIDs_.Find(FName(Name));
		if (!Found)
		{
			ReportCellWarning(Column, FString::Printf(TEXT("no character is named \"%s\""), *Name));
			return;
		}
		Ids.AddUnique(*Found);
	};
	AddName(Boss, TEXT("Boss"), Pool.BossIDs);
	AddName(Monster, TEXT("Monster"), Pool.MonsterIDs);
}

void UStagesMonsterTable::EndLoad()
{
	// Looks rows up with Find so that checking creates none. A level without a row counts as
	// having no monsters and no boss, and gets both warnings.
	for (int32 Level = 1; Level <= 8; ++Level)
	{
		const FStageMonsterRow* Row = Tables.Find(Level);
		const int32 NumMonsters = Row ? Row->MonsterIDs.Num() : 0;
		if (NumMonsters < 3)
		{
			ReportTableWarning(FString::Printf(TEXT("chapter level %d has %d monsters; its generated stages fill only that many of their three groups"),
				Level, NumMonsters));
		}
		if (!Row || Row->BossIDs.Num() == 0)
		{
			ReportTableWarning(FString::Printf(TEXT("chapter level %d has no boss; its generated boss stages have no boss character"), Level));
		}
	}
}
