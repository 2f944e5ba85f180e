// The treasure stage table ("TreasureStages"): the stages of the treasure dungeon, each with a time
// limit, a hunt count, the monsters' combat stats, the clear reward, up to four spawn entries and a
// boss. The import turns monster names into character ids through the characters table.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/StagesTable.h"

// The monsters' combat stats come from the table files.
struct FTreasureStageInfoRow : public FStageMonsterStats
{
	// The stage; also the key.
	int32 ID = 0;
	float TimeLimit = 0.f;
	float HuntCount = 0.f;
	// Not in the table files.
	int32 StageRank = 0;
	FString AttackDamageString;
	FString AttackDamageString2;
	TArray<FInventoryItemInfo> Clear_RewardItems;
	// Not in the table files.
	TArray<FInventoryItemInfo> Defeat_RewardItems;
	// At most NumMonsterSlots entries, in slot order; slots naming no character are left out.
	TArray<FStageMonster> StageMonsters;
	FStageMonster BossMonster;
};

class UTreasureStagesTable : public UQVTableBase
{
	AW_CLASS(UTreasureStagesTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("TreasureStages")); }
	static constexpr int32 NumMonsterSlots = 4;

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Find(ID); }
	const void* Find(int32 ID) const override { return Tables.Find(ID); }
	const FTreasureStageInfoRow* FindRow(int32 ID) const { return Tables.Find(ID); }
	const TMap<int32, FTreasureStageInfoRow>& GetTables() const { return Tables; }
	const TArray<const FTreasureStageInfoRow*>& GetTableList() const { return TableList_; }
	// The characters table the import read (null when it could not be loaded).
	UCharactersTable* GetCharactersTable() const { return CharactersTable_.Get(); }

	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	TMap<int32, FTreasureStageInfoRow> Tables;
	TObjectPtr<UCharactersTable> CharactersTable_;
	// Points into Tables; rebuilt by ReloadData.
	TArray<const FTreasureStageInfoRow*> TableList_;
	// Lower-cased character name -> character id, for the import.
	TMap<FName, int32> CharacterIDs_;
};
