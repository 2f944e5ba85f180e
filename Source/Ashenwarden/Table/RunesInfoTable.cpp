/*
 * Reads each rune row into a map keyed by nID. Plain columns are copied directly, while the stats
 * go through ReadNumberedStats, which pairs value and type columns.
 */
#include "Ashenwarden/Table/RunesInfoTable.h"

void URunesInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FRuneInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.ExpStringID = GetString(Row, TEXT("ExpStringID"));
	// Read like every other number: a missing column gives 0, not the default 1.
	NewRow.Grade = GetInt(Row, TEXT("Grade"));
	NewRow.MakingNeedItems = GetItemPairs(Row, TEXT("MakingNeedItems"));
	NewRow.PromotionItemCount = GetInt(Row, TEXT("PromotionItemCount"));
	NewRow.KeepItemCount = GetInt(Row, TEXT("KeepItemCount"));
	NewRow.ReinforceNeedGold = GetInt(Row, TEXT("ReinforceNeedGold"));
	NewRow.AttrKind = GetInt(Row, TEXT("AttrKind"));
	NewRow.AttrValue = GetInt(Row, TEXT("AttrValue"));
	NewRow.MaxAwakeLevel = GetInt(Row, TEXT("MaxAwakeLevel"));
	NewRow.Sprite = GetString(Row, TEXT("Sprite"));
	// The count of 2 covers nValue01 with szType01 and nValue02 with szType02; a value of 0 skips
	// its pair.
	ReadNumberedStats(Row, TEXT("nValue"), TEXT("szType"), TEXT("ERuneStat"), 2, NewRow.Stats);
	if (Tables_.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	// A repeated nID replaces the earlier row.
	Tables_.Add(NewRow.ID, NewRow);
}
