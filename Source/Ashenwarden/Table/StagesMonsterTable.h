// The monster pools of the generated story stages: per chapter level (1 to 8) the boss characters
// and the monster characters a generated stage draws from. One JSON row per (chapter level, boss
// name, monster name); names become character identifiers through the characters table.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

class UCharactersTable;

struct FStageMonsterRow : public FRowBase
{
	int32 Chapter = 0;
	// Each identifier at most once, in the order first met.
	TArray<int32> BossIDs;
	TArray<int32> MonsterIDs;
};

class UStagesMonsterTable : public UQVTableBase
{
	AW_CLASS(UStagesMonsterTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("StageMonster")); }

	void* Find(int32 Chapter) override { return Tables.Find(Chapter); }
	const void* Find(int32 Chapter) const override { return Tables.Find(Chapter); }

	// One boss of the chapter level's pool, drawn with the C-library random stream; 0 when the pool
	// is empty. A chapter level without a row gets an empty one.
	int32 RandBoss(int32 Chapter);
	// The chapter level's monsters in shuffled order (the pool keeps its own order); may hold fewer
	// than three identifiers, or none.
	TArray<int32> RandMonster(int32 Chapter);

	// The chapter level of a chapter: the chapter modulo 8, 0 read as 8 (so 1 to 8).
	static int32 ChapterLevel(int32 Chapter);
	// An index in [0, N - 1] drawn as the pools draw: (rand() & 0xFFFFFF) / 16777215 in single
	// precision, times N, truncated and held below N.
	static int32 DrawIndex(int32 N);
	static int32 DrawIndexFrom(int32 RandValue, int32 N);

	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	// Reports chapter levels whose pools cannot fill a generated stage (fewer than three monsters,
	// or no boss).
	void EndLoad() override;
	int32 GetNumRows() const override { return Tables.Num(); }

	void SetCharactersTable(UCharactersTable* Table);

	TMap<int32, FStageMonsterRow> Tables;
	UCharactersTable* CharactersTable_ = nullptr;
	TMap<FName, int32> CharacterIDs_;
};
