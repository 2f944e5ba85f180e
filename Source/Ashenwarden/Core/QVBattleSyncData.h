// FBattleSyncData: the local progress the client gathers between two idle syncs.
//
// The client data manager owns exactly one. The player data manager writes into it as the player
// plays (kills, drops, money and experience, level-ups with their costs, equipment and skill
// changes, mission-pass takes, added-ability rerolls, limited-time products, a stat snapshot); the
// idle sync writes it into its request and then calls Reset; the offline server applies what the
// request carried.
//
// Counters and summed maps only grow between two syncs; the "current state" fields (the Info maps,
// the worn items, the skill loadout, the stat snapshot, the limited-time fields) hold the latest
// value. Single values whose "unchanged" marker is -1 or 0 hold that marker when nothing changed:
// -1 for AutoSkillOn, OccupationOn, EquipPetID, SelectSkillSlot and both SelectGroup fields, 0 for
// the others. Integer sums saturate at the limits of their type; money and spend amounts are big
// integers and cannot overflow.
//
// Game thread only; it holds no pointers to game objects.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Core/QVSharedRecords.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"

class UCharacterStatusComponent;

// Steps gained (in the summed maps) or the current state (in the Info maps) of one owned thing.
struct FLevelUpInfo
{
	int32 ID = 0;
	int32 AwakeLevel = 0;
	int32 Level = 0;
	int32 Upgrade = 0;

	AW_REFLECT(ID, AwakeLevel, Level, Upgrade)
	bool operator==(const FLevelUpInfo& Other) const = default;
};

// One skill of the recorded loadout.
struct FEquipSkillInfo
{
	// The preset slot.
	int32 Slot = 0;
	int32 SkillID = 0;
	// The position within the preset.
	int32 Index = 0;

	AW_REFLECT(Slot, SkillID, Index)
	bool operator==(const FEquipSkillInfo& Other) const = default;
};

// One mission-pass reward taken.
struct FMissionPassInfo
{
	int32 ID = 0;
	// True for the free track, false for the paid track.
	bool bFree = false;
	EMissionState State = EMissionState::None;

	AW_REFLECT(ID, bFree, State)
	bool operator==(const FMissionPassInfo& Other) const = default;
};

// One rerolled added-ability slot.
struct FAddAbilityInfo
{
	int32 Group = 0;
	int32 Index = 0;
	EAddAbilityKind Kind = EAddAbilityKind::None;
	float Value = 0.0f;
	int32 GradeIndex = 0;
	bool Lock = false;

	AW_REFLECT(Group, Index, Kind, Value, GradeIndex, Lock)
	bool operator==(const FAddAbilityInfo& Other) const = default;
};

// The added-ability changes of skills or of advancement.
struct FGroupAddAbilityInfo
{
	static constexpr int32 Unchanged = -1;

	int32 SelectGroup = Unchanged;
	TArray<FAddAbilityInfo> AddAbilityInfos;
	// Dice used; 0 for none.
	int32 UsedDice = 0;

	AW_REFLECT(SelectGroup, AddAbilityInfos, UsedDice)

	void Reset();

	bool operator==(const FGroupAddAbilityInfo& Other) const = default;
};

// A snapshot of the player's computed stats. HPRegen, MPRegen, CriticalChance, CriticalDamage,
// FatalChance, FatalDamage, SuperCriticalChance and SuperCriticalDamage are not reflected: the idle
// sync writes them itself.
struct FPlayerStatus
{
	static constexpr float DefaultMinDamage = 0.8f;
	static constexpr float DefaultMaxDamage = 1.2f;

	bool bChange = false;
	FBigInteger HP;
	int64 MP = 0;
	double HPRegen = 0.0;
	double MPRegen = 0.0;
	FBigInteger AttackPower;
	FBigInteger MagicPower;
	float AttackSpeed = 0.0f;
	float CriticalChance = 0.0f;
	double CriticalDamage = 0.0;
	double FatalChance = 0.0;
	double FatalDamage = 0.0;
	double SuperCriticalChance = 0.0;
	double SuperCriticalDamage = 0.0;
	int64 Accuracy = 0;
	int64 Dodge = 0;
	int64 Armor = 0;
	int64 MagicResist = 0;
	float MinDamage = DefaultMinDamage;
	float MaxDamage = DefaultMaxDamage;
	// Combat power with the equipment included. Reset keeps it.
	FBigInteger CombatPower;
	int64 PenetrationArmor = 0;
	int64 PenetrationMagicResist = 0;
	double PenetrationDamage = 0.0;
	double MagicPenetrationDamage = 0.0;

	AW_REFLECT(bChange, HP, MP, AttackPower, MagicPower, AttackSpeed, Accuracy, Dodge, Armor, MagicResist,
		MinDamage, MaxDamage, CombatPower, PenetrationArmor, PenetrationMagicResist, PenetrationDamage,
		MagicPenetrationDamage)

	// Every field back to its default, except CombatPower.
	void Reset();

	bool operator==(const FPlayerStatus& Other) const = default;
};

// A grant of the developer commands that the offline server makes again on its own record, by the
// same steps the client took (AllSetSkill, AllSetPassive, AllSetEquip, and the growth simulation's
// advancement step): sent only with a developer batch, and made after everything else the batch
// carries.
enum class EDeveloperGrant : uint8
{
	AllSetSkill = 1,
	AllSetPassive = 2,
	AllSetEquip = 3,
	Advancement = 4,
	Last = Advancement,
};

struct FBattleSyncData
{
	static constexpr int32 Unchanged = -1;

	int32 PacketID = 0;
	int64 StepSeconds = 0;
	// Set by the developer commands that grant through the batch: while developer requests are
	// switched on the server takes such a batch beyond what play could produce.
	bool bDeveloper = false;
	// What the developer commands give that no list above or below carries (pets, artifacts,
	// runes), item id to count: sent only with a developer batch.
	TMap<int32, int64> DeveloperItems;
	// The developer grants made since the last batch, in their order: sent only with a developer batch.
	TArray<EDeveloperGrant> DeveloperGrants;
	FBigInteger CharacterExp;
	int32 CharacterAddLevel = 0;
	int64 StageID = 0;
	int64 OpenOfflineStageID = 0;
	int32 AutoSkillOn = Unchanged;
	int32 OccupationOn = Unchanged;
	TMap<int32, int64> AddExpendableItems;
	TMap<int32, int64> AddBooties;
	TMap<int32, int64> AddWeapons;
	TMap<int32, int64> AddAccessories;
	TMap<int32, int64> AddGloves;
	TMap<int32, int64> AddBelts;
	TMap<int32, int64> AddClasses;
	TMap<int32, int64> AddSouls;
	TMap<int32, int64> AddTreasure;
	TMap<EEnhanceLevel, int64> LevelUpStats;
	TMap<int32, FBigInteger> LevelUpStats_Spend;
	TMap<EEnhanceLevel, int64> LevelUpStatsInfo;
	TMap<int32, FLevelUpInfo> LevelUpWeapons;
	TMap<int32, FBigInteger> LevelUpWeapons_Spend;
	TMap<int32, FLevelUpInfo> LevelUpWeaponsInfo;
	TMap<int32, FLevelUpInfo> LevelUpAccessories;
	TMap<int32, FBigInteger> LevelUpAccessories_Spend;
	TMap<int32, FLevelUpInfo> LevelUpAccessoriesInfo;
	TMap<int32, FLevelUpInfo> LevelUpClasses;
	TMap<int32, FBigInteger> LevelUpArmors_Spend;
	TMap<int32, FLevelUpInfo> LevelUpClassesInfo;
	TMap<int32, FLevelUpInfo> LevelUpBelts;
	TMap<int32, FBigInteger> LevelUpBelts_Spend;
	TMap<int32, FLevelUpInfo> LevelUpBeltsInfo;
	TMap<int32, FLevelUpInfo> LevelUpGloves;
	TMap<int32, FBigInteger> LevelUpGloves_Spend;
	TMap<int32, FLevelUpInfo> LevelUpGlovesInfo;
	TMap<int32, FLevelUpInfo> LevelUpTreasures;
	TMap<int32, FBigInteger> LevelUpTreasures_Spend;
	TMap<int32, FLevelUpInfo> LevelUpTreasuresInfo;
	TMap<int32, FLevelUpInfo> LevelUpSouls;
	TMap<int32, FBigInteger> LevelUpSouls_Spend;
	TMap<int32, FLevelUpInfo> LevelUpSoulsInfo;
	TMap<int32, FLevelUpInfo> LevelUpSkills;
	TMap<int32, FBigInteger> LevelUpSkills_Spend;
	TMap<int32, FLevelUpInfo> LevelUpSkillsInfo;
	TMap<int32, FLevelUpInfo> LevelUpRunes;
	TMap<int32, FBigInteger> LevelUpRunes_Spend;
	TMap<int32, FLevelUpInfo> LevelUpRunesInfo;
	TMap<int32, FLevelUpInfo> LevelUpPets;
	TMap<int32, FBigInteger> LevelUpPets_Spend;
	// Carried like the other Info maps; the pet level-up does not fill it.
	TMap<int32, FLevelUpInfo> LevelUpPetsInfo;
	TMap<int32, FBigInteger> Awaken_LevelUp_Spend;
	int32 Awaken_AddLevelUp = 0;
	int32 EquipWeaponItemID = 0;
	int32 EquipAccessoryItemID = 0;
	int32 EquipBeltItemID = 0;
	int32 EquipGloveItemID = 0;
	// The worn class (armour) item id, despite the name.
	int32 EquipClassGrade = 0;
	int32 EquipCostumeBodyID = 0;
	// 0 after unequipping.
	int32 EquipPetID = Unchanged;
	// Soul slot (1 to 4) to the soul now in it; 0 after unequipping.
	TMap<int32, int32> EquipSoulIDs;
	TArray<int32> EquipTreasureItemIDs;
	int32 SelectSkillSlot = Unchanged;
	TArray<FEquipSkillInfo> EquipSkills;
	int32 GuideQuestID = 0;
	int32 GuideQuestComplete = 0;
	// Assignment ids to claim, each id once.
	TArray<int32> AssignmentsReq;
	TArray<FMissionPassInfo> MissionPassInfos;
	// One entry per craft.
	TArray<int32> CraftIDs;
	// One entry per use the server is asked to make (the bag's use: spent when its answer comes).
	TArray<FItemCount> ItemUse;
	// One entry per use already made on the device (a consumable's hot key): spent here at once,
	// so the server only follows and nothing is spent again when the answer comes.
	TArray<FItemCount> UsedItems;
	TArray<int32> BootyRegs;
	TArray<int32> BootyChangeMoney;
	bool BootyChangeMoneyAll = false;
	bool BootyRegAll = false;
	FGroupAddAbilityInfo SkillAddAbility;
	FGroupAddAbilityInfo AdvancementAddAbility;
	FPlayerStatus PlayerStatus;
	TMap<int32, FLimitedTimeProductInfo> LimitedTimeProductOpen;
	TArray<int32> LimitedTimeProductIndex;
	TArray<int32> LimitedTimeProductReserved;
	int32 LimitedTimeLastPurchaseLevel = 0;
	// The four limited-time fields above are filled.
	bool LimitedTimeProduct_Change = false;
	bool Achievements_TakeAll = false;
	int32 RatingComplete = 0;
	// Reset keeps it.
	int32 PvpSkillSlot = 0;
	// Last amount bought per booty id.
	TMap<int32, int64> BoughtBootyWithSapphire;
	TMap<int32, int64> KillMonsterInfo;
	// Money gained in battle.
	FMoneyInfo MoneyInfo;

	AW_REFLECT(PacketID, StepSeconds, CharacterExp, CharacterAddLevel, StageID, OpenOfflineStageID,
		AutoSkillOn, OccupationOn, AddExpendableItems, AddBooties, AddWeapons, AddAccessories, AddGloves,
		AddBelts, AddClasses, AddSouls, AddTreasure, LevelUpStats, LevelUpStats_Spend, LevelUpStatsInfo,
		LevelUpWeapons, LevelUpWeapons_Spend, LevelUpWeaponsInfo, LevelUpAccessories,
		LevelUpAccessories_Spend, LevelUpAccessoriesInfo, LevelUpClasses, LevelUpArmors_Spend,
		LevelUpClassesInfo, LevelUpBelts, LevelUpBelts_Spend, LevelUpBeltsInfo, LevelUpGloves,
		LevelUpGloves_Spend, LevelUpGlovesInfo, LevelUpTreasures, LevelUpTreasures_Spend,
		LevelUpTreasuresInfo, LevelUpSouls, LevelUpSouls_Spend, LevelUpSoulsInfo, LevelUpSkills,
		LevelUpSkills_Spend, LevelUpSkillsInfo, LevelUpRunes, LevelUpRunes_Spend, LevelUpRunesInfo,
		LevelUpPets, LevelUpPets_Spend, LevelUpPetsInfo, Awaken_LevelUp_Spend, Awaken_AddLevelUp,
		EquipWeaponItemID, EquipAccessoryItemID, EquipBeltItemID, EquipGloveItemID, EquipClassGrade,
		EquipCostumeBodyID, EquipPetID, EquipSoulIDs, EquipTreasureItemIDs, SelectSkillSlot, EquipSkills,
		GuideQuestID, GuideQuestComplete, AssignmentsReq, MissionPassInfos, CraftIDs, ItemUse, UsedItems, BootyRegs,
		BootyChangeMoney, BootyChangeMoneyAll, BootyRegAll, SkillAddAbility, AdvancementAddAbility,
		PlayerStatus, LimitedTimeProductOpen, LimitedTimeProductIndex, LimitedTimeProductReserved,
		LimitedTimeLastPurchaseLevel, LimitedTimeProduct_Change, Achievements_TakeAll, RatingComplete,
		PvpSkillSlot, BoughtBootyWithSapphire, KillMonsterInfo, MoneyInfo)

	// A new batch equals a reset one.
	FBattleSyncData();

	// Back to the "unchanged" markers: every counter 0, every map and list empty (keeping their
	// memory), the -1 markers -1, the money reset. EquipBeltItemID, EquipGloveItemID, PvpSkillSlot
	// and the snapshot's CombatPower keep their values, so the worn belt and glove and the
	// player-versus-player skill set go with every later idle sync.
	void Reset();

	void AddKillMonster(int64 MonsterID);
	// Files a dropped item by its category: equipment, souls, expendables, booties and treasures
	// into their maps, money into MoneyInfo; other categories are not recorded. False only when the
	// items table has no row for the id.
	bool AddDropItem(int32 ItemID, const QVUnitCount& Count);
	// The same for an item row already looked up.
	void AddDropItem(const FQVItemRowInfo& Row, const QVUnitCount& Count);
	bool AddMoney(EMoneyKind Kind, const QVUnitCount& Count);

	void LevelUp_Stat(EEnhanceLevel Stat, int64 AddLevel, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Weapon(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Accessory(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Class(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Glove(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Belt(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Soul(int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Treasure(int32 ID, int32 AddLevel, int32 AddAwake, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Skill(int32 ID, int32 AddLevel, int32 AddAwake, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Rune(int32 ID, int32 AddLevel, int32 AddAwake, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Pet(int32 ID, int32 AddLevel, int32 AddAwake, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Awaken(int32 AddLevel, const TMap<int32, FBigInteger>& Spend);

	// Records the loadout of one preset slot, or of several; the last call replaces every earlier
	// loadout.
	bool EquipSkill(int32 Slot, const TArray<int32>& SkillIDs);
	bool EquipSkill(const TMap<int32, TArray<int32>>& SlotSkills);

	// Records a mission-pass take; a second take of the same reward and track replaces the state.
	bool MissionPass_TakeItem(int32 ID, bool bFree, EMissionState State);
	void MissionPass_Achievements_TakeAll();

	void Skill_AddAbility_SelectGroup(int32 Group);
	void Skill_AddAbility_Reset(int32 Group, int32 Index, EAddAbilityKind Kind, float Value, int32 GradeIndex, bool Lock);
	void Skill_AddAbility_UsedDice(int32 Count);
	void Advancement_AddAbility_SelectGroup(int32 Group);
	void Advancement_AddAbility_Reset(int32 Group, int32 Index, EAddAbilityKind Kind, float Value, int32 GradeIndex, bool Lock);
	void Advancement_AddAbility_UsedDice(int32 Count);

	// Takes the stat snapshot of the player; a null component changes nothing.
	void PlayerStatus_Change(UCharacterStatusComponent* Status);

	void LimitedTimeProductShowing_Set(const TMap<int32, FLimitedTimeProductInfo>& Open, const TArray<int32>& Index,
		const TArray<int32>& Reserved, int32 LastPurchaseLevel);

	QVUnitCount GetMoney(EMoneyKind Kind) const;
	bool IsMoneyZero(EMoneyKind Kind) const;
	const TMap<int32, int64>& GetKillMonsterInfo() const { return KillMonsterInfo; }

	// Folds a newer batch onto this older one, as if the newer changes had been recorded here after
	// the older ones: counters, sums, spends, drops, money and StepSeconds add; single state fields
	// take the newer value unless it is the "unchanged" marker; the Info maps, the worn souls and
	// the sapphire purchases take the newer entry per key; the lists keep their rules (assignments
	// each id once, mission-pass takes and added-ability slots one entry per key with the newer
	// state, crafts, uses and booty requests appended, the loadout and the treasures replaced when
	// the newer batch carries them); the stat snapshot and the limited-time fields are the newer
	// ones when the newer batch took them; the flags are set when either batch set them.
	// PvpSkillSlot is the newer value.
	void FoldNewer(const FBattleSyncData& Newer);

	bool operator==(const FBattleSyncData& Other) const = default;

private:
	void LevelUp_Equip(EEquipType Type, bool bTreasure, TMap<int32, FLevelUpInfo>& Summed, TMap<int32, FLevelUpInfo>& Info,
		TMap<int32, FBigInteger>& SpendMap, int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade,
		const TMap<int32, FBigInteger>& Spend);
	static void AddAbilityReset(FGroupAddAbilityInfo& Record, const FAddAbilityGroups* Groups, int32 Group, int32 Index,
		EAddAbilityKind Kind, float Value, int32 GradeIndex, bool Lock);
	static FLevelUpInfo& AddSteps(TMap<int32, FLevelUpInfo>& Summed, int32 ID, int32 AddLevel, int32 AddAwake);
	static void MergeSpend(TMap<int32, FBigInteger>& SpendMap, const TMap<int32, FBigInteger>& Spend);
};

// The client's two idle-sync batches: the one being gathered, and the one the last idle sync
// carried, kept until the server answers it with success so that a failed or abandoned request
// loses nothing. At most one idle sync is out at a time, so one kept batch is enough. The two
// trade places instead of being copied.
struct FIdleSyncBatches
{
	// The batch being gathered.
	FBattleSyncData& Batch() { return Slots[Live]; }
	const FBattleSyncData& Batch() const { return Slots[Live]; }
	// The batch the last idle sync carried, or null when none is kept.
	const FBattleSyncData* Kept() const { return bHasKept ? &Slots[1 - Live] : nullptr; }
	bool HasKept() const { return bHasKept; }

	// The kept batch is folded back under the gathering one (older first) and becomes the
	// gathering batch; nothing without a kept batch.
	void FoldKeptBack();
	// The gathering batch has been written into a request: it becomes the kept batch and a new
	// batch starts (the belt, the glove, PvpSkillSlot and the snapshot's combat power carry over, as
	// a reset keeps them).
	// An earlier kept batch is folded back first.
	void KeepSent();
	// The server applied the kept batch (or replaces the whole record): it is emptied.
	void DropKept();

private:
	// The slot that is not the gathering one is empty while nothing is kept.
	FBattleSyncData Slots[2];
	int32 Live = 0;
	bool bHasKept = false;
};
