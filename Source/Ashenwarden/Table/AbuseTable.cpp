#include "Ashenwarden/Table/AbuseTable.h"

void UAbuseTable::InitLoad()
{
	KorWords.Empty();
}

void UAbuseTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	// The identifier is read and not kept.
	GetInt(Row, TEXT("nID"));
	KorWords.Add(GetString(Row, TEXT("Kor")));
}
