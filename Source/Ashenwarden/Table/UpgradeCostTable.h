// The upgrade cost table: the gold cost of each stat-training level, as big integers.
//
// It holds a row for every level from 1 to 500 and one row at the first level of each later block of
// 500 levels (501, 1001, ...); a level inside a later block costs its block row's Cost plus Acc for
// each level above the row. A level the table lacks is answered by the last row imported.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FUpgradeCostRow : public FRowBase
{
	// The training level the row prices.
	int32 ID = 0;
	// Gold cost of the level ID.
	FBigInteger Cost;
	// Cost added for each level above ID within the row's block.
	FBigInteger Acc;
};

class UUpgradeCostTable : public UQVTableBase
{
	AW_CLASS(UUpgradeCostTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("UpgradeCost")); }

	using UQVTableBase::Find;
	// The row of the level; the last imported row for a level the table lacks. Never null.
	void* Find(int32 Level) override;
	// Writes the Cost of every level from 1 to 500 into Out under the level. A level the table lacks
	// is left out (the import reports it) rather than read from a row that is not there.
	void Init_Until500(TMap<int64, FBigInteger>& Out) const;

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void EndLoad() override;
	void ReloadData() override;
	int32 GetNumRows() const override { return Tables_.Num(); }

	const TMap<int32, FUpgradeCostRow>& GetTables() const { return Tables_; }
	const FUpgradeCostRow& GetLastUpgradeCost() const { return LastUpgradeCost; }
	int32 GetLastID() const { return LastID; }

private:
	TMap<int32, FUpgradeCostRow> Tables_;
	FUpgradeCostRow LastUpgradeCost;
	int32 LastID = 0;
	// Rows by level for the levels 0 .. the highest level (built by ReloadData; points into
	// Tables_), so that a lookup is one index whatever the levels are; empty for tables whose
	// levels are negative or too far apart, which are searched in Tables_.
	TArray<FUpgradeCostRow*> RowsByLevel_;
};
