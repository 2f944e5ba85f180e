/*
 * Stores two names per avatar under its nID; a repeated id is reported and the later row replaces
 * the earlier one.
 */
#include "Ashenwarden/Table/AvatarsTable.h"

void UAvatarsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	const int32 ID = GetInt(Row, TEXT("nID"));
	FAvatarRow R;
	R.DataName = GetName2(Row, TEXT("szDataName"));
	R.AvatarName = GetName2(Row, TEXT("szAvatarName"));
	if (Tables.Contains(ID))
	{
		ReportDuplicateKey(TEXT("nID"), ID);
	}
	Tables.Add(ID, R);
}
