/*
 * Imports the trainable stats into two maps that are emptied and filled together: the rows by id,
 * and the row id by stat kind. A lookup by kind yields an id, which then leads to the row.
 */
#include "Ashenwarden/Table/EnhanceLevelsInfoTable.h"

void UEnhanceLevelsInfoTable::InitLoad()
{
	Tables_.Empty();
	EnhanceByTableIDs_.Empty();
}

void UEnhanceLevelsInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FEnhanceLevelsInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.Enable = GetInt(Row, TEXT("Enable"));
	NewRow.szStatsSort = GetString(Row, TEXT("szStatsSort"));
	NewRow.Enhance = GetEnum<EEnhanceLevel>(Row, TEXT("EEnhanceLevel"), TEXT("Enhance"));
	NewRow.szEnhance = GetString(Row, TEXT("Enhance"));
	NewRow.TableExplanation = GetString(Row, TEXT("TableExplanation"));
	NewRow.Sprite = GetString(Row, TEXT("Sprite"));
	if (Tables_.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
	}
	// A repeated id with the same stat was already reported above, so only a different id is
	// warned about here.
	if (const int32* Earlier = EnhanceByTableIDs_.Find(NewRow.Enhance); Earlier && *Earlier != NewRow.nID)
	{
		ReportRowWarning(FString::Printf(TEXT("row %d names the stat %s again (first named by row %d); the stat's lookup gives this row"),
			NewRow.nID, *EnumToString(NewRow.Enhance), *Earlier));
	}
	// Both keys are copied out first because the row is moved into the map.
	const int32 ID = NewRow.nID;
	const EEnhanceLevel Kind = NewRow.Enhance;
	Tables_.Add(ID, MoveTemp(NewRow));
	// Add replaces the entry: if rows 3 and 8 name one stat, its lookup gives 8.
	EnhanceByTableIDs_.Add(Kind, ID);
}
