/*
 * Turns each artifact record into a typed row stored under its nID; ConditionStat and ExpKor are
 * not read here and keep their defaults.
 */
#include "Ashenwarden/Table/ArtifactsInfoTable.h"

#include "Ashenwarden/Table/RunesInfoTable.h"

void UArtifactsInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FArtifactInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	// A missing "Enable" reads 0: the artifact is not listed.
	NewRow.Enable = GetInt(Row, TEXT("Enable"));
	NewRow.Sprite = GetString(Row, TEXT("Sprite"));
	NewRow.MaxLevel = GetInt(Row, TEXT("nMaxLevel"));
	URunesInfoTable::ReadNumberedStats(Row, TEXT("nValue"), TEXT("szType"), TEXT("EArtifactStat"), 2, NewRow.Stats);
	if (Tables_.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	// Add replaces the value under an existing key, so of two rows with one nID the later stays.
	Tables_.Add(NewRow.ID, NewRow);
}
