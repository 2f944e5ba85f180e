/*
 * Imports event rows keyed by id, each with one main event and any number of sub-events. The
 * sub-events come from a single split column and end up in two lists matched by index, so both
 * lists must always grow together. Bad cells are reported and replaced, and the row is still
 * stored.
 */
#include "Ashenwarden/Table/EventInfoTable.h"

void UEventInfoTable::InitLoad()
{
	Tables_.Empty();
}

void UEventInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FEventInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.Main_EventType = GetEnum<EEventType>(Row, TEXT("EEventType"), TEXT("szMain_EventType"));
	NewRow.Main_EventVal = GetInt(Row, TEXT("nMain_EventValue"));
	NewRow.TitleKey = GetString(Row, TEXT("szTitleKey"));
	NewRow.DescKey = GetString(Row, TEXT("szDescKey"));
	NewRow.UIType = GetInt(Row, TEXT("nUIType"));
	NewRow.Money_ItemID = GetInt(Row, TEXT("nMoney_ItemID"));
	NewRow.Money_AcquireValue = GetInt(Row, TEXT("nMoney_AcquireValue"));
	NewRow.EventCoinAcquireType = GetEnum<EEventCoinAcquireType>(Row, TEXT("EEventCoinAcquireType"), TEXT("szEventCoinAcquireType"));

	// Pairs of a kind name and a value. An unknown kind keeps its place as None, so the two lists
	// stay parallel; a last kind without a value is dropped.
	const TArray<FString> Parts = GetStringSplit(Row, TEXT("szSub_EventTypes"));
	const UEnum* EventTypes = StaticEnum<EEventType>();
	// Stepping by two and requiring I + 1 keeps every read inside the array: five parts give the
	// pairs 0-1 and 2-3, and part 4 is left over.
	for (int32 I = 0; I + 1 < Parts.Num(); I += 2)
	{
		int64 Kind = 0;
		if (!EventTypes->FindValueByName(Parts[I].TrimStartAndEnd(), Kind))
		{
			ReportCellError(TEXT("szSub_EventTypes"), FString::Printf(TEXT("\"%s\" is not an event kind; read as None"), *Parts[I]));
			Kind = 0;
		}
		const FString Value = Parts[I + 1].TrimStartAndEnd();
		// A value that is not a number is reported but still added as Atoi reads it, so its kind
		// keeps a partner.
		if (!Value.IsNumeric())
		{
			ReportCellError(TEXT("szSub_EventTypes"), FString::Printf(TEXT("the value \"%s\" is not a number; read as %d"),
				*Parts[I + 1], FCString::Atoi(*Value)));
		}
		NewRow.Sub_EventType_List.Add(EEventType(uint8(Kind)));
		NewRow.Sub_EventVal_List.Add(FCString::Atoi(*Value));
	}
	// An empty list has an even count, so Last is only called when there is a part to name.
	if (Parts.Num() % 2 != 0)
	{
		ReportCellError(TEXT("szSub_EventTypes"), FString::Printf(TEXT("the last sub-event \"%s\" has no value and is dropped"), *Parts.Last()));
	}

	NewRow.MainUIType = GetInt(Row, TEXT("nMainUIType"));
	NewRow.SymbolIcon_Image = GetString(Row, TEXT("szSymbolIcon_Image"));
	NewRow.Banner_Image = GetString(Row, TEXT("szBanner_Image"));
	if (Tables_.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	// A repeated id ends with the later row, which replaces the earlier one and its sub-events.
	Tables_.Add(NewRow.ID, MoveTemp(NewRow));
}
