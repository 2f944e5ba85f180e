#include "Ashenwarden/Table/DailyRewardTable.h"

void UDailyRewardTable::InitLoad()
{
	// Only the rows by id start again; the list keeps its rows, so a second import appends them again.
	Tables_.Empty();
}

void UDailyRewardTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FDailyRewardRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.ItemID = GetInt(Row, TEXT("ItemID"));
	NewRow.ItemCount = GetInt(Row, TEXT("ItemCount"));

	// A day given twice is listed once: the later row takes the earlier one's place in both the map
	// and the list, so the list the screen shows and the row the server grants agree.
	if (Tables_.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
		const int32 Index = Array_.IndexOfByPredicate([&NewRow](const FDailyRewardRow& R) { return R.nID == NewRow.nID; });
		if (Index != INDEX_NONE)
		{
			Array_[Index] = NewRow;
		}
	}
	else
	{
		Array_.Add(NewRow);
	}
	Tables_.Add(NewRow.nID, NewRow);
}
