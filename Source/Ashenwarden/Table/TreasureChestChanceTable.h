// The treasure chest chance table: what each treasure chest item can give, as up to twenty entries
// of a chance, the kind of thing given and its parameters.
#pragma once

#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FTreasureChestChanceItemRow : public FRowBase
{
	int32 Chance = 0;
	ETreasureChestKind Kind = ETreasureChestKind::None;
	// The entry's parameters in cell order (read in single precision).
	TArray<double> Level;
};

struct FTreasureChestChanceRow : public FRowBase
{
	static constexpr int32 MaxEntries = 20;

	// The chest's item id.
	int32 ItemID = 0;
	FString Name;
	TArray<FTreasureChestChanceItemRow> Chance;

	// The sum of the entries' chances, negative ones counted as 0.
	int64 GetTotalChance() const;
	// The entry a roll in [0, total) picks, each entry weighed by its chance (negative chances count
	// as 0; a roll outside the range is clamped). Null when no entry has a chance above 0.
	const FTreasureChestChanceItemRow* PickEntry(int64 Roll) const;
};

class UTreasureChestChanceTable : public UQVTableBase
{
	AW_CLASS(UTreasureChestChanceTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("TreasureChestChance")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return TableMap.Find(ID); }
	const TMap<int32, FTreasureChestChanceRow>& GetTableMap() const { return TableMap; }

	void InitLoad() override { TableMap.Empty(); }
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }
	// A later row of the same chest appends its entries to the chest.
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override {}
	// Reports a chest whose chances add up to nothing.
	void EndLoad() override;
	int32 GetNumRows() const override { return TableMap.Num(); }

private:
	TMap<int32, FTreasureChestChanceRow> TableMap;
};
