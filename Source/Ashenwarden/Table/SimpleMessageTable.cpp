/*
 * Stores each message row under its nID with both texts side by side, starting from an empty map
 * at InitLoad.
 */
#include "Ashenwarden/Table/SimpleMessageTable.h"

void USimpleMessageTable::InitLoad()
{
	Tables.Empty();
}

void USimpleMessageTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FSimpleMessageRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.eMessage = GetEnum<ESimpleMessage>(Row, TEXT("ESimpleMessage"), TEXT("szSimpleMessage"));
	NewRow.szKor = GetText(Row, TEXT("szKor"));
	NewRow.szEng = GetText(Row, TEXT("szEng"));
	if (Tables.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	// Runs even after a duplicate report, so the last row with a given nID wins.
	Tables.Add(NewRow.ID, NewRow);
}
