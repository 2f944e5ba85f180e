/*
 * Reads each row's minimum and maximum stats and stores them under the row's nID.
 */
#include "Ashenwarden/Table/CharacterLevelsTable.h"

void UCharacterLevelsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FCharacterLevelRow R;
	// Kept only as the map key, as FCharacterLevelRow declares no field for it.
	const int32 ID = GetInt(Row, TEXT("nID"));
	R.MaxLevel = GetInt(Row, TEXT("nMaxLevel"));
	R.HPMin = GetFloat(Row, TEXT("fHPMin"));
	R.HPMax = GetFloat(Row, TEXT("fHPMax"));
	// The column names must stay spelled as in the table file.
	R.DefenseMin = GetFloat(Row, TEXT("fDefanceMin"));
	R.DefenceMax = GetFloat(Row, TEXT("fDefanceMax"));
	R.AttackMin = GetFloat(Row, TEXT("fAttackMin"));
	R.AttackMax = GetFloat(Row, TEXT("fAttackMax"));
	R.AttackSpeedMin = GetFloat(Row, TEXT("fAttackSpeedMin"));
	R.AttackSpeedMax = GetFloat(Row, TEXT("fAttackSpeedMax"));
	Tables.Add(ID, R);
}
