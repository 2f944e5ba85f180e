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
struct FBattleSyncData;
struct FUpgradeNeedItem;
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
	// The client tells the server its local changes in batches (the client data manager's
	// FBattleSyncData): every IdleSyncInterval seconds, sooner after a change. The server instance
	// records nothing and sends nothing. Operations marked "refused while an idle sync is out" do
	// nothing at all while CanSendIdleSync is false.

	static constexpr float IdleSyncInterval = 180.0f;
	// Sends the batch now with the response delegate (unbound allowed): status, guide-quest count
	// and the whole seconds since the last idle sync go in first. False, with nothing written and
	// the countdown left as it is, without a server manager or while an idle sync is out; otherwise
	// the countdown restarts, whatever the send returned.
	bool SendIdleSync(const FServerResponseDelegate& Callback);
	// The idle-sync step of the tick: the countdown, and the send when it has run out (tried again
	// every frame while refused).
	void IdleSyncProcess(float DeltaTime);
	// How many idle syncs this manager has sent.
	int32 GetIdleSyncSendCount() const { return IdleSyncSendCount; }
	// The batch's stat snapshot from the held status component (nothing without one).
	void PlayerStatus_Change();

	// Level-up records (none sends by itself). Each pushes an imminent idle sync back by a second
	// while fewer than IdleSyncBurstHold seconds are left, so that a held button collects into one
	// request: LevelUp_Equip always, the other two only when they record.
	static constexpr float IdleSyncBurstHold = 3.0f;
	void LevelUp_Stat(EEnhanceLevel Stat, int32 Levels, const TMap<int32, FBigInteger>& Spend);
	// Routed by type; Wing and None record nothing.
	void LevelUp_Equip(EEquipType Type, int32 ID, int32 AddLevel, int32 AddAwakenLevel, int32 AddUpgrade,
		const TMap<int32, FBigInteger>& Spend);
	void LevelUp_Pet(int32 ID, int32 AddLevel, int32 AddAwakenLevel, const TMap<int32, FBigInteger>& Spend);

	// A level-up button was released: with something of the kind in the batch, the countdown is set
	// (stat 5 s, the equipment kinds and skills 3 s) or the idle sync goes now (rune, awaken,
	// treasure, pet); with nothing of the kind, nothing happens.
	void SendLevelUp_Stat();
	void SendLevelUp_Weapon();
	void SendLevelUp_Accessory();
	void SendLevelUp_Belt();
	void SendLevelUp_Glove();
	void SendLevelUp_Class();
	void SendLevelUp_Soul();
	void SendLevelUp_Skill();
	void SendLevelUp_Rune();
	void SendLevelUp_Awaken();
	void SendLevelUp_Treasure();
	void SendLevelUp_Pet();

	// Records that ride with the next idle sync.
	bool SendEquipWeapon();
	bool SendEquipAccessory();
	bool SendEquipClass();
	bool SendEquipBelt();
	bool SendEquipGlove();
	bool SendEquipSoul(int32 Slot);
	// Also tells the soul-slot cost displays (OnMoneyChanged with SOUL_EQUIPCOST).
	bool SendUnequipSoul(int32 Slot);
	bool SendEquipPet(int32 PetID);
	bool SendUnequipPet();
	bool SendEquipTreasures();
	void SendEquipSkill(int32 SlotSet, const TArray<int32>& SkillIDs);
	void SendEquipSkill(const TMap<int32, TArray<int32>>& SlotSkills);
	void SendSelectSkillSlot(int32 Slot);
	void MissionPass_TakeItem(int32 StepID, bool bFree, EMissionState State);
	void MissionPasses_Achievements_TakeAll();
	void Skill_AddAbility_SelectGroup(int32 Group);
	void Advancement_AddAbility_SelectGroup(int32 Group);
	void Skill_AddAbility_Reset(int32 Group, int32 Slot, const FAddAbility& Ability);
	void Advancement_AddAbility_Reset(int32 Group, int32 Slot, const FAddAbility& Ability);
	// Dice below 1 are refused.
	void Skill_AddAbility_UsedDice(int64 Dice);
	void Advancement_AddAbility_UsedDice(int64 Dice);
	// Refused while an idle sync is out.
	void SendAutoSkillOn(bool bOn);

	// Records that send at once.
	void SendGuideQuestID(int32 ID);
	void SendStageID(int32 StageID);
	// Refused while an idle sync is out; each id goes in once.
	void SendAssignmentsReq(const TArray<int32>& IDs);
	// Refused while an idle sync is out; sends only with mission-pass takes in the batch.
	void SendMissionPass();
	// Refused while an idle sync is out: then the delegate hears -1 and a null object at once.
	void Send_AchievementsMissionPass_Reset(const FServerResponseDelegate& Callback);
	// Refused while an idle sync is out.
	void SendCraft(int32 RecipeID);
	// Refused while an idle sync is out, and for an amount below 1.
	void SendUseItem(int32 ItemID, const QVUnitCount& Amount);
	void SendBooty_ChangeMoney(int32 BootyID);
	void SendBooty_Reg(int32 BootyID);
	// The send's result; false when refused.
	bool SendBooty_AllReg(const FServerResponseDelegate& Callback);
	void SendBooty_ChangeMoneyAll();
	// Send only when that side's batch holds a group choice or rerolled slots.
	void SendSkill_AddAbility();
	void SendAdvancement_AddAbility();
	void SendLimitedTimeProductOpen();
	void SendRatingComplete();
	// The amount bought replaces an earlier one of the booty; a negative amount is refused.
	void BootyWithSapphire_Buy(int32 BootyID, int64 Amount);

	// The client's batch, or null on the server instance or without a client data manager.
	FBattleSyncData* FindIdleSyncBatch() const;
	// Whether an idle sync may be queued now (a server manager that accepts one).
	bool CanSendIdleSync() const;
	// The status component the batch's snapshot is taken from, or null.
	UCharacterStatusComponent* HeldStatusComponent() const;
	// Pushes an imminent idle sync back by a second (the burst rule above).
	void HoldIdleSyncForBurst();
	// Sets the countdown when the batch holds something of the kind.
	void ReleaseLevelUp(bool bHasKind, float Countdown);
	// Records into the batch when CanSendIdleSync, then sends; false when refused.
	template <typename TRecord>
	bool RecordAndSend(TRecord&& Record, const FServerResponseDelegate& Callback = FServerResponseDelegate());

	// Seconds until the next idle sync, and since the last one.
	float NextIdleSyncTime_ = IdleSyncInterval;
	float LastIdleSyncSendTime_ = 0.0f;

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
	// The stat-training cost of a level, from the cache or computed from its block's row and cached:
	// block start s = Level / 500 x 500 + 1, cost = Cost + (Level - s) x Acc. The levels 500, 1000,
	// ... read the next block's row with an offset of -1 (its Cost - Acc). Null when the table lacks
	// the block's row or the level is below 1; nothing is cached then.
	const FBigInteger* UpgradeCost_FindOrAdd(int64 Level);

	// ---- Equipment cost tables (QVPlayerDataManager_UpgradeCost.cpp) ---------------------------
	// Equipment, souls, runes, treasures and pets price their level-ups on the cost curve
	// C(x) = trunc(Sqrt2(x) x float(x)) in single precision, with x the kind's factor times the level.

	static constexpr int32 CostFactCount = 228;
	// Fills EquipCostFacts_ and ClassCostFacts_ (28 fixed entries each, then 200 entries of the
	// previous one x 1.5 in single precision, truncated and saturated at the int64 limit). Init calls
	// it once; a second call changes nothing.
	void InitCostFacts();
	// The curve of a product x. Products of 2^31 or more take the square root of the whole value and
	// saturate at the int64 limit (a 32-bit square-root input would price such levels at 0); x below
	// 1 costs 0.
	static int64 CostCurve(int64 X);
	// The cost in the kind's money of raising item ID from Level by one level; 0 for kinds without
	// such a cost, ids whose factor index falls outside the tables, missing rows and levels below 0.
	int64 Equip_GetLevelUpCost(EEquipType Type, int32 ID, int64 Level) const;
	// The curve on EquipCostFacts_ entry Grade - 1 (pets); 0 for a grade outside the table.
	int64 Common_GetLevelUpCost(int32 Grade, int64 Level) const;
	// The shining-stone cost of leaving AwakenLevel: (AwakenLevel x 100 + 100) x the row's Grade; 0
	// without the row or for a negative awaken level.
	int64 Rune_GetAwakenLevelUpCost(int32 ID, int32 AwakenLevel) const;
	int64 Treasure_GetAwakenLevelUpCost(int32 ID, int32 AwakenLevel) const;

	// ---- Common growth of owned items (QVPlayerDataManager_Common.cpp) -------------------------
	// Weapons, accessories, classes, runes, souls, skills and passives, belts, gloves and the three
	// treasure kinds, each kept as an FCommonInfo of the record. An item is owned when its Count or
	// its Level is above 0. On the client instance the level and awaken operations do nothing while
	// an idle sync is under way (CanSendIdleSync false); the server instance ignores that gate and
	// records nothing in the idle-sync batch.

	// Result codes of Common_AddLevel.
	static constexpr int32 AddLevel_Done = 0;
	static constexpr int32 AddLevel_Refused = 1;
	static constexpr int32 AddLevel_AtMaxLevel = 3;
	static constexpr int32 AddLevel_NoMoney = 5;
	static constexpr int32 AddLevel_RollFailed = 15;

	bool Common_IsEnable(EEquipType Type, int32 ID) const;
	// The entry, added (all zero) when missing; null for kinds without a map. The pointer is valid
	// only until the next call that may add to the same map.
	FCommonInfo* Common_GetInfo(EEquipType Type, int32 ID);
	bool Common_IsMaxLevel(EEquipType Type, int32 ID) const;
	int32 Common_GetMaxLevel(EEquipType Type, int32 ID) const;
	static int32 Common_GetMaxAwakenLevel(EEquipType Type, int32 ID);
	int32 Common_GetLevel(EEquipType Type, int32 ID) const;
	int32 Common_GetCount(EEquipType Type, int32 ID) const;
	int32 Common_GetAwakenLevel(EEquipType Type, int32 ID) const;
	// Raises the level by up to N against the kind's money; one of the AddLevel_ codes.
	int32 Common_AddLevel(EEquipType Type, int32 ID, int32 N);
	// Adds N (may be negative; the count never falls below 0) and returns the new count; 0 for kinds
	// without a map. An item that becomes owned starts at level 1.
	int32 Common_AddCount(EEquipType Type, int32 ID, int32 N);
	// Sets the count (a negative N sets 0).
	void Common_SetCount(EEquipType Type, int32 ID, int32 N);
	// For Passive every passive skill of the player-skill table is reset; true.
	bool Common_ClearCount(EEquipType Type);
	// For Passive the sum of the passive skills' levels; 0 for other kinds.
	int64 Common_GetSumLevel(EEquipType Type);
	bool Common_CanAddAwakenLevel(EEquipType Type, int32 ID, int32 N);
	// Raises the awaken level by up to N; the number of awaken levels added.
	int32 Common_AddAwakenLevel(EEquipType Type, int32 ID, int32 N);
	// Common_AddAwakenLevel with the upgrade sound when a level was added.
	bool Equip_AddAwakenLevel(EEquipType Type, int32 ID, int32 N);
	int32 Common_GetMaxGrade(EEquipType Type) const;
	// False when every regular item of the kind is owned and at its maximum level.
	bool Common_NoItemToLevelUp(EEquipType Type) const;

	// Whether a changing operation may act now: always on the server instance; on the client only
	// while no idle sync is under way.
	bool Common_CanChange() const;
	// The shared start of the awaken operations: a copy of the entry and N lowered to what is left
	// below the maximum; false when nothing can be added.
	bool Common_AwakenStart(EEquipType Type, int32 ID, int32& InOutN, FCommonInfo& Out);
	// The kind's awaken test for N levels from Info; the shining-stone cost it priced in Out.
	bool Common_AwakenAffordable(EEquipType Type, int32 ID, int32 N, const FCommonInfo& Info, QVUnitCount& OutStoneCost) const;
	// Materials times Times, equal ids summed; false on a negative or overflowing amount or none.
	static bool SumNeeds(const TArray<FUpgradeNeedItem>& Items, int32 Times, TMap<int32, int64>& Out);
	bool HoldsAll(const TMap<int32, int64>& Needs) const;
	// Takes each material in turn, adding what was taken to Spent; false at the first that fails.
	bool TakeAll(const TMap<int32, int64>& Needs, const TCHAR* Reason, TMap<int32, FBigInteger>& Spent);

	// ---- Items (QVPlayerDataManager_Item.cpp) --------------------------------------------------
	// Every reward, price and recipe goes through these, by the item's category.

	// An id without an Items row is refused by each (false, 0). Amounts that do not fit the place
	// holding the count are refused, never cut.

	// Adds; a negative amount removes as Item_SubCount does (and is refused the same way). Money
	// goes through Money_AddCount or Money_SubCount with the reason. A pet or a rune is granted
	// once whatever the amount.
	bool Item_AddCount(int32 ItemID, const QVUnitCount& Amount, const FString& Reason);
	// Removes; false, changing nothing, when less is held, the amount is negative, or the kind is
	// never removed (pets, runes) or holds nothing (store, wing, event-store items).
	bool Item_SubCount(int32 ItemID, const QVUnitCount& Amount, const FString& Reason);
	// Sets the held count of every kind that holds one (the reason is used for money only).
	bool Item_SetCount(int32 ItemID, const QVUnitCount& Amount, const FString& Reason);
	// Writes the held count into Out (big form for money and booties as their operations give it,
	// 64-bit otherwise); false, Out untouched, for kinds that hold none.
	bool Item_GetCount(QVUnitCount& Out, int32 ItemID) const;
	// 1 when more is held than Amount, -1 when less, 0 when equal and for pets, treasures and
	// kinds that hold nothing.
	int32 Item_CompareCount(int32 ItemID, const QVUnitCount& Amount) const;
	// Whether at least Amount is held.
	bool Item_CanUse(int32 ItemID, const QVUnitCount& Amount) const;
	// Spends Count items: a count below 1 succeeds at once; fails, changing nothing, when fewer
	// are held. An expendable starts or extends its timed buff first. The first use of the day is
	// remembered in Item_UsedToday.
	bool Item_Use(int32 ItemID, int64 Count, const FString& Reason);
	// Extends the timed buff of an expendable of one of the five buff types by its hours per item
	// times Count; buffs of one type share one timer.
	void Item_UseExpendable(int32 ItemID, int64 Count);
	// The item-name text of the id (no Items row needed).
	FText Item_GetName(int32 ItemID) const;
	// The equipment type counted for an item category (weapons, souls, classes, accessories,
	// gloves, belts); false for any other category.
	static bool EquipTypeOf(EItemCategory Category, EEquipType& Out);

	// ---- Crafting (QVPlayerDataManager_Craft.cpp) -----------------------------------------------

	// Whether the recipe exists and every material is held in full (and, for a rune recipe with
	// materials, no rune of its result is held yet). A recipe without materials always passes.
	bool CanCraftItem(int32 RecipeID) const;
	// Crafts when CanCraftItem passes: adds the result (one rune, or the result count of an item)
	// and then takes each material; false, changing nothing, when the result cannot be added.
	bool CraftItem(int32 RecipeID);

	// ---- Limited-time products (QVPlayerDataManager_LimitedTimeProduct.cpp) --------------------

	// Offers the limited-time products that the reached value of the kind opens.
	void LimitedTimeProduct_CheckAfterEnable(ELimitedTimeProductKind Kind, int32 Value);

	// ---- Stat training (QVPlayerDataManager_Enhance.cpp) ----------------------------------------

	// The cap of a stat's level; 0 for None and values outside the stats.
	static int32 Enhance_GetMaxLevel(EEnhanceLevel Kind);
	// The trained level; a stored level above the cap is lowered to it in the record first.
	int32 Enhance_GetLevel(EEnhanceLevel Kind) const;
	// The flat value at the trained level plus Extra (x = level + Extra + 1): AttackPower and
	// MagicPower x times the whole part of log10 x (at least 1), HP 30 x, MP and the armour and
	// penetration stats x, every other stat 0.
	int64 Enhance_GetValue(EEnhanceLevel Kind, int32 Extra) const;
	// (level + Extra) times the stat's step, in single precision.
	double Enhance_GetPercent(EEnhanceLevel Kind, int32 Extra) const;
	static float Enhance_GetPercentStep(EEnhanceLevel Kind);
	// Trains up to Levels levels of the stat for gold (capped); the levels gained, 0 when nothing
	// happened: refused on the client while an idle sync is under way, at the cap, when the gold
	// does not cover the cost or the cost table cannot price a level. Records the levels and the
	// gold spent (keyed by gold's item id) in the idle-sync batch on the client.
	int32 Enhance_AddLevel(EEnhanceLevel Kind, int32 Levels);
	// The gold cost of Levels more levels from the stored level; false (Out 0) when a level has no
	// price in the cost table. The first level (index 0) costs nothing.
	bool Enhance_GetUpgradeCost(FBigInteger& Out, EEnhanceLevel Kind, int64 Levels);
	// The cost of level index B of the stat on the training cost curve.
	bool Enhance_GetLevelCost(FBigInteger& Out, EEnhanceLevel Kind, int64 B);

	// ---- Passive skills (QVPlayerDataManager_PassiveSkill.cpp) ----------------------------------

	// The skill id of a passive kind; 0 when the skill table has none.
	static int32 PassiveSkill_GetSkillID(EPassiveSkill Kind);
	// The level of the kind's passive skill; 0 without one.
	int32 PassiveSkill_GetLevel(EPassiveSkill Kind) const;
	// Flat values: MP and Accuracy 3, Dodge 2, AttackPower and MagicPower 40, HP 1000, HP_Regen 100
	// per level; 0 for the other kinds.
	int64 PassiveSkill_GetValue(EPassiveSkill Kind) const;
	// Percentages (single precision): 0.01 per level for the attack and damage kinds, 2.5 x 0.01
	// for HP_P and HP_Regen_P, 0.1 x 0.01 for the chances, 0.2 x 0.01 for Exp_P and Gold_P.
	double PassiveSkill_GetPercent(EPassiveSkill Kind) const;
	// The skill-point cost of a passive's next level: its row's Grade (at least 1); 0 when the
	// skill is not owned or has no row at its awaken level.
	int32 Passive_GetLevelUpCost(int32 SkillID, int32 Unused = 0) const;
	// The learnt passive skills; 0 when an owned skill has no awakening-1 row.
	int32 Passive_GetLearCount() const;

	// ---- Player awakening (QVPlayerDataManager_Awaken.cpp) --------------------------------------

	int32 Awaken_GetLevel() const;
	// The sum of the values of the current level's row for the stat; 0 without a row.
	double Awaken_GetStat(EAwaken_Stat Kind) const;

	// ---- Artifacts (QVPlayerDataManager_Artifact.cpp) -------------------------------------------

	// The sum over the owned artifacts of their stat at their level (single precision).
	double Artifact_GetStat(EArtifactStat Kind) const;
	// One artifact's stat: the scale of the stat x (the row's value x the level), the level raised
	// to 1 with bAtLeastOne and by one more with bNext; 0 without a row, a value or a scale.
	float Artifact_GetStat(int32 ID, EArtifactStat Kind, bool bNext, bool bAtLeastOne) const;
	// 0.01 for the power, HP, damage, armour and penetration kinds, 0.001 for MP, 0.00001 for the
	// chances, 0.1 for experience and gold; 0 for the kinds that give nothing.
	static float Artifact_GetStatScale(EArtifactStat Kind);
	// Unapplied copies held; 0 when not owned (no entry is created).
	int32 Artifact_GetCount(int32 ID) const;
	// Adds copies (a negative change removes, never below 0), creating the entry; fires
	// OnItemChanged and returns the copies now held.
	int32 Artifact_AddCount(int32 ID, int32 N);
	// Stores the copies (never below 0), creating the entry.
	void Artifact_SetCount(int32 ID, int32 N);
	// The row's MaxLevel; 0 without a row.
	static int32 Artifact_GetMaxLevel(int32 ID);
	// The stored level; a level above MaxLevel is lowered to it in the record first.
	int32 Artifact_GetLevel(int32 ID) const;
	bool Artifact_IsMaxLevel(int32 ID) const;
	// max(100 - stored level, 10) x 0.01 in single precision; 0 without a row.
	float Artifact_GetProbabilityOfSuccess(int32 ID) const;

	// ---- Weapons (QVPlayerDataManager_Weapon.cpp) -----------------------------------------------

	// The equipped id; a stored id that is no longer owned is cleared to 0.
	int32 Weapon_GetEquipItemID();
	bool Weapon_SetEquipItemID(int32 ID);
	bool Weapon_IsUpgradeable(int32 ID, int32 N) const;
	bool Weapon_Upgrade(int32 ID, int32 N);
	bool Weapon_UpgradeAll(int32 Bound);
	int64 Weapon_GetCountUpgradeable(int32 ID) const;
	double Weapon_GetEquipStat(int32 ID, EWeaponStat Stat, bool bNextLevel, bool bView) const;
	double Weapon_GetPossessStat(int32 ID, EWeaponStat Stat, bool bNextLevel, bool bView) const;
	double Weapon_GetPossessStat(EWeaponStat Stat) const;
	double Weapon_GetStat(EWeaponStat Kind);
	bool Weapon_CheckIndicate() const;
	int32 Weapon_GetBest(int32 MinCount) const;
	bool WeaponBest_CheckIndicate(int32 ID) const;
	bool Weapon_BestEquip(int32 ID) const;
	bool Weapon_BestUpgrade(int32 ID) const;
	bool Weapon_BestAddLevel(int32 ID) const;

	// ---- Equipment families (QVPlayerDataManager_EquipFamily.cpp) -------------------------------
	// The rules that weapons, classes, accessories, belts and gloves share: one equipped item, merges
	// of materials into the next id (id + 1), the equipped effect and the collection value of each
	// stat, and the best-item questions. The family operations above and below forward to these.

	int32 EquipFamily_GetEquipItemID(EEquipType Type);
	// The equipped id if it is owned, else 0, without healing the record.
	int32 EquipFamily_PeekEquipItemID(EEquipType Type) const;
	bool EquipFamily_SetEquipItemID(EEquipType Type, int32 ID);
	// N merges possible now: the gate is open, the item and the next one have rows, N is at least 1
	// and every material is held N times (64-bit products; an overflowing product is refused).
	bool EquipFamily_IsUpgradeable(EEquipType Type, int32 ID, int32 N) const;
	// Takes the materials first, then grants N copies of the next id; materials taken before one
	// that fails are given back and nothing is granted.
	bool EquipFamily_Upgrade(EEquipType Type, int32 ID, int32 N, bool bSound);
	bool EquipFamily_UpgradeAll(EEquipType Type, int32 Bound);
	int64 EquipFamily_GetCountUpgradeable(EEquipType Type, int32 ID) const;
	// One stat of one item, equipped effect (bEquip) or collection value; reads without adding.
	double EquipFamily_GetStat(EEquipType Type, int32 ID, uint8 Stat, bool bEquip, bool bNextLevel, bool bView) const;
	// The collection value over the family's 31 collection ids.
	double EquipFamily_GetPossessSum(EEquipType Type, uint8 Stat) const;
	double EquipFamily_GetTotal(EEquipType Type, uint8 Stat) const;
	bool EquipFamily_CheckIndicate(EEquipType Type) const;
	int32 EquipFamily_GetBest(EEquipType Type, int32 MinCount) const;
	bool EquipFamily_BestCheckIndicate(EEquipType Type, int32 ID) const;
	bool EquipFamily_BestEquip(EEquipType Type, int32 ID) const;
	bool EquipFamily_BestUpgrade(EEquipType Type, int32 ID) const;
	bool EquipFamily_BestAddLevel(EEquipType Type, int32 ID) const;

	// ---- Classes (QVPlayerDataManager_Class.cpp) ------------------------------------------------

	// The equipped id; a stored id that is no longer owned is cleared to 0.
	int32 Class_GetEquipItemID();
	bool Class_SetEquipItemID(int32 ID);
	bool Class_IsUpgradeable(int32 ID, int32 N) const;
	bool Class_Upgrade(int32 ID, int32 N);
	bool Class_UpgradeAll(int32 Bound);
	int64 Class_GetCountUpgradeable(int32 ID) const;
	double Class_GetEquipStat(int32 ID, EClassStat Stat, bool bNextLevel, bool bView) const;
	double Class_GetPossessStat(int32 ID, EClassStat Stat, bool bNextLevel, bool bView) const;
	double Class_GetPossessStat(EClassStat Stat) const;
	double Class_GetStat(EClassStat Kind);
	bool Class_CheckIndicate() const;
	int32 Class_GetBest(int32 MinCount) const;
	bool ClassBest_CheckIndicate(int32 ID) const;
	bool Class_BestEquip(int32 ID) const;
	bool Class_BestUpgrade(int32 ID) const;
	bool Class_BestAddLevel(int32 ID) const;

	// ---- Accessories (QVPlayerDataManager_Accessory.cpp) ----------------------------------------

	// The equipped id; a stored id that is no longer owned is cleared to 0.
	int32 Accessory_GetEquipItemID();
	bool Accessory_SetEquipItemID(int32 ID);
	bool Accessory_IsUpgradeable(int32 ID, int32 N) const;
	bool Accessory_Upgrade(int32 ID, int32 N);
	bool Accessory_UpgradeAll(int32 Bound);
	int64 Accessory_GetCountUpgradeable(int32 ID) const;
	double Accessory_GetEquipStat(int32 ID, EAccessoryStat Stat, bool bNextLevel, bool bView) const;
	double Accessory_GetPossessStat(int32 ID, EAccessoryStat Stat, bool bNextLevel, bool bView) const;
	double Accessory_GetPossessStat(EAccessoryStat Stat) const;
	double Accessory_GetStat(EAccessoryStat Kind) const;
	bool Accessory_CheckIndicate() const;
	int32 Accessory_GetBest(int32 MinCount) const;
	bool AccessoryBest_CheckIndicate(int32 ID) const;
	bool Accessory_BestEquip(int32 ID) const;
	bool Accessory_BestUpgrade(int32 ID) const;
	bool Accessory_BestAddLevel(int32 ID) const;

	// ---- Belts (QVPlayerDataManager_Belt.cpp) ---------------------------------------------------

	// The equipped id; a stored id that is no longer owned is cleared to 0.
	int32 Belt_GetEquipItemID();
	bool Belt_SetEquipItemID(int32 ID);
	bool Belt_IsUpgradeable(int32 ID, int32 N) const;
	bool Belt_Upgrade(int32 ID, int32 N);
	bool Belt_UpgradeAll(int32 Bound);
	int64 Belt_GetCountUpgradeable(int32 ID) const;
	double Belt_GetEquipStat(int32 ID, EBeltStat Stat, bool bNextLevel, bool bView) const;
	double Belt_GetPossessStat(int32 ID, EBeltStat Stat, bool bNextLevel, bool bView) const;
	double Belt_GetPossessStat(EBeltStat Stat) const;
	double Belt_GetStat(EBeltStat Kind) const;
	bool Belt_CheckIndicate() const;

	// ---- Gloves (QVPlayerDataManager_Glove.cpp) -------------------------------------------------

	// The equipped id; a stored id that is no longer owned is cleared to 0.
	int32 Glove_GetEquipItemID();
	bool Glove_SetEquipItemID(int32 ID);
	bool Glove_IsUpgradeable(int32 ID, int32 N) const;
	bool Glove_Upgrade(int32 ID, int32 N);
	bool Glove_UpgradeAll(int32 Bound);
	int64 Glove_GetCountUpgradeable(int32 ID) const;
	double Glove_GetEquipStat(int32 ID, EGloveStat Stat, bool bNextLevel, bool bView) const;
	double Glove_GetPossessStat(int32 ID, EGloveStat Stat, bool bNextLevel, bool bView) const;
	double Glove_GetPossessStat(EGloveStat Stat) const;
	double Glove_GetStat(EGloveStat Kind) const;
	bool Glove_CheckIndicate() const;

	// ---- Souls (QVPlayerDataManager_Soul.cpp) ---------------------------------------------------

	double Soul_GetStat(ESoulStat Kind) const;

	// ---- Pets (QVPlayerDataManager_Pet.cpp) -----------------------------------------------------

	double Pet_GetStat(EPetStat Kind) const;

	// ---- Runes (QVPlayerDataManager_Rune.cpp) ---------------------------------------------------

	double Rune_GetStat(ERuneStat Kind) const;

	// ---- Treasures (QVPlayerDataManager_Treasure.cpp) -------------------------------------------

	QVUnitInt Treasure_GetStatAll(ERuneStat Kind) const;

	// ---- Equipment collection (QVPlayerDataManager_Collection.cpp) ------------------------------

	QVUnitInt Collection_Equip_GetStat_Percent(ECollectionEquip_Stat Kind) const;

	// ---- Booties (QVPlayerDataManager_Booty.cpp) ------------------------------------------------

	double Booty_GetStat(EBootyStat Kind) const;

	// ---- Added abilities (QVPlayerDataManager_AddAbility.cpp) -----------------------------------

	float Skill_GetAddAbilityStat(EAddAbilityKind Kind) const;
	float Advancement_GetAddAbilityStat(EAddAbilityKind Kind) const;

	// ---- Skills (QVPlayerDataManager_Skill.cpp) -------------------------------------------------

	// The stat from the last Skill_UpdateStat; 0 when absent (only AttSPD_P is ever collected).
	float Skill_GetStat(EBSkillStat Kind) const;
	// Rebuilds the skill stats from the selected active-skill set: the AttSPD_P equip effects of
	// each owned skill there, at its level.
	void Skill_UpdateStat();
	bool Skill_IsLearn(int32 SkillID) const;
	// Whether the next awakening (or the learning) of the skill is possible now: None without a
	// player-skill row or a further awakening, NotMaxLevel below the current awakening's maximum
	// level, Lock_OpenContent while SkillEnable is closed, LackMoney (awakening stones) or
	// LackMaterial for the first material short, else Success.
	ECommonErrCode Skill_IsAbleToAwakeLevelUp2(int32 SkillID) const;
	// Totals over the owned skills of the active types; 0 when an owned skill has no awakening-1
	// row.
	int32 Skill_GetLearCount() const;
	int32 Skill_GetAwakeCount() const;
	int32 Skill_GetTotalLevel() const;
	// The skill menu's red dot: some active skill can be awakened or learnt now.
	bool Skill_CheckIndicate() const;
	// Passives (ids above 1000) count as equipped; an active skill when the selected set holds it.
	bool Skill_IsEquippedSkill(int32 SkillID) const;
	// The selected set has an empty place and an owned active skill is not in it.
	bool Skill_CanBeEquipped() const;
	// Whether a skill of the selected set costs more MP than the hero has; false without a hero.
	bool IsSkillUsesMPThanMaxMpInSkillSlot() const;
	// Whether a skill of the selected set deals other than physical damage.
	bool IsUseMagicDamageInSkillSlot() const;

	// The skill points of Levels more levels: trunc(Sqrt2(d) x d) + 1 with d = the grade's cost
	// factor x Levels, in single precision; 0 without an owned skill, its row or for Levels < 1.
	int64 Skill_GetLevelUpCost(int32 SkillID, int32 Levels) const;

	TMap<EBSkillStat, float> SkillStats_;

	// ---- Advancement (QVPlayerDataManager_Advancement.cpp) --------------------------------------

	// The advancement's factor on the hero's figures.
	double Advancement_GetPercent() const;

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
	// The reward-popup queue, the red dots, the purchase state and the ranking lists join these
	// members with their features.

private:
	// The bound record; its owner (the client data manager or the server manager) outlives this
	// instance, which it owns.
	FGameData* GameData_ = nullptr;
	int32 IdleSyncSendCount = 0;
};
