/*
 * Resolves a notice id in two steps, id to kind and kind to row, and formats the row's
 * string-table text with the caller's arguments. LoadTableElement fills both maps together, so a
 * kind found in KeyMap has its row in TableMap.
 */
#include "Ashenwarden/Table/NoticesTable.h"

#include "Engine/Text/StringTable.h"

const void* UNoticesTable::Find(int32 ID) const
{
	const ENoticeTemplateType* Kind = KeyMap.Find(ID);
	if (!Kind)
	{
		return nullptr;
	}
	return TableMap.Find(*Kind);
}

FText UNoticesTable::GetNoticeText(int32 ID, TArray<FString> Args) const
{
	const FNoticeTemplateRow* Row = FindRow(ID);
	if (!Row || Row->StringTableKey.IsEmpty())
	{
		return FText::GetEmpty();
	}
	const FName TableId(StringTableId());
	FStringTableRegistry& Registry = FStringTableRegistry::Get();
	Registry.FindOrLoadStringTable(TableId);
	if (!Registry.HasEntry(TableId, Row->StringTableKey))
	{
		return FText::GetEmpty();
	}
	const FText Pattern = FText::FromStringTable(TableId, Row->StringTableKey, EStringTableLoadingPolicy::FindOrLoad);
	FFormatOrderedArguments Arguments;
	Arguments.Reserve(Args.Num());
	for (const FString& Arg : Args)
	{
		// Arguments are values, never patterns.
		Arguments.Add(FFormatArgumentValue(FText::FromString(Arg)));
	}
	return FText::Format(Pattern, MoveTemp(Arguments));
}

void UNoticesTable::InitLoad()
{
	TableMap.Empty();
	KeyMap.Empty();
}

void UNoticesTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	const int32 ID = GetInt(Row, TEXT("nID"));
	const FString Key = GetString(Row, TEXT("szStringTableKey"));
	int64 Value = 0;
	// An empty key skips the lookup and leaves Value at 0; a name the enum lacks is reported and
	// dropped here.
	if (!Key.IsEmpty() && !StaticEnum<ENoticeTemplateType>()->FindValueByName(Key.TrimStartAndEnd(), Value))
	{
		ReportCellError(TEXT("szStringTableKey"), FString::Printf(TEXT("\"%s\" is not a notice template kind; the row is dropped"), *Key));
		return;
	}
	const ENoticeTemplateType Kind = ENoticeTemplateType(uint8(Value));
	// A row of no kind is no template.
	if (Kind == ENoticeTemplateType::None)
	{
		// Only an empty key is warned about; a row that names None outright is dropped silently.
		if (Key.IsEmpty())
		{
			ReportCellWarning(TEXT("szStringTableKey"), TEXT("names no notice template kind; the row is dropped"));
		}
		return;
	}
	if (KeyMap.Contains(ID))
	{
		ReportDuplicateKey(TEXT("nID"), ID);
	}
	KeyMap.Add(ID, Kind);
	FNoticeTemplateRow NewRow;
	NewRow.NoticeTemplateType = Kind;
	NewRow.StringTableKey = Key;
	// Ids 1 and 2 of one kind give two KeyMap entries but one row here, the later one; GetNumRows
	// then answers 2.
	TableMap.Add(Kind, NewRow);
}
