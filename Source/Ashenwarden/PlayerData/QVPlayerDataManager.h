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
class AQVPlayerCharacter;
class UCharacterStatusComponent;
class UWS_LimitedTimeProductList;
class UData_LimitedTimeProduct;
class UWS_SpeechBox;
class UWS_ViewCountDown;
class FJsonObject;
struct FProductInfoRow;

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

	// Sends the batched idle sync with the given response delegate (unbound allowed). Does nothing
	// when there is no server manager or it refuses an idle sync now; otherwise re-arms the
	// countdown at IdleSyncInterval seconds.
	void SendIdleSync(const FServerResponseDelegate& Callback);
	static constexpr float IdleSyncInterval = 180.0f;
	// The idle-sync step of the tick.
	void IdleSyncProcess(float DeltaTime);
	// Sends the open limited-time offers to the server at once (not sent yet).
	void SendLimitedTimeProductOpen();
	// How many idle syncs this manager has sent.
	int32 GetIdleSyncSendCount() const { return IdleSyncSendCount; }

	// ---- Power saving (QVPlayerDataManager_PowerSaving.cpp) ------------------------------------

	bool IsPowerSavingMode() const { return bPowerSavingMode; }
	bool bPowerSavingMode = false;
	// The automatic power-saving step of the tick.
	void AutoPowerSavingProcess(float DeltaTime);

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
	// The last delivery of each subscription kind.
	TMap<ERewardPopup, FMonthlyRewardInfo> MonthlyRewardInfo_;

	// ---- Stat-training costs (QVPlayerDataManager_UpgradeCost.cpp) -----------------------------

	// Fills the stat-training cost cache for levels 1 to 500 from the upgrade cost table (the table
	// manager calls it whenever it loads its tables).
	void InitEnhanceLevel_UpgradeCost();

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
	// Adds the view entry of an offer when it has none.
	void LimitedTimeProduct_DataAdd(int32 ProductID);
	// The offers the list and the popup show, by product id.
	const TArray<int32>& LimitedTimeProduct_DataGetAll() const { return LimitedTimeProductShown_; }
	// The end time of an offer that opens now for the hours: now plus the hours in ticks, rounded.
	static FDateTime LimitedTimeProduct_EndTime(const FDateTime& Now, int32 Hours);

	// Offers were opened: the limited-time product list refreshes.
	TMulticastDelegate<void()> OnLimitedTimeProductOpened;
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
