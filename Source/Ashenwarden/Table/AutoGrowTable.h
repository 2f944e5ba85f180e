// The auto-grow table ("AutoGrowUp"): the skills the balance simulation grows and equips, with their
// priority (higher first) and group (at most one equipped skill per non-zero group).
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

struct FAutoGrowRow : public FRowBase
{
	int32 nID = 0;
	// The key of the table.
	int32 SkillID = 0;
	FString SkillName;
	// 0: no group.
	int32 Group = 0;
	int32 Priority = 0;
	// Always three entries.
	TArray<int32> SkillLevels;
};

class UAutoGrowTable : public UQVTableBase
{
	AW_CLASS(UAutoGrowTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("AutoGrowUp")); }
	static constexpr int32 NumSkillLevels = 3;

	const TMap<int32, FAutoGrowRow>& GetTables() const { return Tables_; }
	// Every imported row (rows sharing a skill id included), highest priority first.
	const TArray<FAutoGrowRow>& GetSortedTables() const { return SortedTables_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void EndLoad() override;
	int32 GetNumRows() const override { return SortedTables_.Num(); }

private:
	TMap<int32, FAutoGrowRow> Tables_;
	TArray<FAutoGrowRow> SortedTables_;
};
