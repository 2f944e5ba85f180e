// The world boss stage table ("WorldBossStageInfos"): the phases of the world boss, each with its
// health, combat stats, usable skills and reward items. The import sums the phases' health as it goes
// (PrevAccHp, AccHp); the offline server grants the first phase whose AccHp exceeds the damage.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/StagesTable.h"

// HP is the phase's own health.
struct FWorldBossStageInfoRow : public FStageMonsterStats
{
	// The phase; also the key.
	int32 ID = 0;
	// The skills the boss may use in the phase.
	TArray<int32> ActiveSkillIDs;
	FBigInteger PrevAccHp;
	FBigInteger AccHp;
	TArray<FInventoryItemInfo> RewardItems;
};

class UWorldBossStageInfosTable : public UQVTableBase
{
	AW_CLASS(UWorldBossStageInfosTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("WorldBossStageInfos")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Find(ID); }
	const void* Find(int32 ID) const override { return Tables.Find(ID); }
	const FWorldBossStageInfoRow* FindRow(int32 ID) const { return Tables.Find(ID); }
	const TMap<int32, FWorldBossStageInfoRow>& GetTables() const { return Tables; }
	// The phases in table order, as the last ReloadData built them.
	const TArray<const FWorldBossStageInfoRow*>& GetTableList() const { return TableList_; }

	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	TMap<int32, FWorldBossStageInfoRow> Tables;
	// Points into Tables; rebuilt by ReloadData.
	TArray<const FWorldBossStageInfoRow*> TableList_;
	// The running sum of health during an import.
	FBigInteger AccHp_;
};
