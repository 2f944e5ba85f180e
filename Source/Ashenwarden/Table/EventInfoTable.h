// The event info table: the fixed description of every live event by event id (its kind, board or
// shop, sub-events, texts, event coin and images). Which events run, and when, comes from the server.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FEventInfoRow : public FRowBase
{
	int32 ID = 0;
	EEventType Main_EventType = EEventType::None;
	// The bingo board id (Binggo) or the event shop id (Store).
	int32 Main_EventVal = 0;
	// Screen variant; for Binggo 2 selects the second bingo screen.
	int32 UIType = 0;
	// Keys in the event string table.
	FString TitleKey;
	FString DescKey;
	// The sub-events: entry i of the kinds goes with entry i of the values.
	TArray<EEventType> Sub_EventType_List;
	TArray<int32> Sub_EventVal_List;
	// The event coin and the value registered with its monster drop.
	int32 Money_ItemID = 0;
	int32 Money_AcquireValue = 0;
	EEventCoinAcquireType EventCoinAcquireType = EEventCoinAcquireType::None;
	int32 MainUIType = 0;
	// Object paths of the symbol icon and the banner; empty for none.
	FString SymbolIcon_Image;
	FString Banner_Image;
};

class UEventInfoTable : public UQVTableBase
{
	AW_CLASS(UEventInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("eventinfos")); }

	const FEventInfoRow* FindRow(int32 ID) const { return Tables_.Find(ID); }
	// Every row, in table order.
	const TMap<int32, FEventInfoRow>& GetTables() const { return Tables_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FEventInfoRow> Tables_;
};
