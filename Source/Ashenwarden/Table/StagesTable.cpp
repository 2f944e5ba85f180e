/*
 * Reads stage rows from JSON, turning monster and boss names into character IDs, and indexes the
 * finished rows by stage type. The AwStageRows functions hold the parsing of items, stats and
 * monsters and keep no state of their own; the table passes them its name map. That map has to be
 * filled, by InitLoad or SetCharactersTable, before LoadTableElement runs. ReloadData builds the
 * pointer lists and belongs after the last row, since they point into Tables.
 */
#include "Ashenwarden/Table/StagesTable.h"

#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/TableAssetLoader.h"

TArray<FInventoryItemInfo> AwStageRows::ReadItemPairs(const FJsonObject* Row, const FString& Key)
{
	TArray<FInventoryItemInfo> Items;
	const TArray<int64> Values = UQVTableBase::GetInt64Split(Row, Key);
	// An odd count rejects the whole cell: with a number missing somewhere, there is no telling
	// which values are IDs and which are counts. Five numbers therefore give no items, not two.
	if (Values.Num() % 2 != 0)
	{
		UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("expected item and count pairs, found %d numbers; the stage gives none of these items"), Values.Num()));
		return Items;
	}
	for (int32 Index = 0; Index + 1 < Values.Num(); Index += 2)
	{
		FInventoryItemInfo Item;
		// The item id is the value's low 32 bits.
		Item.ItemID = int32(uint32(uint64(Values[Index])));
		Item.ItemCount = Values[Index + 1];
		Items.Add(Item);
	}
	return Items;
}

// Inverts the characters table from ID order to a lookup by name. If two characters share a name,
// the one visited last wins.
void AwStageRows::CharacterIDsOf(const UCharactersTable& Table, TMap<FName, int32>& Out)
{
	Out.Empty();
	for (const TPair<int32, FCharacterRow>& Pair : Table.Tables_)
	{
		Out.Add(Pair.Value.Name, Pair.Value.ID);
	}
}

bool AwStageRows::LoadCharacterIDs(const FString& ObjectPath, UCharactersTable*& OutTable, TMap<FName, int32>& Out)
{
	UCharactersTable* Table = FTableAssetLoader::LoadTable<UCharactersTable>(ObjectPath);
	// Assigned before the check, so after a failed load the caller's pointer is null. Out is not
	// touched in that case and keeps its earlier contents.
	OutTable = Table;
	if (!Table)
	{
		UQVTableBase::ReportTableError(FString::Printf(TEXT("the characters table %s cannot be loaded; monster names give no characters"), *ObjectPath));
		return false;
	}
	CharacterIDsOf(*Table, Out);
	return true;
}

// Fills only the stat fields declared in FStageMonsterStats, which lets any row type built on it
// share this code. Health and the two damage values are big integers; the rest are plain numbers.
void AwStageRows::ReadMonsterStats(const FJsonObject* Row, FStageMonsterStats& Out)
{
	Out.HP = UQVTableBase::GetBigInteger(Row, TEXT("HP"));
	Out.AttackDamage = UQVTableBase::GetBigInteger(Row, TEXT("AttackDamage"));
	Out.MagicDamage = UQVTableBase::GetBigInteger(Row, TEXT("MagicDamage"));
	Out.Armor = UQVTableBase::GetInt(Row, TEXT("Armor"));
	Out.MagicResist = UQVTableBase::GetInt(Row, TEXT("MagicResist"));
	Out.PenetrationArmor = UQVTableBase::GetInt(Row, TEXT("PenetrationArmor"));
	Out.PenetrationMagicResist = UQVTableBase::GetInt(Row, TEXT("PenetrationMagicResist"));
	Out.AttackSpeed = UQVTableBase::GetFloat(Row, TEXT("fAttackSpeed"));
	Out.CriticalChance = UQVTableBase::GetFloat(Row, TEXT("fCriticalChance"));
	Out.CriticalPower = UQVTableBase::GetFloat(Row, TEXT("fCriticalPower"));
	Out.Accuracy = UQVTableBase::GetInt(Row, TEXT("nAccuracy"));
	Out.Dodge = UQVTableBase::GetInt(Row, TEXT("nDodge"));
}

// The result is compact, not indexed by slot: names in slots 1 and 3 give two entries. Empty slots
// are passed over silently, while a name that is unknown, or known with ID 0, is reported and
// skipped.
TArray<FStageMonster> AwStageRows::ReadStageMonsters(const FJsonObject* Row, const TMap<FName, int32>& CharacterIDs, int32 NumSlots)
{
	TArray<FStageMonster> Monsters;
	for (int32 Slot = 1; Slot <= NumSlots; ++Slot)
	{
		const FString MonsterKey = UQVTableBase::NumberedKey(TEXT("szMonster"), Slot);
		const FName MonsterName = UQVTableBase::GetName2(Row, MonsterKey);
		if (MonsterName.IsNone())
		{
			continue;
		}
		const int32* Found = CharacterIDs.Find(MonsterName);
		if (!Found || *Found == 0)
		{
			UQVTableBase::ReportCellWarning(MonsterKey, FString::Printf(TEXT("no character is named \"%s\"; the slot is skipped"), *MonsterName.ToString()));
			continue;
		}
		FStageMonster Monster;
		Monster.MonsterName = MonsterName;
		Monster.MonsterID = *Found;
		Monster.Chance = UQVTableBase::GetInt(Row, UQVTableBase::NumberedKey(TEXT("nSpawnChance"), Slot));
		Monster.Count = UQVTableBase::GetInt(Row, UQVTableBase::NumberedKey(TEXT("nSpawnCount"), Slot));
		// The column holds hundredths, so 150 becomes a factor of 1.5.
		Monster.Factor = float(UQVTableBase::GetInt(Row, UQVTableBase::NumberedKey(TEXT("nMonsterFactor"), Slot))) / 100.0f;
		Monsters.Add(Monster);
	}
	return Monsters;
}

// Unlike a monster slot, a boss with an unknown name is not dropped: the name is kept and
// MonsterID stays at its default. An empty name is not reported.
FStageMonster AwStageRows::ReadBossMonster(const FJsonObject* Row, const TMap<FName, int32>& CharacterIDs)
{
	FStageMonster Boss;
	Boss.MonsterName = UQVTableBase::GetName2(Row, TEXT("szBossName"));
	if (!Boss.MonsterName.IsNone())
	{
		if (const int32* Found = CharacterIDs.Find(Boss.MonsterName))
		{
			Boss.MonsterID = *Found;
		}
		else
		{
			UQVTableBase::ReportCellWarning(TEXT("szBossName"), FString::Printf(TEXT("no character is named \"%s\"; the boss has no character"), *Boss.MonsterName.ToString()));
		}
	}
	return Boss;
}

void UStagesTable::SetCharactersTable(UCharactersTable* Table)
{
	CharactersTable_ = Table;
	// Passing null only clears the pointer; the name map from the previous table remains.
	if (Table)
	{
		AwStageRows::CharacterIDsOf(*Table, CharacterIDs_);
	}
}

void UStagesTable::InitLoad()
{
	Tables.Empty();
	// Both indexes hold pointers to rows that were just destroyed, so they are cleared together
	// with Tables and stay empty until ReloadData runs.
	TableList_.Reset();
	TableByStageType_.Empty();
	// Has to happen before any row is read, as monster and boss names are resolved during the row
	// import itself.
	AwStageRows::LoadCharacterIDs(CharactersTablePath(), CharactersTable_, CharacterIDs_);
}

void UStagesTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FStageRow R;
	R.ID = GetInt(Row, TEXT("nID"));
	R.Name = GetName2(Row, TEXT("szName"));
	R.LevelName = GetName2(Row, TEXT("szLevelName"));
	R.StageType = GetEnum<EBattleKind>(Row, TEXT("EBattleKind"), TEXT("szStageType"));
	R.NextStageID = GetInt(Row, TEXT("nNextStageID"));
	R.PreStageID = GetInt(Row, TEXT("nPreStageID"));
	const FString BGM = GetString(Row, TEXT("BGM"));
	R.BGM = BGM.IsEmpty() ? NAME_None : FName(BGM);
	R.StageRank = GetInt(Row, TEXT("nStageRank"));
	R.RequiredStage = GetInt(Row, TEXT("RequiredStage"));
	R.TimeLimit = float(GetInt(Row, TEXT("nTimeLimit")));
	R.HuntCount = float(GetInt(Row, TEXT("HuntCount")));

	// Has to precede the text fields below: HPString2 and AttackDamageString2 are made from the
	// parsed numbers, while HPString and AttackDamageString are read from the cells again.
	AwStageRows::ReadMonsterStats(Row, R);
	R.HPString = GetStringParseMultiplier(Row, TEXT("HP"));
	R.HPString2 = R.HP.ToString();
	R.AttackDamageString = GetStringParseMultiplier(Row, TEXT("AttackDamage"));
	R.AttackDamageString2 = R.AttackDamage.ToString();
	R.Reward_GoldPerMonster = GetBigInteger(Row, TEXT("Reward_GoldPerMonster"));
	R.Reward_GoldPerMonsterString = R.Reward_GoldPerMonster.ToString();
	const int32 Abrasive = GetInt(Row, TEXT("nReward_AbrasivePerMonster"));
	// The second value is twice the first, so 50 in the cell gives 50 and 100. Widening before
	// doubling keeps a large int32 from overflowing.
	R.Reward_AbrasivePerMonster = {int64(Abrasive), int64(Abrasive) * 2};
	R.Reward_ExpPerMonster = GetInt(Row, TEXT("Reward_ExpPerMonster"));
	// Identifiers near the int32 limit would wrap; the sums are taken in 64 bits and clamped.
	const int64 Equip = GetInt(Row, TEXT("nReward_EquipID"));
	// Weapon and accessory IDs come from one number: 5 gives weapon 1005 and accessory 11005.
	// Armor has its own column and offset, so grade 3 gives 7003.
	R.Reward_WeaponItemID = int32(FMath::Clamp<int64>(Equip + 1000, MIN_int32, MAX_int32));
	R.Reward_AccessoryItemID = int32(FMath::Clamp<int64>(Equip + 11000, MIN_int32, MAX_int32));
	R.Reward_SoulGrade = GetInt(Row, TEXT("nReward_SoulGrade"));
	const int64 ArmorGrade = GetInt(Row, TEXT("nReward_ArmorGrade"));
	R.Reward_ArmorItemID = int32(FMath::Clamp<int64>(ArmorGrade + 7000, MIN_int32, MAX_int32));
	R.Reward_BootyItemID = GetInt(Row, TEXT("szReward_BootyItemID"));
	R.Clear_RewardItems = AwStageRows::ReadItemPairs(Row, TEXT("szReward_ClearItems"));
	R.Defeat_RewardItems = AwStageRows::ReadItemPairs(Row, TEXT("Reward_DefeatItems"));

	R.StageMonsters = AwStageRows::ReadStageMonsters(Row, CharacterIDs_, 4);
	R.BossMonster = AwStageRows::ReadBossMonster(Row, CharacterIDs_);
	R.BossHpLineCount = GetInt(Row, TEXT("nBossHpLineCount"));

	if (Tables.Contains(R.ID))
	{
		ReportDuplicateKey(TEXT("nID"), R.ID);
	}
	// A repeated ID has been reported by now, and the later row replaces the earlier one. R is
	// moved from here and must not be read afterwards.
	Tables.Add(R.ID, MoveTemp(R));
}

// Rebuilds both indexes from scratch, so it can be called repeatedly. They store the addresses of
// rows inside Tables, and adding rows later can move those, so this has to run again after any
// change to the map.
void UStagesTable::ReloadData()
{
	TableList_.Reset();
	TableByStageType_.Empty();
	// Iterates by non-const reference on purpose: the stored pointers must refer to the rows in
	// the map, not to copies that end with each pass.
	for (TPair<int32, FStageRow>& Pair : Tables)
	{
		TableList_.Add(&Pair.Value);
		TableByStageType_.FindOrAdd(Pair.Value.StageType).Add(&Pair.Value);
	}
}
