// The world boss ranking reward table ("RankingWorldBoss"): the reward tiers of the world boss
// ranking, keyed by Rank. Every row is weekly, of the world boss ranking and asks no score; "Reward
// Items" gives one item (the first id and count). The import also keeps one reward view record per
// row, in import order.
#pragma once

#include "Ashenwarden/Table/RankingTables.h"
#include "Ashenwarden/Table/Data_RankingReward.h"

class URankingWorldBossTable : public URankingRewardTableBase
{
	AW_CLASS(URankingWorldBossTable, URankingRewardTableBase)

public:
	static FName GetTableName() { return FName(TEXT("RankingWorldBoss")); }

	// One record per imported row (rows sharing a Rank included), in import order.
	const TArray<TObjectPtr<UData_RankingReward>>& GetDataRankingRewards() const { return DataRankingRewards_; }

	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;

protected:
	ERankContent GetRankContent() const override { return ERankContent::WORLD_BOSS; }

private:
	// Owned by the table (their outer).
	TArray<TObjectPtr<UData_RankingReward>> DataRankingRewards_;
};
