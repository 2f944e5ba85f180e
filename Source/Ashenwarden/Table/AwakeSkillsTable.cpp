/*
 * Gathers the numbered item and count cells of a record into one list of needed items per id.
 */
#include "Ashenwarden/Table/AwakeSkillsTable.h"

void UAwakeSkillsTable::InitLoad()
{
	Tables.Empty();
}

void UAwakeSkillsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FAwakeSkillRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	for (int32 Slot = 1; Slot <= NumItemSlots; ++Slot)
	{
		const int32 ItemID = GetInt(Row, NumberedKey(TEXT("nAwakeNeededItemID"), Slot));
		// An empty slot is skipped and does not end the list: items in slots 1 and 3 give two
		// entries.
		if (ItemID == 0)
		{
			continue;
		}
		const int32 Count = GetInt(Row, NumberedKey(TEXT("nAwakeNeededItemCount"), Slot));
		NewRow.AwakeNeededItems.Add(FUpgradeNeedItem(ItemID, int64(Count)));
	}
	if (Tables.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables.Add(NewRow.ID, MoveTemp(NewRow));
}
