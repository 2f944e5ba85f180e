/*
 * Imports each weapon's row, costume and socket names under its nID; a repeated nID is reported
 * and the later row wins.
 */
#include "Ashenwarden/Table/WeaponsTable.h"

void UWeaponsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	const int32 ID = GetInt(Row, TEXT("nID"));
	FWeaponRow R;
	R.Name = GetName2(Row, TEXT("szName"));
	R.CostumeName = GetName2(Row, TEXT("szCostume"));
	R.SocketName = GetName2(Row, TEXT("szSocketName"));
	if (Tables.Contains(ID))
	{
		ReportDuplicateKey(TEXT("nID"), ID);
	}
	Tables.Add(ID, R);
}
