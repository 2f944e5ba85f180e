/*
 * Imports enabled recipes into a map by id, rejecting a row before it reaches the map if its
 * result is incomplete. A rejected or disabled row therefore leaves an earlier recipe of the same
 * id in place.
 */
#include "Ashenwarden/Table/MakingsInfoTable.h"

void UMakingsInfoTable::InitLoad()
{
	Tables_.Empty();
}

void UMakingsInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row || GetInt(Row, TEXT("Enable")) == 0)
	{
		return;
	}
	FMakingInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.CraftKind = GetEnum<ECraftKind>(Row, TEXT("ECraftKind"), TEXT("CraftKind"));
	const TArray<int32> Result = GetIntSplit(Row, TEXT("ResultItems"));
	// Both Result[0] and Result[1] are read below, so two numbers are the minimum: "1021#5" gives
	// item 1021 with count 5, while "1021" alone drops the recipe.
	if (Result.Num() < 2)
	{
		ReportCellError(TEXT("ResultItems"), TEXT("expected a result item and its count (\"id#count\"); the recipe is left out"));
		return;
	}
	if (Result.Num() > 2)
	{
		ReportCellWarning(TEXT("ResultItems"), FString::Printf(TEXT("holds %d numbers; only the first item and count are used"), Result.Num()));
	}
	NewRow.ResultItem = FUpgradeNeedItem(Result[0], Result[1]);
	NewRow.MakingNeedItems = GetItemPairs(Row, TEXT("MakingNeedItems"));
	if (NewRow.CraftKind == ECraftKind::None)
	{
		ReportCellWarning(TEXT("CraftKind"), TEXT("the recipe names no kind and can never be crafted"));
	}
	if (Tables_.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables_.Add(NewRow.ID, NewRow);
}
