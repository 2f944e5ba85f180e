/*
 * Stores each purchase row twice: in Tables_ by nID, and in TableKinds_ by pass kind and then
 * level. Find reads the first map and Kind_Find the second, so a change to a stored row must be
 * made in both.
 */
#include "Ashenwarden/Table/BuyMissionPassInfoTable.h"

const FBuyMissionPassInfoRow* UBuyMissionPassInfoTable::Kind_Find(EMissionKind Kind, int32 Level) const
{
	// Two lookups, and a miss in either gives null. The returned row lives in TableKinds_, so it
	// must not be kept past InitLoad.
	const FBuyMissionPassInfoKind* Entry = TableKinds_.Find(Kind);
	if (!Entry)
	{
		return nullptr;
	}
	return Entry->Tables.Find(Level);
}

void UBuyMissionPassInfoTable::InitLoad()
{
	Tables_.Empty();
	TableKinds_.Empty();
}

void UBuyMissionPassInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FBuyMissionPassInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.Kind = GetEnum<EMissionKind>(Row, TEXT("EMissionKind"), TEXT("Kind"));
	NewRow.Level = GetInt(Row, TEXT("Level"));
	NewRow.ProductID = GetInt(Row, TEXT("ProductID"));
	NewRow.Price = GetInt(Row, TEXT("Price"));
	NewRow.OrderID = GetInt(Row, TEXT("OrderID"));
	if (Tables_.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables_.Add(NewRow.ID, NewRow);
	FBuyMissionPassInfoKind& Entry = TableKinds_.FindOrAdd(NewRow.Kind);
	if (Entry.Tables.Contains(NewRow.Level))
	{
		ReportRowWarning(FString::Printf(TEXT("another row is for the same pass %s and level %d; this row replaces it"),
			*EnumToString(NewRow.Kind), NewRow.Level));
	}
	Entry.Tables.Add(NewRow.Level, NewRow);
}
