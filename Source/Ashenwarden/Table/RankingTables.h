// The ranking reward tables: the reward tiers of the weekly and season player-versus-player
// rankings and of the story-stage ranking, keyed by tier (Rank), with their ordered lists.
//
// A tier's reward goes to a player whose rank is within its RankingCut and whose score exceeds its
// RequiredScore; the lists run from the best tier to the worst, in table order. When the server
// confirms a reward its "reward_id" names the tier by Rank; the offline server answers with the
// row's nID, so the tables author nID equal to Rank and the import reports rows where they differ.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FRankingRow : public FRowBase
{
	int32 nID = 0;
	// The tier: the key of the table and the reward id the server and Ranking_Find use.
	int32 Rank = 0;
	ERankKind Kind = ERankKind::WEEKLY;
	// The ranking the row belongs to (set by its table).
	ERankContent RankType = ERankContent::None;
	// The tier's display name (a menu-string key).
	FText TextName;
	int32 Level = 0;
	// The worst rank (largest rank number) that still earns the tier.
	int32 RankingCut = 0;
	// The score a player's score must exceed.
	int32 RequiredScore = 0;
	// At most one reward.
	TArray<FItemCount> RewardItems;
	// The tier's icon: the sprite's object path.
	FString Sprite;
};

// What the weekly, season and stage tables share: rows by tier and the ordered list.
class URankingRewardTableBase : public UQVTableBase
{
	AW_CLASS(URankingRewardTableBase, UQVTableBase)

public:
	using UQVTableBase::Find;
	// The row of a tier, or null; RankingCut plays no part.
	const void* Find(int32 Rank) const override { return Tables_.Find(Rank); }
	const FRankingRow* FindRow(int32 Rank) const { return Tables_.Find(Rank); }
	// The rows from the best tier to the worst (table order).
	const TArray<const FRankingRow*>& GetTableList() const { return TableList_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	int32 GetNumRows() const override { return Tables_.Num(); }

protected:
	// The ranking of the table's rows.
	virtual ERankContent GetRankContent() const { return ERankContent::None; }
	// The stage table reads its own columns.
	virtual bool IsStageTable() const { return false; }

	TMap<int32, FRankingRow> Tables_;
	// Built by ReloadData; points into Tables_.
	TArray<const FRankingRow*> TableList_;
};

class URankingPVP_WeekTable : public URankingRewardTableBase
{
	AW_CLASS(URankingPVP_WeekTable, URankingRewardTableBase)

public:
	static FName GetTableName() { return FName(TEXT("RankingPVP_Week")); }

protected:
	ERankContent GetRankContent() const override { return ERankContent::PVP_Weekly; }
};

class URankingPVP_SeasonTable : public URankingRewardTableBase
{
	AW_CLASS(URankingPVP_SeasonTable, URankingRewardTableBase)

public:
	static FName GetTableName() { return FName(TEXT("RankingPVP_Season")); }

protected:
	ERankContent GetRankContent() const override { return ERankContent::PVP_Season; }
};

// The story-stage ranking: its cut is "RankingCutEnd" (negative values read as 0), it has no
// required score, and its reward counts may be of any size.
class URankingStageTable : public URankingRewardTableBase
{
	AW_CLASS(URankingStageTable, URankingRewardTableBase)

public:
	static FName GetTableName() { return FName(TEXT("RankingStage")); }

protected:
	ERankContent GetRankContent() const override { return ERankContent::STAGE_STORY; }
	bool IsStageTable() const override { return true; }
};

// Season and weekly rows of one combined source, split by their "RankKind". The table manager does
// not bind it.
class URankingPVPTable : public UQVTableBase
{
	AW_CLASS(URankingPVPTable, UQVTableBase)

public:
	const TMap<int32, FRankingRow>& GetSeasonTables() const { return Tables_; }
	const TMap<int32, FRankingRow>& GetWeeklyTables() const { return WeeklyTables_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num() + WeeklyTables_.Num(); }

private:
	TMap<int32, FRankingRow> Tables_;
	TMap<int32, FRankingRow> WeeklyTables_;
};

namespace AwRankingRows
{
	// The common columns of a player-versus-player reward row ("RewardItems" as "id#count").
	void ReadPvpRow(const FJsonObject* Row, FRankingRow& Out);
}
