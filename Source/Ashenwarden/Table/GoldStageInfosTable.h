// The gold stage table ("goldstageinfo"): the rank ladder of the gold dungeon. Each row is a rank
// with its damage threshold and gold reward (big numbers). The import sums the thresholds as it goes
// (PrevAccHp, AccHp) and adds ranks after the last authored one up to rank MaxRank, each threshold
// 1.05 times the one before and rewarding 1000 times its threshold in gold; the added ranks carry
// 0 in both sums.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FGoldStageInfoRow : public FRowBase
{
	// The rank; also the key.
	int32 ID = 0;
	FString szRank;
	FBigInteger TargetHp;
	// The thresholds of every row before this one, and with this one.
	FBigInteger PrevAccHp;
	FBigInteger AccHp;
	FBigInteger RewardGold;
};

class UGoldStageInfosTable : public UQVTableBase
{
	AW_CLASS(UGoldStageInfosTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("goldstageinfo")); }
	static constexpr int32 MaxRank = 5000;
	// Rank growth: threshold x1.05, reward = threshold x1000 (factors taken in hundredths).
	static constexpr double TargetHpGrowth = 1.05;
	static constexpr double RewardGoldPerHp = 1000.0;

	using UQVTableBase::Find;
	const void* Find(int32 ID) const override { return Tables.Find(ID); }
	const FGoldStageInfoRow* FindRow(int32 ID) const { return Tables.Find(ID); }
	const TMap<int32, FGoldStageInfoRow>& GetTables() const { return Tables; }
	// The ranks in table order (authored, then added), as the last ReloadData built them.
	const TArray<const FGoldStageInfoRow*>& GetTableList() const { return TableList_; }

	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	// Adds the ranks after the largest authored rank up to MaxRank.
	void EndLoad() override;
	void ReloadData() override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	TMap<int32, FGoldStageInfoRow> Tables;
	// Points into Tables; rebuilt by ReloadData.
	TArray<const FGoldStageInfoRow*> TableList_;
	// The running sum of thresholds during an import.
	FBigInteger AccHp_;
};
