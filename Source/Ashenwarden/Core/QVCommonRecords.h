// The other common records of the game: rewards, notices and events, other players and rankings,
// battle results, options, account and device records, and the player-versus-player opponent.
// The server protocol, the offline server, the managers, the option and account save games and the
// screens pass them around; what fills and reads them belongs to those. Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Engine/Object/Reflection.h"
#include "Engine/Text/Text.h"
#include "Ashenwarden/Core/QVSharedRecords.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"
#include "Engine/Text/Text.h"

class UData_Treasure;

// ---------------------------------------------------------------------------------------------
// Rewards, notices and events
// ---------------------------------------------------------------------------------------------

struct FAssignmentRewardInfo
{
	EAssignmentKind Kind = EAssignmentKind::None;
	int32 Count = 0;
	FItemCount Item;
	FItemCount AddItem;

	AW_REFLECT(Kind, Count, Item, AddItem)
	bool operator==(const FAssignmentRewardInfo& Other) const = default;
};

struct FOfflineRewardInfo
{
	// The stage that paid the reward.
	int32 StageID = 0;
	int32 Minutes = 0;
	FText StageName;
	TArray<FItemCount> RewardItems;

	AW_REFLECT(StageID, Minutes, StageName, RewardItems)
};

struct FDailyRewardInfo
{
	int32 AttendanceDate = 0;
	FItemCount Item;

	AW_REFLECT(AttendanceDate, Item)
	bool operator==(const FDailyRewardInfo& Other) const = default;
};

struct FMonthlyRewardInfo
{
	int32 RemainingDays = 0;
	TArray<FItemCount> Items;

	AW_REFLECT(RemainingDays, Items)
	bool operator==(const FMonthlyRewardInfo& Other) const = default;
};

struct FNoticePostInfo
{
	FString Title;
	FString Desc;
	FDateTime DateTime;

	AW_REFLECT(Title, Desc, DateTime)
	bool operator==(const FNoticePostInfo& Other) const = default;
};

struct FNoticeInfo
{
	int32 NoticeTemplateID = 0;
	TArray<FString> NoticeTemplateArgs;
	FString NoticeMessage;
	int32 NoticeInterval = 0;
	TArray<FNoticePostInfo> NoticePost_List;

	AW_REFLECT(NoticeTemplateID, NoticeTemplateArgs, NoticeMessage, NoticeInterval, NoticePost_List)
	bool operator==(const FNoticeInfo& Other) const = default;
};

struct FEventInfo
{
	int32 EventID = 0;
	FDateTime StartDate;
	FDateTime EndDate;

	AW_REFLECT(EventID, StartDate, EndDate)
	bool operator==(const FEventInfo& Other) const = default;
};

struct FEventInfo_Detail
{
	int32 EventID = 0;
	TArray<FItemCount> EventProgress;
	TArray<int32> Complete_Count;

	AW_REFLECT(EventID, EventProgress, Complete_Count)
	bool operator==(const FEventInfo_Detail& Other) const = default;
};

struct FEvent_DropInfo
{
	int32 EventID = 0;
	int32 ItemID = 0;
	int32 AcquireValue = 0;

	AW_REFLECT(EventID, ItemID, AcquireValue)
	bool operator==(const FEvent_DropInfo& Other) const = default;
};

// ---------------------------------------------------------------------------------------------
// Other players, ranking and battle results
// ---------------------------------------------------------------------------------------------

// One page of a ranking.
struct FRankInfoList_Container
{
	TArray<FRankInfo> RankList;

	AW_REFLECT(RankList)
	bool operator==(const FRankInfoList_Container& Other) const = default;
};

struct FDamageLogInfo
{
	// Damage per skill id.
	TMap<int32, FBigInteger> SkillDamage;
	int32 CharacterID = 0;
	FBigInteger TotalDamage;

	AW_REFLECT(SkillDamage, CharacterID, TotalDamage)
	bool operator==(const FDamageLogInfo& Other) const = default;
};

struct FPlayerCharacterInfo
{
	int32 CharacterID = 1;
	int32 Exp = 0;
	int32 Level = 1;
	FGuid GUID;

	AW_REFLECT(CharacterID, Exp, Level, GUID)
	bool operator==(const FPlayerCharacterInfo& Other) const = default;
};

struct FArenaPartyResult
{
	bool IsDeath = false;
	float DeathTime = 0.0f;
	TArray<FPlayerCharacterInfo> PlayerInfo;

	AW_REFLECT(IsDeath, DeathTime, PlayerInfo)
	bool operator==(const FArenaPartyResult& Other) const = default;
};

// Another player's profile, as the ranking and other-player screens show it.
struct FOtherPlayerInfo
{
	FString NickName;
	int32 Level = 1;
	int32 AdvancementLevel = 1;
	FBigInteger CombatPower;
	int32 LastOccupationStage = 101;
	int32 LastVictoryRaidStageID = 0;
	int32 DefenceDungeonMaxGrade = 0;
	int32 GoldDungeonMaxGrade = 0;
	int32 PVPScore = 0;
	int32 DragonRaidMaxGrade = 0;
	int32 LastVictoryAwakenStageID = 0;
	int32 AwakenLevel = 0;
	TMap<int32, FBootyInfo> BootyInfos;
	FEquipInfo EquipInfo_;
	TMap<int32, FWeaponInfo> WeaponInfos;
	TMap<int32, FAccessoryInfo> AccessoryInfos;
	TMap<int32, FArmorInfo> ArmorInfos;
	TMap<int32, FBeltInfo> BeltInfos;
	TMap<int32, FGloveInfo> GloveInfos;
	TMap<int32, FRuneInfo> RuneInfos;
	TMap<int32, FArtifactInfo> ArtifactInfos;
	TMap<int32, FSkillInfo> SkillInfos;
	TMap<int32, FPetInfo> PetInfos;
	TMap<int32, FSoulInfo> SoulInfos;

	AW_REFLECT(NickName, Level, AdvancementLevel, CombatPower, LastOccupationStage, LastVictoryRaidStageID,
		DefenceDungeonMaxGrade, GoldDungeonMaxGrade, PVPScore, DragonRaidMaxGrade, LastVictoryAwakenStageID,
		AwakenLevel, BootyInfos, EquipInfo_, WeaponInfos, AccessoryInfos, ArmorInfos, BeltInfos, GloveInfos,
		RuneInfos, ArtifactInfos, SkillInfos, PetInfos, SoulInfos)
	bool operator==(const FOtherPlayerInfo& Other) const = default;
};

// ---------------------------------------------------------------------------------------------
// Options, account and device records
// ---------------------------------------------------------------------------------------------

struct FGameOptions
{
	int32 FPS = 60;
	bool IsDamageFontPrint = true;
	bool IsBattlePowerChangeNotify = true;
	int32 Quality = 1;
	int32 Resolution = 2;
	float BGM_Volume = 0.7f;
	float SFX_Volume = 0.7f;
	float UI_Volume = 0.7f;
	bool IsEnableRemoteNotification = true;
	bool IsEnableBenefitNotification = true;
	bool IsEnableOfflineRewardNotification = true;
	bool IsAutoPowerSavingMode = true;

	AW_REFLECT(FPS, IsDamageFontPrint, IsBattlePowerChangeNotify, Quality, Resolution, BGM_Volume, SFX_Volume,
		UI_Volume, IsEnableRemoteNotification, IsEnableBenefitNotification, IsEnableOfflineRewardNotification,
		IsAutoPowerSavingMode)
	bool operator==(const FGameOptions& Other) const = default;
};

struct FContentsOptions
{
	// The automatic and fast switches of each summon family.
	TMap<ESummonItemKind, bool> Summon_AutoFlag_Map;
	TMap<ESummonItemKind, bool> Summon_FastFlag_Map;
	// The automatic run of a content: 1 on, 0 off.
	int32 AutoOccupation = 1;
	int32 AutoSubjugation = 1;
	int32 AutoPvp = 1;
	int32 AutoAdvancement = 1;
	int32 AutoAwaken = 1;
	FDateTime NoticeLockDateTime;

	AW_REFLECT(Summon_AutoFlag_Map, Summon_FastFlag_Map, AutoOccupation, AutoSubjugation, AutoPvp, AutoAdvancement,
		AutoAwaken, NoticeLockDateTime)
	bool operator==(const FContentsOptions& Other) const = default;
};

struct FLocalNotificationSchedule
{
	// The ids of the scheduled benefit notifications.
	TArray<int32> Benefit_LocalNotification_IDs;
	// -1 for none.
	int32 OfflineReward_LocalNotification_ID = -1;

	AW_REFLECT(Benefit_LocalNotification_IDs, OfflineReward_LocalNotification_ID)
	bool operator==(const FLocalNotificationSchedule& Other) const = default;
};

struct FAccountInfo
{
	ELoginType LoginType = ELoginType::None;
	// The key of a guest account: the credential of a guest login.
	FString GuestKey;

	AW_REFLECT(LoginType, GuestKey)
	bool operator==(const FAccountInfo& Other) const = default;
};

struct FAppRetentionInfo
{
	FDateTime FirstInstallTime;
	TArray<int32> StrictRetentionDays;

	AW_REFLECT(FirstInstallTime, StrictRetentionDays)
	bool operator==(const FAppRetentionInfo& Other) const = default;
};

// ---------------------------------------------------------------------------------------------
// Others
// ---------------------------------------------------------------------------------------------

struct FAccrueMissionInfo
{
	int32 MissionID = 0;
	int32 Value = 0;
	int32 Level = 0;
	int32 Step = 0;
	bool RewardReceive = false;
	// The local time at construction.
	FDateTime LastUpdateTime = FDateTime::Now();

	AW_REFLECT(MissionID, Value, Level, Step, RewardReceive, LastUpdateTime)
	bool operator==(const FAccrueMissionInfo& Other) const = default;
};

// The selected entry of each content; -1 for nothing selected.
struct FContentSelectIndex
{
	int32 GoldIndex = -1;
	int32 DragonRaidIndex = -1;
	int32 DefenceIndex = -1;
	int32 AwakenStageIndex = -1;

	AW_REFLECT(GoldIndex, DragonRaidIndex, DefenceIndex, AwakenStageIndex)
	bool operator==(const FContentSelectIndex& Other) const = default;
};

struct FRandomProbability
{
	TArray<float> ProbabilityList;
	float TotalProbability = 0.0f;
	int32 GradeNum = 0;

	AW_REFLECT(ProbabilityList, TotalProbability, GradeNum)
	bool operator==(const FRandomProbability& Other) const = default;
};

struct FSpawnEnemyInfo
{
	int32 CharacterTableID = 0;
	int32 Count = 0;
	float Factor = 1.0f;

	AW_REFLECT(CharacterTableID, Count, Factor)
	bool operator==(const FSpawnEnemyInfo& Other) const = default;
};

// The treasures of one grade offered for one merge.
struct FMergeSources
{
	int32 Grade = 0;
	// Not reflected: the treasure view records are objects of the running game.
	TArray<UData_Treasure*> Sources;

	AW_REFLECT(Grade)
};

// A player-versus-player opponent's stats as the server gives them.
struct FOpponentPlayer
{
	// The single-precision damage range, widened.
	static constexpr double DefaultMinDamage = double(0.8f);
	static constexpr double DefaultMaxDamage = double(1.2f);

	FString PlayerName;
	int64 Level = 0;
	int32 WeaponID = 0;
	int32 ArmorID = 0;
	int32 PetID = 0;
	TArray<int32> SoulIDs;
	FBigInteger HP;
	int64 MP = 0;
	// Not reflected.
	double HP_Regen = 0.0;
	double MP_Regen = 0.0;
	FBigInteger AttackPower;
	FBigInteger MagicPower;
	float AttackSpeed = 0.0f;
	double CriticalChance = 0.0;
	double CriticalDamage = 0.0;
	double FatalChance = 0.0;
	double FatalDamage = 0.0;
	int64 Accuracy = 0;
	int64 Dodge = 0;
	double MinDamage = DefaultMinDamage;
	double MaxDamage = DefaultMaxDamage;
	int64 PenetrationArmor = 0;
	int64 PenetrationMagicResist = 0;
	int64 Armor = 0;
	int64 MagicResist = 0;
	double SuperCriticalChance = 0.0;
	double SuperCriticalDamage = 0.0;
	double PenetrationDamage = 0.0;
	double MagicPenetrationDamage = 0.0;
	double ArmorAdd = 0.0;
	TArray<FSkillInfo> Skills;
	float Cach_SkillBase_DamageWeight_ = 1.0f;
	int64 AwakenLevel = 0;

	AW_REFLECT(PlayerName, Level, WeaponID, ArmorID, PetID, SoulIDs, HP, MP, AttackPower, MagicPower, AttackSpeed,
		CriticalChance, CriticalDamage, FatalChance, FatalDamage, Accuracy, Dodge, MinDamage, MaxDamage,
		PenetrationArmor, PenetrationMagicResist, Armor, MagicResist, SuperCriticalChance, SuperCriticalDamage,
		PenetrationDamage, MagicPenetrationDamage, ArmorAdd, Skills, Cach_SkillBase_DamageWeight_, AwakenLevel)

	// The damage weight of the current opponent's basic attack: its first attack hit at its level,
	// in percent, but never below 1.0. Read from the player data manager's opponent record (which is
	// normally this one); 1.0 whenever a piece is missing.
	float SkillBase_DamageWeight_Get();

	// The opponent's combat power from its figures (the raw defence integers multiply last, so a 0
	// among them gives 0).
	QVUnitInt Calcul_CombatPower() const;

	bool operator==(const FOpponentPlayer& Other) const = default;
};
