// The drop items table: drop groups of up to five items, each with a drop weight and a count range,
// with the running sums of the weights and their total ready for a weighted choice.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

struct FDropItemData : public FRowBase
{
	int32 ItemTableID = 0;
	int32 DropWeight = 0;
	int32 MinCount = 0;
	int32 MaxCount = 0;
	// DropWeight summed over the row's entries up to and including this one.
	int32 SumDropWeight = 0;
};

struct FDropItemRow : public FRowBase
{
	int32 ID = 0;
	// The last entry's SumDropWeight; 0 without entries.
	int32 TotalDropWeight = 0;
	float DropProbability = 0.f;
	TArray<FDropItemData> DropItemDataList;

	// The entry a roll in [0, TotalDropWeight) picks by the running sums (a roll outside the range
	// is clamped); null when the total is 0, so a weighted pick never divides by zero.
	const FDropItemData* PickEntry(int32 Roll) const;
};

class UDropItemsTable : public UQVTableBase
{
	AW_CLASS(UDropItemsTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("DropItems")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Find(ID); }
	const TMap<int32, FDropItemRow>& GetTables() const { return Tables; }

	void InitLoad() override { Tables.Empty(); }
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

	// The number of numbered item columns the import reads.
	int32 DropItemColumnCount = 5;

private:
	TMap<int32, FDropItemRow> Tables;
};
