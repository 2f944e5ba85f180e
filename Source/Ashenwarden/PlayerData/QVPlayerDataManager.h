// UQVPlayerDataManager: the rule facade over one player's game record.
//
// Every rule that reads or changes the record is an operation of this class. The operations are
// grouped by feature with a prefix; each group lives in its own source file,
// QVPlayerDataManager_<Feature>.cpp, and its declarations in its own block below, so that features
// can be added without touching each other.
//
// Two instances exist at once: the client's (Get(), created by the client data manager, Init(false))
// and the offline server's (GetServer(), Init(true)). The same rules run on both; where an
// operation behaves differently on the server instance it says so.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVSharedRecords.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/Table/BattleContentEnums.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Object.h"
#include "Engine/Runtime/Tickable.h"
#include "Engine/Runtime/TimerManager.h"

struct FGameData;
struct FPetInfo;
struct FSoulInfo;
struct FSoulInfoRow;
class AQVPlayerCharacter;
class UCharacterStatusComponent;
class UWS_LimitedTimeProductList;
class UData_LimitedTimeProduct;
class UWS_SpeechBox;
class UWS_ViewCountDown;

class UQVPlayerDataManager : public UObject, public FTickableGameObject
{
	AW_CLASS(UQVPlayerDataManager, UObject)

public:
	// ---- Instances and binding (QVPlayerDataManager.cpp) ---------------------------------------

	// The client's player data manager, or null.
	static UQVPlayerDataManager* Get();
	// The offline server's instance, or null.
	static UQVPlayerDataManager* GetServer();
	static void SetClient(UQVPlayerDataManager* Manager);
	static void SetServer(UQVPlayerDataManager* Manager);

	// Binds and prepares the instance: drops every money listener, binds the record (the server
	// manager's on the server instance, the client data manager's on the client), clears the hero,
	// stores bServer and arms the minute and idle-sync countdowns. Without the owning manager the
	// instance stays unbound.
	void Init(bool bServer);

	// The bound record; while none is bound, one shared default record (never null). Every
	// operation reaches the record through here.
	FGameData& GetGameData() const;
	// Whether Init bound a record.
	bool IsBound() const { return GameData_ != nullptr; }
	bool IsServer() const { return bServer_; }
	// Has the hero recompute its stats from the record (nothing while no hero is held).
	void SetCharacterStats();

	// ---- Tick (QVPlayerDataManager_Process.cpp) ------------------------------------------------

	void Tick(float DeltaTime) override;
	TStatId GetStatId() const override { return TStatId(); }
	// Templates (class default objects, archetypes) never tick.
	bool IsTickable() const override { return !IsTemplate(); }
	// The per-frame step of the client's rules: nothing on the server instance or before the
	// client's screens are initialised. bSkipHuntMinute advances time without the hunt snapshot.
	void Process(float DeltaTime, bool bSkipHuntMinute);

	// ---- Hunt of the minute (QVPlayerDataManager_Hunt.cpp) -------------------------------------
	// What the current minute hunted; each analytics minute of the tick takes the snapshot.

	void AddHuntGold(const QVUnitCount& Gold);
	void AddHuntAbrasive(int64 N);
	void AddGrowthStone(int64 N);
	void AddHuntMonster(int64 N);
	const QVUnitCount& GetHuntGoldPerM() const { return HuntGoldPerM_; }
	int64 GetHuntAbrasivePerM() const { return HuntAbrasivePerM_; }
	int64 GetGrowthStonePerM() const { return HuntGrowthStonePerM_; }
	int64 GetHuntMonsterPerM() const { return HuntMonsterPerM_; }
	void SetHuntMonsterPerM(int64 N) { HuntMonsterPerM_ = N; }
	// Zeroes the counters of the current minute (not the snapshots).
	void ResetHuntInfoAll();
	// Moves the counters of the current minute into the snapshots.
	void TakeHuntSnapshot();

	// The hunt of the current minute (the gold always in its big form), and the snapshot of the
	// last full minute.
	QVUnitCount HuntGold_ = QVUnitCount(FBigInteger());
	int64 HuntAbrasive_ = 0;
	int64 HuntGrowthStone_ = 0;
	int64 HuntMonster_ = 0;
	QVUnitCount HuntGoldPerM_;
	int64 HuntAbrasivePerM_ = 0;
	int64 HuntGrowthStonePerM_ = 0;
	int64 HuntMonsterPerM_ = 0;

	// ---- Money (QVPlayerDataManager_Money.cpp) -------------------------------------------------
	// Kinds above EVENT_PAY_10 are refused by every operation without effect.

	// Copies the held amount into Out; false (Out untouched) for a kind without an entry.
	bool Money_GetCount(QVUnitCount& Out, EMoneyKind Kind) const;
	// Adds (a negative amount lowers the stock, never below 0). Experience goes to AddExp instead.
	bool Money_AddCount(EMoneyKind Kind, const QVUnitCount& Amount, const FString& Reason);
	// Subtracts when the held amount covers it; listeners are told either way.
	bool Money_SubCount(EMoneyKind Kind, const QVUnitCount& Amount, const FString& Reason);
	bool Money_SetCount(EMoneyKind Kind, const QVUnitCount& Amount, const FString& Reason);
	// Whether the held amount covers Amount; spends nothing.
	bool Money_Spend_If(EMoneyKind Kind, const QVUnitCount& Amount) const;
	// Spends when possible; a zero amount succeeds at once.
	bool Money_Spend_IfPossible(EMoneyKind Kind, const QVUnitCount& Amount, const FString& Reason);
	// 1 held more, 0 equal, -1 held less or no entry.
	int32 Money_Compare(EMoneyKind Kind, const QVUnitCount& Amount) const;
	bool Money_IsZero(EMoneyKind Kind) const;
	bool Money_IsRemoveAd() const;
	// Whether the kind is one the money operations accept.
	static bool Money_IsValidKind(EMoneyKind Kind) { return uint8(Kind) < uint8(EMoneyKind::MaxCount); }

	// ---- Resets and daily counters (QVPlayerDataManager_Reset.cpp) ----------------------------

	// The new day: today's play, offline-reward and kill counters and the day's buy and use counts
	// are emptied, the ad summons topped up to 10; with bRefillTickets the dungeon tickets gain a
	// few each (PvP 5 up to 50, the others 3 up to 30). Stocks above a cap are never lowered.
	void ResetDay(bool bRefillTickets);
	// The store's buy counts of the week, the month and for ever are emptied.
	void ResetWeek();
	void ResetMonth();
	void ResetForever();
	void DailyMonsterKill_Add(int32 N);
	int32 DailyMonsterKill_Get() const;

	// ---- Content settings (QVPlayerDataManager_ContentSetting.cpp) -----------------------------
	// Stored by a stage's type index, so one setting serves every stage of a type.

	// Replaces the setting under the key, or adds it.
	void SetContentSetting(int32 Key, const FContentSetting& Setting);
	// The stored setting, or one with every field 0.
	FContentSetting GetContentSetting(int32 Key) const;
	// The stored setting, or null.
	const FContentSetting* FindContentSetting(int32 Key) const;

	// ---- Level and experience (QVPlayerDataManager_Level.cpp) ----------------------------------

	// Adds experience and fires OnMoneyChanged(EXPERIENCE_POINT). Level-ups are not applied yet.
	void AddExp(const FBigInteger& Exp, bool bFromServer);

	// ---- Idle sync (QVPlayerDataManager_IdleSync.cpp) ------------------------------------------

	// Sends the batched idle sync with the given response delegate (unbound allowed). Does nothing
	// when there is no server manager or it refuses an idle sync now; otherwise re-arms the
	// countdown at IdleSyncInterval seconds.
	void SendIdleSync(const FServerResponseDelegate& Callback);
	static constexpr float IdleSyncInterval = 180.0f;
	// The idle-sync step of the tick.
	void IdleSyncProcess(float DeltaTime);
	// How many idle syncs this manager has sent.
	int32 GetIdleSyncSendCount() const { return IdleSyncSendCount; }
	// Level-up records of the batch: nothing on the server instance or without the client data
	// manager. The spent maps are keyed by item id.
	void LevelUp_Equip(EEquipType Type, int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Pet(int32 ID, int32 AddLevel, int32 AddAwake, const TMap<int32, FBigInteger>& Spend);
	// Added-ability records of the batch: the selected group, and one slot as it now stands.
	void Skill_AddAbility_SelectGroup(int32 Group);
	void Skill_AddAbility_Reset(int32 Group, int32 Slot, const FAddAbility& Entry);
	void Advancement_AddAbility_SelectGroup(int32 Group);
	void Advancement_AddAbility_Reset(int32 Group, int32 Slot, const FAddAbility& Entry);

	// ---- Power saving (QVPlayerDataManager_PowerSaving.cpp) ------------------------------------

	bool IsPowerSavingMode() const { return bPowerSavingMode; }
	bool bPowerSavingMode = false;
	// The automatic power-saving step of the tick.
	void AutoPowerSavingProcess(float DeltaTime);

	// ---- Received rewards and their popups (QVPlayerDataManager_Receive.cpp) -------------------

	// The reward-popup step of the tick.
	void RewardPopupProcess(float DeltaTime);

	// ---- Stat-training costs (QVPlayerDataManager_UpgradeCost.cpp) -----------------------------

	// Fills the stat-training cost cache for levels 1 to 500 from the upgrade cost table (the table
	// manager calls it whenever it loads its tables).
	void InitEnhanceLevel_UpgradeCost();

	// ---- Items (QVPlayerDataManager_Item.cpp) --------------------------------------------------
	// Every reward, price and recipe goes through these, by the item's category.

	bool Item_AddCount(int32 ItemID, const QVUnitCount& Amount, const FString& Reason);
	bool Item_SubCount(int32 ItemID, const QVUnitCount& Amount, const FString& Reason);
	bool Item_SetCount(int32 ItemID, const QVUnitCount& Amount, const FString& Reason);
	bool Item_GetCount(QVUnitCount& Out, int32 ItemID) const;
	int32 Item_CompareCount(int32 ItemID, const QVUnitCount& Amount) const;

	// ---- Limited-time products (QVPlayerDataManager_LimitedTimeProduct.cpp) --------------------

	// Offers the limited-time products that the reached value of the kind opens.
	void LimitedTimeProduct_CheckAfterEnable(ELimitedTimeProductKind Kind, int32 Value);

	// ---- Stat training (QVPlayerDataManager_Enhance.cpp) ----------------------------------------

	int32 Enhance_GetLevel(EEnhanceLevel Kind) const;
	int64 Enhance_GetValue(EEnhanceLevel Kind, int32 Extra) const;
	double Enhance_GetPercent(EEnhanceLevel Kind, int32 Extra) const;

	// ---- Passive skills (QVPlayerDataManager_PassiveSkill.cpp) ----------------------------------

	int64 PassiveSkill_GetValue(EPassiveSkill Kind) const;
	double PassiveSkill_GetPercent(EPassiveSkill Kind) const;

	// ---- Player awakening (QVPlayerDataManager_Awaken.cpp) --------------------------------------

	double Awaken_GetStat(EAwaken_Stat Kind) const;

	// ---- Artifacts (QVPlayerDataManager_Artifact.cpp) -------------------------------------------

	double Artifact_GetStat(EArtifactStat Kind) const;

	// ---- Common growth (QVPlayerDataManager_Common.cpp) -----------------------------------------

	// The cost of the level after Level for a cost grade (0 until the cost curve is in).
	int64 Common_GetLevelUpCost(int32 Grade, int32 Level) const;

	// ---- Weapons (QVPlayerDataManager_Weapon.cpp) -----------------------------------------------

	double Weapon_GetStat(EWeaponStat Kind);

	// ---- Classes (QVPlayerDataManager_Class.cpp) ------------------------------------------------

	double Class_GetStat(EClassStat Kind);

	// ---- Accessories (QVPlayerDataManager_Accessory.cpp) ----------------------------------------

	double Accessory_GetStat(EAccessoryStat Kind) const;

	// ---- Belts (QVPlayerDataManager_Belt.cpp) ---------------------------------------------------

	double Belt_GetStat(EBeltStat Kind) const;

	// ---- Gloves (QVPlayerDataManager_Glove.cpp) -------------------------------------------------

	double Glove_GetStat(EGloveStat Kind) const;

	// ---- Souls (QVPlayerDataManager_Soul.cpp) ---------------------------------------------------

	// Grades 1 to 7 of each of the four groups are the regular souls the collection sums.
	static constexpr int32 SoulRegularGrades = 7;

	// The soul's record, or null (nothing is added).
	const FSoulInfo* Soul_FindInfo(int32 ID) const;
	// Held (Count) or levelled.
	bool Soul_IsOwned(int32 ID) const;
	// The soul in a slot (1 to 4) of side 1 (the player) or 2 (the duel opponent); 0 otherwise.
	int32 Soul_GetEquipID(int32 Side, int32 Slot) const;
	// Puts an owned soul (0 empties) into a slot; on side 1 within the equip-cost budget, then the
	// stats, the budget displays and (client) the idle sync's slot record follow. Side 2 writes
	// only the opponent's slot.
	bool Soul_SetEquipID(int32 Side, int32 Slot, int32 ID);
	// Level + held SOUL_EQUIPCOST - the cost of the slotted souls; with a slot, that slot's soul is
	// not counted (the budget for replacing it).
	int64 Soul_GetEquipCost_Remain(int32 Slot) const;
	double Soul_GetEquipStat(const FSoulInfoRow* Row, const FSoulInfo* Info, ESoulStat Stat, bool bNextLevel, bool bView) const;
	double Soul_GetPossessStat(const FSoulInfoRow* Row, const FSoulInfo* Info, ESoulStat Stat, bool bNextLevel, bool bView) const;
	double Soul_GetEquipStat(int32 ID, ESoulStat Stat, bool bNextLevel, bool bView) const;
	double Soul_GetPossessStat(int32 ID, ESoulStat Stat, bool bNextLevel, bool bView) const;
	// The slotted souls' equip values, and the regular souls' collection values.
	double Soul_GetEquipStat(ESoulStat Stat) const;
	double Soul_GetPossessStat(ESoulStat Stat) const;
	double Soul_GetStat(ESoulStat Kind) const;
	// Red dots: a held soul fits the budget and beats its slot's soul.
	bool Soul_CheckIndicate() const;
	bool SoulBest_CheckIndicate(int32 ID) const;
	// The highest grade (the soul id rule of UQVConvert_IDUtil) among souls held MinCount times.
	int32 Soul_GetBestGrade(int32 MinCount) const;
	bool Soul_BestEquip(int32 ID) const;

	// ---- Pets (QVPlayerDataManager_Pet.cpp) -----------------------------------------------------

	// A pet is owned once granted; nothing here adds one. Levels cap at 100 + 100 x awaken level.
	int32 Pet_GetLevel(int32 ID);
	int32 Pet_GetMaxLevel(int32 ID);
	int32 Pet_GetAwakenLevel(int32 ID);
	int32 Pet_GetMaxAwakenLevel(int32 ID) const;
	// Growth stones for the level after Level; 0 without a row.
	int64 Pet_GetLevelUpCost(int32 ID, int32 Level) const;
	// Shining stones for the awaken level after AwakenLevel: (id mod 100) x (AwakenLevel + 1) x 4000.
	static int64 Pet_GetAwakenLevelUpCost(int32 ID, int32 AwakenLevel);
	// The chance of the next level-up: 1 for a pet that never rolls, else by level, 0 when not owned.
	float Pet_GetProbabilityOfSuccess(int32 ID);
	// clamp(200 - Level, 10, 100) percent.
	static float Pet_ChanceAtLevel(int32 Level);
	// Up to N levels, each paid in growth stones and, for a rolled pet, kept only when its roll
	// succeeds. 0 all gained; 1 refused (no row, not owned, idle sync under way); 3 at the cap;
	// 5 a level could not be paid (the earlier ones stay); 15 a roll failed (its cost stays spent).
	int32 Pet_AddLevel(int32 ID, int32 N, bool bFlag);
	// Up to N awaken levels (capped by the row) paid at once in shining stones; the number added.
	int32 Pet_AddAwakenLevel(int32 ID, int32 N);
	// Side 1 the player, side 2 the duel opponent; 0 for any other side.
	int32 Pet_GetEquipID(int32 Side) const;
	// Equips an owned pet (0 unequips); false for a pet not owned or another side.
	bool Pet_SetEquipID(int32 Side, int32 ID);
	double Pet_GetEquipStat(int32 ID, EPetStat Stat, bool bNextLevel, bool bView) const;
	double Pet_GetPossessStat(int32 ID, EPetStat Stat, bool bNextLevel, bool bView) const;
	// The power percents multiply over the pets (1 without any); the other stats add up.
	double Pet_GetStat(EPetStat Kind) const;
	static int32 Pet_MaxLevelOf(const FPetInfo& Pet);

	// ---- Runes (QVPlayerDataManager_Rune.cpp) ---------------------------------------------------

	// The level a stat is read at: level 1 for a stored level below 1 with bView, one more with
	// bNextLevel (runes, treasures and the other equipment alike).
	static int32 Growth_StatLevel(int32 Level, bool bNextLevel, bool bView);

	bool Rune_IsExist(int32 ID) const;
	int32 Rune_GetAwakenLevel(int32 ID) const;
	// The chance of the next level-up; 0 without a row.
	float Rune_GetProbabilityOfSuccess(int32 ID) const;
	// 1 below level 150, then clamp(250 - Level, 1, 100) percent.
	static float Rune_ChanceAtLevel(int32 Level);
	// The scaling rule of rune and treasure stats: a value per level at a level.
	static double Rune_GetStatOne(ERuneStat Stat, int32 Level, int32 Value);
	double Rune_GetStat(int32 ID, ERuneStat Stat, bool bNextLevel, bool bView) const;
	// Summed over every rune record.
	double Rune_GetStat(ERuneStat Kind) const;

	// ---- Treasures (QVPlayerDataManager_Treasure.cpp) -------------------------------------------

	static constexpr int32 TreasureEquipPerKind = 5;

	// The equipped ids of one kind in equip order; true when any.
	bool Treasure_GetEquipItemIDs(TArray<int32>& Out, EEquipType Type) const;
	// The equip list whole, empty places (0) included; true when not empty.
	bool Treasure_GetEquipAllItemIDs(TArray<int32>& Out) const;
	// Appends the id to the equip list; false when it is equipped already or Type has five.
	bool Treasure_SetEquipItemIDs(int32 ID, EEquipType Type);
	// Removes the first place holding the id; true.
	bool Treasure_SetUnequipItemIDs(int32 ID);
	// One treasure's equip (bEquipped) or possess stat.
	double Treasure_GetStat(bool bEquipped, int32 ID, ERuneStat Stat, bool bNextLevel, bool bView) const;
	double Treasure_GetStatEquipAll(EEquipType Type, ERuneStat Stat) const;
	double Treasure_GetStatPossessAll(EEquipType Type, ERuneStat Stat) const;
	// The whole factor of one kind's summed stats: 1 + Sum x 0.01, truncated.
	static QVUnitInt Treasure_FactorOf(double Sum);
	// Ring factor x necklace factor x earring factor.
	QVUnitInt Treasure_GetStatAll(ERuneStat Kind) const;

	// ---- Equipment collection (QVPlayerDataManager_Collection.cpp) ------------------------------

	// The summed value of the activated sets of one category (0 without a collection controller).
	float Collection_Equip_GetStat(ECollection_EquipMainCategory Category, ECollectionEquip_Stat Stat) const;
	// The whole factor of one category's sum: 1 + Sum x 0.01 in single precision, truncated.
	static QVUnitInt Collection_Equip_FactorOf(float Sum);
	// Equipment set factor x class set factor x soul set factor.
	QVUnitInt Collection_Equip_GetStat_Percent(ECollectionEquip_Stat Kind) const;

	// ---- Booties (QVPlayerDataManager_Booty.cpp) ------------------------------------------------

	static constexpr int32 BootyMaxLevel = 50;

	// Whether a growth step may change the record now: always on the server instance; on the
	// client only while no idle sync is queued.
	bool Growth_IsOpen() const;
	// The item id under which a money kind's spend is recorded (the monies table); 0 without it.
	static int32 Growth_MoneyItemID(EMoneyKind Kind);

	// The amount held (the record is created when missing).
	FBigInteger Booty_GetCount(int32 ID);
	// Adds N (negative removes, never below 0), tells OnItemChanged, returns the new amount.
	FBigInteger Booty_AddCount(int32 ID, int64 N);
	int32 Booty_GetLevel(int32 ID);
	int32 Booty_GetMaxLevel(int32) const { return BootyMaxLevel; }
	// Whether a level-up can be paid from the amount and the sapphire held together.
	bool Booty_CanLevelUp(int32 ID, bool bFlag);
	// One level-up; a shortfall is paid in sapphire only with bSapphire.
	bool Booty_LevelUp(int32 ID, bool bSapphire);
	void Booty_SetZero(int32 ID);
	// Every amount to 0, without events.
	void Booty_SetAllZero();
	bool Booty_CanChangeGrowthStone(int32 ID);
	// The whole amount into growth stones, one for one; returns it.
	FBigInteger Booty_ChangeGrowthStone(int32 ID);
	FBigInteger Booty_ChangeGrowthStoneAll();
	// What exchanging every amount would give (rowless booties included).
	FBigInteger Booty_GetGrowthStoneAll() const;
	float Booty_GetStat(int32 ID, EBootyStat Stat, bool bNextLevel) const;
	double Booty_GetStat(EBootyStat Kind) const;

	// ---- Added abilities (QVPlayerDataManager_AddAbility.cpp) -----------------------------------

	// Random extra stats in slots on two sides (skills, advancement), three groups of slots each;
	// only the selected group counts. Slots are created when first asked for. A slot pointer stays
	// valid only until the next call that may grow the side's lists.

	static constexpr int32 AddAbilityGradeNum = 6;
	static constexpr int32 AddAbilityGroupNum = 3;
	// The reroll dice.
	static constexpr int32 AddAbilityDiceItemID = 3001;
	// The most slots a group stores; a reported slot beyond it is ignored.
	static constexpr int32 AddAbilityMaxStoredSlots = 1000;

	// Builds the value table and the grade weights (Init calls it); true.
	bool AddAbility_Init();
	// The value of a kind at grade 0, at grade 5, at a grade; 0 for a kind or grade without one.
	float AddAbility_MinValue(EAddAbilityKind Kind) const;
	float AddAbility_MaxValue(EAddAbilityKind Kind) const;
	float AddAbility_GetValue(EAddAbilityKind Kind, int32 Grade) const;
	// A random kind from AttackPower to MagicPower, and a random grade by the weights (1 to 5 in
	// practice), each from one FMath::Rand draw.
	EAddAbilityKind AddAbility_GatRandomKind() const;
	int32 AddAbility_GatRandomGradeIndex(EAddAbilityKind Kind) const;
	// The same choices for a given draw (its low 24 bits are used).
	static EAddAbilityKind AddAbility_KindFromDraw(int32 Draw);
	int32 AddAbility_GradeIndexFromDraw(int32 Draw) const;
	// Rerolls one slot in place (kind, grade, the grade's value; the lock stays), then recomputes the
	// client's hero stats. FAddAbility::ResetRandom comes here through the record services.
	void AddAbility_Reroll(FAddAbility& Slot);
	// How many slots are open: one per 300 total skill levels; advancement level / 10 + 1.
	static int32 AddAbility_SkillOpenSlots(int32 TotalSkillLevel);
	static int32 AddAbility_AdvancementOpenSlots(int32 AdvancementLevel);

	// The open slot, created empty when missing; null for a group outside 0..2 or a closed slot.
	FAddAbility* Skill_GetAddAbility(int32 Group, int32 Slot);
	FAddAbility* Advancement_GetAddAbility(int32 Group, int32 Slot);
	// Writes a slot as the idle sync reported it, open or not (the offline server).
	void Skill_SetAddAbility(int32 Group, int32 Slot, EAddAbilityKind Kind, float Value, int32 Grade, bool bLock);
	void Advancement_SetAddAbility(int32 Group, int32 Slot, EAddAbilityKind Kind, float Value, int32 Grade, bool bLock);
	// Selects a group (a change is recorded for the idle sync) and recomputes the stats.
	void Skill_SelectGroup(int32 Group);
	void Advancement_SelectGroup(int32 Group);
	// The kind's sum over the open slots of the selected group, or of a given group.
	float Skill_GetAddAbilityStat(EAddAbilityKind Kind) const;
	float Skill_GetAddAbilityStat(int32 Group, EAddAbilityKind Kind) const;
	float Advancement_GetAddAbilityStat(EAddAbilityKind Kind) const;
	float Advancement_GetAddAbilityStat(int32 Group, EAddAbilityKind Kind) const;
	// The open slot holds a kind at grade 4 or more (5 or more with bTopOnly).
	bool Skill_IsMaxAddAbility(int32 Group, int32 Slot, bool bTopOnly);
	bool Advancement_IsMaxAddAbility(int32 Group, int32 Slot, bool bTopOnly);
	bool Skill_IsLockAddAbility(int32 Group, int32 Slot);
	bool Advancement_IsLockAddAbility(int32 Group, int32 Slot);
	// Flip or set the lock of an open slot, record the slot, return the lock (false when closed).
	bool Skill_ToggleLockAddAbility(int32 Group, int32 Slot);
	bool Advancement_ToggleLockAddAbility(int32 Group, int32 Slot);
	bool Skill_SetLockAddAbility(int32 Group, int32 Slot, bool bLock);
	bool Advancement_SetLockAddAbility(int32 Group, int32 Slot, bool bLock);
	// Whether the slot is open (asking creates it).
	bool Skill_IsAwakeAddAbility(int32 Group, int32 Slot);
	bool Advancement_IsAwakeAddAbility(int32 Group, int32 Slot);
	// Rerolls an open, unlocked slot and records it; without bAnyGrade a grade-5 slot is kept.
	void Skill_ResetRandomAddAbility(int32 Group, int32 Slot, bool bAnyGrade);
	void Advancement_ResetRandomAddAbility(int32 Group, int32 Slot, bool bAnyGrade);
	// Dice for rerolling the open slots of the selected group.
	int32 Skill_GetResetCountAddAbility(bool bAnyGrade);
	int32 Advancement_GetResetCountAddAbility(bool bAnyGrade);
	// Rerolls the open slots of the selected group when the dice are held (the advancement side
	// needs five times the cost); takes no dice and records nothing (the growth simulation).
	void Skill_AllResetRandomAddAbility(bool bAnyGrade);
	void Advancement_AllResetRandomAddAbility(bool bAnyGrade);
	// Red dot: an open slot of the selected group was never rolled.
	bool Skill_AddAbility_CheckIndicate();
	bool Advancement_AddAbility_CheckIndicate();
	// The slot counts the screens show: the skill side one more than is open (the next slot shows
	// closed), the advancement side what is open.
	int32 Skill_AddAbilityCount() const;
	int32 Advancement_AddAbilityCount() const;
	int32 Advancement_GetAddAbilityNum() const;

	// Kind to the values of grades 0 to 5, and the grade weights in grade order.
	TMap<EAddAbilityKind, TArray<float>> AddAbilityValues_;
	TArray<int32> AddAbilityGradeWeights_;

private:
	enum class EAddAbilitySide : uint8 { Skill, Advancement };
	FAddAbilityGroups& AddAbility_Groups(EAddAbilitySide Side) const;
	int32 AddAbility_OpenSlots(EAddAbilitySide Side) const;
	FAddAbility* AddAbility_Get(EAddAbilitySide Side, int32 Group, int32 Slot);
	void AddAbility_Set(EAddAbilitySide Side, int32 Group, int32 Slot, EAddAbilityKind Kind, float Value, int32 Grade, bool bLock);
	void AddAbility_SelectGroup(EAddAbilitySide Side, int32 Group);
	float AddAbility_GetStat(EAddAbilitySide Side, int32 Group, EAddAbilityKind Kind) const;
	bool AddAbility_IsMax(EAddAbilitySide Side, int32 Group, int32 Slot, bool bTopOnly);
	bool AddAbility_IsLock(EAddAbilitySide Side, int32 Group, int32 Slot);
	// Sets the lock to *bLock, or flips it when null.
	bool AddAbility_SetLock(EAddAbilitySide Side, int32 Group, int32 Slot, const bool* bLock);
	void AddAbility_RecordSlot(EAddAbilitySide Side, int32 Group, int32 Slot, const FAddAbility& Entry);
	void AddAbility_ResetRandom(EAddAbilitySide Side, int32 Group, int32 Slot, bool bAnyGrade);
	int32 AddAbility_GetResetCount(EAddAbilitySide Side, bool bAnyGrade);
	void AddAbility_AllResetRandom(EAddAbilitySide Side, bool bAnyGrade);
	bool AddAbility_CheckIndicate(EAddAbilitySide Side);

public:

	// ---- Skills (QVPlayerDataManager_Skill.cpp) -------------------------------------------------

	float Skill_GetStat(EBSkillStat Kind) const;
	// The levels summed over the active skill types (0 until the skill checks are in).
	int32 Skill_GetTotalLevel() const;

	// ---- Advancement (QVPlayerDataManager_Advancement.cpp) --------------------------------------

	// The advancement's factor on the hero's figures.
	double Advancement_GetPercent() const;
	int32 Advancement_GetLevel() const;

	// ---- Assignments (QVPlayerDataManager_Assignment.cpp) ---------------------------------------

	void Assignment_AddCount(EAssignmentKind Kind, int32 N);
	void Assignment_NewDay();

	// ---- Mission passes (QVPlayerDataManager_MissionPasses.cpp) ---------------------------------

	void MissionPasses_NewDay();

	// ---- Red dots (QVPlayerDataManager_Indicate.cpp) --------------------------------------------

	void Indicate_CheckAll();
	// ---- Events --------------------------------------------------------------------------------

	TMulticastDelegate<void()> OnLevelChanged;
	// The held amount of the kind may have changed.
	TMulticastDelegate<void(EMoneyKind)> OnMoneyChanged;
	// An item or equipment id whose count or level changed.
	TMulticastDelegate<void(int32)> OnItemChanged;
	TMulticastDelegate<void(int64)> OnSkillPointChanged;
	TMulticastDelegate<void()> OnSkillPointUpdated;

	// ---- Members -------------------------------------------------------------------------------

	// The hero of the current level (set by the hero itself) and its status component, which is
	// kept when the hero is cleared.
	TWeakObjectPtr<AQVPlayerCharacter> PlayerCharacter_;
	TWeakObjectPtr<UCharacterStatusComponent> CharacterStatus_;
	bool bServer_ = false;
	// Limited-time products: the list widget and the product data.
	TWeakObjectPtr<UWS_LimitedTimeProductList> WS_LimitedTimeProductList_;
	TArray<TWeakObjectPtr<UData_LimitedTimeProduct>> Data_LimitedTimeProducts_;
	// The stat-training cost cache, by level.
	TMap<int64, FBigInteger> EnhanceLevel_UpgradeCost_;
	// The experience needed by level.
	TMap<int32, FBigInteger> MaxExp_;
	// Cost factors of equipment and of classes by grade.
	TArray<int64> EquipCostFacts_;
	TArray<int64> ClassCostFacts_;
	// The current player-versus-player opponent.
	FOpponentPlayer OpponentPlayer_;
	// The story stage's content setting, backed up while the boss-skill set-up is open.
	FContentSetting StoryStage_ContentSetting;
	TWeakObjectPtr<UWS_SpeechBox> WS_SpeechBox_;
	// Seconds towards the next analytics minute and the next play minute.
	float MinuteDt_ = 0.0f;
	float PlayTimeDt_ = 0.0f;
	float HourDt_ = 0.0f;
	float RewardPopupDt_ = 0.0f;
	FDateTime LastDay_;
	float PVPCountDown_ = 0.0f;
	TWeakObjectPtr<UWS_ViewCountDown> WS_ViewCountDown_;
	bool bContinuousPvp_ = false;
	int64 OfflineTicks_ = 0;
	FOfflineRewardInfo OfflineRewardInfo_;
	FDailyRewardInfo DailyRewardInfo_;
	FDailyRewardInfo NewMemberInfo_;
	// Seconds until the next idle sync, and since the last one.
	float NextIdleSyncTime_ = IdleSyncInterval;
	float LastIdleSyncSendTime_ = 0.0f;
	// The reward-popup queue, the red dots, the purchase state and the ranking lists join these
	// members with their features.

private:
	// The bound record; its owner (the client data manager or the server manager) outlives this
	// instance, which it owns.
	FGameData* GameData_ = nullptr;
	int32 IdleSyncSendCount = 0;
};
