/*
 * Stores each expendable twice, by item id and by name, so that both lookups are direct. The two
 * maps hold separate copies, so a row must be written to both.
 */
#include "Ashenwarden/Table/ExpendableInfoTable.h"

void UExpendableInfoTable::InitLoad()
{
	Tables_.Empty();
	TablesByName_.Empty();
}

void UExpendableInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FExpendableInfoRow NewRow;
	NewRow.ItemID = GetInt(Row, TEXT("nID"));
	NewRow.ExpendableName = GetEnum<EExpendableName>(Row, TEXT("EExpendableName"), TEXT("szExpendableName"));
	NewRow.ExpendableType = GetEnum<EExpendableType>(Row, TEXT("EExpendableType"), TEXT("szExpendableType"));
	NewRow.Value = GetInt(Row, TEXT("nValue"));
	NewRow.Sprite = GetString(Row, TEXT("szSprite"));
	if (Tables_.Contains(NewRow.ItemID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ItemID);
	}
	// A repeated id is reported above, then the later row replaces the earlier one here.
	Tables_.Add(NewRow.ItemID, NewRow);
	TablesByName_.Add(NewRow.ExpendableName, NewRow);
}

