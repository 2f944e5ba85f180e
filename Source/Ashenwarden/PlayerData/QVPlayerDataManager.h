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
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Object.h"
#include "Engine/Runtime/Tickable.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/Text/Text.h"

struct FGameData;
struct FSkillRow;
struct FEnhanceLevelsInfoRow;
struct FQVPlayerStats;
struct FTransform;
class IQVPlayerStatusSource;
class IQVStatusSource;
struct FPetInfo;
struct FSoulInfo;
struct FSoulInfoRow;
struct FBattleSyncData;
struct FUpgradeNeedItem;
class AQVPlayerCharacter;
class UCharacterStatusComponent;
class UData_LimitedTimeProduct;
struct FContentsControlRow;
struct FGuideQuestInfoRow;
struct FRankingRow;
class FJsonObject;
struct FProductInfoRow;
struct FDamageParam;
struct FStageRow;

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
	// As Init(true), but bound to a record the caller owns and keeps alive (a self-contained
	// offline server keeps its own record, so that two servers can run in one process).
	void InitWithRecord(FGameData* Record);

	// The bound record; while none is bound, one shared default record (never null). Every
	// operation reaches the record through here.
	FGameData& GetGameData() const;
	// Whether Init bound a record.
	bool IsBound() const { return GameData_ != nullptr; }
	bool IsServer() const { return bServer_; }
	// Has the held status component recompute the player's stats from the record, then has the
	// battle stage manager refresh its offline stage. Without a hero's status (outside a battle)
	// the game's server character's status is held instead, when the game can make one.
	void SetCharacterStats();
	// The hero of the level (an AQVPlayerCharacter, which calls this when it is set up; null clears
	// it): stores it and its status component (kept when the hero is cleared), then as
	// SetCharacterStats. A template so that only the hero's side, which knows its class, builds it.
	template <typename THero>
	void SetPlayerCharacter(THero* Hero)
	{
		PlayerCharacter_ = Hero;
		if (Hero)
		{
			CharacterStatus_ = Hero->GetCharacterStatus();
		}
		SetCharacterStats();
	}
	void SetPlayerCharacter(std::nullptr_t)
	{
		PlayerCharacter_ = nullptr;
		SetCharacterStats();
	}
	// The stored hero (may be null).
	template <typename THero = AQVPlayerCharacter>
	THero* GetPlayerCharacter() const
	{
		return Cast<THero>(PlayerCharacter_.GetObject());
	}
	// The hero's cool-down of a skill: the gauge (1 when ready) and the whole seconds left; 0
	// without a hero.
	float GetSkillCoolTimeGauge(int32 Slot) const;
	int32 GetSkillCoolTimeCount(int32 Slot) const;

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
	// The held amount as an int64 saturated at its limits (0 for a kind without an entry or an
	// invalid kind): Money_GetCount's answer read in place, without a copy of the amount.
	int64 Money_GetSaturated(EMoneyKind Kind) const;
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

	// ---- Automatic content runs (QVPlayerDataManager_AutoContent.cpp) --------------------------
	// The switches live in the option save and are saved at once when changed.

	void SetAutoOccupation(bool bOn);
	void SetAutoSubjugation(bool bOn);
	void SetAutoPvp(bool bOn);
	void SetAutoAdvancement(bool bOn);
	void SetAutoAwaken(bool bOn);
	bool IsAutoOccupation() const;
	bool IsAutoSubjugation() const;
	bool IsAutoPvp() const;
	bool IsAutoAdvancement() const;
	bool IsAutoAwaken() const;
	// The raid (subjugation) ladder, keyed by the last won raid stage; the next stage is 0 past the
	// last row.
	int32 Subjugation_GetCurrentStageID() const;
	int32 Subjugation_GetNextStageID() const;
	// The awaken ladder, keyed by the awaken dungeon's clear grade.
	int32 Awaken_GetCurrentStageID() const;
	int32 Awaken_GetNextStageID() const;
	// Locked without a row, while the occupied story stage is below the row's required stage, or
	// beyond the next stage of the ladder.
	bool Subjugation_IsLock(int32 StageID) const;
	// Whether the automatic run goes on after a finished dungeon: its switch on, a ticket held and
	// the next stage open to the player.
	bool Subjugation_CanAutoNext() const;
	bool Awaken_CanAutoNext() const;
	bool Pvp_CanAutoNext() const;
	bool Advancement_CanAutoNext() const;
	// The hero's automatic skill use (the battle controller's; off without one).
	bool IsAutoSkill() const;
	// With the battle controller: the record's AutoSkillOn, then the controller's auto-play;
	// nothing without one.
	void SetAutoSkill(bool bOn);
	// One automatic step each: with the content's switch on, the battle stage manager starts its
	// next run (the occupation war waits while an attendance popup waits or is open); false when
	// nothing started.
	bool AutoOccupation();
	bool AutoSubjugation();
	bool AutoPvp();
	bool AutoAdvancement();
	bool AutoAwaken();
	static constexpr int32 FirstRaidStageID = 100101;
	static constexpr int32 AwakenStageBase = 800000;
	// Skill ids up to this are active skills; passives follow.
	static constexpr int32 LastActiveSkillID = 1000;

	// ---- Drop chances and event drops (QVPlayerDataManager_Drops.cpp) --------------------------
	// Chances in the unit of the drop table's Chance; 0 without a drop row.

	float DropItemChance_Weapon() const;
	float DropItemChance_Accessory() const;
	float DropItemChance_Armor() const;
	float DropItemChance_Soul() const;
	float DropItemChance_Dice() const;
	float DropItemChance_Booty() const;
	// Whether a timed buff of the type is running.
	bool IsRewardBuff(EExpendableType Type) const;
	void Event_MonsterDropInfo_Clear();
	// Overwrites the record of the event, or appends one.
	void Event_MonsterDropInfo_Set(int32 EventID, int32 ItemID, int32 AcquireValue);
	const TArray<FEvent_DropInfo>& Event_MonsterDropInfo_Get() const { return Event_MonsterDropInfos_; }

	// The event drop records of the running events (in memory only).
	TArray<FEvent_DropInfo> Event_MonsterDropInfos_;

	// ---- Small records of the facade (QVPlayerDataManager_Facade.cpp) ---------------------------

	// The worn costume: the body's for Dress, 0 for every other kind.
	int32 Costume_GetID(ECostumeKind Kind) const;
	void ResetOpponentPlayer(const FOpponentPlayer& Opponent);
	const FOpponentPlayer& GetOpponentPlayer() const { return OpponentPlayer_; }
	// The MP a skill costs at a level: 0 without a row or at level 0, else the row's range scaled by
	// level / MaxLevel in single precision.
	static int32 Calcul_SkillUseMp(const FSkillRow* Row, int32 Level);
	// The story stage's skill set and added-ability groups, saved while the boss-skill set-up is open
	// and put back when a stage is entered (the groups from their story-mode choice).
	void BackupStoryStage_ContentSetting();
	void RestoreStoryStage_ContentSetting();
	// The hints the hero's speech bubble has pending (each once).
	void SomethingToSay_Add(ESpeechState State);
	bool SomethingToSay_HaveAndRemove(ESpeechState State);

	TSet<ESpeechState> SomethingToSay_;

	// ---- Level and experience (QVPlayerDataManager_Level.cpp) ----------------------------------
	// The level and the experience towards the next one live in the record's money info; skill
	// points are the SKILL_POINT money.

	// Experience stops being taken at this level: no grant is accepted and no level-up goes past it.
	static constexpr int64 MaxLevel = 8001;
	// The skill points of one level.
	static constexpr int64 SkillPointsPerLevel = 3;
	// The level-up popup's widget class.
	static constexpr const TCHAR* LevelUpPopupPath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/LevelUp/WL_LevelUp.WL_LevelUp_C'");

	// The level's low 32 bits.
	int32 GetLevel() const;
	FBigInteger GetCurrentExp() const;
	// The experience that takes the current level to the next, saturated at 2^64 - 1 for levels far
	// beyond MaxLevel.
	FBigInteger GetMaxExp() const;
	// The requirement of a level (what GetMaxExp gives at that level); below 0 counts as 0.
	static FBigInteger GetMaxExpOfLevel(int64 Level);
	// Adds experience and applies every level-up it pays for, stopping at MaxLevel (what is left
	// stays held); returns the experience held afterwards. At MaxLevel or above, or for a negative
	// grant, nothing changes and Zero is returned. bSendServer has no effect.
	FBigInteger AddExp(const FBigInteger& Exp, bool bSendServer);
	// One level-up with Remainder as the experience held afterwards: skill points, the assignment,
	// the hero's floater, analytics, the level's limited-time offer and the rating popup.
	void AddLevel(const FBigInteger& Remainder);
	// The held skill points (never below 0, saturated at the int32 limit).
	int32 GetSkillPoint() const;
	// Adds N skill points (a negative N is refused) and fires the skill-point events.
	void AddSkillPoint(int64 N);
	// Spends N skill points: false, spending nothing, when none are held, N is negative or more are
	// asked than held; OnMoneyChanged(SKILL_POINT) is fired whenever points are held.
	bool UseSkillPoint(int32 N);

	// The story stage the hero occupies, the awaken stage to play next, the stage played last.
	int32 GetOccupationStageID() const;
	int32 GetAwakenStageID() const;
	int32 GetLastPlayStageID() const;

	// ---- Combat figures (QVPlayerDataManager_Result.cpp) ---------------------------------------
	// The hero's figures computed from the player data (Calcul_), and the same figures read from the
	// bound status component (Get). Nothing is stored but the combat-power cache. The figures that
	// read weapons or classes are not const because those getters are not.

	static const FBigInteger Zero;
	static const QVUnitInt DmgIntType_Zero;

	// true: from the Calcul_ figures (0 unless the bound status component is the hero's); false:
	// from the bound status component's figures (0 without one).
	QVUnitInt Calcul_CombatPower(bool bFromPlayerData);
	QVUnitInt Calcul_AttackPower();
	QVUnitInt Calcul_MagicPower();
	double Calcul_CriticalChance();
	double Calcul_CriticalDamage();
	double Calcul_FatalChance() const;
	double Calcul_FatalDamage() const;
	double Calcul_SuperCriticalChance() const;
	double Calcul_SuperCriticalDamage() const;
	double Calcul_AttackSpeed() const;
	int64 Calcul_Accuracy() const;
	int64 Calcul_Dodge() const;
	double Calcul_PenetrationDamage() const;
	double Calcul_MagicPenetrationDamage() const;
	double Calcul_ArmorAdd() const;
	double Calcul_MagicResistAdd() const;
	FBigInteger Calcul_MaxHP();
	double Calcul_HPRegen();
	float Calcul_MPRegen() const;
	int64 Calcul_MaxMP() const;
	double Calcul_PenetrationArmor() const;
	double Calcul_PenetrationMagicResist() const;
	double Calcul_Armor() const;
	int64 Calcul_MagicResist() const;
	float Calcul_MinDamage_P() const;
	float Calcul_MaxDamage_P() const;
	double Calcul_AddGold_P() const;
	double Calcul_AddAbrasive_P() const;
	double Calcul_AddExp_P() const;
	// From the bound status component; 0 without one.
	QVUnitInt Calcul_DPS() const;
	// Every figure above with Calcul_CombatPower(true), as the status component takes them.
	void Calcul_PlayerStats(FQVPlayerStats& Out);

	// The cache screens compare a growth action's combat power against.
	void Save_CombatPowerCach();
	const QVUnitInt& Get_CombatPowerCach() const { return CombatPowerCach_; }

	// The bound status component's figures; the neutral answer without one.
	QVUnitInt GetCombatPower() const;
	QVUnitInt GetAttackPower() const;
	QVUnitInt GetMagicPower() const;
	float GetAttackSpeed() const;
	float GetCriticalChance() const;
	float GetFatalChance() const;
	float GetSuperCriticalChance() const;
	float GetCriticalDamage() const;
	float GetFatalDamage() const;
	float GetSuperCriticalDamage() const;
	float GetHPRegen() const;
	float GetMPRegen() const;
	int64 GetArmor() const;
	int64 GetMagicResist() const;
	int64 GetPenetrationArmor() const;
	int64 GetPenetrationMagicResist() const;
	int64 GetAccuracy() const;
	int64 GetDodge() const;
	double GetArmorAdd() const;
	double GetMagicResistAdd() const;
	const FBigInteger& GetMaxHP() const;
	int64 GetMaxMP() const;
	double GetAddGold_P(bool bUseBuff, float Factor) const;
	double GetAddAbrasive_P(bool bUseBuff, float Factor) const;
	double GetAddExp_P(bool bUseBuff, float Factor) const;
	const FBigInteger& GetHP() const;
	int64 GetMP() const;
	// Current HP over maximum HP.
	double GetHP_P() const;
	// Fill the component's current HP or MP; Zero and 0 without one.
	const FBigInteger& SetFullHP() const;
	int64 SetFullMP() const;

	// The bound status component as the model sees it, or null; the hero's kind, or null.
	IQVStatusSource* GetStatusSource() const;
	IQVPlayerStatusSource* GetPlayerStatusSource() const;

	QVUnitInt CombatPowerCach_;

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
	// Records a mission-pass claim for the next idle sync; true (the claim stands in the record).
	bool MissionPass_TakeItem(int32 StepID, bool bFree, EMissionState State);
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
	// A use already made on the device (Item_Use spent it there, as a consumable's hot key does):
	// recorded for the server to follow, never spent again. Taken while an idle sync is out too
	// (the next one carries it), and brings the next idle sync within a few seconds. A count below
	// 1 records nothing.
	void RecordUsedItem(int32 ItemID, int64 Count);
	void SendBooty_ChangeMoney(int32 BootyID);
	void SendBooty_Reg(int32 BootyID);
	// The send's result; false when refused.
	bool SendBooty_AllReg(const FServerResponseDelegate& Callback);
	// False when refused (nothing held back, nothing sent), so a screen shows no success then.
	bool SendBooty_ChangeMoneyAll();
	// Send only when that side's batch holds a group choice or rerolled slots.
	void SendSkill_AddAbility();
	void SendAdvancement_AddAbility();
	void SendLimitedTimeProductOpen();
	void SendRatingComplete();
	// The amount bought adds to an earlier one of the booty; a negative amount is refused.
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
	// The dark screen the game switches to when it is left running: while it is on, the frame rate is
	// capped, the world is not drawn, the music pauses and what is earned is totalled for the screen.

	// On: cap, no world, no music, the totals emptied and the start time taken. Off: the world and
	// the music come back and the options are applied again (their frame-rate cap included).
	void SetPowerSavingMode(bool bOn);
	bool IsPowerSavingMode() const { return bPowerSavingMode; }
	// The idle seconds after which a story stage opens power-saving mode by itself; 1 or less never.
	void SetPowerSavingModeCheckTime(double Seconds) { PowerSavingCheckTime_ = Seconds; }
	double GetPowerSavingIdleTime() const { return PowerSavingIdleTime_; }
	// A touch went down or up: outside power-saving mode the idle time starts again.
	void SetTouchEventOn(bool bOn);
	// The automatic power-saving step of the tick.
	void AutoPowerSavingProcess(float DeltaTime);

	// The totals of the screen, gathered only while the mode is on.
	void PowerSavingMode_AddDeath();
	int64 PowerSavingMode_GetDeath() const { return PowerSavingDeaths_; }
	// Adds a non-zero amount to the kind's total; whether the mode is on.
	bool PowerSavingMode_AddMoney(EMoneyKind Kind, const FBigInteger& Amount);
	// The five money items go to the money totals, every other item to its count (kept within
	// 32 bits); whether the mode is on.
	bool PowerSavingMode_AddItem(int32 ItemID, int64 N);
	void PowerSavingMode_GetMoney(EMoneyKind Kind, FBigInteger& Out) const;
	const TMap<int32, int32>& PowerSavingMode_GetItem() const { return PowerSavingItems_; }
	FDateTime PowerSavingMode_GetStartTime() const { return PowerSavingStartTime_; }
	// The money kind an item id stands for in the totals, or None.
	static EMoneyKind PowerSavingMode_MoneyOfItem(int32 ItemID);

	static constexpr float PowerSavingMaxFPS = 15.0f;

	bool bPowerSavingMode = false;
	// UTC time of the last switch-on.
	FDateTime PowerSavingStartTime_;
	TMap<EMoneyKind, FBigInteger> PowerSavingMoney_;
	TMap<int32, int32> PowerSavingItems_;
	int64 PowerSavingDeaths_ = 0;
	// Seconds without a touch, and the threshold of the automatic switch-on (0 until set).
	double PowerSavingIdleTime_ = 0.0;
	double PowerSavingCheckTime_ = 0.0;

	// ---- Received rewards and their popups (QVPlayerDataManager_Receive.cpp) -------------------
	// The server hands some rewards out unasked (the offline time, the daily and the new-member
	// attendance, the daily deliveries of the subscriptions). Each answer is applied at once and
	// remembered for its popup; one popup of each kind waits in a first-in first-out queue, and the
	// tick opens the next, one at a time, only while the story stages are played. The answers are
	// outside input: a missing field reads 0, a malformed or negative item entry is skipped, a count
	// that is not a number reads 0, each with a warning. A popup the UI cannot make is dropped with
	// a warning rather than held open, so it never blocks the queue or the automatic occupation.

	// Result 0 and an object: the offline reward ("stage_id", "minutes", "offline_reward_items");
	// under 5 minutes nothing changes. bAdvanceBuffs counts the buffs down by the time away.
	void resp_OfflineReward(int32 Result, const TSharedPtr<FJsonObject>& Json, bool bAdvanceBuffs);
	// Result 0 and an object: the day's reset (with bRefillTickets), then the attendance record
	// ("attendance_date", "item_id", "item_count") for its popup; nothing is granted here.
	void resp_DailyReward(int32 Result, const TSharedPtr<FJsonObject>& Json, bool bRefillTickets);
	// Result 0 and an object: the new-member attendance record for its popup.
	void resp_NewMember(int32 Result, const TSharedPtr<FJsonObject>& Json);
	// Result 0 and an object: one delivery of a subscription ("remaining_days", "items").
	void resp_MonthlyReward(int32 Result, const TSharedPtr<FJsonObject>& Json, ERewardPopup Kind);
	// Stores a delivery of a subscription kind (Monthly_Dungeon to Free7_Buff; others change
	// nothing), sets its money kind to the days left, queues its popup and grants its items; when no
	// days are left the money kind goes to 0 and its product may be bought again.
	void MonthlyReward_AddPopup(ERewardPopup Kind, const FMonthlyRewardInfo& Info);
	// Queues the limited-time product popup.
	void resp_LimitedTimeProduct();
	// The reward-popup step of the tick: opens the next waiting popup when none is open.
	void RewardPopupProcess(float DeltaTime);
	// The popup of that kind closed (nothing when another kind is open).
	void CloseRewardPopup(ERewardPopup Kind);
	// A Daily or NewMember popup waits or is open (the automatic occupation holds back).
	bool HaveRewardPopup() const;
	// The widget class path of a popup kind; null for the kinds that open nothing.
	static const TCHAR* RewardPopup_ClassPath(ERewardPopup Kind);
	// The money kind that holds the days left of a subscription kind, and the product whose buy
	// count its end clears; None and 0 outside Monthly_Dungeon to Free7_Buff.
	static EMoneyKind RewardPopup_MoneyKind(ERewardPopup Kind);
	static int32 RewardPopup_ProductID(ERewardPopup Kind);

	// The waiting popups (each kind at most once) with the days each shows, and the open one.
	TArray<ERewardPopup> RewardWaitPopup_;
	TArray<int32> RewardWaitDaysAwayPopup_;
	ERewardPopup RewardOpenPopup_ = ERewardPopup::None;
	// The popup the UI shows for the open kind (unset when the UI named none).
	TWeakObjectPtr<UObject> RewardOpenWidget_;
	// The last delivery of each subscription kind.
	TMap<ERewardPopup, FMonthlyRewardInfo> MonthlyRewardInfo_;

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
	// The held count of an item whose row is already known to be an expendable: what Item_GetCount
	// gives for it, without looking the row up again.
	int64 Item_GetExpendableCount(int32 ItemID) const;
	// The item's icon: a money item's from the Monies table; empty for an id without a row and for
	// the kinds whose detailed tables do not give one yet.
	TSoftObjectPtr<UPaperSprite> Item_GetSprite(int32 ItemID) const;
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
	// Red dot of the bag's expendables: an expendable item (other than the dice, 3001) is held.
	bool Item_Expendable_CheckIndicate() const;

	// ---- Crafting (QVPlayerDataManager_Craft.cpp) -----------------------------------------------

	// Whether the recipe exists and every material is held in full (and, for a rune recipe with
	// materials, no rune of its result is held yet). A recipe without materials always passes.
	bool CanCraftItem(int32 RecipeID) const;
	// Crafts when CanCraftItem passes: adds the result (one rune, or the result count of an item)
	// and then takes each material; false, changing nothing, when the result cannot be added.
	bool CraftItem(int32 RecipeID);
	// Red dot: Making is open and some rune recipe (table order) can be crafted now.
	bool CraftRune_CheckIndicate() const;

	// ---- Limited-time products (QVPlayerDataManager_LimitedTimeProduct.cpp) --------------------
	// An offer opens for its hours when the player reaches its threshold; one offer of a kind is
	// open at a time, later ones wait in the reserve list until it is bought or runs out. An offer
	// whose end time is now is closed.

	// Opens the offer whose threshold the value of the kind has reached: the last row before the
	// first threshold above the value. False when the value is below the first threshold. A value
	// at or above the last threshold opens nothing (the last row only bounds the one before it).
	bool LimitedTimeProduct_CheckAfterEnable(ELimitedTimeProductKind Kind, int32 Value);
	// Opens the offer and the offers of its kind skipped since the last one (each with this
	// offer's hours), or reserves it while an offer of its kind is open. True when any opened.
	bool LimitedTimeProduct_Enable(int32 ProductID);
	// True when the offer has to wait (and is now in the reserve list).
	bool LimitedTimeProduct_CheckOrAddReserved(int32 ProductID);
	// Closes the bought offer (0: none) and the expired ones, opens what waited for them and makes
	// the view entries of the open offers. False without a record.
	bool LimitedTimeProduct_RemoveAfterCheck(int32 BoughtID);
	// Adds the view entry of an offer when it has none: its id, and its view record where the UI
	// makes one (outer this manager).
	void LimitedTimeProduct_DataAdd(int32 ProductID);
	// Drops the view entry of an offer and its record.
	void LimitedTimeProduct_DataRemove(int32 ProductID);
	// The view records of the offers the list and the popup show (UData_LimitedTimeProduct, a UI
	// class), in the order they were added; an entry is null where no UI made one.
	const TArray<TWeakObjectPtr<UObject>>& LimitedTimeProduct_DataGetAll() const { return Data_LimitedTimeProducts_; }
	// Their product ids, in the same order.
	const TArray<int32>& LimitedTimeProduct_DataGetIDs() const { return LimitedTimeProductShown_; }
	// Binds the limited-time product list (a UWS_LimitedTimeProductList, a UI class) that an
	// enabling pass which opened offers refreshes; null unbinds it. The list binds itself when it is
	// initialised.
	void LimitedTimeProduct_SetUI(UObject* List) { WS_LimitedTimeProductList_ = List; }
	// The end time of an offer that opens now for the hours: now plus the hours in ticks, rounded.
	static FDateTime LimitedTimeProduct_EndTime(const FDateTime& Now, int32 Hours);

	// The bound limited-time product list.
	TWeakObjectPtr<UObject> WS_LimitedTimeProductList_;
	// The view entries: the offers shown, in the order they were listed.
	TArray<int32> LimitedTimeProductShown_;

	// ---- Payments (QVPlayerDataManager_Payment.cpp) --------------------------------------------
	// Whether a store product may be bought, its price taken, its contents handed out and the
	// purchase counted against its limit. Products priced in real money (Won) are granted only
	// through Payment_BuyConfirmed: the purchase answer the server verified, or the offline server.

	// The buy state of a product (None for an unknown one).
	EBuyState Payment_GetBuyState(int32 ProductID) const;
	// Sets the product's buy count of its period to 0; false for an unknown product.
	bool Payment_ResetBuyState(int32 ProductID) const;
	// Whether N (at least 1) purchases may be made now: the state is Can and the price can be paid.
	// Nothing is spent.
	bool Payment_BuyIf(int32 ProductID, int32 N);
	// Buys N of a product paid in game money or by an ad, as the store does on the client: false,
	// changing nothing, for a real-money product or when it may not be bought.
	bool Payment_BuyIfPossible(int32 ProductID, int32 N);
	// Applies a purchase the server confirmed (the purchase answer) or the offline server's own:
	// as Payment_BuyIfPossible, real-money products included.
	bool Payment_BuyConfirmed(int32 ProductID, int32 N);
	// The subscription popup of a product's money kind; None for any other kind (with the
	// subscription table, in QVPlayerDataManager_Receive.cpp).
	static ERewardPopup Payment_DeliveryPopup(EMoneyKind MoneyKind);
	// The price text of the pass product of a mission kind and pass level, as the shop shows it;
	// "0" without the pass row or the product's shop record.
	FText Payment_GetPrice(EMissionKind Kind, int32 Level) const;

private:
	// Takes the price of N purchases, hands out the contents and counts them; false with nothing
	// changed for a row that cannot be paid or holds a negative price or count.
	bool Payment(const FProductInfoRow* Row, int32 N);
	bool Payment_Buy(int32 ProductID, int32 N, bool bConfirmed);

public:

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
	// Red dots: the stat has a row whose content is open, is below its cap and the held gold pays
	// one more level; and the same for some row of the table (table order).
	bool Enhance_LevelUp_CheckIndicate(EEnhanceLevel Kind);
	bool Enhance_CheckIndicate();
	// The same for a stat whose row is found and whose content is open: below the cap, and the held
	// gold pays one more level.
	bool Enhance_LevelUp_CheckOpen(EEnhanceLevel Kind);
	// What the check reads of each row of the enhance table, in table order: the stat, the stat's
	// own row (the one its id finds) and the name of that row's unlock parameter. Built from the
	// rows and keyed on the table manager, the enhance table's rows and the table rows' serial.
	struct FEnhanceDotRow
	{
		EEnhanceLevel Kind = EEnhanceLevel::None;
		const FEnhanceLevelsInfoRow* Row = nullptr;
		FName OpenParam;
	};
	struct FEnhanceDotRows
	{
		const void* Tables = nullptr;
		const void* Rows = nullptr;
		uint64 RowsSerial = 0;
		TArray<FEnhanceDotRow> Entries;
	};
	FEnhanceDotRows EnhanceDot_Rows_;
	const TArray<FEnhanceDotRow>& EnhanceDot_GetRows();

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
	// Levels a passive through the common growth; false without a skill id or when refused.
	bool PassiveSkill_AddLevel(EPassiveSkill Kind, int32 N);
	// The passive's level cap (Common_GetMaxLevel); 0 without a skill id.
	int32 PassiveSkill_GetMaxLevel(EPassiveSkill Kind) const;
	// Red dots: a learnt passive below its cap whose next level the held skill points pay for; the
	// passive menu's dot also lights for a passive that can be learnt now.
	bool Passive_LevelUp_CheckIndicate(int32 SkillID) const;
	bool Passive_CheckIndicate() const;

	// ---- Player awakening (QVPlayerDataManager_Awaken.cpp) --------------------------------------

	int32 Awaken_GetLevel() const;
	// The sum of the values of the current level's row for the stat; 0 without a row.
	double Awaken_GetStat(EAwaken_Stat Kind) const;
	// Pays the awaken stones of up to N levels (capped by the table) and rolls once whether they
	// are gained: None for N < 1 or while an idle sync is under way, Level_Max at the top,
	// LackMoney when the stones fall short (nothing spent), Chance_Fail (stones spent, no level)
	// or Success. Records the levels gained and the stones spent in the idle-sync batch.
	ECommonErrCode Awaken_AddLevel(int32 N);
	// (100 - 5 x AwakenStep of the row of Level + 1) x 0.01; 0 without that row.
	double Awaken_GetProbabilityOfSuccess(int32 Level) const;
	// Below the top and either the next row is missing or the held stones cover its NeedCount.
	bool Awaken_CanLevelUp() const;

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
	// Applies the held copies, one roll per copy (a chance of 0.99 or more needs no roll), until
	// the level reaches MaxLevel: copies left over at the cap stay held, and an artifact without a
	// row takes none. True when some copy raised the level.
	bool Artifact_Enhance(int32 ID);
	// Artifact_Enhance for every row of the artifact table, in table order.
	void Artifact_EnhanceAll();
	// Stores the server's answer (level and copies), recomputes the stats and counts the levels
	// gained; returns the level now stored.
	int32 Artifact_SetLevel(int32 ID, int32 Copies, int32 Level);
	// The artifacts that can still be obtained: below MaxLevel and open, in table order.
	TArray<int32> Artifact_GetEnables() const;
	// One of Artifact_GetEnables, each equally likely (FMath::Rand); 0 when none.
	int32 Artifact_GetEnableRandomID() const;
	// The index the draw R picks among N ids: (R mod 2^24) / 16777215 in single precision, x N.
	static int32 Artifact_PickIndex(int32 R, int32 N);
	// Some artifact holds a copy that Artifact_Enhance could apply.
	bool Artifact_CheckIndicate() const;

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
	bool Soul_BestAddLevel(int32 ID) const;
	// Merging: N x the row's UpgradeNeedItems into N copies of soul ID + 1. Refused (nothing
	// changed) while an idle sync is under way, for N < 1, without the soul, its row or the next
	// soul's row, or when a material falls short; the materials are taken before the copies are
	// granted.
	bool Soul_IsUpgradeable(int32 ID, int32 N) const;
	bool Soul_Upgrade(int32 ID, int32 N);
	// Merges every soul of ID's group below ID held ten times or more, silently, and plays one
	// sound; true when some merge was made.
	bool Soul_UpgradeAll(int32 ID);
	// How many merges the held materials pay for; 0 without a row, 9999999 without a priced one.
	int32 Soul_GetCountUpgradeable(int32 ID) const;

private:
	bool Soul_Merge(int32 ID, int32 N, bool bSound);

public:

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
	// The common growth of the treasure's kind (from its id).
	int32 Treasure_AddCount(int32 ID, int32 N);
	void Treasure_SubCount(int32 ID, int32 N);
	int32 Treasure_GetCount(int32 ID) const;
	void Treasure_SetCount(int32 ID, int32 N);
	// The record, added when missing; valid only until the next call that may add a treasure.
	FCommonInfo* Treasure_GetInfo(int32 ID);
	bool Treasure_AddLevel(int32 ID, int32 N);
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
	// Each side counts its slots by a separate rule for each use: the slots accessible, the count
	// reported to the screens, the slots the stat sums read and the slots the red dot looks at.
	enum class EAddAbilitySlots : uint8 { Access, Count, Sum, RedDot };
	// Skill side, by total skill level T: T / 300 accessible (one per 300 levels), T / 300 + 1
	// reported, T / 300 + 10 summed, T / 300 for the red dot.
	static int32 AddAbility_SkillSlots(int32 TotalSkillLevel, EAddAbilitySlots Rule);
	// Advancement side, by advancement level A: slots up to A / 10 + 1 accessible (A / 10 + 2 of
	// them), A / 10 + 1 reported and summed, A for the red dot.
	static int32 AddAbility_AdvancementSlots(int32 AdvancementLevel, EAddAbilitySlots Rule);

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
	int32 AddAbility_Slots(EAddAbilitySide Side, EAddAbilitySlots Rule) const;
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

	// The awakening stones of the level after Levels: trunc(Sqrt2(d) x d) + 1 with d = the grade's
	// cost factor x Levels, in single precision (1 at level 0); 0 without an owned skill, its row or
	// for Levels < 0.
	int64 Skill_GetLevelUpCost(int32 SkillID, int32 Levels) const;

	TMap<EBSkillStat, float> SkillStats_;

	// ---- Advancement (QVPlayerDataManager_Advancement.cpp) --------------------------------------

	int32 Advancement_GetLevel() const;
	void Advancement_SetLevel(int32 Level);
	// Adds N and returns the new level.
	int32 Advancement_AdLevel(int32 N);
	// The advancement's factor on the hero's figures: the Value of the current level's row, 1 without
	// a row.
	double Advancement_GetPercent() const;

	// ---- Content locks (QVPlayerDataManager_OpenContents.cpp) -----------------------------------
	// A content is locked only by its row of the content-control table: a remote switch that keeps it
	// closed, or a value of the player it waits for.

	bool IsOpenContents(EOpenContent Content, const FString& Param) const;
	// The parameter written in decimal.
	bool IsOpenContents(EOpenContent Content, int32 Param) const;
	// The parameter as the name its text makes (FName() for no parameter): the same answer without
	// turning a text into a name, for callers that ask with a fixed parameter every frame.
	bool IsOpenContents_ByName(EOpenContent Content, FName Param) const;
	// What opens the content, with its named arguments filled; empty without a row or a condition.
	FText OpenContents_GetText(const FContentsControlRow* Row);
	FText OpenContents_GetText(EOpenContent Content, const FString& Param);
	FText OpenContents_GetText(EOpenContent Content, int32 Param);
	// Gives the table manager the client's lock test (generated stages reward gloves and belts only
	// once the player has opened them). The client instance installs it when it is initialised.
	static void InstallOpenContentsQuery();
	// The content-control rows that keep something locked for the player now, in table order.
	TArray<const FContentsControlRow*> OpenContents_GetLockedRows();

	// Remote switches by row id, read once per row for the life of the manager.
	TMap<int32, bool> OpenContents_RemoteSwitch_;

	// The answer for a content asked without a parameter, kept by content. Keyed on the table
	// manager, its content-control table, the table rows' serial, the player level and the occupied
	// stage; kept only for answers whose rows read nothing else of the player (no remote switch, no
	// enhance or skill level), so a kept answer is the one the rows would give again.
	struct FOpenContentsMemo
	{
		const void* Tables = nullptr;
		const void* Table = nullptr;
		uint64 RowsSerial = 0;
		int32 Level = 0;
		int32 StageID = 0;
		bool bOpen = false;
	};
	TArray<FOpenContentsMemo> OpenContents_Memo_;

	// What the store's red dot reads of each product row, in the table's order, kept together so
	// that the check walks a short list rather than the whole rows. Built from the product rows and
	// keyed on the table manager, the product table's rows and the table rows' serial.
	struct FStoreDotProduct
	{
		int32 ItemID = 0;
		int32 SubCategory = -1;
		int32 BuyMax = 0;
		EOpenContent OpenContent = EOpenContent::None;
		EStoreKind StoreKind = EStoreKind::None;
		EMoneyKind NeedCoinKind = EMoneyKind::None;
	};
	struct FStoreDotProducts
	{
		const void* Tables = nullptr;
		const void* Rows = nullptr;
		uint64 RowsSerial = 0;
		TArray<FStoreDotProduct> Products;
	};
	mutable FStoreDotProducts StoreDot_Products_;
	const TArray<FStoreDotProduct>& StoreDot_GetProducts() const;

	// ---- Guide quest (QVPlayerDataManager_GuideQuest.cpp) ----------------------------------------
	// The current guide quest, its progress (the step) and the guide's speech box, which shows for
	// 10 s after every 10 s hidden while a quest is under way.

	void GuideQuest_Init();
	void GuideQuest_Set(int32 ID, int32 LoopCount, int32 CompleteCount);
	void GuideQuest_New(int32 LoopCount);
	void GuideQuest_SetState(EGuideQuestState State);
	EGuideQuestState GuideQuest_GetState() const { return GuideQuestState_; }
	void GuideQuest_SetServerState(EServerState State) { GuideQuestServerState_ = State; }
	EServerState GuideQuest_GetServerState() const { return GuideQuestServerState_; }
	FGuideQuestInfoRow* GuideQuest_GetCurrent() const { return GuideQuestCurrent_; }
	// The row of the record's quest, looked up afresh.
	FGuideQuestInfoRow* GuideQuest_GetCurrentRow() const;
	// Counts N towards the current quest when it is of the kind and its Param is 0 or Value.
	void GuideQuest_AddComplete(EGuideQuestKind Kind, int32 N, int32 Value);
	int32 GuideQuest_GetStep();
	// Whether the step reached the goal; a level-up quest with nothing left to level up completes.
	bool GuideQuest_IsComplete();
	// "(step / goal)", empty without a quest.
	FString GuideQuest_GetStepString();
	bool GuideQuest_CheckIndicate() const { return GuideQuestState_ == EGuideQuestState::Complete; }
	void GuideQuest_SpeechBoxSet(UObject* SpeechBox);
	void GuideQuest_SpeechBoxView();
	void GuideQuest_SpeechBoxView_Visible();
	void GuideQuest_SpeechBoxView_Collapsed();
	// The tab group the open screen shows: key 0 = A (when not 0), key 1 = B.
	void GuideQuest_SetGroup(int32 A, int32 B);
	int32 GuideQuest_GetGroup(int32 Key) const { return GuideQuestGroup_.FindRef(Key); }
	static constexpr float SpeechBoxSeconds = 10.0f;

	FGuideQuestInfoRow* GuideQuestCurrent_ = nullptr;
	EGuideQuestState GuideQuestState_ = EGuideQuestState::None;
	EServerState GuideQuestServerState_ = EServerState::None;
	FTimerHandle SpeechBoxTimer_;
	TMap<int32, int32> GuideQuestGroup_;

	// ---- Match count-down (QVPlayerDataManager_PvpCountDown.cpp) -------------------------------
	// Player-versus-player and advancement matches count down from 61 s.

	void PvpCountDown_SetViewCountDown(UObject* View);
	void PvpCountDown_Init();
	void PvpCountDown_Tick(float DeltaTime);
	bool PvpCountDown_IsEnd() const { return PVPCountDown_ <= 0.0f; }
	static constexpr float PvpCountDownSeconds = 61.0f;

	// ---- Assignments (QVPlayerDataManager_Assignment.cpp) ---------------------------------------
	// Counted tasks: daily ones (counters stop at the goal, one claim a day) and loop ones (a claim
	// pays once per full goal and keeps the rest). Kinds without a table row store nothing and read
	// as Doing; counters stay within 0 and the int32 maximum.

	// Adds N to the kind's counter (a daily counter stops at its goal); the new counter, 0 for a
	// kind without a row.
	int32 Assignment_AddCount(EAssignmentKind Kind, int32 N);
	// Counts bought stat levels on the stat's assignment; stats without one count nothing.
	void Assignment_EnhanceLevel_AddCount(EEnhanceLevel Stat, int32 N);
	// Sets the counter (a negative value as 0); bFinish also marks a daily kind claimed today.
	void Assignment_SetCount(EAssignmentKind Kind, int32 Value, bool bFinish);
	// The counter (0 when missing); for Daily_Complete the number of daily claims made today.
	int32 Assignment_GetCount(EAssignmentKind Kind) const;
	EAssignmentState Assignment_GetState(EAssignmentKind Kind) const;
	// Pays one claim: the row's rewards times count / goal. The times paid, 0 when the claim is
	// refused (claimed today, no row, disabled, below the goal, a goal below 1).
	int32 Assignment_TakeItem(EAssignmentKind Kind);
	// Assignment_TakeItem for every kind from None to TreasureEarring_Merge.
	bool Assignment_TakeItemAll();
	// Claims every assignment the record can take from the server, as the screen's claim-all does:
	// the claims go in the idle sync at once and the answer pays them on this record, so the
	// server pays them before whatever the rewards are spent on. The ids claimed (none: nothing sent).
	TArray<int32> Assignment_SendTakeAll();
	// The daily reset: no daily claims, the daily counters at 0.
	void Assignment_NewDay();
	// Whether some daily (loop) assignment can be claimed.
	bool Assignment_Daily_CheckIndicate() const;
	bool Assignment_Loop_CheckIndicate() const;

	// ---- Mission passes (QVPlayerDataManager_MissionPasses.cpp) ---------------------------------
	// Reward ladders: kinds 1 to 24 each keep the states of their steps (odd kinds the free track,
	// even kinds the paid track). Kinds outside 1 to 24 store nothing and read ING, as does a step
	// without a state.

	EMissionState MissionPasses_GetState(EMissionKind Kind, int32 Id) const;
	// Records a step's state; nothing for a step id the table does not hold, a kind that is not one
	// of the step's two tracks, or a state above Finish. A client Finish queues the claim for the
	// idle sync; a server Finish pays the step's reward first (a paid track only with the pass
	// money), and pays only once per step.
	void MissionPasses_SetState(EMissionKind Kind, int32 Id, EMissionState State);
	// Completes the free steps of the daily, battle, level, occupation and weapon point passes whose
	// goal is reached, and their paid twins while the pass is held (the level pass by its step).
	void MissionPasses_Process();
	// The daily reset of the battle and daily passes.
	void MissionPasses_NewDay();
	// Restarts the three achievement point passes: points at 0, states emptied, one pass each taken.
	void MissionPasses_Achievements_Reset();
	// Whether every reachable step of the three achievement point passes has been claimed.
	bool MissionPasses_Achievements_IsTakeAll();
	// Red dots: a free step to claim, or a paid one that the held pass money allows.
	bool MissionPasses_Daily_CheckIndicate();
	bool MissionPasses_Battle_CheckIndicate();
	bool MissionPasses_Level_CheckIndicate();
	bool MissionPasses_Occupation_CheckIndicate();
	bool MissionPasses_AchievementsPointWeapon_CheckIndicate();
	bool MissionPasses_AchievementsPointAccessory_CheckIndicate();
	bool MissionPasses_AchievementsPointSoul_CheckIndicate();
	// The answer of the check of the pass whose free track is FreeKind, without first completing
	// the reached steps (the checks above do that first). Once MissionPasses_Process has run, a
	// second run completes nothing until the record changes: the whole red-dot pass runs it once.
	bool MissionPasses_HasClaim(EMissionKind FreeKind) const;

	// ---- Summon bonuses and ad summons (QVPlayerDataManager_Summon.cpp) ------------------------
	// The weapon, accessory, class, glove and belt families collect bonus items on four steps
	// (0 to 3); other families and other steps read 0 and write nothing.

	int32 Summon_GetBonusCount(ESummonItemKind Kind, int32 Step);
	void Summon_SetBonusCount(ESummonItemKind Kind, int32 Step, int32 Value);
	int32 Summon_GetBonusItemID(ESummonItemKind Kind, int32 Step) const;
	int32 Summon_GetBonusItemCount(ESummonItemKind Kind, int32 Step);
	void Summon_SetBonusItemCount(ESummonItemKind Kind, int32 Step, int32 Value);
	// The summons a step needs: 3000 x (Step + 1), 0 for a negative step.
	static int32 Summon_MaxBonusCount(ESummonItemKind Kind, int32 Step);
	// Grants the step's waiting bonus items and empties the step; false when none were waiting.
	bool Summon_BonusItemToInventory(ESummonItemKind Kind, int32 Step);
	// Ad-summon dots: the content open, a ticket held and the cool-down ended before the game clock.
	bool Summon_WeaponAD_CheckIndicate() const;
	bool Summon_AccessoryAD_CheckIndicate() const;
	bool Summon_GloveAD_CheckIndicate() const;
	bool Summon_BeltAD_CheckIndicate() const;
	bool Roulette_CheckIndicate() const;

	// ---- Mail (QVPlayerDataManager_Mail.cpp) ---------------------------------------------------
	// The held, unclaimed mails in their order of arrival.

	bool Mail_CheckIndicate() const;
	// Adds the mail, or replaces the held mail of its id in place; mails without id, expired or
	// already received are refused.
	void Add_MailInfo(const FMailInfo& Mail);
	// Removes the first mail of the id; nothing for an id not held.
	void Remove_MailInfo(int64 MailId);
	// Drops every mail whose expiry lies before the game clock.
	void Update_MailState();
	// The greatest held mail id, 0 without mails.
	int64 GetMail_LastID() const;

	// ---- Rankings (QVPlayerDataManager_Ranking.cpp) --------------------------------------------
	// The received ranking lists (kept by the manager only), the player's own entries and last
	// period's results (kept in the record). None addresses no list.

	// Empties the content's list; None empties every list.
	void Clear_RankingList(ERankContent Content);
	void Add_RankingList(ERankContent Content, TArray<FRankInfo> Entries);
	// Sorts the content's list by score, highest first, and gives the ranks: equal scores share a
	// rank and the next score skips the shared places (900, 800, 800, 700: 1, 2, 2, 4).
	void Update_RankingData(ERankContent Content);
	// The content's list (created empty when missing); for None an empty list of its own.
	FRankInfoList_Container& GetRankingList_ContainerRef(ERankContent Content);
	void Clear_MyRankInfo();
	// Stores the player's own entry; an empty nickname becomes the player's nickname.
	void Add_MyRankInfo(ERankContent Content, FRankInfo Entry);
	// The player's own entry (created empty when missing); for None one shared entry.
	FRankInfo& GetMyRankInfoRef(ERankContent Content);
	FRankInfo* GetMyRankInfo(ERankContent Content);
	void Clear_RankRewardInfo();
	void Add_RankRewardInfo(ERankContent Content, FPrev_RankInfo Entry);
	FPrev_RankInfo* GetRankRewardInfo(ERankContent Content);
	// The reward row of a rank and score: for a rank below 1 the last row; else the first row whose
	// cut covers the rank and whose required score the score exceeds, or the last row. Null only for
	// an empty list.
	static const FRankingRow* Calc_WantRankingTable(const TArray<const FRankingRow*>& Rows, int32 Rank,
		const QVUnitCount& Score);

	TMap<ERankContent, FRankInfoList_Container> RankingListData_Map;

	// ---- Monster kills (QVPlayerDataManager_MonsterDeath.cpp) ----------------------------------
	// What one monster kill in a story stage is worth: counted everywhere kills are counted, every
	// monster-drop row rolled and paid, then the running events' drops. Client instance only.

	// The kill of MonsterID at DeathTransform; GoldRate is the monster kind's gold factor. bSilent
	// pays and counts everything but shows nothing (no drop actor, sound or drop-log entry). False,
	// changing nothing, on the server instance, without a current stage or outside a story stage.
	bool Monster_Death(const FTransform& DeathTransform, float GoldRate, int32 MonsterID, bool bSilent);
	// The reason given to every grant of a kill.
	static constexpr const TCHAR* MonsterRewardReason = TEXT("monster");
	// The chance an event drop is rolled with.
	static constexpr float EventDropChance = 0.02f;
	// The soul of kind 1 to 4 (drawn from the C-library stream) and the grade.
	static int32 DrawSoulItemID(int32 SoulGrade);

	// ---- The biggest hit (QVPlayerDataManager_MaxDamage.cpp) ------------------------------------
	// Keeps the damage dealt with its parameters and the incoming damage when it beats the biggest
	// stored so far (an equal one leaves the record).
	void SetMaxDamageIfGreat(const QVUnitInt& Damage, const FDamageParam& DamageParam, const QVUnitInt& Incoming);
	const QVUnitInt& GetMaxDamage() const { return MaxDamage_; }
	// The parameters of the biggest hit; null before any.
	const FDamageParam* GetMaxDamageParam() const { return MaxDamageParam_.get(); }
	QVUnitInt MaxDamage_;
	QVUnitInt MaxDamageIncoming_;
	TSharedPtr<FDamageParam> MaxDamageParam_;

	// ---- Offline reward (QVPlayerDataManager_OfflineReward.cpp) --------------------------------
	// The items of Minutes away in the offline-reward stage, reckoned as 100 kills a minute. Each
	// operation appends (never clears or merges) and is false, appending nothing, without an offline
	// stage row; true otherwise, also when it appended nothing. A negative Minutes appends nothing.

	static constexpr int64 OfflineKillsPerMinute = 100;
	static constexpr int32 OfflineDiceItemID = 3001;
	bool GetOfflineRewardItem(int64 Minutes, TArray<FItemCount>& OutItems) const;
	// The stage the offline reward is reckoned in: on the client the battle stage manager's offline
	// stage; on the offline server's instance the lower of its own record's last played and open
	// offline stage. Null without a row.
	const FStageRow* GetOfflineStageRow() const;
	bool OfflineRewardItem_GetExp(int64 Minutes, TArray<FItemCount>& OutItems) const;
	bool OfflineRewardItem_GetAwakeningStone(int64 Minutes, TArray<FItemCount>& OutItems) const;
	bool OfflineRewardItem_GetGrowthStone(int64 Minutes, TArray<FItemCount>& OutItems) const;
	bool OfflineRewardItem_GetBooty(int64 Minutes, TArray<FItemCount>& OutItems) const;
	bool OfflineRewardItem_GetGold(int64 Minutes, TArray<FItemCount>& OutItems) const;
	bool OfflineRewardItem_GetAbrasive(int64 Minutes, TArray<FItemCount>& OutItems) const;

	// ---- Red dots (QVPlayerDataManager_Indicate.cpp) --------------------------------------------
	// One flag per red-dot key, rebuilt from the record on every client tick; screens and widgets
	// only read them. A parent key is the OR of its children. Not saved, not sent.

	// Fills the map with every key from None to Roulette on its first call; then turns every flag off.
	void Indicate_ClearAll();
	// Recomputes every flag from the feature checks; nothing on the server instance, whose map stays
	// empty. (The mission-pass checks first complete the steps whose goal is reached.)
	void Indicate_CheckAll();
	// The stored flag: one lookup. False before the first recomputation and for a value that is not
	// a key (MaxCount or beyond).
	bool Indicate_On(EIndicateMenuKind Kind) const
	{
		const bool* Flag = Indicates_.Find(Kind);
		return Flag && *Flag;
	}
	// How many flags are on.
	int32 Indicate_NumOn() const;
	// The player's advancement controller offers a record in the Challenge state; false while no
	// client data manager or controller exists.
	bool Advancement_Challenge_CheckIndicate() const;
	// The dungeon is open and at least one of its tickets is held.
	bool GoldDungeon_CheckIndicate() const;
	bool Raid_CheckIndicate() const;
	bool Pvp_CheckIndicate() const;
	bool DefenseDungeon_CheckIndicate() const;
	bool WorldBossDungeon_CheckIndicate() const;
	// The store's dots over the open products, in table order: free buyable packages by
	// sub-category (limited, growth, best), game-shop items whose price currency holds 300 or more
	// (PvP, world boss, awaken) and ad products below today's limit. Money is never set. The OR.
	bool Store_CheckIndicate(bool& Ad, bool& Money, bool& PackageLimited, bool& PackageGrowth, bool& PackageBest,
		bool& ItemPvp, bool& ItemWorldBoss, bool& ItemAwaken) const;

	TMap<EIndicateMenuKind, bool> Indicates_;

private:
	bool Dungeon_CheckIndicate(EOpenContent Content, EMoneyKind Ticket) const;
	// One working-out of the red dots (QVPlayerDataManager_Indicate.cpp), a group of checks at a time.
	struct FIndicatePass;
	void Indicate_Compute(FIndicatePass& Pass);
	void Indicate_CheckPasses(FIndicatePass& Pass);
	void Indicate_CheckCharacter(FIndicatePass& Pass);
	void Indicate_CheckBagAndAides(FIndicatePass& Pass);
	void Indicate_CheckBattles(FIndicatePass& Pass);
	void Indicate_CheckStore(FIndicatePass& Pass);

public:
	// ---- Events --------------------------------------------------------------------------------

	TMulticastDelegate<void()> OnLevelChanged;
	// The held amount of the kind may have changed.
	TMulticastDelegate<void(EMoneyKind)> OnMoneyChanged;
	// An item or equipment id whose count or level changed.
	TMulticastDelegate<void(int32)> OnItemChanged;
	TMulticastDelegate<void(int64)> OnSkillPointChanged;
	TMulticastDelegate<void()> OnSkillPointUpdated;
	// An occupation-war victory advanced the player's occupation stage (the record already holds it).
	TMulticastDelegate<void()> OnOccupationStageChanged;
	// The worn costume of a kind changed (the hero reloads its body for a dress).
	TMulticastDelegate<void(ECostumeKind)> OnCostumeChanged;

	// ---- Members -------------------------------------------------------------------------------

	// The hero of the current level (set by the hero itself) and its status component, which is
	// kept when the hero is cleared.
	TWeakObjectPtr<AQVPlayerCharacter> PlayerCharacter_;
	TWeakObjectPtr<UCharacterStatusComponent> CharacterStatus_;
	// The server character's status, held while no hero's status is.
	TWeakObjectPtr<UObject> ServerCharacterStatus_;
	bool bServer_ = false;
	// Limited-time products: the view records of the open offers.
	TArray<TWeakObjectPtr<UObject>> Data_LimitedTimeProducts_;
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
	// The guide's speech box (an IQVSpeechBoxView).
	TWeakObjectPtr<UObject> WS_SpeechBox_;
	// Seconds towards the next analytics minute and the next play minute.
	float MinuteDt_ = 0.0f;
	float PlayTimeDt_ = 0.0f;
	float HourDt_ = 0.0f;
	float RewardPopupDt_ = 0.0f;
	FDateTime LastDay_;
	float PVPCountDown_ = 0.0f;
	// The match count-down's view (an IQVCountDownView).
	TWeakObjectPtr<UObject> WS_ViewCountDown_;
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
