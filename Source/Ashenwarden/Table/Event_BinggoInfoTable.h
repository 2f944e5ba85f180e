// The event bingo table: the boards of the bingo events, with the price of opening one card, the
// board's size and cards, and the event product each number of completed lines earns.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

struct FEventBingoInfoRow : public FRowBase
{
	int32 ID = 0;
	int32 NeedItemID = 0;
	// The price of opening one card, in the event's money kind.
	int32 NeedCoinCount = 0;
	int32 Row = 0;
	int32 Col = 0;
	int32 VisibleType = 0;
	int32 BinggoType = 0;
	TArray<int32> BinggoItemList;
	// Completed lines -> the event product whose items are the reward, in table order.
	TMap<int32, int32> LineCompleteItemDatas;
};

class UEvent_BinggoInfoTable : public UQVTableBase
{
	AW_CLASS(UEvent_BinggoInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Event_BinggoInfo")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables_.Find(ID); }

	void InitLoad() override { Tables_.Empty(); }
	// A "szLineCompleteItems" list of an odd length gives the board no line reward (reported).
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

	const TMap<int32, FEventBingoInfoRow>& GetTables() const { return Tables_; }

private:
	TMap<int32, FEventBingoInfoRow> Tables_;
};
