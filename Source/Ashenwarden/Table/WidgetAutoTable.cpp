/*
 * Imports the button sequences one row at a time, each under its nID. A repeated nID is reported,
 * and the later row replaces the earlier one.
 */
#include "Ashenwarden/Table/WidgetAutoTable.h"

void UWidgetAutoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FWidgetAutoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.eWidgetAutoName = GetEnum<EWidgetAutoName>(Row, TEXT("EWidgetAutoName"), TEXT("szWidgetAutoName"));
	// Always read: a row without the column holds PastTheLobby, not the new-row default.
	NewRow.eWidgetAutoType = GetEnum<EWidgetAutoType>(Row, TEXT("EWidgetAutoType"), TEXT("szWidgetAutoType"));
	NewRow.ButtonNum = GetInt(Row, TEXT("nButtonNum"));
	// From here a step is a pair of columns with the same digit, a widget and its button number.
	// The digit has to match in field and column, since a mix-up between steps would still
	// compile.
	NewRow.eStepWidgetName0 = GetEnum<EWidgetName>(Row, TEXT("EWidgetName"), TEXT("szWidgetName0"));
	NewRow.ButtonNum0 = GetInt(Row, TEXT("nButtonNum0"));
	NewRow.eStepWidgetName1 = GetEnum<EWidgetName>(Row, TEXT("EWidgetName"), TEXT("szWidgetName1"));
	NewRow.ButtonNum1 = GetInt(Row, TEXT("nButtonNum1"));
	NewRow.eStepWidgetName2 = GetEnum<EWidgetName>(Row, TEXT("EWidgetName"), TEXT("szWidgetName2"));
	NewRow.ButtonNum2 = GetInt(Row, TEXT("nButtonNum2"));
	NewRow.eStepWidgetName3 = GetEnum<EWidgetName>(Row, TEXT("EWidgetName"), TEXT("szWidgetName3"));
	NewRow.ButtonNum3 = GetInt(Row, TEXT("nButtonNum3"));
	// The test has to come before Add, after which the ID would always be found.
	if (Tables.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables.Add(NewRow.ID, NewRow);
}
