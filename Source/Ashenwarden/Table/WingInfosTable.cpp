/*
 * Imports the wings under their nID, with item lists, asset paths and effects; a repeated nID is
 * reported and the later row wins.
 */
#include "Ashenwarden/Table/WingInfosTable.h"

void UWingInfosTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FWingInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.UpgradeNeedItems = GetItemPairs(Row, TEXT("szUpgradeNeedItems"));
	NewRow.AwakeNeedItems = GetItemPairs(Row, TEXT("szAwakeNeedItems"));
	NewRow.Sprite = GetString(Row, TEXT("szSpritePath"));
	NewRow.WingMesh = GetString(Row, TEXT("szWingMeshPath"));
	// The effect columns are spelled with three s; an empty or missing one adds nothing.
	for (int32 N = 1; N <= 4; ++N)
	{
		const FString Key = NumberedKey(TEXT("szEffectDataAsssetPath"), N);
		if (!Row->HasField(Key))
		{
			continue;
		}
		const FString Path = GetString(Row, Key);
		if (!Path.IsEmpty())
		{
			// Gaps close up: paths in columns 1 and 3 become entries 0 and 1, so an entry's index
			// does not tell its column.
			NewRow.EffectDataAssetList.Add(Path);
		}
	}
	if (Tables_.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
	}
	Tables_.Add(NewRow.nID, NewRow);
}
