/*
 * Imports the path of each widget under the row's nID, not under the widget's name; a repeated nID
 * is reported and the later row wins.
 */
#include "Ashenwarden/Table/WidgetPathsTable.h"

void UWidgetPathsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FWidgetPathRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.eWidgetName = GetEnum<EWidgetName>(Row, TEXT("EWidgetName"), TEXT("szWidgetName"));
	NewRow.szPath = GetText(Row, TEXT("szPath"));
	if (Tables.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables.Add(NewRow.ID, NewRow);
}
