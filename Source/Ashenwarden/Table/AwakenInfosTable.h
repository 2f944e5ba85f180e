// The awaken info table ("AwakenInfos"): the hero's awakening track, one row per level number, with
// its grade and step, the stones it costs and the stats it gives. The last level costs nothing and
// adds nothing further; a level above it finds the last row.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FAwakenInfoRow : public FRowBase
{
	// The level number; also the key.
	int32 ID = 0;
	// The grade shown for the level.
	int32 AwakenLv = 0;
	// The step within the grade.
	int32 AwakenStep = 0;
	int32 NeedItemID = 0;
	int64 NeedCount = 0;
	// Parallel lists: entry i of the values belongs to the stat kind of entry i.
	TArray<EAwaken_Stat> StatTypeList;
	TArray<int32> StatNextAddValueList;
	TArray<int32> StatValueList;
};

class UAwakenInfosTable : public UQVTableBase
{
	AW_CLASS(UAwakenInfosTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("AwakenInfos")); }
	static constexpr int32 NumStatSlots = 4;

	using UQVTableBase::Find;
	// The row of the smaller of Level and MaxLevel, or null (a level below 1 is looked up as it is).
	void* Find(int32 Level) override { return const_cast<FAwakenInfoRow*>(FindRow(Level)); }
	const FAwakenInfoRow* FindRow(int32 Level) const { return Tables_.Find(FMath::Min(Level, MaxLevel)); }
	const TMap<int32, FAwakenInfoRow>& GetTables() const { return Tables_; }
	// The largest level number imported.
	int32 GetMaxLevel() const { return MaxLevel; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	// The last level costs nothing and adds nothing further.
	void EndLoad() override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FAwakenInfoRow> Tables_;
	int32 MaxLevel = 0;
};
