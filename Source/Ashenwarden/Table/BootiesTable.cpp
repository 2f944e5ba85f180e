/*
 * Turns each JSON row into a booty record and stores it in TableMap under its nID, where Find
 * looks it up. CollectionSort and CurrCount are not filled here and keep their defaults.
 */
#include "Ashenwarden/Table/BootiesTable.h"

void UBootiesTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FBootyInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.Stat = GetEnum<EBootyStat>(Row, TEXT("EBootyStat"), TEXT("szStat"));
	NewRow.Sprite = GetString(Row, TEXT("Sprite"));
	NewRow.UpgradeState = GetInt(Row, TEXT("nUpgradeState"));
	NewRow.EffectPercent = GetInt(Row, TEXT("nEffectPercent"));
	// Decimal text, every digit kept (E-notation is expanded first).
	NewRow.NeedCount = GetBigInteger(Row, TEXT("nNeedCount"));
	if (NewRow.NeedCount.getSign() < 0)
	{
		ReportCellError(TEXT("nNeedCount"), TEXT("a level-up cannot take a negative amount"));
	}
	NewRow.CollectionCost = GetInt(Row, TEXT("nCollectionCost"));
	NewRow.NeedLevel = GetInt(Row, TEXT("nNeedLevel"));
	// Checked before the Add, since afterwards the key would be present for each row; the later
	// row replaces the earlier one.
	if (TableMap.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	TableMap.Add(NewRow.ID, NewRow);
}
