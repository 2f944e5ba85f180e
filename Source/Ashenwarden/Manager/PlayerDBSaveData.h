// The player database saves: a player's game record kept on the device, split into its parts.
//
// UPlayerDBSaveData is a self-contained stored record: it creates a new player's record
// (CreateData) and repairs a loaded one (Check_Data). UPlayerDB_V2SaveData is the snapshot of the
// client's record (UClientDataManager::GetGameData) and UServerPlayerDBSaveData the offline
// server's database (the server record, its mail and the rankings). The slots are the key
// ("Palyer_DB", spelled so in every stored file), the key + "V2" and the key + "ServerV2".
//
// The offline server's database is a file the player can edit: it serves the offline server and
// development only and is never the source of truth of an online account.
#pragma once

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/SaveDataBase.h"
#include "Engine/Core/CoreMinimal.h"

// The rankings the offline server keeps, as its database stores them.
struct FRankInfoList_Container_Server
{
	TArray<FRankInfo> RankList;
	FRankInfo MyRankingInfo;
	FDateTime LastUpdateTime;

	AW_REFLECT(RankList, MyRankingInfo, LastUpdateTime)
	bool operator==(const FRankInfoList_Container_Server& Other) const = default;
};

struct FPrev_RankInfo_Server
{
	int32 Rank = 0;
	QVUnitCount Score;
	int32 RewardState = 0;
	FDateTime LastUpdateTime;

	AW_REFLECT(Rank, Score, RewardState, LastUpdateTime)
	bool operator==(const FPrev_RankInfo_Server& Other) const = default;
};

// Where the server database's Save and Load reach the offline server: its game record and its
// ranking maps. The offline server installs these; while a function is unset that part is left
// as it is.
struct FServerDatabaseAccess
{
	TFunction<FGameData*()> GameData;
	TFunction<TMap<ERankContent, FRankInfoList_Container_Server>*()> RankingLists;
	TFunction<TMap<ERankContent, FPrev_RankInfo_Server>*()> RankingRewards;

	static FServerDatabaseAccess& Get();
};

class UPlayerDBSaveData : public USaveDataBase
{
	AW_CLASS(UPlayerDBSaveData, USaveDataBase)

public:
	UPlayerDBSaveData() { AutoSaveInterval = 0.0f; }

	static constexpr const TCHAR* DefaultKeyName = TEXT("Palyer_DB");
	// Number of entries of the weapon, accessory and armour maps of a complete record.
	static constexpr int32 EquipGradeNum = 31;
	static constexpr int32 SoulRepairNum = 7;

	FString SaveKeyName_ = DefaultKeyName;
	FPlayerInfo PlayerInfo_;
	FContentInfo ContentInfo_;
	FEquipInfo EquipInfo_ = DefaultEquipInfo();
	FExpendableBuffInfo ExpendableBuffInfo_;
	TMap<int32, FInventoryItemInfo> InventoryItemInfos_;
	FEnhanceLevelInfo StatLevelInfo_;
	TMap<int32, FWeaponInfo> WeaponInfos_;
	TMap<int32, FSoulInfo> SoulInfos_;
	TMap<int32, FArmorInfo> ArmorInfos_;
	TMap<int32, FAccessoryInfo> AccessoryInfos_;
	TMap<int32, FPetInfo> PetInfos_;
	TMap<int32, FSkillInfo> SkillInfos_;
	TMap<int32, FCostumeInfo> CostumeInfos_;
	TMap<int32, FRuneInfo> RuneInfos_;
	FMissionPassesInfo MissionPassInfo_;
	TMap<int32, FArtifactInfo> ArtifactsInfo_;
	TMap<int32, FBootyInfo> BootyInfo_;
	FAddAbilityGroups SkillAddAbilityGroups_;
	FAddAbilityGroups AdvancementFAddAbilityGroups_;
	TMap<int32, FDailyMissionInfo> DailyMissionInfos_;
	TMap<int32, FWeeklyMissionInfo> WeeklyMissionInfo_;
	FQuestMissionInfo QuestMissionInfo_;
	FGuideQuestInfo GuideQuest_;
	FAssignmentInfo AssignmentInfo_;

	AW_REFLECT_DERIVED(USaveDataBase, SaveKeyName_, PlayerInfo_, ContentInfo_, EquipInfo_, ExpendableBuffInfo_,
		InventoryItemInfos_, StatLevelInfo_, WeaponInfos_, SoulInfos_, ArmorInfos_, AccessoryInfos_, PetInfos_,
		SkillInfos_, CostumeInfos_, RuneInfos_, MissionPassInfo_, ArtifactsInfo_, BootyInfo_, SkillAddAbilityGroups_,
		AdvancementFAddAbilityGroups_, DailyMissionInfos_, WeeklyMissionInfo_, QuestMissionInfo_, GuideQuest_,
		AssignmentInfo_)

	FString GetSlotName_Detail() const override { return SaveKeyName_; }
	// The slot of this object becomes Key + "_DB" (loads keep using the class's default key).
	virtual void SetSaveSlotName(const FString& Key) { SaveKeyName_ = Key + TEXT("_DB"); }
	// A new player's record.
	void CreateData() override;
	// Repairs a loaded record: list lengths, the basic attack slot, missing skills, equipment and
	// souls. Never removes an entry, apart from values cut from over-long bonus lists and the basic
	// attack taken out of other slots.
	void Check_Data() override;
	// Copies nothing and answers false.
	bool DuplicateData(UPlayerDBSaveData* Other) { return false; }

	// The record parts from and into a game record (the snapshot classes use these).
	void CopyFromGameData(const FGameData& Data);
	void CopyToGameData(FGameData& Data) const;

	// The equipped ids with no costume and four active-skill sets of nine empty slots, as a new save
	// starts (Check_Data puts the basic attack into the first set; a login's record gets it in all).
	static FEquipInfo DefaultEquipInfo();
};

class UPlayerDB_V2SaveData : public UPlayerDBSaveData
{
	AW_CLASS(UPlayerDB_V2SaveData, UPlayerDBSaveData)

public:
	UPlayerDB_V2SaveData() { AutoSaveInterval = 10.0f; }

	FString GetSlotName_Detail() const override { return SaveKeyName_ + TEXT("V2"); }
	// From the client's record.
	void Save() override;
	// Into the client's record, then the record's own consistency pass.
	void Load() override;
};

class UServerPlayerDBSaveData : public UPlayerDBSaveData
{
	AW_CLASS(UServerPlayerDBSaveData, UPlayerDBSaveData)

public:
	UServerPlayerDBSaveData() { AutoSaveInterval = 10.0f; }

	TArray<FMailInfo> MailInfos_;
	TMap<ERankContent, FRankInfoList_Container_Server> RankingList_DataMap_;
	TMap<ERankContent, FPrev_RankInfo_Server> RankingReward_DataMap_;

	AW_REFLECT_DERIVED(UPlayerDBSaveData, MailInfos_, RankingList_DataMap_, RankingReward_DataMap_)

	FString GetSlotName_Detail() const override { return SaveKeyName_ + TEXT("ServerV2"); }
	void SetSaveSlotName(const FString& Key) override { SaveKeyName_ = Key + TEXT("_DB"); }
	// From the server's record, its mail and rankings.
	void Save() override;
	// Into the server's record (with the record's consistency pass), the mail and the rankings.
	void Load() override;
};
