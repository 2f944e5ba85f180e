/*
 * Stores the buff rows by BuffType, not by nID, so FindBuff needs only the buff kind. The nID is
 * plain data here: two rows that share it both stay if their kinds differ.
 */
#include "Ashenwarden/Table/CharacterBuffTable.h"

void UCharacterBuffTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FCharacterBuffRow R;
	R.ID = GetInt(Row, TEXT("nID"));
	R.BuffName = GetName2(Row, TEXT("szName"));
	R.BuffType = GetEnum<ECharacterBuffType>(Row, TEXT("ECharacterBuffType"), TEXT("szBuffType"));
	if (Tables.Contains(R.BuffType))
	{
		ReportCellWarning(TEXT("szBuffType"), FString::Printf(TEXT("an earlier row is for the buff %s; this row replaces it"), *EnumToString(R.BuffType)));
	}
	Tables.Add(R.BuffType, R);
}
