// FGameData: the player's whole game record, and the records that only it holds.
//
// One record type serves the client (the client data manager's record, changed by the player data
// manager), the server manager, the offline server's database and the preset data asset. The login
// answer fills it, the idle sync reports changes made to it and the player database save games
// store it. It owns everything by value and points to nothing outside itself.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Core/QVSharedRecords.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"

// One owned piece of equipment (or a skill, a soul ...). An entry with Count 0 and Level 0 counts
// as not owned. The records derived from it that add no stored field reflect its fields.
struct FCommonInfo
{
	int32 ID = 0;
	int32 Level = 0;
	int32 AwakenLevel = 0;
	int32 Count = 0;

	AW_REFLECT(ID, Level, AwakenLevel, Count)
	bool operator==(const FCommonInfo& Other) const = default;
};

struct FWeaponInfo : FCommonInfo
{
	bool operator==(const FWeaponInfo& Other) const = default;
};

// The record of an owned class (armour).
struct FArmorInfo : FCommonInfo
{
	bool operator==(const FArmorInfo& Other) const = default;
};

struct FAccessoryInfo : FCommonInfo
{
	bool operator==(const FAccessoryInfo& Other) const = default;
};

struct FBeltInfo : FCommonInfo
{
	bool operator==(const FBeltInfo& Other) const = default;
};

struct FGloveInfo : FCommonInfo
{
	bool operator==(const FGloveInfo& Other) const = default;
};

struct FRuneInfo : FCommonInfo
{
	bool operator==(const FRuneInfo& Other) const = default;
};

struct FTreasureInfo : FCommonInfo
{
	bool operator==(const FTreasureInfo& Other) const = default;
};

// An owned skill; Level 0 means not learned.
struct FSkillInfo : FCommonInfo
{
	// The on/off state of a toggle skill, flipped by its hot key. Not stored: every load starts on.
	bool bToggleOn = true;

	bool operator==(const FSkillInfo& Other) const = default;
};

// An owned soul; its id is 2000 + Kind x 100 + Grade.
struct FSoulInfo : FCommonInfo
{
	int32 Kind = 0;
	int32 Grade = 0;
	// The soul's own skills, by skill id.
	TMap<int32, FSkillInfo> SkillInfos;

	AW_REFLECT_DERIVED(FCommonInfo, Kind, Grade, SkillInfos)
	bool operator==(const FSoulInfo& Other) const = default;
};

// What is worn and slotted.
struct FEquipInfo
{
	static constexpr int32 SoulSlotNum = 4;
	static constexpr int32 TreasureSlotNum = 15;
	static constexpr int32 ExpendableSlotNum = 4;
	static constexpr int32 ActiveSkillSlotNum = 9;
	// The basic attack always stands in the last slot of each active-skill set.
	static constexpr int32 BasicAttackSlotIndex = ActiveSkillSlotNum - 1;

	int32 Equip_WeaponItemID = UQVConvert_IDUtil::FirstWeaponItemID;
	int32 Equip_AccessoryItemID = UQVConvert_IDUtil::FirstAccessoryItemID;
	int32 Equip_ArmorItemID = UQVConvert_IDUtil::FirstClassItemID;
	int32 Equip_GloveItemID = UQVConvert_IDUtil::FirstGloveItemID;
	int32 Equip_BeltItemID = UQVConvert_IDUtil::FirstBeltItemID;
	int32 Equip_CostumeBody_ID = UQVConvert_IDUtil::DefaultCostumeID;
	int32 Equip_PetID = 0;
	TArray<int32> Equip_SoulIDs = {0, 0, 0, 0};
	TArray<int32> Equip_Treasures = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
	TArray<int32> ExpendableSlot_ = {0, 0, 0, 0};
	// Which of the four active-skill sets is in use: 1 to 3 choose sets 2 to 4, any other value set 1.
	int32 Select_ActiveSkillSlot = 0;
	TArray<int32> ActiveSkillSlot1_ = DefaultActiveSkillSlots();
	TArray<int32> ActiveSkillSlot2_ = DefaultActiveSkillSlots();
	TArray<int32> ActiveSkillSlot3_ = DefaultActiveSkillSlots();
	TArray<int32> ActiveSkillSlot4_ = DefaultActiveSkillSlots();

	AW_REFLECT(Equip_WeaponItemID, Equip_AccessoryItemID, Equip_ArmorItemID, Equip_GloveItemID,
		Equip_BeltItemID, Equip_CostumeBody_ID, Equip_PetID, Equip_SoulIDs, Equip_Treasures,
		ExpendableSlot_, Select_ActiveSkillSlot, ActiveSkillSlot1_, ActiveSkillSlot2_, ActiveSkillSlot3_,
		ActiveSkillSlot4_)

	// Eight empty slots and the basic attack.
	static TArray<int32> DefaultActiveSkillSlots();

	// The active-skill set in use.
	TArray<int32>& GetSelectedActiveSkillSlots();
	const TArray<int32>& GetSelectedActiveSkillSlots() const;

	// The active-skill set of a group: 1 to 3 give sets 2 to 4, any other value set 1.
	TArray<int32>& GetActiveSkillSlots(int32 Group);
	const TArray<int32>& GetActiveSkillSlots(int32 Group) const;

	// Puts a skill into slot Index (0 to 8) of the group's set (1 to 3 give sets 2 to 4, any other
	// value set 1), taking it out of every other slot of that set; skill 0 empties the slot. Any
	// other index changes nothing. A set shorter than nine slots gets its missing (empty) slots first.
	void SetActiveSkillSlot(int32 Group, int32 Index, int32 SkillID);
	// The same on the set in use.
	void SetActiveSkillSlot(int32 Index, int32 SkillID) { SetActiveSkillSlot(Select_ActiveSkillSlot, Index, SkillID); }

	// Every set gets at least nine slots; the basic attack stands in the ninth slot of each set and
	// nowhere else. Longer sets keep their extra entries.
	//
	// Where it runs: on each equipment record that comes in whole from a server (the whole-record
	// answer of every login and refresh, the other player's record) and at the end of the offline
	// server database's Load (on the server's record and on the save's own copy). It moves entries,
	// so the consistency pass after every load (FGameData::Update_DataCheck) does not run it: that
	// pass only grows lists. A client snapshot thus loads its sets as stored, and the login that
	// follows every start brings them repaired.
	void RepairActiveSkillSlots();

	bool operator==(const FEquipInfo& Other) const = default;
};

// The running expendable buffs: remaining seconds per buff kind.
struct FExpendableBuffInfo
{
	TMap<EExpendableType, double> ActiveBuffs;

	AW_REFLECT(ActiveBuffs)

	// Seconds left of a buff kind, 0 when it does not run.
	double GetRemainBuffTime(EExpendableType Type) const;
	// Sets the seconds left of a buff kind, adding the entry when missing (0 is stored as 0).
	void SetRemainBuffTime(EExpendableType Type, float Seconds);
	// Counts every running buff down by the elapsed seconds (not below 0); entries that were already
	// at 0 or below are removed, so a buff reaches 0 in one pass and disappears in the next.
	void ProcessTick(double DeltaSeconds);

	bool operator==(const FExpendableBuffInfo& Other) const = default;
};

struct FInventoryItemInfo
{
	int32 ItemID = 0;
	int64 ItemCount = 0;

	AW_REFLECT(ItemID, ItemCount)
	bool operator==(const FInventoryItemInfo& Other) const = default;
};

// Trained stat levels, indexed by EEnhanceLevel (index 0 is not used).
struct FEnhanceLevelInfo
{
	static constexpr int32 EntryNum = 25;

	TArray<int32> EnhanceLevel_ = DefaultLevels();

	static TArray<int32> DefaultLevels()
	{
		TArray<int32> Levels;
		Levels.Init(0, EntryNum);
		return Levels;
	}

	AW_REFLECT(EnhanceLevel_)
	bool operator==(const FEnhanceLevelInfo& Other) const = default;
};

// An owned pet; its id is the map key.
struct FPetInfo
{
	int32 Level = 0;
	int32 AwakenLevel = 0;

	AW_REFLECT(Level, AwakenLevel)
	bool operator==(const FPetInfo& Other) const = default;
};

// One rolled attribute line of a costume.
struct FAttrData
{
	EAttrKind AttrType = EAttrKind::None;
	float AttrValue = 0.0f;

	AW_REFLECT(AttrType, AttrValue)
	bool operator==(const FAttrData& Other) const = default;
};

// The lock flag of one attribute slot of a costume. It behaves as a bool and is stored as one; it
// is a type of its own because an array of plain bools cannot hand out its elements one by one,
// which the named-field reflection of save games and the protocol needs.
struct FCostumeSlotLock
{
	bool bLocked = false;

	constexpr FCostumeSlotLock() = default;
	constexpr FCostumeSlotLock(bool bInLocked) : bLocked(bInLocked) {}
	constexpr operator bool() const { return bLocked; }
	bool operator==(const FCostumeSlotLock& Other) const = default;
};

template <>
struct TTypeInfo<FCostumeSlotLock>
{
	static const FTypeInfo& Get()
	{
		static const FTypeInfo Info = []()
		{
			FTypeInfo Type;
			AwReflection::FillCommon<FCostumeSlotLock>(Type, "FCostumeSlotLock");
			Type.Kind = EReflectedKind::Bool;
			Type.GetInt = [](const void* P) { return int64(static_cast<const FCostumeSlotLock*>(P)->bLocked ? 1 : 0); };
			Type.SetInt = [](void* P, int64 V) { static_cast<FCostumeSlotLock*>(P)->bLocked = V != 0; };
			return Type;
		}();
		return Info;
	}
};

struct FCostumeInfo
{
	int32 CostumeID = 1;
	bool LookVisible = true;
	TArray<FAttrData> AttrList;
	TArray<FCostumeSlotLock> LockSlotList;

	AW_REFLECT(CostumeID, LookVisible, AttrList, LockSlotList)
	bool operator==(const FCostumeInfo& Other) const = default;
};

struct FArtifactInfo
{
	int32 ArtifactID = 0;
	int32 Level = 0;
	int32 Count = 0;

	AW_REFLECT(ArtifactID, Level, Count)
	bool operator==(const FArtifactInfo& Other) const = default;
};

struct FBootyInfo
{
	int32 Level = 0;
	FBigInteger Count;

	AW_REFLECT(Level, Count)
	bool operator==(const FBootyInfo& Other) const = default;
};

struct FDailyMissionInfo
{
	int32 MissionID = 0;
	// The progress.
	int32 Value = 0;
	bool RewardReceive = false;
	FDateTime LastUpdateTime;

	AW_REFLECT(MissionID, Value, RewardReceive, LastUpdateTime)
	bool operator==(const FDailyMissionInfo& Other) const = default;
};

struct FWeeklyMissionInfo
{
	int32 MissionID = 0;
	int32 Value = 0;
	bool RewardReceive = false;
	FDateTime LastUpdateTime;

	AW_REFLECT(MissionID, Value, RewardReceive, LastUpdateTime)
	bool operator==(const FWeeklyMissionInfo& Other) const = default;
};

struct FQuestMissionInfo
{
	int32 MissionID = 0;
	int32 Value = 0;
	int32 Level = 0;
	int32 Step = 0;
	bool RewardReceive = false;
	// The local time at construction.
	FDateTime LastUpdateTime = FDateTime::Now();

	AW_REFLECT(MissionID, Value, Level, Step, RewardReceive, LastUpdateTime)
	bool operator==(const FQuestMissionInfo& Other) const = default;
};

// Position in the guide quest.
struct FGuideQuestInfo
{
	int32 ID = 1;
	int32 LoopCount = 0;
	// The progress counter.
	int32 CompleteCount = 0;

	AW_REFLECT(ID, LoopCount, CompleteCount)
	bool operator==(const FGuideQuestInfo& Other) const = default;
};

// Claim states of the free and paid reward of every mission-pass step, per pass.
struct FMissionPassesInfo
{
	TMap<int32, EMissionState> Battle_Free_MissionStates;
	TMap<int32, EMissionState> Battle_Paid_MissionStates;
	TMap<int32, EMissionState> Level_Free_MissionStates;
	TMap<int32, EMissionState> Level_Paid_MissionStates;
	TMap<int32, EMissionState> Daily_Free_MissionStates;
	TMap<int32, EMissionState> Daily_Paid_MissionStates;
	TMap<int32, EMissionState> Occupation_Free_MissionStates;
	TMap<int32, EMissionState> Occupation_Paid_MissionStates;
	TMap<int32, EMissionState> Subjugate_Free_MissionStates;
	TMap<int32, EMissionState> Subjugate_Paid_MissionStates;
	TMap<int32, EMissionState> Gold_Free_MissionStates;
	TMap<int32, EMissionState> Gold_Paid_MissionStates;
	TMap<int32, EMissionState> WorldBoss_Free_MissionStates;
	TMap<int32, EMissionState> WorldBoss_Paid_MissionStates;
	TMap<int32, EMissionState> Defense_Free_MissionStates;
	TMap<int32, EMissionState> Defense_Paid_MissionStates;
	TMap<int32, EMissionState> Pvp_Free_MissionStates;
	TMap<int32, EMissionState> Pvp_Paid_MissionStates;
	TMap<int32, EMissionState> PointWeapon_Free_MissionStates;
	TMap<int32, EMissionState> PointWeapon_Paid_MissionStates;
	TMap<int32, EMissionState> PointAccessory_Free_MissionStates;
	TMap<int32, EMissionState> PointAccessory_Paid_MissionStates;
	TMap<int32, EMissionState> PointSoul_Free_MissionStates;
	TMap<int32, EMissionState> PointSoul_Paid_MissionStates;

	AW_REFLECT(Battle_Free_MissionStates, Battle_Paid_MissionStates, Level_Free_MissionStates,
		Level_Paid_MissionStates, Daily_Free_MissionStates, Daily_Paid_MissionStates,
		Occupation_Free_MissionStates, Occupation_Paid_MissionStates, Subjugate_Free_MissionStates,
		Subjugate_Paid_MissionStates, Gold_Free_MissionStates, Gold_Paid_MissionStates,
		WorldBoss_Free_MissionStates, WorldBoss_Paid_MissionStates, Defense_Free_MissionStates,
		Defense_Paid_MissionStates, Pvp_Free_MissionStates, Pvp_Paid_MissionStates,
		PointWeapon_Free_MissionStates, PointWeapon_Paid_MissionStates,
		PointAccessory_Free_MissionStates, PointAccessory_Paid_MissionStates,
		PointSoul_Free_MissionStates, PointSoul_Paid_MissionStates)
	bool operator==(const FMissionPassesInfo& Other) const = default;
};

struct FMailInfo
{
	int64 MailID_ = 0;
	FString MailTitle_;
	// The mail preset row.
	int32 MailTableID_ = 0;
	FString Desc_;
	FDateTime send_Date_;
	FDateTime expire_Date_;
	// The receive type code given by the server.
	int32 recv_Type_ = 0;
	TArray<FItemCount> Item_List_;

	AW_REFLECT(MailID_, MailTitle_, MailTableID_, Desc_, send_Date_, expire_Date_, recv_Type_, Item_List_)
	bool operator==(const FMailInfo& Other) const = default;
};

// The chat endpoint given by the server.
struct FChatInfo
{
	FString MainChatIP;
	int32 MainPort = 0;
	FString SubChatIP;
	int32 SubPort = 0;
	FString ChatToken;
	int32 ChannelID = 0;

	AW_REFLECT(MainChatIP, MainPort, SubChatIP, SubPort, ChatToken, ChannelID)
	bool operator==(const FChatInfo& Other) const = default;
};

// The skill ids a soul starts with and their awaken levels, as the souls table gives them; null
// when the table or the soul's row is missing.
using FSoulSkillsLookup = TFunction<const TMap<int32, int32>*(int32 SoulID)>;

struct FGameData
{
	FPlayerInfo PlayerInfo_;
	FContentInfo ContentInfo_;
	FEquipInfo EquipInfo_;
	FExpendableBuffInfo ExpendableBuffInfo_;
	TMap<int32, FInventoryItemInfo> InventoryItemInfo_;
	FEnhanceLevelInfo StatLevelInfo_;
	TMap<int32, FWeaponInfo> WeaponInfos_;
	TMap<int32, FSoulInfo> SoulInfos_;
	TMap<int32, FArmorInfo> ClassInfos_;
	TMap<int32, FAccessoryInfo> AccessoryInfos_;
	TMap<int32, FBeltInfo> BeltInfos_;
	TMap<int32, FGloveInfo> GloveInfos_;
	TMap<int32, FPetInfo> PetInfos_;
	TMap<int32, FSkillInfo> SkillInfos_;
	TMap<int32, FCostumeInfo> CostumeInfos_;
	TMap<int32, FRuneInfo> RuneInfos_;
	TMap<int32, FArtifactInfo> ArtifactInfos_;
	TMap<int32, FBootyInfo> BootyInfos_;
	FAddAbilityGroups SkillAddAbilityGroups_;
	FAddAbilityGroups AdvancementFAddAbilityGroups_;
	TMap<int32, FDailyMissionInfo> DailyMission_;
	TMap<int32, FWeeklyMissionInfo> WeeklyMission_;
	FQuestMissionInfo QuestMission_;
	FGuideQuestInfo GuideQuest_;
	FMissionPassesInfo MissionPasses_;
	FAssignmentInfo Assignments_;
	TArray<FMailInfo> MailInfos_;
	FChatInfo ChatInfo_;
	TMap<int32, FTreasureInfo> TreasureRingInfos_;
	TMap<int32, FTreasureInfo> TreasureNecklaceInfos_;
	TMap<int32, FTreasureInfo> TreasureEarringInfos_;

	AW_REFLECT(PlayerInfo_, ContentInfo_, EquipInfo_, ExpendableBuffInfo_, InventoryItemInfo_,
		StatLevelInfo_, WeaponInfos_, SoulInfos_, ClassInfos_, AccessoryInfos_, BeltInfos_, GloveInfos_,
		PetInfos_, SkillInfos_, CostumeInfos_, RuneInfos_, ArtifactInfos_, BootyInfos_,
		SkillAddAbilityGroups_, AdvancementFAddAbilityGroups_, DailyMission_, WeeklyMission_,
		QuestMission_, GuideQuest_, MissionPasses_, Assignments_, MailInfos_, ChatInfo_,
		TreasureRingInfos_, TreasureNecklaceInfos_, TreasureEarringInfos_)

	// Number of weapon, accessory and class grades a new player is given.
	static constexpr int32 InitialGradeNum = 31;

	// Adds a new player's entries to a freshly built record: the basic attack and skill 1001, the
	// weapon, accessory and class grades 1 to 31 (grade 1 owned), and the default costume.
	void Init();
	// Repairs a record after a load. Lists that hold one entry per slot or per kind (the stat
	// levels, the soul, treasure and expendable slots, the active-skill sets, the summon bonus
	// counters, the limited-time product kinds) are grown to their size with empty entries, so that
	// a short list from an old or damaged save cannot be read out of range; nothing is removed or
	// changed. Then the souls get their kind and grade from the id and their starting skills from
	// the souls table where missing; that part does nothing without the table manager.
	void Update_DataCheck();
	void Update_DataCheck(const FSoulSkillsLookup& FindSoulSkills);
	// The first part of Update_DataCheck alone; true when a list had to be grown.
	bool RepairListSizes();

	void ResetExpendableBuffInfo(const FExpendableBuffInfo& Info);
	void ResetSoulInfos(const TMap<int32, FSoulInfo>& Infos);
	// Sorts one map of treasures of every type into the ring, necklace and earring maps; entries of
	// no treasure type are dropped.
	void ResetTreasureInfos(const TMap<int32, FTreasureInfo>& Infos);

	// Adds (or with a negative count subtracts) items; no floor. Saturates at the int64 limits.
	void AddItemInfo(int32 ItemID, int64 Count);
	int64 GetItemCount(int32 ItemID) const;

	// The owned record of an id of a type. With bAdd a missing entry is created (souls only when the
	// souls table knows the id). Null for None and Wing.
	FCommonInfo* GetCommonInfo(EEquipType Type, int32 ID, bool bAdd);
	FCommonInfo* GetCommonInfo(EEquipType Type, int32 ID, bool bAdd, const FSoulSkillsLookup& FindSoulSkills);
	// The largest id of the type held (Count > 0 or Level > 0), 0 when none.
	int32 GetMaxGrade(EEquipType Type) const;

	static int32 Soul_GetID(int32 Kind, int32 Grade);
	// The soul of an id; a soul the record lacks is created when the souls table knows it. Null for
	// id 0 and unknown souls.
	FSoulInfo* Soul_GetInfo(int32 ID);
	FSoulInfo* Soul_GetInfo(int32 ID, const FSoulSkillsLookup& FindSoulSkills);

	static EEquipType Treasure_GetID2Type(int32 ID);
	// The treasure map of a type (rings for any type that is not a necklace or an earring).
	TMap<int32, FTreasureInfo>& GetTreasureInfoRef(EEquipType Type);

	FPetInfo* Pet_Get(int32 ID);
	// Adds a pet only when it is not owned yet.
	void Pet_Add(int32 ID, const FPetInfo& Info);
	bool Pet_Has(int32 ID) const;
	// The pet of an id, created when missing; null for id 0.
	FPetInfo* Pet_GetInfo(int32 ID);

	FSkillInfo* GetSkillInfo(int32 ID);
	FSkillInfo* FindOrAddSkillInfo(int32 ID);
	int32 GetSkillLevel(int32 ID) const;

	// Created (all zero) when missing.
	FArtifactInfo* GetArtifactInfo(int32 ID);
	FBootyInfo* GetBootyInfo(int32 ID);

	// Purchase counts per product in the period of Kind; other kinds answer 0 and change nothing.
	int32 Store_AddBuyCounts(EDateKind Kind, int32 ProductID, int32 Add);
	int32 Store_GetBuyCounts(EDateKind Kind, int32 ProductID) const;
	void Store_SetBuyCounts(EDateKind Kind, int32 ProductID, int32 Count);

	// The first mail of the id, or null.
	FMailInfo* GetMailInfo(int64 MailID);

	bool operator==(const FGameData& Other) const = default;

private:
	TMap<int32, int32>* FindBuyCounts(EDateKind Kind);
	const TMap<int32, int32>* FindBuyCounts(EDateKind Kind) const;
	static void FillSoulFromRow(int32 ID, FSoulInfo& Soul, const TMap<int32, int32>& SkillAwakenLevels);
};
