/*
 * Stores each money row under its id and again, as a separate copy, under its money kind.
 */
#include "Ashenwarden/Table/MoniesTable.h"

void UMoniesTable::InitLoad()
{
	TableMap.Empty();
	TableMap_Category.Empty();
}

void UMoniesTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FMoneyRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.NameKor = GetString(Row, TEXT("szNameKor"));
	NewRow.Name = FName(NewRow.NameKor);
	NewRow.Category = GetEnum<EMoneyKind>(Row, TEXT("EMoneyKind"), TEXT("szCategory"));
	NewRow.Sprite = GetString(Row, TEXT("szSpritePath"));
	if (TableMap.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	// Both lookups run before the Adds, or the row would find itself. If rows 5 and 9 share a
	// kind, FindCategory gives 9 while FindRow still finds both. Rows of kind None skip this
	// warning.
	if (NewRow.Category != EMoneyKind::None && TableMap_Category.Contains(NewRow.Category))
	{
		ReportCellWarning(TEXT("szCategory"), TEXT("an earlier row has the same money kind; this row's id answers for the kind"));
	}
	TableMap.Add(NewRow.ID, NewRow);
	TableMap_Category.Add(NewRow.Category, NewRow);
}
