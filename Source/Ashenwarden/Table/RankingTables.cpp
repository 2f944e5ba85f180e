/*
 * Imports reward tiers from JSON rows into maps keyed by Rank. InitLoad clears, LoadTableElement
 * handles one row per call, and ReloadData then builds the ordered pointer list, so it has to run
 * after the last row. Player-versus-player rows share one reader for their common columns, while
 * the stage table parses its own; the combined table splits its rows into two maps by kind.
 */
#include "Ashenwarden/Table/RankingTables.h"

void AwRankingRows::ReadPvpRow(const FJsonObject* Row, FRankingRow& Out)
{
	Out.TextName = UQVTableBase::GetText(Row, TEXT("Name"));
	Out.Level = UQVTableBase::GetInt(Row, TEXT("Level"));
	Out.RankingCut = UQVTableBase::GetInt(Row, TEXT("RankingCut"));
	Out.RequiredScore = UQVTableBase::GetInt(Row, TEXT("RequiredScore"));
	const TArray<int32> Reward = UQVTableBase::GetIntSplit(Row, TEXT("RewardItems"));
	if (Reward.Num() >= 2)
	{
		Out.RewardItems.Add(FItemCount(Reward[0], QVUnitCount(Reward[1])));
	}
	else if (Reward.Num() == 1)
	{
		UQVTableBase::ReportCellError(TEXT("RewardItems"), TEXT("expected an item and a count (\"id#count\"), found one number; the tier gives no item"));
	}
	// Checked apart from the branches above, so "5#10#6#20" still gives 10 of item 5 and also a
	// warning.
	if (Reward.Num() > 2)
	{
		UQVTableBase::ReportCellWarning(TEXT("RewardItems"), TEXT("a tier gives one item; the entries after the first item and count are ignored"));
	}
	Out.Sprite = UQVTableBase::GetString(Row, TEXT("SpritePath"));
}

void URankingRewardTableBase::InitLoad()
{
	Tables_.Empty();
	TableList_.Empty();
}

void URankingRewardTableBase::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FRankingRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.Rank = GetInt(Row, TEXT("Rank"));
	if (IsStageTable())
	{
		NewRow.Kind = ERankKind::None;
		NewRow.TextName = GetText(Row, TEXT("Name"));
		NewRow.Level = GetInt(Row, TEXT("Level"));
		NewRow.RankingCut = FMath::Max(0, GetInt(Row, TEXT("RankingCutEnd")));
		// Item id and a count of any size.
		const TArray<FString> Reward = GetStringSplit(Row, TEXT("RewardItems"));
		// The split keeps text instead of integers so that a count beyond 32 bits reaches the
		// QVUnitCount parser whole.
		if (Reward.Num() >= 2)
		{
			const FString Id = Reward[0].TrimStartAndEnd();
			if (!Id.IsNumeric())
			{
				ReportCellError(TEXT("RewardItems"), FString::Printf(TEXT("the item id \"%s\" is not a number; read as 0"), *Reward[0]));
			}
			QVUnitCount Count;
			if (!QVUnitCount::TryParse(Reward[1].TrimStartAndEnd().View(), Count))
			{
				ReportCellError(TEXT("RewardItems"), FString::Printf(TEXT("the count \"%s\" is not a number; read as 0"), *Reward[1]));
			}
			NewRow.RewardItems.Add(FItemCount(FCString::Atoi(*Id), Count));
		}
		else if (Reward.Num() == 1)
		{
			ReportCellError(TEXT("RewardItems"), TEXT("expected an item and a count (\"id#count\"), found one entry; the tier gives no item"));
		}
		NewRow.Sprite = GetString(Row, TEXT("SpritePath"));
	}
	else
	{
		// Kind is not read on this path and stays at its default WEEKLY, for the season table too;
		// the RankType set below tells the rankings apart.
		AwRankingRows::ReadPvpRow(Row, NewRow);
	}
	NewRow.RankType = GetRankContent();

	if (NewRow.nID != NewRow.Rank)
	{
		ReportRowWarning(FString::Printf(TEXT("nID %d differs from Rank %d; the server's reward id is taken as the tier"), NewRow.nID, NewRow.Rank));
	}
	if (Tables_.Contains(NewRow.Rank))
	{
		ReportDuplicateKey(TEXT("Rank"), NewRow.Rank);
	}
	// A repeated Rank is still stored and replaces the earlier row.
	Tables_.Add(NewRow.Rank, MoveTemp(NewRow));
}

void URankingRewardTableBase::ReloadData()
{
	// The list holds addresses inside Tables_, and adding a row can move the map's storage, so the
	// list is rebuilt from scratch rather than extended.
	TableList_.Empty();
	TableList_.Reserve(Tables_.Num());
	for (const TPair<int32, FRankingRow>& Pair : Tables_)
	{
		TableList_.Add(&Pair.Value);
	}
}

void URankingPVPTable::InitLoad()
{
	// Only the season tiers start again; the weekly tiers of an earlier import stay.
	Tables_.Empty();
}

void URankingPVPTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FRankingRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.Rank = GetInt(Row, TEXT("Rank"));
	NewRow.Kind = GetEnum<ERankKind>(Row, TEXT("ERankKind"), TEXT("RankKind"));
	AwRankingRows::ReadPvpRow(Row, NewRow);
	if (NewRow.Kind == ERankKind::SEASON)
	{
		// Each kind has its own map, so a season tier 1 and a weekly tier 1 can both exist; a
		// repeat within one kind replaces the earlier row.
		Tables_.Add(NewRow.Rank, MoveTemp(NewRow));
	}
	else if (NewRow.Kind == ERankKind::WEEKLY)
	{
		WeeklyTables_.Add(NewRow.Rank, MoveTemp(NewRow));
	}
	else
	{
		ReportCellWarning(TEXT("RankKind"), TEXT("names neither SEASON nor WEEKLY; the row is dropped"));
	}
}
