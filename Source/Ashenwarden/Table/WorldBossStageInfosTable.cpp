#include "Ashenwarden/Table/WorldBossStageInfosTable.h"

#include "Ashenwarden/Table/StagesTable.h"

void UWorldBossStageInfosTable::InitLoad()
{
	Tables.Empty();
	TableList_.Empty();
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
	NewRow.HP = GetBigInteger(Row, TEXT("HP"));
	NewRow.AttackDamage = GetBigInteger(Row, TEXT("AttackDamage"));
	NewRow.MagicDamage = GetBigInteger(Row, TEXT("MagicDamage"));
	NewRow.Armor = GetInt(Row, TEXT("Armor"));
	NewRow.MagicResist = GetInt(Row, TEXT("MagicResist"));
	NewRow.PenetrationArmor = GetInt(Row, TEXT("PenetrationArmor"));
	NewRow.PenetrationMagicResist = GetInt(Row, TEXT("PenetrationMagicResist"));
	NewRow.AttackSpeed = GetFloat(Row, TEXT("fAttackSpeed"));
	NewRow.CriticalChance = GetFloat(Row, TEXT("fCriticalChance"));
	NewRow.CriticalPower = GetFloat(Row, TEXT("fCriticalPower"));
	NewRow.Accuracy = GetInt(Row, TEXT("nAccuracy"));
	NewRow.Dodge = GetInt(Row, TEXT("nDodge"));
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
