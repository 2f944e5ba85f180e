// The test opponent table ("TestOpponentPlayersTable"): a ladder of ready-made player-versus-player
// opponents for the offline server. The first imported row stands at the bottom rank (the row count)
// and the last at rank 1; after the import every row's ID is its rank.
#pragma once

#include "Ashenwarden/Table/OpponentPlayerProfile.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FTestOpponentPlayerRow : public FOpponentPlayerProfile
{
	// ID is "nID" on import and the rank afterwards; StageID is not in the table files, and filled
	// skills have Count 1.
	float HP_Regen = 0.f;
};

class UTestOpponentPlayersTable : public UQVTableBase
{
	AW_CLASS(UTestOpponentPlayersTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("TestOpponentPlayersTable")); }

	using UQVTableBase::Find;
	// The row imported under an "nID", or null.
	void* Find(int32 ID) override { return TableMap.Find(ID); }
	const FTestOpponentPlayerRow* FindRow(int32 ID) const { return TableMap.Find(ID); }
	const TMap<int32, FTestOpponentPlayerRow>& GetTables() const { return TableMap; }
	const TMap<int32, FTestOpponentPlayerRow>& GetRankMap() const { return RankMap; }

	// The opponent of a rank. A rank the ladder lacks (a new player's 100000000 among them) meets the
	// row of rank count - 1, one above the bottom; null for an empty ladder and, for any rank but 1,
	// for a one-row ladder.
	const FTestOpponentPlayerRow* FindNearRank(int32 Rank) const;

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	// Numbers the ladder: rank = row count - position.
	void EndLoad() override;
	int32 GetNumRows() const override { return TableMap.Num(); }

private:
	TMap<int32, FTestOpponentPlayerRow> TableMap;
	// Rank -> a copy of its row.
	TMap<int32, FTestOpponentPlayerRow> RankMap;
};
