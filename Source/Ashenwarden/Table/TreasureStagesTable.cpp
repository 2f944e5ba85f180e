#include "Ashenwarden/Table/TreasureStagesTable.h"

#include "Ashenwarden/Table/CharactersTable.h"

void UTreasureStagesTable::InitLoad()
{
	Tables.Empty();
	TableList_.Empty();
	// Names resolve only against the characters table of this import, never an earlier one's.
	CharacterIDs_.Empty();
	UCharactersTable* Characters = nullptr;
	AwStageRows::LoadCharacterIDs(UStagesTable::CharactersTablePath(), Characters, CharacterIDs_);
	CharactersTable_ = Characters;
}

void UTreasureStagesTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FTreasureStageInfoRow R;
	R.ID = GetInt(Row, TEXT("nID"));
	R.TimeLimit = float(GetInt(Row, TEXT("nTimeLimit")));
	R.HuntCount = float(GetInt(Row, TEXT("HuntCount")));
	R.HP = GetBigInteger(Row, TEXT("HP"));
	R.AttackDamage = GetBigInteger(Row, TEXT("AttackDamage"));
	R.MagicDamage = GetBigInteger(Row, TEXT("MagicDamage"));
	R.Armor = GetInt(Row, TEXT("Armor"));
	R.MagicResist = GetInt(Row, TEXT("MagicResist"));
	R.PenetrationArmor = GetInt(Row, TEXT("PenetrationArmor"));
	R.PenetrationMagicResist = GetInt(Row, TEXT("PenetrationMagicResist"));
	R.AttackSpeed = GetFloat(Row, TEXT("fAttackSpeed"));
	R.CriticalChance = GetFloat(Row, TEXT("fCriticalChance"));
	R.CriticalPower = GetFloat(Row, TEXT("fCriticalPower"));
	R.Accuracy = GetInt(Row, TEXT("nAccuracy"));
	R.Dodge = GetInt(Row, TEXT("nDodge"));
	R.Clear_RewardItems = AwStageRows::ReadItemPairs(Row, TEXT("szReward_ClearItems"));

	for (int32 Slot = 1; Slot <= NumMonsterSlots; ++Slot)
	{
		const FString MonsterKey = NumberedKey(TEXT("szMonster"), Slot);
		const FName MonsterName = GetName2(Row, MonsterKey);
		if (MonsterName.IsNone())
		{
			continue;
		}
		const int32* Found = CharacterIDs_.Find(MonsterName);
		if (!Found || *Found == 0)
		{
			ReportCellWarning(MonsterKey, FString::Printf(TEXT("no character is named \"%s\"; the slot is skipped"), *MonsterName.ToString()));
			continue;
		}
		FStageMonster Monster;
		Monster.MonsterName = MonsterName;
		Monster.MonsterID = *Found;
		Monster.Chance = GetInt(Row, NumberedKey(TEXT("nSpawnChance"), Slot));
		Monster.Count = GetInt(Row, NumberedKey(TEXT("nSpawnCount"), Slot));
		Monster.Factor = float(GetInt(Row, NumberedKey(TEXT("nMonsterFactor"), Slot))) / 100.0f;
		R.StageMonsters.Add(Monster);
	}

	R.BossMonster.MonsterName = GetName2(Row, TEXT("szBossName"));
	if (!R.BossMonster.MonsterName.IsNone())
	{
		if (const int32* Found = CharacterIDs_.Find(R.BossMonster.MonsterName))
		{
			R.BossMonster.MonsterID = *Found;
		}
		else
		{
			ReportCellWarning(TEXT("szBossName"), FString::Printf(TEXT("no character is named \"%s\"; the boss has no character"), *R.BossMonster.MonsterName.ToString()));
		}
	}

	if (Tables.Contains(R.ID))
	{
		ReportDuplicateKey(TEXT("nID"), R.ID);
	}
	Tables.Add(R.ID, MoveTemp(R));
}

void UTreasureStagesTable::ReloadData()
{
	TableList_.Empty();
	TableList_.Reserve(Tables.Num());
	for (const TPair<int32, FTreasureStageInfoRow>& Pair : Tables)
	{
		TableList_.Add(&Pair.Value);
	}
}
