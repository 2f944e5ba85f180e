/*
 * Fills two maps from each row: the values by id, and the first id seen for each state. A repeated
 * id overwrites its values, but a state's default id stays as first set: with rows 11 and 12 of
 * one state, it remains 11.
 */
#include "Ashenwarden/Table/MesmerizedTable.h"

void UMesmerizedTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FMesmerizedRow R;
	R.ID = GetInt(Row, TEXT("nID"));
	R.MesmerizedState = GetEnum<EMesmerizedState>(Row, TEXT("EMesmerizedState"), TEXT("szMesmerized"));
	R.EffectName = GetName2(Row, TEXT("szEffectName"));
	R.Duration = GetFloat(Row, TEXT("fDuration"));
	R.MesProbability = GetFloat(Row, TEXT("fMesProbability"));
	R.Damage = GetFloat(Row, TEXT("fDamage"));
	R.DamageTick = GetFloat(Row, TEXT("fDamageTick"));
	R.EffectID = GetInt(Row, TEXT("nEfffectID"));
	if (Tables.Contains(R.ID))
	{
		ReportDuplicateKey(TEXT("nID"), R.ID);
	}
	Tables.Add(R.ID, R);
	if (!DefaultMesmerizedTable.Contains(R.MesmerizedState))
	{
		DefaultMesmerizedTable.Add(R.MesmerizedState, R.ID);
	}
}
