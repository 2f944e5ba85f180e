// The shared records of the player's state: money, the account, content progress, assignments and
// the rolled added abilities. The game record embeds them; the server protocol, the offline server
// and the battle sync batch pass them around on their own as well.
//
// All of them are plain values with named-field reflection. The rules of when money is paid or
// earned belong to the player data manager; these records only hold the amounts and answer the
// small questions about them.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"

// Level, experience and money.
struct FMoneyInfo
{
	int64 Level = 1;
	FBigInteger Exp;
	// Amount held of each kind; a kind without an entry holds nothing.
	TMap<EMoneyKind, FBigInteger> MoneyKindCount_;

	AW_REFLECT(Level, Exp, MoneyKindCount_)

	// Level 0 (not 1), no experience, no money.
	void Reset();

	// The held amount in the big form (0 when the kind has no entry).
	QVUnitCount GetMoney(EMoneyKind Kind) const;
	// The held amount in the big form; false (and Out untouched) when the kind has no entry.
	bool GetMoney(QVUnitCount& Out, EMoneyKind Kind) const;
	// Adds (a negative amount subtracts); a negative balance becomes 0. The ad price kind is ignored.
	bool AddMoney(EMoneyKind Kind, const QVUnitCount& Amount);
	// Subtracts when enough is held, else refuses (false) and changes nothing but creating the
	// entry. The ad price kind is ignored.
	bool SubMoney(EMoneyKind Kind, const QVUnitCount& Amount);
	// Stores the amount as it is, with no floor.
	bool SetMoney(EMoneyKind Kind, const QVUnitCount& Amount);
	// 1, 0 or -1 for held above, equal to or below Amount; -1 for a kind without an entry, even for
	// an amount of 0; 0 for the ad price kind.
	int32 Compare(EMoneyKind Kind, const QVUnitCount& Amount) const;
	// The affordability test: Compare >= 0.
	bool Spend_If(EMoneyKind Kind, const QVUnitCount& Amount) const;
	// Pays when affordable.
	bool Spend_IfPossible(EMoneyKind Kind, const QVUnitCount& Amount);
	bool IsZero(EMoneyKind Kind) const;

	bool operator==(const FMoneyInfo& Other) const = default;
};

// The account part of the game record.
struct FPlayerInfo
{
	int64 UserID = 1;
	FString NickName = TEXT("None");
	FMoneyInfo Money;
	int64 PlayMinute = 0;
	int64 TodayPlayMinutes = 0;
	int64 SumOfflineRewardMinutes = 0;
	int64 TodayOfflineRewardMinutes = 0;

	AW_REFLECT(UserID, NickName, Money, PlayMinute, TodayPlayMinutes, SumOfflineRewardMinutes,
		TodayOfflineRewardMinutes)

	// Adds to the total and to today's play time (saturating at the int64 limits).
	void PlayTime_AddMinute(int32 Minutes);
	int64 PlayTime_GetHours() const;

	bool operator==(const FPlayerInfo& Other) const = default;
};

struct FDragonRaidInfo
{
	int32 ClearGrade = 0;
	FBigInteger BestScore;

	AW_REFLECT(ClearGrade, BestScore)
	bool operator==(const FDragonRaidInfo& Other) const = default;
};

struct FGoldDungeonInfo
{
	int32 ClearGrade = 0;
	FBigInteger BestScore;

	AW_REFLECT(ClearGrade, BestScore)
	bool operator==(const FGoldDungeonInfo& Other) const = default;
};

struct FDefenceDungeonInfo
{
	int32 ClearGrade = 0;

	AW_REFLECT(ClearGrade)
	bool operator==(const FDefenceDungeonInfo& Other) const = default;
};

struct FAwakenStageInfo
{
	int32 ClearGrade = 0;

	AW_REFLECT(ClearGrade)
	bool operator==(const FAwakenStageInfo& Other) const = default;
};

// Last period's rank and reward state of one ranking.
struct FPrev_RankInfo
{
	int32 Rank = 0;
	QVUnitCount Score;
	int32 RewardState = 0;

	AW_REFLECT(Rank, Score, RewardState)
	bool operator==(const FPrev_RankInfo& Other) const = default;
};

// One entry of a ranking.
struct FRankInfo
{
	int32 PlayerID = 0;
	int32 Rank = 0;
	QVUnitCount Score;
	FString NickName;

	AW_REFLECT(PlayerID, Rank, Score, NickName)
	bool operator==(const FRankInfo& Other) const = default;
};

// The saved selections of one content: which active-skill set and which added-ability groups.
struct FContentSetting
{
	int32 SkillEquipIndex = 0;
	int32 SkillAddAbilityIndex = 0;
	int32 AdvancementAddAbilityIndex = 0;

	AW_REFLECT(SkillEquipIndex, SkillAddAbilityIndex, AdvancementAddAbilityIndex)
	bool operator==(const FContentSetting& Other) const = default;
};

struct FLimitedTimeProductInfo
{
	FDateTime EndTime;

	AW_REFLECT(EndTime)
	bool operator==(const FLimitedTimeProductInfo& Other) const = default;
};

// Content progress, counters, shop purchase counts, cool-downs and monthly products.
struct FContentInfo
{
	// Number of entries of each summon bonus counter list.
	static constexpr int32 BonusCounterNum = 4;
	// Number of limited-time product kinds.
	static constexpr int32 LimitedTimeProductKindNum = 9;
	// Number of entries of the limited-time reserve list a record answer carries.
	static constexpr int32 LimitedTimeProductReservedNum = 9;

	int32 LastPlayStageID = 101;
	int32 OccupationStageID = 101;
	int32 LastVictoryRaidStageID = 0;
	int32 OpenOfflineStageID = 101;
	FDragonRaidInfo DragonRaidInfo;
	FGoldDungeonInfo GoldDungeonInfo;
	FDefenceDungeonInfo DefenceDungeonInfo;
	FAwakenStageInfo AwakenStageInfo;
	int32 LastVictoryTreasureGrade = 0;
	TMap<ERankContent, FPrev_RankInfo> Prev_RankInfos;
	TMap<ERankContent, FRankInfo> Cur_RankInfos;
	int32 PVPRank2 = 100000000;
	int32 AutoSkillOn = 0;
	int32 AutoOccupationOn = 0;
	int32 TodayMonsterKill = 0;
	int64 WeaponSummonCount = 0;
	int64 ArmorSummonCount = 0;
	int64 AccessorySummonCount = 0;
	int64 SoulSummonCount = 0;
	int64 ArtifactSummonCount = 0;
	int64 RouletteSummonCount = 0;
	int64 BeltSummonCount = 0;
	int64 GloveSummonCount = 0;
	int64 WingsSummonCount = 0;
	TArray<int32> WeaponBonusItemCount = {0, 0, 0, 0};
	TArray<int32> WeaponBonusSummonCount = {0, 0, 0, 0};
	TArray<int32> ArmorBonusItemCount = {0, 0, 0, 0};
	TArray<int32> ArmorBonusSummonCount = {0, 0, 0, 0};
	TArray<int32> AccessoryBonusItemCount = {0, 0, 0, 0};
	TArray<int32> AccessoryBonusSummonCount = {0, 0, 0, 0};
	// The glove and belt lists start empty and grow to four entries on first use.
	TArray<int32> GloveBonusItemCount;
	TArray<int32> GloveBonusSummonCount;
	TArray<int32> BeltBonusItemCount;
	TArray<int32> BeltBonusSummonCount;
	TMap<int32, int32> Store_DayBuyCounts;
	TMap<int32, int32> Store_WeekBuyCounts;
	TMap<int32, int32> Store_MonthBuyCounts;
	TMap<int32, int32> Store_ForeverBuyCounts;
	TMap<int32, int32> Item_UsedToday;
	int32 AdvancementLevel = 1;
	int32 AwakenLevel = 1;
	FDateTime LastDay;
	int32 AttendanceDate = 0;
	int64 OfflineTicks = 0;
	FDateTime SummonWeaponEndCoolTime;
	FDateTime SummonAccessoryEndCoolTime;
	FDateTime SummonSoulEndCoolTime;
	FDateTime SummonRouletteEndCoolTime;
	FDateTime SummonBeltEndCoolTime;
	FDateTime SummonGloveEndCoolTime;
	// Keyed by the stage-type index of the content.
	TMap<int32, FContentSetting> ContentSettings;
	FDateTime MonthlyDungeon_LastDay;
	FDateTime MonthlyDungeon_Start;
	TArray<FItemCount> MonthlyDungeon_Items;
	FDateTime MonthlySapphire_LastDay;
	FDateTime MonthlySapphire_Start;
	FDateTime MonthlyRemoveAd_LastDay;
	FDateTime MonthlyRemoveAd_Start;
	TArray<FItemCount> MonthlySapphire_Items;
	TArray<FItemCount> MonthlyRemoveAd_Items;
	TMap<int32, FLimitedTimeProductInfo> LimitedTimeProductOpen;
	TArray<int32> LimitedTimeProductIndex = {0, 0, 0, 0, 0, 0, 0, 0, 0};
	TArray<int32> LimitedTimeProductReserved;
	int32 LimitedTimeLastPurchaseLevel = 0;
	int32 RatingComplete = 0;

	AW_REFLECT(LastPlayStageID, OccupationStageID, LastVictoryRaidStageID, OpenOfflineStageID,
		DragonRaidInfo, GoldDungeonInfo, DefenceDungeonInfo, AwakenStageInfo, LastVictoryTreasureGrade,
		Prev_RankInfos, Cur_RankInfos, PVPRank2, AutoSkillOn, AutoOccupationOn, TodayMonsterKill,
		WeaponSummonCount, ArmorSummonCount, AccessorySummonCount, SoulSummonCount, ArtifactSummonCount,
		RouletteSummonCount, BeltSummonCount, GloveSummonCount, WingsSummonCount,
		WeaponBonusItemCount, WeaponBonusSummonCount, ArmorBonusItemCount, ArmorBonusSummonCount,
		AccessoryBonusItemCount, AccessoryBonusSummonCount, GloveBonusItemCount, GloveBonusSummonCount,
		BeltBonusItemCount, BeltBonusSummonCount,
		Store_DayBuyCounts, Store_WeekBuyCounts, Store_MonthBuyCounts, Store_ForeverBuyCounts,
		Item_UsedToday, AdvancementLevel, AwakenLevel, LastDay, AttendanceDate, OfflineTicks,
		SummonWeaponEndCoolTime, SummonAccessoryEndCoolTime, SummonSoulEndCoolTime,
		SummonRouletteEndCoolTime, SummonBeltEndCoolTime, SummonGloveEndCoolTime, ContentSettings,
		MonthlyDungeon_LastDay, MonthlyDungeon_Start, MonthlyDungeon_Items, MonthlySapphire_LastDay,
		MonthlySapphire_Start, MonthlyRemoveAd_LastDay, MonthlyRemoveAd_Start, MonthlySapphire_Items,
		MonthlyRemoveAd_Items, LimitedTimeProductOpen, LimitedTimeProductIndex,
		LimitedTimeProductReserved, LimitedTimeLastPurchaseLevel, RatingComplete)

	// The summon bonus counters of the weapon, accessory, class, glove and belt families, by index
	// 0 to 3. Other families and other indices read 0 and are not written. A list shorter than four
	// entries is first grown to four (also by a read).
	int32 GetBonusItemCount(ESummonItemKind Kind, int32 Index);
	void SetBonusItemCount(ESummonItemKind Kind, int32 Index, int32 Value);
	int32 GetBonusSummonCount(ESummonItemKind Kind, int32 Index);
	void SetBonusSummonCount(ESummonItemKind Kind, int32 Index, int32 Value);

	bool operator==(const FContentInfo& Other) const = default;

private:
	TArray<int32>* FindBonusList(ESummonItemKind Kind, bool bSummonCount);
	int32* FindBonusEntry(ESummonItemKind Kind, int32 Index, bool bSummonCount);
};

// Assignment progress.
struct FAssignmentInfo
{
	TMap<EAssignmentKind, int32> Counts;
	TMap<EAssignmentKind, bool> DailyFinish;

	AW_REFLECT(Counts, DailyFinish)

	// Gives every loop assignment of the assignments table a counter (0) when it has none.
	void Check_Data();
	// The same for the given kinds.
	void Check_Data(const TArray<EAssignmentKind>& LoopKinds);

	bool operator==(const FAssignmentInfo& Other) const = default;
};

// One rolled added ability in one slot.
struct FAddAbility
{
	EAddAbilityKind Kind = EAddAbilityKind::None;
	float Value = 0.0f;
	int32 GradeIndex = 0;
	// The slot's lock flag, which the player toggles.
	bool Lock = false;

	AW_REFLECT(Kind, Value, GradeIndex, Lock)
	bool operator==(const FAddAbility& Other) const = default;

	// Rerolls kind, grade and value through the client's player data (the lock stays); unchanged
	// while there is none.
	void ResetRandom();
};

struct FAddAbilityGroup
{
	TArray<FAddAbility> AddAbilities;

	AW_REFLECT(AddAbilities)
	bool operator==(const FAddAbilityGroup& Other) const = default;
};

// The rolled added-ability groups of skills or of advancement.
struct FAddAbilityGroups
{
	static constexpr int32 DefaultGroupNum = 3;

	int32 StoryModeIndex = 0;
	int32 SelectGroupIndex = 0;
	TArray<FAddAbilityGroup> AddAbilityGroups = {FAddAbilityGroup(), FAddAbilityGroup(), FAddAbilityGroup()};

	AW_REFLECT(StoryModeIndex, SelectGroupIndex, AddAbilityGroups)

	// The sum of the values of Kind over the first SlotCount slots of a group; 0 for a group index
	// out of range or no slots.
	float GetAddAbilityValue(int32 GroupIndex, EAddAbilityKind Kind, int32 SlotCount) const;

	bool operator==(const FAddAbilityGroups& Other) const = default;
};
