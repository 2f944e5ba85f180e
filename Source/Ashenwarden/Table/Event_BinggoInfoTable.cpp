/*
 * Turns each JSON row into a bingo board and stores it by id, reporting bad cells without
 * rejecting the board. The flat reward list is unpacked into a map from completed lines to
 * product.
 */
#include "Ashenwarden/Table/Event_BinggoInfoTable.h"

void UEvent_BinggoInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Json = RowObject(RowPtr);
	if (!Json)
	{
		return;
	}
	FEventBingoInfoRow NewRow;
	NewRow.ID = GetInt(Json, TEXT("nID"));
	NewRow.NeedItemID = GetInt(Json, TEXT("nNeedItemID"));
	NewRow.NeedCoinCount = GetInt(Json, TEXT("NeedCoinCount"));
	NewRow.Row = GetInt(Json, TEXT("Row"));
	NewRow.Col = GetInt(Json, TEXT("Col"));
	NewRow.VisibleType = GetInt(Json, TEXT("VisibleType"));
	NewRow.BinggoType = GetInt(Json, TEXT("BinggoType"));
	NewRow.BinggoItemList = GetIntSplit(Json, TEXT("szBinggoItems"));
	const TArray<int32> Lines = GetIntSplit(Json, TEXT("szLineCompleteItems"));
	// An odd count means a number is missing somewhere, so no pair can be relied on and the map
	// stays empty.
	if (Lines.Num() % 2 != 0)
	{
		ReportCellError(TEXT("szLineCompleteItems"), FString::Printf(
			TEXT("holds %d numbers, not (lines, product) pairs; the board gets no line reward"), Lines.Num()));
	}
	else
	{
		// Steps by pairs: 1, 501, 3, 502 gives product 501 for one line and 502 for three.
		for (int32 I = 0; I + 1 < Lines.Num(); I += 2)
		{
			if (NewRow.LineCompleteItemDatas.Contains(Lines[I]))
			{
				ReportCellWarning(TEXT("szLineCompleteItems"), FString::Printf(
					TEXT("the reward of %d lines is given twice; the later product %d replaces the earlier"), Lines[I], Lines[I + 1]));
			}
			NewRow.LineCompleteItemDatas.Add(Lines[I], Lines[I + 1]);
		}
	}
	// Only reported; the row is still stored with the price as read.
	if (NewRow.NeedCoinCount < 0)
	{
		ReportCellError(TEXT("NeedCoinCount"), TEXT("a card price cannot be negative"));
	}
	if (Tables_.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables_.Add(NewRow.ID, NewRow);
}
