// The daily reward table: attendance rewards (identifiers 1 to 99, one per day of the 28-day cycle)
// and new-member rewards (identifiers 100 and up).
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FDailyRewardRow : public FRowBase
{
	// The attendance day (1 to 99) or a new-member reward (100 and up).
	int32 nID = 0;
	EDailyRewardType DailyRewardType = EDailyRewardType::None;
	int32 ItemID = 0;
	int32 ItemCount = 0;
};

class UDailyRewardTable : public UQVTableBase
{
	AW_CLASS(UDailyRewardTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("DailyReward")); }

	// Every row in table order.
	const TArray<FDailyRewardRow>& GetArray() const { return Array_; }
	const FDailyRewardRow* FindRow(int32 ID) const { return Tables_.Find(ID); }
	const TMap<int32, FDailyRewardRow>& GetTables() const { return Tables_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Array_.Num(); }

private:
	TMap<int32, FDailyRewardRow> Tables_;
	TArray<FDailyRewardRow> Array_;
};
