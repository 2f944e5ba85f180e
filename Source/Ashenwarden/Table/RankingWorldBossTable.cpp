#include "Ashenwarden/Table/RankingWorldBossTable.h"

#include "Ashenwarden/Table/Data_RankingReward.h"

void URankingWorldBossTable::InitLoad()
{
	Super::InitLoad();
	// A new import starts without the records of an earlier one.
	DataRankingRewards_.Empty();
}

void URankingWorldBossTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FRankingRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.Rank = GetInt(Row, TEXT("Rank"));
	NewRow.Kind = ERankKind::WEEKLY;
	NewRow.TextName = GetText(Row, TEXT("Name"));
	NewRow.Level = GetInt(Row, TEXT("Level"));
	NewRow.RankingCut = GetInt(Row, TEXT("RankingCut"));
	NewRow.RequiredScore = 0;
	const TArray<int32> Reward = GetIntSplit(Row, TEXT("RewardItems"));
	if (Reward.Num() >= 2)
	{
		NewRow.RewardItems.Add(FItemCount(Reward[0], QVUnitCount(int64(Reward[1]))));
		if (Reward.Num() > 2)
		{
			ReportCellWarning(TEXT("RewardItems"), TEXT("a tier gives one item; the entries after the first item and count are ignored"));
		}
	}
	else if (Reward.Num() == 1)
	{
		ReportCellError(TEXT("RewardItems"), TEXT("expected an item and a count (\"id#count\"), found one number; the tier gives no item"));
	}
	NewRow.Sprite = GetString(Row, TEXT("SpritePath"));
	NewRow.RankType = ERankContent::WORLD_BOSS;

	// The server's reward id names the tier by Rank while the offline server answers with nID: the
	// two must agree for a claimed reward to find its tier.
	if (NewRow.nID != NewRow.Rank)
	{
		ReportRowWarning(FString::Printf(TEXT("nID %d differs from Rank %d; the server's reward id is taken as the tier"), NewRow.nID, NewRow.Rank));
	}
	if (Tables_.Contains(NewRow.Rank))
	{
		ReportDuplicateKey(TEXT("Rank"), NewRow.Rank);
	}
	const int32 Rank = NewRow.Rank;
	const FRankingRow& Stored = Tables_.Add(Rank, MoveTemp(NewRow));

	UData_RankingReward* Record = NewObject<UData_RankingReward>(this);
	Record->SetRanking(ERankContent::WORLD_BOSS, Rank, &Stored);
	DataRankingRewards_.Add(Record);
}
