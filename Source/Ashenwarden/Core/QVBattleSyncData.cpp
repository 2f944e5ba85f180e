#include "Ashenwarden/Core/QVBattleSyncData.h"

#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVRecordServices.h"

// ---------------------------------------------------------------------------------------------
// Nested records
// ---------------------------------------------------------------------------------------------

void FGroupAddAbilityInfo::Reset()
{
	SelectGroup = Unchanged;
	AddAbilityInfos.Reset();
	UsedDice = 0;
}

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
	Reset();
}

void FBattleSyncData::Reset()
{
	PacketID = 0;
	StepSeconds = 0;
	CharacterExp = FBigInteger();
	CharacterAddLevel = 0;
	StageID = 0;
	OpenOfflineStageID = 0;
	AutoSkillOn = Unchanged;
	OccupationOn = Unchanged;

	KillMonsterInfo.Reset();
	MoneyInfo.Reset();

	for (TMap<int32, int64>* Map : {&AddExpendableItems, &AddBooties, &AddWeapons, &AddAccessories, &AddGloves,
			 &AddBelts, &AddClasses, &AddSouls, &AddTreasure, &BoughtBootyWithSapphire})
	{
		Map->Reset();
	}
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

	Awaken_AddLevelUp = 0;
	EquipWeaponItemID = 0;
	EquipAccessoryItemID = 0;
	EquipBeltItemID = 0;
	EquipGloveItemID = 0;
	EquipClassGrade = 0;
	EquipCostumeBodyID = 0;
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
	// PvpSkillSlot keeps its value.
}

void FBattleSyncData::AddKillMonster(int64 MonsterID)
{
	int64& Kills = KillMonsterInfo.FindOrAdd(int32(MonsterID));
	Kills = FMath::SaturatingAdd<int64>(Kills, 1);
}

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
	case EItemCategory::MONEY: MoneyInfo.AddMoney(Row.MoneyKind, Count); return;
	default: return;
	}
	// The signed, saturated count: a big-form count keeps its sign and cannot wrap.
	int64& Held = Target->FindOrAdd(Row.ID);
	Held = FMath::SaturatingAdd<int64>(Held, Count.ToInt64Saturated());
}

bool FBattleSyncData::AddMoney(EMoneyKind Kind, const QVUnitCount& Count)
{
	return MoneyInfo.AddMoney(Kind, Count);
}

void FBattleSyncData::MergeSpend(TMap<int32, FBigInteger>& SpendMap, const TMap<int32, FBigInteger>& Spend)
{
	for (const auto& Pair : Spend)
	{
		if (Pair.Key == int32(EMoneyKind::None))
		{
			continue;
		}
		SpendMap.FindOrAdd(Pair.Key) += Pair.Value;
	}
}

FLevelUpInfo& FBattleSyncData::AddSteps(TMap<int32, FLevelUpInfo>& Summed, int32 ID, int32 AddLevel, int32 AddAwake)
{
	FLevelUpInfo& Entry = Summed.FindOrAdd(ID);
	Entry.ID = ID;
	Entry.Level = FMath::SaturatingAdd<int32>(Entry.Level, AddLevel);
	Entry.AwakeLevel = FMath::SaturatingAdd<int32>(Entry.AwakeLevel, AddAwake);
	return Entry;
}

void FBattleSyncData::LevelUp_Stat(EEnhanceLevel Stat, int64 AddLevel, const TMap<int32, FBigInteger>& Spend)
{
	int64& Levels = LevelUpStats.FindOrAdd(Stat);
	Levels = FMath::SaturatingAdd<int64>(Levels, AddLevel);
	IQVRecordServices& Services = GetRecordServices();
	if (Services.HasPlayerData())
	{
		LevelUpStatsInfo.FindOrAdd(Stat) = int64(Services.Enhance_GetLevel(Stat));
	}
	MergeSpend(LevelUpStats_Spend, Spend);
}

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
	if (Owned)
	{
		FLevelUpInfo& Current = Info.FindOrAdd(ID);
		Current.ID = ID;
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

void FBattleSyncData::LevelUp_Pet(int32 ID, int32 AddLevel, int32 AddAwake, const TMap<int32, FBigInteger>& Spend)
{
	AddSteps(LevelUpPets, ID, AddLevel, AddAwake);
	MergeSpend(LevelUpPets_Spend, Spend);
}

void FBattleSyncData::LevelUp_Awaken(int32 AddLevel, const TMap<int32, FBigInteger>& Spend)
{
	Awaken_AddLevelUp = FMath::SaturatingAdd<int32>(Awaken_AddLevelUp, AddLevel);
	MergeSpend(Awaken_LevelUp_Spend, Spend);
}

bool FBattleSyncData::EquipSkill(int32 Slot, const TArray<int32>& SkillIDs)
{
	EquipSkills.Reset();
	for (int32 i = 0; i < SkillIDs.Num(); ++i)
	{
		EquipSkills.Add(FEquipSkillInfo{Slot, SkillIDs[i], i});
	}
	return true;
}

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

void FBattleSyncData::AddAbilityReset(FGroupAddAbilityInfo& Record, const FAddAbilityGroups* Groups, int32 Group, int32 Index,
	EAddAbilityKind Kind, float Value, int32 GradeIndex, bool Lock)
{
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

void FBattleSyncData::Skill_AddAbility_UsedDice(int32 Count)
{
	SkillAddAbility.UsedDice = FMath::SaturatingAdd<int32>(SkillAddAbility.UsedDice, Count);
}

void FBattleSyncData::Advancement_AddAbility_SelectGroup(int32 Group)
{
	AdvancementAddAbility.SelectGroup = Group;
}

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

void FBattleSyncData::PlayerStatus_Change(UCharacterStatusComponent* Status)
{
	if (!Status)
	{
		return;
	}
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
	Services.GetContentSetting(UQVConvertUtil::Convert_BattleKind_To_StageTypeIndex(Kind), Setting);
	if (FGameData* GameData = Services.GetGameData())
	{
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
	PlayerStatus.AttackSpeed = FMath::NarrowToFloat(Stats.AttackSpeed);
	PlayerStatus.CriticalChance = FMath::NarrowToFloat(Stats.CriticalChance);
	PlayerStatus.CriticalDamage = Stats.CriticalDamage;
	PlayerStatus.FatalChance = Stats.FatalChance;
	PlayerStatus.FatalDamage = Stats.FatalDamage;
	PlayerStatus.SuperCriticalChance = Stats.SuperCriticalChance;
	PlayerStatus.SuperCriticalDamage = Stats.SuperCriticalDamage;
	PlayerStatus.Accuracy = Stats.Accuracy;
	PlayerStatus.Dodge = Stats.Dodge;
	PlayerStatus.Armor = FMath::TruncToInt64(Stats.Armor);
	PlayerStatus.MagicResist = Stats.MagicResist;
	PlayerStatus.CombatPower = FBigInteger(Stats.CombatPower);
	PlayerStatus.PenetrationArmor = FMath::TruncToInt64(Stats.PenetrationArmor);
	PlayerStatus.PenetrationMagicResist = FMath::TruncToInt64(Stats.PenetrationMagicResist);
	PlayerStatus.PenetrationDamage = Stats.PenetrationDamage;
	PlayerStatus.MagicPenetrationDamage = Stats.MagicPenetrationDamage;
}

void FBattleSyncData::LimitedTimeProductShowing_Set(const TMap<int32, FLimitedTimeProductInfo>& Open, const TArray<int32>& Index,
	const TArray<int32>& Reserved, int32 LastPurchaseLevel)
{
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
