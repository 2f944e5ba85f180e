// What a killed monster can drop: one row per kind of drop with its chance (above 0.99 the drop is
// certain and no roll is made), the item it gives where the stage supplies none, the reward buffs
// and pet stat that raise it, and whether a drop actor is spawned.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FMonsterDropRow : public FRowBase
{
	FName Name;
	EMonsterDropKind Kind = EMonsterDropKind::None;
	int32 ItemID = 0;
	float Chance = 0.0f;
	EExpendableType UseBuffChanceUP = EExpendableType::None;
	// The chance's factor while UseBuffChanceUP is active; 1 when the column is absent.
	float UseBuffChanceUP_Value = 1.0f;
	EExpendableType UseBuffCountUP = EExpendableType::None;
	float UseBuffCountUP_Value = 1.0f;
	EMonsterDropUseStat UseStat = EMonsterDropUseStat::None;
	int32 SpawnDropItem = 0;

	// A chance above this drops without a roll.
	static constexpr float CertainChance = 0.99f;
};

class UMonsterDropTable : public UQVTableBase
{
	AW_CLASS(UMonsterDropTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("MonsterDrop")); }

	void* Find(int32 ID) override { return Tables.Find(ID); }
	const void* Find(int32 ID) const override { return Tables.Find(ID); }
	const FMonsterDropRow* FindKind(EMonsterDropKind Kind) const { return Kind_Tables.Find(Kind); }

	// Kind_Tables is not emptied: the loader imports every file into a fresh table.
	// An unknown name reads as None without a message: the import reports nothing.
	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override { Tables.Empty(); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

	TMap<int32, FMonsterDropRow> Tables;
	TMap<EMonsterDropKind, FMonsterDropRow> Kind_Tables;
};
