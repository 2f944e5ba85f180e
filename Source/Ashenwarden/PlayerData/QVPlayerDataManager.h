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

	float Skill_GetStat(EBSkillStat Kind) const;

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
