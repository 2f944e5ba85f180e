/*
 * Loads the starting entries of a player record, keyed by row number.
 */
#include "Ashenwarden/Table/PlayerInitDBTable.h"

void UPlayerInitDBTable::InitLoad()
{
	Tables_.Empty();
}

void UPlayerInitDBTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	// "nID" and "ID" are separate columns: two rows may give the same ID, and only a repeated
	// "nID" is reported and replaces the earlier row.
	const int32 Key = GetInt(Row, TEXT("nID"));
	FPlayerInitDBRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("ID"));
	const FString Category = GetString(Row, TEXT("Category"));
	NewRow.Category = Category.IsEmpty() ? FName() : FName(Category);
	NewRow.AwakenLevel = GetInt(Row, TEXT("AwakenLevel"));
	NewRow.Level = GetInt(Row, TEXT("Level"));
	NewRow.Count = GetInt(Row, TEXT("Count"));
	if (Tables_.Contains(Key))
	{
		ReportDuplicateKey(TEXT("nID"), Key);
	}
	Tables_.Add(Key, NewRow);
}
