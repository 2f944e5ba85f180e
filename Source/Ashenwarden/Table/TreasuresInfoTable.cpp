/*
 * Imports the treasures and compares each one's category with its id. A category that does not fit
 * only causes a warning: the row is stored all the same, and a repeated nID replaces the earlier
 * row.
 */
#include "Ashenwarden/Table/TreasuresInfoTable.h"

#include "Ashenwarden/Table/RunesInfoTable.h"

void UTreasuresInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FTreasureInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.Type = GetEnum<EEquipType>(Row, TEXT("EEquipType"), TEXT("Category"));
	if (NewRow.Type != EEquipType::TreasureRing && NewRow.Type != EEquipType::TreasureNecklace && NewRow.Type != EEquipType::TreasureEarring)
	{
		ReportCellWarning(TEXT("Category"), TEXT("is no treasure kind (TreasureRing, TreasureNecklace, TreasureEarring); the treasure is left off the treasure lists"));
	}
	else if (NewRow.nID >= 50100 && NewRow.nID <= 50399 && int32(NewRow.Type) != (NewRow.nID - 50100) / 100 + int32(EEquipType::TreasureRing))
	{
		// Id 50234 gives (50234 - 50100) / 100 = 1, so its kind must be one past TreasureRing.
		// This needs the three treasure kinds to stay consecutive in the enum, in the order of the
		// id ranges.
		ReportCellWarning(TEXT("Category"), TEXT("differs from the kind the treasure's id stands for; the player's record files it by its id"));
	}
	NewRow.Grade = GetInt(Row, TEXT("Grade"));
	URunesInfoTable::ReadNumberedStats(Row, TEXT("Equip_Value"), TEXT("Equip_Stat"), TEXT("ERuneStat"), 2, NewRow.EquipStats);
	URunesInfoTable::ReadNumberedStats(Row, TEXT("Possess_Value"), TEXT("Possess_Stat"), TEXT("ERuneStat"), 2, NewRow.PossessStats);
	NewRow.Sprite = GetString(Row, TEXT("szSpritePath"));
	if (Tables_.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
	}
	Tables_.Add(NewRow.nID, NewRow);
}
