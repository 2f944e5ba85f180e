/*
 * Imports the world boss phases and adds up their health along the way. The sums follow the order
 * in which rows arrive, not their IDs. ReloadData then lists pointers to the finished rows.
 */
#include "Ashenwarden/Table/WorldBossStageInfosTable.h"

#include "Ashenwarden/Table/StagesTable.h"

void UWorldBossStageInfosTable::InitLoad()
{
	Tables.Empty();
	TableList_.Empty();
	// Without this reset a second import would start from the first one's total.
	AccHp_ = FBigInteger();
}

void UWorldBossStageInfosTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FWorldBossStageInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.ActiveSkillIDs = GetIntSplit(Row, TEXT("szActiveSkillIDs"));
	AwStageRows::ReadMonsterStats(Row, NewRow);
	// Phases of 100 and 50 health get 0 and 100, then 100 and 150.
	NewRow.PrevAccHp = AccHp_;
	AccHp_.add(AccHp_, NewRow.HP);
	NewRow.AccHp = AccHp_;
	NewRow.RewardItems = AwStageRows::ReadItemPairs(Row, TEXT("szReward_ClearItems"));
	if (Tables.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables.Add(NewRow.ID, MoveTemp(NewRow));
}

void UWorldBossStageInfosTable::ReloadData()
{
	TableList_.Empty();
	TableList_.Reserve(Tables.Num());
	for (const TPair<int32, FWorldBossStageInfoRow>& Pair : Tables)
	{
		TableList_.Add(&Pair.Value);
	}
}
