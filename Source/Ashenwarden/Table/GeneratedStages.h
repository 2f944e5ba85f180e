// The table manager's store of generated story stages. Rows are kept at fixed addresses however
// many are generated (callers hold the row pointers for as long as they like), and found by stage
// identifier.
#pragma once

#include <deque>

#include "Ashenwarden/Table/StagesTable.h"

class FGeneratedStageCache
{
public:
	FGeneratedStageCache() { Index.Reserve(1000); }

	// The generated row of a stage, or null.
	FStageRow* Find(int32 StageID) const
	{
		FStageRow* const* Found = Index.Find(StageID);
		return Found ? *Found : nullptr;
	}
	// Adds a new, empty row for a stage that has none; its address never changes.
	FStageRow& Add(int32 StageID)
	{
		FStageRow& Row = Rows.emplace_back();
		Index.Add(StageID, &Row);
		return Row;
	}
	int32 Num() const { return Index.Num(); }
	// Bytes held by the rows, their arrays and the index (the rows' big numbers not included).
	SIZE_T GetAllocatedSize() const;

private:
	std::deque<FStageRow> Rows;
	TMap<int32, FStageRow*> Index;
};

namespace AwStoryStages
{
	// The level and music of a chapter level (1 to 8).
	FName ThemeLevelName(int32 ChapterLevel);
	FName ThemeBGM(int32 ChapterLevel);
	// The amount of the boss clear reward (item 6002) of the generated chapters below 101: ten
	// monsters' gold, held within the 64-bit range.
	int64 BossGoldRewardCount(const FBigInteger& GoldPerMonster);
}
