// The summon roulette table: the prize of each slot of the roulette event's wheel. The wheel shows
// the rows with ids 1 to 8 as its slots; a spin's answer (item and count) is turned back into its
// slot by FindID.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

struct FSummonRouletteRow : public FRowBase
{
	int32 nID = 0;
	FUpgradeNeedItem Result;
};

class USummonRouletteTable : public UQVTableBase
{
	AW_CLASS(USummonRouletteTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("SummonRoulette")); }

	const FSummonRouletteRow* GetResult(int32 ID) const { return Results.Find(ID); }
	// The id of the first row, in table order, whose prize is that item and count; 0 when none is.
	int32 FindID(int32 ItemID, int32 Count) const;
	const TMap<int32, FSummonRouletteRow>& GetResults() const { return Results; }

	void InitLoad() override { Results.Empty(); }
	// Rows are taken as they come: what the import finds goes to the verbose log only.
	bool ReportsImportProblems() const override { return false; }
	// A row whose "Result" lacks an item and a count is dropped.
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Results.Num(); }

private:
	TMap<int32, FSummonRouletteRow> Results;
};
