/*
 * Imports a ladder of opponents under their nID, then numbers them by position and keeps a second
 * map by rank. Ranks count down from the final row count, so EndLoad has to follow the last
 * LoadTableElement. FindNearRank reads RankMap alone and finds nothing before that.
 */
#include "Ashenwarden/Table/TestOpponentPlayersTable.h"

const FTestOpponentPlayerRow* UTestOpponentPlayersTable::FindNearRank(int32 Rank) const
{
	if (RankMap.IsEmpty())
	{
		return nullptr;
	}
	if (const FTestOpponentPlayerRow* Row = RankMap.Find(Rank))
	{
		return Row;
	}
	// A rank the ladder lacks meets the row one above the bottom (count - 1); a one-row ladder has
	// none.
	return RankMap.Find(RankMap.Num() - 1);
}

void UTestOpponentPlayersTable::InitLoad()
{
	TableMap.Empty();
	RankMap.Empty();
}

void UTestOpponentPlayersTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FTestOpponentPlayerRow NewRow;
	AwOpponentPlayers::ReadProfile(Row, 1, NewRow);
	NewRow.HP_Regen = GetFloat(Row, TEXT("HP_Regen"));
	if (TableMap.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	TableMap.Add(NewRow.ID, MoveTemp(NewRow));
}

void UTestOpponentPlayersTable::EndLoad()
{
	RankMap.Empty();
	const int32 NumRows = TableMap.Num();
	RankMap.Reserve(NumRows);
	int32 Position = 0;
	for (TPair<int32, FTestOpponentPlayerRow>& Pair : TableMap)
	{
		// Three rows get the ranks 3, 2 and 1 in map order.
		const int32 Rank = NumRows - Position++;
		Pair.Value.ID = Rank;
		// The ID is changed first so that the copy carries its rank too; the key in TableMap stays
		// the nID.
		RankMap.Add(Rank, Pair.Value);
	}
}
