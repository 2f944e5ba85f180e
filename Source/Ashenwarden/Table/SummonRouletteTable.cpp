/*
 * Turns each row's "Result" cell into a prize item and count stored under nID, and lets FindID
 * search the stored rows by that prize.
 */
#include "Ashenwarden/Table/SummonRouletteTable.h"

int32 USummonRouletteTable::FindID(int32 ItemID, int32 Count) const
{
	for (const TPair<int32, FSummonRouletteRow>& Pair : Results)
	{
		if (Pair.Value.Result.ItemID == ItemID && Pair.Value.Result.Count == int64(Count))
		{
			return Pair.Value.nID;
		}
	}
	return 0;
}

void USummonRouletteTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FSummonRouletteRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	const TArray<int32> Values = GetIntSplit(Row, TEXT("Result"));
	if (Values.Num() < 2)
	{
		ReportCellError(TEXT("Result"), TEXT("expected a prize item and its count (\"id#count\"); the slot is dropped"));
		return;
	}
	// Extra numbers only cause a warning, so "7#100#3" still loads as item 7 with count 100.
	if (Values.Num() > 2)
	{
		ReportCellWarning(TEXT("Result"), FString::Printf(TEXT("holds %d numbers; only the first item and count are used"), Values.Num()));
	}
	NewRow.Result = FUpgradeNeedItem(Values[0], int64(Values[1]));
	// A repeated nID is reported, then the later row replaces the earlier one.
	if (Results.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
	}
	Results.Add(NewRow.nID, NewRow);
}
