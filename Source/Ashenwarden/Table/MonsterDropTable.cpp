/*
 * Reads each drop row into two maps, one by id and one by drop kind, each with its own copy. The
 * id serves only as a map key and is not kept in the row.
 */
#include "Ashenwarden/Table/MonsterDropTable.h"

void UMonsterDropTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	const int32 ID = GetInt(Row, TEXT("nID"));
	FMonsterDropRow R;
	R.Name = GetName2(Row, TEXT("Name"));
	R.Kind = GetEnum<EMonsterDropKind>(Row, TEXT("EMonsterDropKind"), TEXT("Kind"));
	R.ItemID = GetInt(Row, TEXT("ItemID"));
	R.Chance = GetFloat(Row, TEXT("Chance"));
	R.UseBuffChanceUP = GetEnum<EExpendableType>(Row, TEXT("EExpendableType"), TEXT("UseBuffChanceUP"));
	// An absent factor would read 0 and make the drop impossible while the buff runs: it keeps 1.
	R.UseBuffChanceUP_Value = Row->HasField(TEXT("UseBuffChanceUP_Value")) ? GetFloat(Row, TEXT("UseBuffChanceUP_Value")) : 1.0f;
	R.UseBuffCountUP = GetEnum<EExpendableType>(Row, TEXT("EExpendableType"), TEXT("UseBuffCountUP"));
	R.UseBuffCountUP_Value = GetFloat(Row, TEXT("UseBuffCountUP_Value"));
	R.UseStat = GetEnum<EMonsterDropUseStat>(Row, TEXT("EMonsterDropUseStat"), TEXT("UseStat"));
	R.SpawnDropItem = GetInt(Row, TEXT("SpawnDropItem"));
	if (Tables.Contains(ID))
	{
		ReportDuplicateKey(TEXT("nID"), ID);
	}
	Tables.Add(ID, R);
	// A second row of the same kind replaces the first here without a report, since only ids are
	// checked. With ids 1 and 2 of one kind, FindKind returns the values of 2, while Find still
	// gives both.
	Kind_Tables.Add(R.Kind, R);
}
