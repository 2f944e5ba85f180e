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
#include "Engine/Text/Text.h"

struct FGameData;
struct FQVPlayerStats;
class IQVPlayerStatusSource;
class IQVStatusSource;
class AQVPlayerCharacter;
class UCharacterStatusComponent;
class UWS_LimitedTimeProductList;
class UData_LimitedTimeProduct;
struct FContentsControlRow;
struct FGuideQuestInfoRow;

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
	// Whether the automatic run goes on after a finished player-versus-player match.
	bool Pvp_CanAutoNext() const;
	// The hero's automatic skill use (the battle controller's; off without one).
	bool IsAutoSkill() const;
	static constexpr int32 FirstRaidStageID = 100101;
	static constexpr int32 AwakenStageBase = 800000;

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

	// Sends the batched idle sync with the given response delegate (unbound allowed). Does nothing
	// when there is no server manager or it refuses an idle sync now; otherwise re-arms the
	// countdown at IdleSyncInterval seconds.
	void SendIdleSync(const FServerResponseDelegate& Callback);
	static constexpr float IdleSyncInterval = 180.0f;
	// The idle-sync step of the tick.
	void IdleSyncProcess(float DeltaTime);
	// How many idle syncs this manager has sent.
	int32 GetIdleSyncSendCount() const { return IdleSyncSendCount; }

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
	// How many passives are learnt (none counted yet).
	int32 Passive_GetLearCount() const;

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
	// How many active skills are learnt and awakened (none counted yet).
	int32 Skill_GetLearCount() const;
	int32 Skill_GetAwakeCount() const;

	// ---- Generic equipment (QVPlayerDataManager_Common.cpp) ------------------------------------

	// Whether something of the type is left to level up (true until the rule is in).
	bool Common_NoItemToLevelUp(EEquipType Type) const;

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

	bool IsOpenContents(EOpenContent Content, const FString& Param);
	// The parameter written in decimal.
	bool IsOpenContents(EOpenContent Content, int32 Param);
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
