/*
 * Gathers what the player earned, spent, levelled and equipped into a batch, and merges two
 * batches into one when a kept one has to be reported again. The recording methods mostly just
 * write to the batch; where they need an item row, a current level or the player's stats they ask
 * GetRecordServices(). Amounts add up, while choices and current levels take the latest value.
 * Many fields use 0, Unchanged or an empty list for "nothing to report", and FoldNewer relies on
 * those markers, so Reset and FoldNewer have to agree on them. FIdleSyncBatches swaps two batches:
 * one gathers while the other is kept, until the kept one is dropped or folded back.
 */
#include "Ashenwarden/Core/QVBattleSyncData.h"

#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVRecordServices.h"

// ---------------------------------------------------------------------------------------------
// Nested records
// ---------------------------------------------------------------------------------------------

void FGroupAddAbilityInfo::Reset()
{
	// Unchanged is the marker FoldAddAbility tests, so a batch without a selection leaves the
	// older batch's selection alone.
	SelectGroup = Unchanged;
	AddAbilityInfos.Reset();
	UsedDice = 0;
}

// CombatPower is not touched here and outlives the reset; KeepSent copies it into the next batch
// for the same effect.
void FPlayerStatus::Reset()
{
	bChange = false;
	HP = FBigInteger();
	MP = 0;
	HPRegen = 0.0;
	MPRegen = 0.0;
	AttackPower = FBigInteger();
	MagicPower = FBigInteger();
	AttackSpeed = 0.0f;
	CriticalChance = 0.0f;
	CriticalDamage = 0.0;
	FatalChance = 0.0;
	FatalDamage = 0.0;
	SuperCriticalChance = 0.0;
	SuperCriticalDamage = 0.0;
	Accuracy = 0;
	Dodge = 0;
	Armor = 0;
	MagicResist = 0;
	// PlayerStatus_Change does not write the damage range, so it stays at these defaults.
	MinDamage = DefaultMinDamage;
	MaxDamage = DefaultMaxDamage;
	PenetrationArmor = 0;
	PenetrationMagicResist = 0;
	PenetrationDamage = 0.0;
	MagicPenetrationDamage = 0.0;
}

// ---------------------------------------------------------------------------------------------
// FBattleSyncData
// ---------------------------------------------------------------------------------------------

FBattleSyncData::FBattleSyncData()
{
	// Reset skips EquipBeltItemID, EquipGloveItemID, PvpSkillSlot and PlayerStatus.CombatPower, so
	// their first values have to come from their own declarations.
	Reset();
}

// Returns the batch to its "nothing to report" state. A new field usually needs a line here and
// one in FoldNewer: without the first it leaks into the next batch, without the second it is lost
// when two batches are merged.
void FBattleSyncData::Reset()
{
	PacketID = 0;
	StepSeconds = 0;
	CharacterExp = FBigInteger();
	CharacterAddLevel = 0;
	bDeveloper = false;
	DeveloperItems.Reset();
	DeveloperGrants.Reset();
	StageID = 0;
	OpenOfflineStageID = 0;
	// Unchanged and not 0 is the marker here, so FoldNewer carries over a switch that was set to
	// 0.
	AutoSkillOn = Unchanged;
	OccupationOn = Unchanged;

	KillMonsterInfo.Reset();
	MoneyInfo.Reset();

	// The maps are grouped by value type, because one loop can only run over pointers of one type.
	for (TMap<int32, int64>* Map : {&AddExpendableItems, &AddBooties, &AddWeapons, &AddAccessories, &AddGloves,
			 &AddBelts, &AddClasses, &AddSouls, &AddTreasure, &BoughtBootyWithSapphire})
	{
		Map->Reset();
	}
	// These two are keyed by EEnhanceLevel and so cannot join the loops over int32 keys.
	LevelUpStats.Reset();
	LevelUpStatsInfo.Reset();
	for (TMap<int32, FBigInteger>* Map : {&LevelUpStats_Spend, &LevelUpWeapons_Spend, &LevelUpAccessories_Spend,
			 &LevelUpArmors_Spend, &LevelUpBelts_Spend, &LevelUpGloves_Spend, &LevelUpTreasures_Spend,
			 &LevelUpSouls_Spend, &LevelUpSkills_Spend, &LevelUpRunes_Spend, &LevelUpPets_Spend,
			 &Awaken_LevelUp_Spend})
	{
		Map->Reset();
	}
	for (TMap<int32, FLevelUpInfo>* Map : {&LevelUpWeapons, &LevelUpWeaponsInfo, &LevelUpAccessories,
			 &LevelUpAccessoriesInfo, &LevelUpClasses, &LevelUpClassesInfo, &LevelUpBelts, &LevelUpBeltsInfo,
			 &LevelUpGloves, &LevelUpGlovesInfo, &LevelUpTreasures, &LevelUpTreasuresInfo, &LevelUpSouls,
			 &LevelUpSoulsInfo, &LevelUpSkills, &LevelUpSkillsInfo, &LevelUpRunes, &LevelUpRunesInfo,
			 &LevelUpPets, &LevelUpPetsInfo})
	{
		Map->Reset();
	}
	EquipSoulIDs.Reset();
	LimitedTimeProductOpen.Reset();
	for (TArray<int32>* List : {&EquipTreasureItemIDs, &AssignmentsReq, &CraftIDs, &BootyRegs, &BootyChangeMoney,
			 &LimitedTimeProductIndex, &LimitedTimeProductReserved})
	{
		List->Reset();
	}
	EquipSkills.Reset();
	MissionPassInfos.Reset();
	ItemUse.Reset();
	UsedItems.Reset();

	Awaken_AddLevelUp = 0;
	EquipWeaponItemID = 0;
	EquipAccessoryItemID = 0;
	EquipClassGrade = 0;
	EquipCostumeBodyID = 0;
	// FoldNewer compares the pet and the skill slot with Unchanged, unlike the equipment ids
	// above, whose marker is 0.
	EquipPetID = Unchanged;
	SelectSkillSlot = Unchanged;
	GuideQuestID = 0;
	GuideQuestComplete = 0;

	BootyChangeMoneyAll = false;
	BootyRegAll = false;

	SkillAddAbility.Reset();
	AdvancementAddAbility.Reset();

	PlayerStatus.Reset();

	LimitedTimeLastPurchaseLevel = 0;
	LimitedTimeProduct_Change = false;
	Achievements_TakeAll = false;
	RatingComplete = 0;
	// EquipBeltItemID, EquipGloveItemID and PvpSkillSlot keep their values.
}

// Counts one kill. The first kill of a monster creates its entry and brings it to 1; a full
// counter stays at the maximum instead of wrapping.
void FBattleSyncData::AddKillMonster(int64 MonsterID)
{
	int64& Kills = KillMonsterInfo.FindOrAdd(int32(MonsterID));
	Kills = FMath::SaturatingAdd<int64>(Kills, 1);
}

// Looks up the row and hands over to the overload below. False means the id has no row and nothing
// was recorded. True only says that the row was found, as the overload ignores categories it has
// no map for.
bool FBattleSyncData::AddDropItem(int32 ItemID, const QVUnitCount& Count)
{
	FQVItemRowInfo Row;
	if (!GetRecordServices().FindItem(ItemID, Row))
	{
		return false;
	}
	AddDropItem(Row, Count);
	return true;
}

// Picks the map by the row's category and adds the count under the item id. Armor goes into
// AddClasses.
void FBattleSyncData::AddDropItem(const FQVItemRowInfo& Row, const QVUnitCount& Count)
{
	TMap<int32, int64>* Target = nullptr;
	switch (Row.Category)
	{
	case EItemCategory::WEAPON: Target = &AddWeapons; break;
	case EItemCategory::SOUL: Target = &AddSouls; break;
	case EItemCategory::EXPENDABLE: Target = &AddExpendableItems; break;
	case EItemCategory::BOOTY: Target = &AddBooties; break;
	case EItemCategory::ARMOR: Target = &AddClasses; break;
	case EItemCategory::ACCESSORY: Target = &AddAccessories; break;
	case EItemCategory::GLOVE: Target = &AddGloves; break;
	case EItemCategory::BELT: Target = &AddBelts; break;
	case EItemCategory::TREASURE: Target = &AddTreasure; break;
	// Money is held by money kind and not by item id, so it leaves here and never reaches the item
	// maps.
	case EItemCategory::MONEY: MoneyInfo.AddMoney(Row.MoneyKind, Count); return;
	// Other categories are dropped without a trace, which also guarantees that Target is set
	// below.
	default: return;
	}
	// The signed, saturated count: a big-form count keeps its sign and cannot wrap.
	int64& Held = Target->FindOrAdd(Row.ID);
	// Held 5 and a count of 3 give 8; a sum beyond the int64 range stops at its limit.
	Held = FMath::SaturatingAdd<int64>(Held, Count.ToInt64Saturated());
}

bool FBattleSyncData::AddMoney(EMoneyKind Kind, const QVUnitCount& Count)
{
	return MoneyInfo.AddMoney(Kind, Count);
}

// Adds the costs per money kind: 100 already held and a spend of 50 of that kind plus 30 of
// another give 150 and 30.
void FBattleSyncData::MergeSpend(TMap<int32, FBigInteger>& SpendMap, const TMap<int32, FBigInteger>& Spend)
{
	for (const auto& Pair : Spend)
	{
		// An entry of kind None names no money, so it must not turn up in the reported spend.
		if (Pair.Key == int32(EMoneyKind::None))
		{
			continue;
		}
		SpendMap.FindOrAdd(Pair.Key) += Pair.Value;
	}
}

// Adds up steps, not resulting levels: calls with +10/+0 and +5/+1 leave Level 15 and AwakeLevel
// 1. The returned reference points into the map, so use it before anything else is added there.
FLevelUpInfo& FBattleSyncData::AddSteps(TMap<int32, FLevelUpInfo>& Summed, int32 ID, int32 AddLevel, int32 AddAwake)
{
	FLevelUpInfo& Entry = Summed.FindOrAdd(ID);
	Entry.ID = ID;
	Entry.Level = FMath::SaturatingAdd<int32>(Entry.Level, AddLevel);
	Entry.AwakeLevel = FMath::SaturatingAdd<int32>(Entry.AwakeLevel, AddAwake);
	return Entry;
}

// Records three things: the steps gained (summed), the level the record now shows (overwritten)
// and the cost (summed). The record has to be raised before this call, or LevelUpStatsInfo gets
// the old level.
void FBattleSyncData::LevelUp_Stat(EEnhanceLevel Stat, int64 AddLevel, const TMap<int32, FBigInteger>& Spend)
{
	int64& Levels = LevelUpStats.FindOrAdd(Stat);
	Levels = FMath::SaturatingAdd<int64>(Levels, AddLevel);
	IQVRecordServices& Services = GetRecordServices();
	// Without player data there is no level to read; the steps and the cost are still recorded.
	if (Services.HasPlayerData())
	{
		LevelUpStatsInfo.FindOrAdd(Stat) = int64(Services.Enhance_GetLevel(Stat));
	}
	MergeSpend(LevelUpStats_Spend, Spend);
}

// The shared path of the equipment, skill and rune methods below. Summed collects the steps, Info
// mirrors the owned item's present levels and SpendMap collects the cost. The three maps must
// belong to the same kind of item, which the compiler cannot check because the maps of all kinds
// have the same types.
void FBattleSyncData::LevelUp_Equip(EEquipType Type, bool bTreasure, TMap<int32, FLevelUpInfo>& Summed, TMap<int32, FLevelUpInfo>& Info,
	TMap<int32, FBigInteger>& SpendMap, int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade,
	const TMap<int32, FBigInteger>& Spend)
{
	FLevelUpInfo& Entry = AddSteps(Summed, ID, AddLevel, AddAwake);
	Entry.Upgrade = FMath::SaturatingAdd<int32>(Entry.Upgrade, AddUpgrade);

	IQVRecordServices& Services = GetRecordServices();
	const FCommonInfo* Owned = nullptr;
	if (Services.HasPlayerData())
	{
		// A treasure's type follows from its id.
		Owned = bTreasure ? Services.Treasure_GetInfo(ID) : Services.Common_GetInfo(Type, ID);
	}
	// For an item the record does not hold, Info keeps what it had, while steps and cost still
	// count.
	if (Owned)
	{
		FLevelUpInfo& Current = Info.FindOrAdd(ID);
		Current.ID = ID;
		// Assigned and not added: after steps of +10 and +5 on an item that was at level 20,
		// Summed says 15 and Info says 35, provided the record was raised first.
		Current.Level = Owned->Level;
		Current.AwakeLevel = Owned->AwakenLevel;
	}
	MergeSpend(SpendMap, Spend);
}

void FBattleSyncData::LevelUp_Weapon(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend)
{
	LevelUp_Equip(EEquipType::Weapon, false, LevelUpWeapons, LevelUpWeaponsInfo, LevelUpWeapons_Spend, ID, AddLevel, AddAwake, AddUpgrade, Spend);
}

void FBattleSyncData::LevelUp_Accessory(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend)
{
	LevelUp_Equip(EEquipType::Accessory, false, LevelUpAccessories, LevelUpAccessoriesInfo, LevelUpAccessories_Spend, ID, AddLevel, AddAwake, AddUpgrade, Spend);
}

void FBattleSyncData::LevelUp_Class(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend)
{
	// The cost of classes goes into LevelUpArmors_Spend; there is no spend map named after
	// classes.
	LevelUp_Equip(EEquipType::Class, false, LevelUpClasses, LevelUpClassesInfo, LevelUpArmors_Spend, ID, AddLevel, AddAwake, AddUpgrade, Spend);
}

void FBattleSyncData::LevelUp_Glove(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend)
{
	LevelUp_Equip(EEquipType::Glove, false, LevelUpGloves, LevelUpGlovesInfo, LevelUpGloves_Spend, ID, AddLevel, AddAwake, AddUpgrade, Spend);
}

void FBattleSyncData::LevelUp_Belt(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend)
{
	LevelUp_Equip(EEquipType::Belt, false, LevelUpBelts, LevelUpBeltsInfo, LevelUpBelts_Spend, ID, AddLevel, AddAwake, AddUpgrade, Spend);
}

void FBattleSyncData::LevelUp_Soul(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend)
{
	LevelUp_Equip(EEquipType::Soul, false, LevelUpSouls, LevelUpSoulsInfo, LevelUpSouls_Spend, ID, AddLevel, AddAwake, AddUpgrade, Spend);
}

void FBattleSyncData::LevelUp_Treasure(int32 ID, int32 AddLevel, int32 AddAwake, const TMap<int32, FBigInteger>& Spend)
{
	// Treasures carry no upgrade step.
	LevelUp_Equip(EEquipType::None, true, LevelUpTreasures, LevelUpTreasuresInfo, LevelUpTreasures_Spend, ID, AddLevel, AddAwake, 0, Spend);
	// Holds the field at 0 whatever the entry contained before; the call above has already created
	// the entry, so this adds none.
	LevelUpTreasures.FindOrAdd(ID).Upgrade = 0;
}

void FBattleSyncData::LevelUp_Skill(int32 ID, int32 AddLevel, int32 AddAwake, const TMap<int32, FBigInteger>& Spend)
{
	LevelUp_Equip(EEquipType::Skill, false, LevelUpSkills, LevelUpSkillsInfo, LevelUpSkills_Spend, ID, AddLevel, AddAwake, 0, Spend);
}

void FBattleSyncData::LevelUp_Rune(int32 ID, int32 AddLevel, int32 AddAwake, const TMap<int32, FBigInteger>& Spend)
{
	LevelUp_Equip(EEquipType::Rune, false, LevelUpRunes, LevelUpRunesInfo, LevelUpRunes_Spend, ID, AddLevel, AddAwake, 0, Spend);
}

// Pets bypass LevelUp_Equip: the record is not asked for the present level, so this method leaves
// LevelUpPetsInfo alone.
void FBattleSyncData::LevelUp_Pet(int32 ID, int32 AddLevel, int32 AddAwake, const TMap<int32, FBigInteger>& Spend)
{
	AddSteps(LevelUpPets, ID, AddLevel, AddAwake);
	MergeSpend(LevelUpPets_Spend, Spend);
}

// Awakening has a single counter instead of a map by id, so the steps go straight into it.
void FBattleSyncData::LevelUp_Awaken(int32 AddLevel, const TMap<int32, FBigInteger>& Spend)
{
	Awaken_AddLevelUp = FMath::SaturatingAdd<int32>(Awaken_AddLevelUp, AddLevel);
	MergeSpend(Awaken_LevelUp_Spend, Spend);
}

// Replaces the whole list, entries of other slots included. Slot 2 with skills 11 and 12 gives {2,
// 11, 0} and {2, 12, 1}, the last number being the position. An empty SkillIDs leaves an empty
// list, which FoldNewer takes as no change.
bool FBattleSyncData::EquipSkill(int32 Slot, const TArray<int32>& SkillIDs)
{
	EquipSkills.Reset();
	for (int32 i = 0; i < SkillIDs.Num(); ++i)
	{
		EquipSkills.Add(FEquipSkillInfo{Slot, SkillIDs[i], i});
	}
	return true;
}

// Use this form to report several slots together, since each call of either form starts the list
// afresh. The position restarts at 0 for each slot.
bool FBattleSyncData::EquipSkill(const TMap<int32, TArray<int32>>& SlotSkills)
{
	EquipSkills.Reset();
	for (const auto& Pair : SlotSkills)
	{
		for (int32 i = 0; i < Pair.Value.Num(); ++i)
		{
			EquipSkills.Add(FEquipSkillInfo{Pair.Key, Pair.Value[i], i});
		}
	}
	return true;
}

// Keeps one entry per ID and bFree, so the free and the other reward of one pass are tracked
// apart. Reporting the same pair again only updates its state, and both paths return true.
bool FBattleSyncData::MissionPass_TakeItem(int32 ID, bool bFree, EMissionState State)
{
	for (FMissionPassInfo& Info : MissionPassInfos)
	{
		if (Info.ID == ID && Info.bFree == bFree)
		{
			Info.State = State;
			return true;
		}
	}
	MissionPassInfos.Add(FMissionPassInfo{ID, bFree, State});
	return true;
}

void FBattleSyncData::MissionPass_Achievements_TakeAll()
{
	Achievements_TakeAll = true;
}

// Shared by the skill and advancement forms. An ability line is identified by Group and Index, and
// only its last result is kept: two resets of group 1, index 0 with values 3 and 7 leave one entry
// with 7. The dice used are counted separately by the UsedDice methods.
void FBattleSyncData::AddAbilityReset(FGroupAddAbilityInfo& Record, const FAddAbilityGroups* Groups, int32 Group, int32 Index,
	EAddAbilityKind Kind, float Value, int32 GradeIndex, bool Lock)
{
	// The selection comes from the game data, not from the Group argument; without game data the
	// recorded selection stays as it is.
	if (Groups)
	{
		Record.SelectGroup = Groups->SelectGroupIndex;
	}
	for (FAddAbilityInfo& Info : Record.AddAbilityInfos)
	{
		if (Info.Group == Group && Info.Index == Index)
		{
			Info.Kind = Kind;
			Info.Value = Value;
			Info.GradeIndex = GradeIndex;
			Info.Lock = Lock;
			return;
		}
	}
	Record.AddAbilityInfos.Add(FAddAbilityInfo{Group, Index, Kind, Value, GradeIndex, Lock});
}

void FBattleSyncData::Skill_AddAbility_SelectGroup(int32 Group)
{
	SkillAddAbility.SelectGroup = Group;
}

void FBattleSyncData::Skill_AddAbility_Reset(int32 Group, int32 Index, EAddAbilityKind Kind, float Value, int32 GradeIndex, bool Lock)
{
	const FGameData* GameData = GetRecordServices().GetGameData();
	AddAbilityReset(SkillAddAbility, GameData ? &GameData->SkillAddAbilityGroups_ : nullptr, Group, Index, Kind, Value, GradeIndex, Lock);
}

// Dice add up over the batch, because AddAbilityReset keeps just the last result and so cannot
// tell how many resets were made.
void FBattleSyncData::Skill_AddAbility_UsedDice(int32 Count)
{
	SkillAddAbility.UsedDice = FMath::SaturatingAdd<int32>(SkillAddAbility.UsedDice, Count);
}

void FBattleSyncData::Advancement_AddAbility_SelectGroup(int32 Group)
{
	AdvancementAddAbility.SelectGroup = Group;
}

// Works as the skill form does, but with the advancement groups and their own record.
void FBattleSyncData::Advancement_AddAbility_Reset(int32 Group, int32 Index, EAddAbilityKind Kind, float Value, int32 GradeIndex, bool Lock)
{
	const FGameData* GameData = GetRecordServices().GetGameData();
	AddAbilityReset(AdvancementAddAbility, GameData ? &GameData->AdvancementFAddAbilityGroups_ : nullptr, Group, Index, Kind, Value,
		GradeIndex, Lock);
}

void FBattleSyncData::Advancement_AddAbility_UsedDice(int32 Count)
{
	AdvancementAddAbility.UsedDice = FMath::SaturatingAdd<int32>(AdvancementAddAbility.UsedDice, Count);
}

// Takes a snapshot of the player's stats into the batch. Status is only tested for null; the
// figures come from GetPlayerStats. The call also changes the selected ability groups in the game
// data, so it is more than a read.
void FBattleSyncData::PlayerStatus_Change(UCharacterStatusComponent* Status)
{
	if (!Status)
	{
		return;
	}
	// Set before the checks below, so the change is flagged even when no figures can be read.
	PlayerStatus.bChange = true;

	IQVRecordServices& Services = GetRecordServices();
	if (!Services.HasPlayerData())
	{
		return;
	}

	// The stats are computed with the added-ability groups of the current content's preset, and the
	// selection stays so afterwards.
	const EBattleKind Kind = Services.GetCurrentBattleKind();
	FContentSetting Setting;
	// Content settings are looked up by stage type index, so the battle kind is converted first.
	Services.GetContentSetting(UQVConvertUtil::Convert_BattleKind_To_StageTypeIndex(Kind), Setting);
	if (FGameData* GameData = Services.GetGameData())
	{
		// Story stages and the occupation war share the story preset; other kinds use the indexes
		// from their content setting.
		if (Kind == EBattleKind::StoryStage || Kind == EBattleKind::OccupationWar)
		{
			GameData->SkillAddAbilityGroups_.SelectGroupIndex = GameData->SkillAddAbilityGroups_.StoryModeIndex;
			GameData->AdvancementFAddAbilityGroups_.SelectGroupIndex = GameData->AdvancementFAddAbilityGroups_.StoryModeIndex;
		}
		else
		{
			GameData->SkillAddAbilityGroups_.SelectGroupIndex = Setting.SkillAddAbilityIndex;
			GameData->AdvancementFAddAbilityGroups_.SelectGroupIndex = Setting.AdvancementAddAbilityIndex;
		}
	}

	FQVPlayerStats Stats;
	// On failure the earlier figures stay, while the change flag and the preset selection made
	// above remain in force.
	if (!Services.GetPlayerStats(Stats))
	{
		return;
	}
	PlayerStatus.HP = Stats.MaxHP;
	PlayerStatus.MP = Stats.MaxMP;
	PlayerStatus.HPRegen = Stats.HPRegen;
	PlayerStatus.MPRegen = double(Stats.MPRegen);
	PlayerStatus.AttackPower = FBigInteger(Stats.AttackPower);
	PlayerStatus.MagicPower = FBigInteger(Stats.MagicPower);
	// The batch holds these two as float, so the wider stat is narrowed here.
	PlayerStatus.AttackSpeed = FMath::NarrowToFloat(Stats.AttackSpeed);
	PlayerStatus.CriticalChance = FMath::NarrowToFloat(Stats.CriticalChance);
	PlayerStatus.CriticalDamage = Stats.CriticalDamage;
	PlayerStatus.FatalChance = Stats.FatalChance;
	PlayerStatus.FatalDamage = Stats.FatalDamage;
	PlayerStatus.SuperCriticalChance = Stats.SuperCriticalChance;
	PlayerStatus.SuperCriticalDamage = Stats.SuperCriticalDamage;
	PlayerStatus.Accuracy = Stats.Accuracy;
	PlayerStatus.Dodge = Stats.Dodge;
	// The fraction is cut off, not rounded: 12.9 is reported as 12.
	PlayerStatus.Armor = FMath::TruncToInt64(Stats.Armor);
	PlayerStatus.MagicResist = Stats.MagicResist;
	PlayerStatus.CombatPower = FBigInteger(Stats.CombatPower);
	PlayerStatus.PenetrationArmor = FMath::TruncToInt64(Stats.PenetrationArmor);
	PlayerStatus.PenetrationMagicResist = FMath::TruncToInt64(Stats.PenetrationMagicResist);
	PlayerStatus.PenetrationDamage = Stats.PenetrationDamage;
	PlayerStatus.MagicPenetrationDamage = Stats.MagicPenetrationDamage;
}

// Stores the complete state of the limited-time offers and flags it. The four values belong
// together: FoldNewer copies all of them or none, depending on the flag.
void FBattleSyncData::LimitedTimeProductShowing_Set(const TMap<int32, FLimitedTimeProductInfo>& Open, const TArray<int32>& Index,
	const TArray<int32>& Reserved, int32 LastPurchaseLevel)
{
	// The caller may pass the batch's own containers back in; these checks skip the copy onto
	// itself.
	if (&Open != &LimitedTimeProductOpen)
	{
		LimitedTimeProductOpen = Open;
	}
	if (&Index != &LimitedTimeProductIndex)
	{
		LimitedTimeProductIndex = Index;
	}
	if (&Reserved != &LimitedTimeProductReserved)
	{
		LimitedTimeProductReserved = Reserved;
	}
	LimitedTimeLastPurchaseLevel = LastPurchaseLevel;
	LimitedTimeProduct_Change = true;
}

QVUnitCount FBattleSyncData::GetMoney(EMoneyKind Kind) const
{
	return MoneyInfo.GetMoney(Kind);
}

bool FBattleSyncData::IsMoneyZero(EMoneyKind Kind) const
{
	return MoneyInfo.IsZero(Kind);
}

// ---------------------------------------------------------------------------------------------
// Folding two batches
// ---------------------------------------------------------------------------------------------

namespace
{
	// For counts in int64, which stop at the limit instead of wrapping; the overload below takes
	// FBigInteger amounts.
	template <typename TKey>
	void FoldSums(TMap<TKey, int64>& Older, const TMap<TKey, int64>& Newer)
	{
		for (const auto& Pair : Newer)
		{
			int64& Held = Older.FindOrAdd(Pair.Key);
			Held = FMath::SaturatingAdd<int64>(Held, Pair.Value);
		}
	}

	template <typename TKey>
	void FoldSums(TMap<TKey, FBigInteger>& Older, const TMap<TKey, FBigInteger>& Newer)
	{
		for (const auto& Pair : Newer)
		{
			Older.FindOrAdd(Pair.Key) += Pair.Value;
		}
	}

	// Merges step counts: +10 in the older batch and +5 in the newer give +15. It must not be used
	// on the Info maps, which hold present levels and would be doubled.
	void FoldSteps(TMap<int32, FLevelUpInfo>& Older, const TMap<int32, FLevelUpInfo>& Newer)
	{
		for (const auto& Pair : Newer)
		{
			FLevelUpInfo& Entry = Older.FindOrAdd(Pair.Key);
			Entry.ID = Pair.Value.ID;
			Entry.Level = FMath::SaturatingAdd<int32>(Entry.Level, Pair.Value.Level);
			Entry.AwakeLevel = FMath::SaturatingAdd<int32>(Entry.AwakeLevel, Pair.Value.AwakeLevel);
			Entry.Upgrade = FMath::SaturatingAdd<int32>(Entry.Upgrade, Pair.Value.Upgrade);
		}
	}

	// The newer entry per key; keys only the older batch has keep their place.
	template <typename TKey, typename TValue>
	void FoldLatest(TMap<TKey, TValue>& Older, const TMap<TKey, TValue>& Newer)
	{
		for (const auto& Pair : Newer)
		{
			Older.FindOrAdd(Pair.Key) = Pair.Value;
		}
	}

	// Takes the newer value unless it is the marker. With marker 0, an older 7 and a newer 0 stay
	// 7, while a newer 9 gives 9. A field merged this way therefore cannot be set back to its
	// marker by a newer batch.
	template <typename T>
	void FoldState(T& Older, const T& Newer, const T& Unchanged)
	{
		if (Newer != Unchanged)
		{
			Older = Newer;
		}
	}

	template <typename T>
	void FoldAppend(TArray<T>& Older, const TArray<T>& Newer)
	{
		Older.Append(Newer);
	}

	// One entry per key (Same tells keys apart); the newer entry replaces the older one in place.
	template <typename T, typename TSame>
	void FoldKeyed(TArray<T>& Older, const TArray<T>& Newer, TSame Same)
	{
		// The search runs afresh for each entry, so if Newer holds the same key twice, the later
		// one replaces the one just added.
		for (const T& Entry : Newer)
		{
			T* Found = nullptr;
			for (T& Held : Older)
			{
				if (Same(Held, Entry))
				{
					Found = &Held;
					break;
				}
			}
			if (Found)
			{
				*Found = Entry;
			}
			else
			{
				// Adding may move the array's storage, which is harmless here because Found is
				// null on this path and is not kept for the next entry.
				Older.Add(Entry);
			}
		}
	}

	// Each part has its own rule: the latest selection wins, ability lines are replaced by Group
	// and Index, and dice are summed.
	void FoldAddAbility(FGroupAddAbilityInfo& Older, const FGroupAddAbilityInfo& Newer)
	{
		FoldState(Older.SelectGroup, Newer.SelectGroup, FGroupAddAbilityInfo::Unchanged);
		FoldKeyed(Older.AddAbilityInfos, Newer.AddAbilityInfos,
			[](const FAddAbilityInfo& A, const FAddAbilityInfo& B) { return A.Group == B.Group && A.Index == B.Index; });
		Older.UsedDice = FMath::SaturatingAdd<int32>(Older.UsedDice, Newer.UsedDice);
	}
}

// Merges a later batch into this one. The order matters: for states and present levels the
// argument wins, so passing the older batch would bring back outdated choices. Newer itself is
// left as it was.
void FBattleSyncData::FoldNewer(const FBattleSyncData& Newer)
{
	// Folding a batch onto itself would double its sums and change its lists while they are being
	// read.
	if (&Newer == this)
	{
		return;
	}
	FoldState(PacketID, Newer.PacketID, 0);
	StepSeconds = FMath::SaturatingAdd<int64>(StepSeconds, Newer.StepSeconds);
	CharacterExp += Newer.CharacterExp;
	CharacterAddLevel = FMath::SaturatingAdd<int32>(CharacterAddLevel, Newer.CharacterAddLevel);
	bDeveloper = bDeveloper || Newer.bDeveloper;
	FoldSums(DeveloperItems, Newer.DeveloperItems);
	DeveloperGrants.Append(Newer.DeveloperGrants);
	// The type is spelled out because the literal 0 is an int and would clash with the int64
	// fields in template deduction.
	FoldState<int64>(StageID, Newer.StageID, 0);
	FoldState<int64>(OpenOfflineStageID, Newer.OpenOfflineStageID, 0);
	FoldState(AutoSkillOn, Newer.AutoSkillOn, Unchanged);
	FoldState(OccupationOn, Newer.OccupationOn, Unchanged);

	// Each pair must name the same map on both sides. A mix-up still compiles, as the maps share
	// one type, and would book items under the wrong heading. The first element is a written-out
	// std::pair so that the braces after it get their type.
	for (auto [Mine, Theirs] : {std::pair{&AddExpendableItems, &Newer.AddExpendableItems}, {&AddBooties, &Newer.AddBooties},
			 {&AddWeapons, &Newer.AddWeapons}, {&AddAccessories, &Newer.AddAccessories}, {&AddGloves, &Newer.AddGloves},
			 {&AddBelts, &Newer.AddBelts}, {&AddClasses, &Newer.AddClasses}, {&AddSouls, &Newer.AddSouls},
			 {&AddTreasure, &Newer.AddTreasure}, {&KillMonsterInfo, &Newer.KillMonsterInfo}})
	{
		FoldSums(*Mine, *Theirs);
	}
	FoldSums(LevelUpStats, Newer.LevelUpStats);
	// Present levels are replaced and not summed: level 40 followed by 45 is 45.
	FoldLatest(LevelUpStatsInfo, Newer.LevelUpStatsInfo);
	for (auto [Mine, Theirs] : {std::pair{&LevelUpStats_Spend, &Newer.LevelUpStats_Spend},
			 {&LevelUpWeapons_Spend, &Newer.LevelUpWeapons_Spend}, {&LevelUpAccessories_Spend, &Newer.LevelUpAccessories_Spend},
			 {&LevelUpArmors_Spend, &Newer.LevelUpArmors_Spend}, {&LevelUpBelts_Spend, &Newer.LevelUpBelts_Spend},
			 {&LevelUpGloves_Spend, &Newer.LevelUpGloves_Spend}, {&LevelUpTreasures_Spend, &Newer.LevelUpTreasures_Spend},
			 {&LevelUpSouls_Spend, &Newer.LevelUpSouls_Spend}, {&LevelUpSkills_Spend, &Newer.LevelUpSkills_Spend},
			 {&LevelUpRunes_Spend, &Newer.LevelUpRunes_Spend}, {&LevelUpPets_Spend, &Newer.LevelUpPets_Spend},
			 {&Awaken_LevelUp_Spend, &Newer.Awaken_LevelUp_Spend}})
	{
		FoldSums(*Mine, *Theirs);
	}
	for (auto [Mine, Theirs] : {std::pair{&LevelUpWeapons, &Newer.LevelUpWeapons}, {&LevelUpAccessories, &Newer.LevelUpAccessories},
			 {&LevelUpClasses, &Newer.LevelUpClasses}, {&LevelUpBelts, &Newer.LevelUpBelts}, {&LevelUpGloves, &Newer.LevelUpGloves},
			 {&LevelUpTreasures, &Newer.LevelUpTreasures}, {&LevelUpSouls, &Newer.LevelUpSouls}, {&LevelUpSkills, &Newer.LevelUpSkills},
			 {&LevelUpRunes, &Newer.LevelUpRunes}, {&LevelUpPets, &Newer.LevelUpPets}})
	{
		FoldSteps(*Mine, *Theirs);
	}
	for (auto [Mine, Theirs] : {std::pair{&LevelUpWeaponsInfo, &Newer.LevelUpWeaponsInfo},
			 {&LevelUpAccessoriesInfo, &Newer.LevelUpAccessoriesInfo}, {&LevelUpClassesInfo, &Newer.LevelUpClassesInfo},
			 {&LevelUpBeltsInfo, &Newer.LevelUpBeltsInfo}, {&LevelUpGlovesInfo, &Newer.LevelUpGlovesInfo},
			 {&LevelUpTreasuresInfo, &Newer.LevelUpTreasuresInfo}, {&LevelUpSoulsInfo, &Newer.LevelUpSoulsInfo},
			 {&LevelUpSkillsInfo, &Newer.LevelUpSkillsInfo}, {&LevelUpRunesInfo, &Newer.LevelUpRunesInfo},
			 {&LevelUpPetsInfo, &Newer.LevelUpPetsInfo}})
	{
		FoldLatest(*Mine, *Theirs);
	}
	Awaken_AddLevelUp = FMath::SaturatingAdd<int32>(Awaken_AddLevelUp, Newer.Awaken_AddLevelUp);

	// For these fields 0 means that the newer batch did not touch them, so the older value stays.
	for (auto [Mine, Theirs] : {std::pair{&EquipWeaponItemID, Newer.EquipWeaponItemID},
			 {&EquipAccessoryItemID, Newer.EquipAccessoryItemID}, {&EquipBeltItemID, Newer.EquipBeltItemID},
			 {&EquipGloveItemID, Newer.EquipGloveItemID}, {&EquipClassGrade, Newer.EquipClassGrade},
			 {&EquipCostumeBodyID, Newer.EquipCostumeBodyID}, {&GuideQuestID, Newer.GuideQuestID},
			 {&GuideQuestComplete, Newer.GuideQuestComplete}, {&RatingComplete, Newer.RatingComplete}})
	{
		FoldState(*Mine, Theirs, 0);
	}
	FoldState(EquipPetID, Newer.EquipPetID, Unchanged);
	FoldState(SelectSkillSlot, Newer.SelectSkillSlot, Unchanged);
	FoldLatest(EquipSoulIDs, Newer.EquipSoulIDs);
	// The list is a complete set of equipped treasures, so it is replaced as a whole; merging
	// would bring back treasures that were taken off.
	if (!Newer.EquipTreasureItemIDs.IsEmpty())
	{
		EquipTreasureItemIDs = Newer.EquipTreasureItemIDs;
	}
	// The same holds for skills, as EquipSkill writes the full list each time.
	if (!Newer.EquipSkills.IsEmpty())
	{
		EquipSkills = Newer.EquipSkills;
	}

	// A request for one assignment counts once, even when both batches name it.
	for (const int32 ID : Newer.AssignmentsReq)
	{
		AssignmentsReq.AddUnique(ID);
	}
	FoldKeyed(MissionPassInfos, Newer.MissionPassInfos,
		[](const FMissionPassInfo& A, const FMissionPassInfo& B) { return A.ID == B.ID && A.bFree == B.bFree; });
	// Repeated entries are kept here on purpose: crafting the same id in both batches is two
	// crafts.
	FoldAppend(CraftIDs, Newer.CraftIDs);
	FoldAppend(ItemUse, Newer.ItemUse);
	FoldAppend(UsedItems, Newer.UsedItems);
	FoldAppend(BootyRegs, Newer.BootyRegs);
	FoldAppend(BootyChangeMoney, Newer.BootyChangeMoney);
	BootyChangeMoneyAll = BootyChangeMoneyAll || Newer.BootyChangeMoneyAll;
	BootyRegAll = BootyRegAll || Newer.BootyRegAll;
	Achievements_TakeAll = Achievements_TakeAll || Newer.Achievements_TakeAll;

	FoldAddAbility(SkillAddAbility, Newer.SkillAddAbility);
	FoldAddAbility(AdvancementAddAbility, Newer.AdvancementAddAbility);

	// Copied only when flagged. An untouched batch holds the zeros of Reset, which would otherwise
	// wipe the older figures.
	if (Newer.PlayerStatus.bChange)
	{
		PlayerStatus = Newer.PlayerStatus;
	}
	// The flag decides and not the contents, so offers that have become empty are carried over
	// too.
	if (Newer.LimitedTimeProduct_Change)
	{
		LimitedTimeProductOpen = Newer.LimitedTimeProductOpen;
		LimitedTimeProductIndex = Newer.LimitedTimeProductIndex;
		LimitedTimeProductReserved = Newer.LimitedTimeProductReserved;
		LimitedTimeLastPurchaseLevel = Newer.LimitedTimeLastPurchaseLevel;
		LimitedTimeProduct_Change = true;
	}
	// There is no marker for this field, so the newer value is always taken. That works because
	// KeepSent gives the next batch the current slot to start with.
	PvpSkillSlot = Newer.PvpSkillSlot;
	// Each purchase was paid for on the device: two of the same booty are both reported.
	FoldSums(BoughtBootyWithSapphire, Newer.BoughtBootyWithSapphire);

	// Level, experience and the amounts per kind are gains, so all three are summed.
	MoneyInfo.Level = FMath::SaturatingAdd<int64>(MoneyInfo.Level, Newer.MoneyInfo.Level);
	MoneyInfo.Exp += Newer.MoneyInfo.Exp;
	FoldSums(MoneyInfo.MoneyKindCount_, Newer.MoneyInfo.MoneyKindCount_);
}

// ---------------------------------------------------------------------------------------------
// FIdleSyncBatches
// ---------------------------------------------------------------------------------------------

void FIdleSyncBatches::FoldKeptBack()
{
	// With nothing kept, the gathering batch is already complete and stays live.
	if (!bHasKept)
	{
		return;
	}
	// The kept batch is usually the big one (a whole period) and the gathering one the few changes
	// made while the request was out: the newer folds onto the older, which takes over.
	FBattleSyncData& Newer = Slots[Live];
	// With Live 0, slot 1 holds the kept batch: slot 0 is folded onto it, emptied, and Live
	// becomes 1.
	Slots[1 - Live].FoldNewer(Newer);
	// The emptied slot is the spare one from now on; KeepSent expects to find it clean when it
	// makes it live.
	Newer.Reset();
	Live = 1 - Live;
	bHasKept = false;
}

// Sets the live batch aside as sent and goes on gathering in the other slot, so changes made while
// waiting do not mix with it. Afterwards DropKept discards the kept batch, or FoldKeptBack returns
// it to be reported again.
void FIdleSyncBatches::KeepSent()
{
	// The other slot is about to become live, so a batch still kept there has to be merged first,
	// or its contents would pass for new changes.
	FoldKeptBack();
	const FBattleSyncData& Sent = Slots[Live];
	Live = 1 - Live;
	FBattleSyncData& Next = Slots[Live];
	// Reset leaves these four fields alone, so the slot may still hold values from an earlier
	// turn. Copying them lets the new batch start from the current ones.
	Next.PvpSkillSlot = Sent.PvpSkillSlot;
	Next.EquipBeltItemID = Sent.EquipBeltItemID;
	Next.EquipGloveItemID = Sent.EquipGloveItemID;
	Next.PlayerStatus.CombatPower = Sent.PlayerStatus.CombatPower;
	bHasKept = true;
}

// Clears the kept batch only; what was gathered since then stays in the live slot. Without a kept
// batch the call does nothing.
void FIdleSyncBatches::DropKept()
{
	if (bHasKept)
	{
		Slots[1 - Live].Reset();
		bHasKept = false;
	}
}
