/*
 * Keeps the rows of the error table and, beside them, a ready map from code to text. Rows arrive
 * through LoadTableElement, ReloadData then builds the texts from them, and FindMessage reads just
 * that second map, so a newly loaded code gives an empty text until ReloadData has run.
 */
#include "Ashenwarden/Table/NetErrorMessageTable.h"

#include "Engine/Text/StringTable.h"

FText UNetErrorMessageTable::FindMessage(int32 Code) const
{
	if (const FText* Text = Messages.Find(Code))
	{
		return *Text;
	}
	return FText::GetEmpty();
}

void UNetErrorMessageTable::InitLoad()
{
	Tables.Empty();
	Messages.Empty();
}

void UNetErrorMessageTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FNetErrorMessageRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.szMessage = GetText(Row, TEXT("szMessage"));
	if (Tables.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables.Add(NewRow.ID, NewRow);
}

void UNetErrorMessageTable::ReloadData()
{
	Messages.Empty();
	// The string table is loaded first: a table not yet registered would otherwise leave every
	// error popup blank for the whole run.
	const FName TableId(StringTableId());
	FStringTableRegistry& Registry = FStringTableRegistry::Get();
	Registry.FindOrLoadStringTable(TableId);
	for (const TPair<int32, FNetErrorMessageRow>& Pair : Tables)
	{
		const FString Key = FString::Printf(TEXT("%d"), Pair.Key);
		// A code without an entry stays out of Messages, so FindMessage answers it with the empty
		// text.
		if (Registry.HasEntry(TableId, Key))
		{
			Messages.Add(Pair.Key, FText::FromStringTable(TableId, Key, EStringTableLoadingPolicy::FindOrLoad));
		}
	}
}
