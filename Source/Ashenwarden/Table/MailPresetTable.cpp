/*
 * Stores mail presets by id and turns a preset's keys into texts from the mail string table.
 * ReloadData requests that table ahead of use, but GetMailText also loads it on demand, so it does
 * not rely on the earlier request.
 */
#include "Ashenwarden/Table/MailPresetTable.h"

#include "Engine/Text/StringTable.h"

void UMailPresetTable::GetMailText(int32 ID, FText& OutTitle, FText& OutDesc) const
{
	OutTitle = FText::GetEmpty();
	OutDesc = FText::GetEmpty();
	const FMailPresetRow* Row = Tables.Find(ID);
	if (!Row)
	{
		return;
	}
	// The table is looked up or loaded before HasEntry is asked about a key. Title and description
	// are checked separately, so one can be filled while the other stays empty.
	const FName TableId(StringTableId());
	FStringTableRegistry& Registry = FStringTableRegistry::Get();
	Registry.FindOrLoadStringTable(TableId);
	if (!Row->TitleKey.IsEmpty() && Registry.HasEntry(TableId, Row->TitleKey))
	{
		OutTitle = FText::FromStringTable(TableId, Row->TitleKey, EStringTableLoadingPolicy::FindOrLoad);
	}
	if (!Row->DescKey.IsEmpty() && Registry.HasEntry(TableId, Row->DescKey))
	{
		OutDesc = FText::FromStringTable(TableId, Row->DescKey, EStringTableLoadingPolicy::FindOrLoad);
	}
}

void UMailPresetTable::InitLoad()
{
	Tables.Empty();
}

void UMailPresetTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FMailPresetRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.TitleKey = GetString(Row, TEXT("szTitleKey"));
	NewRow.DescKey = GetString(Row, TEXT("szDescKey"));
	NewRow.Title = GetString(Row, TEXT("szTitle"));
	NewRow.Desc = GetString(Row, TEXT("szDesc"));
	// The report does not stop the row: it replaces the earlier preset of the same id.
	if (Tables.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables.Add(NewRow.ID, NewRow);
}

void UMailPresetTable::ReloadData()
{
	const FName TableId(StringTableId());
	if (!FStringTableRegistry::Get().FindStringTable(TableId))
	{
		FStringTableRegistry::Get().RequestLoad(TableId);
	}
}
