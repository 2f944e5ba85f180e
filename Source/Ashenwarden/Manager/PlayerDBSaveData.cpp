/*
 * Builds, repairs and moves the stored player record. CreateData fills a new player's starting
 * values, Check_Data adds what a stored record lacks, and CopyFromGameData and CopyToGameData
 * carry the fields between the record and the live FGameData. The client class copies to and from
 * the data of UClientDataManager, while the server class reaches its data through the callables in
 * FServerDatabaseAccess and adds mail and rankings. On both sides Load runs Update_DataCheck after
 * copying, as that check works on the live data.
 */
#include "Ashenwarden/Manager/PlayerDBSaveData.h"

#include "Ashenwarden/Manager/ClientDataManager.h"

FServerDatabaseAccess& FServerDatabaseAccess::Get()
{
	// Created on the first call and shared by all callers; its callables may be unset, so the
	// server's Save and Load test each one first.
	static FServerDatabaseAccess Access;
	return Access;
}

FEquipInfo UPlayerDBSaveData::DefaultEquipInfo()
{
	FEquipInfo Info;
	Info.Equip_CostumeBody_ID = 0;
	// All four skill sets get their full length of zeros, so each slot index exists from the
	// start.
	for (TArray<int32>* Slots : {&Info.ActiveSkillSlot1_, &Info.ActiveSkillSlot2_, &Info.ActiveSkillSlot3_, &Info.ActiveSkillSlot4_})
	{
		Slots->Init(0, FEquipInfo::ActiveSkillSlotNum);
	}
	return Info;
}

namespace
{
	// Replaces the whole map by one owned entry, so previous contents are lost. The other grades
	// are not added here but by RepairGrades in Check_Data.
	template <typename InfoType>
	void FillStarter(TMap<int32, InfoType>& Map, int32 StarterID)
	{
		Map.Empty();
		InfoType Owned;
		Owned.ID = StarterID;
		Owned.Level = 1;
		Owned.AwakenLevel = 0;
		Owned.Count = 1;
		Map.Add(StarterID, Owned);
	}

	// Keys 1 to 31 (key 1 owned at level 1) when the map holds fewer than 31 entries.
	template <typename InfoType>
	void RepairGrades(TMap<int32, InfoType>& Map)
	{
		// Only the number of entries is tested; a map that already holds 31 is not searched for
		// missing keys.
		if (Map.Num() >= UPlayerDBSaveData::EquipGradeNum)
		{
			return;
		}
		if (!Map.Contains(1))
		{
			InfoType First;
			First.ID = 1;
			First.Level = 1;
			First.AwakenLevel = 0;
			First.Count = 1;
			Map.Add(1, First);
		}
		for (int32 Key = 2; Key <= UPlayerDBSaveData::EquipGradeNum; ++Key)
		{
			if (!Map.Contains(Key))
			{
				// Gets just its ID; the remaining fields keep the defaults of the record type. A
				// map with key 1 alone ends with keys 1 to 31, and existing entries are not
				// changed.
				InfoType Entry;
				Entry.ID = Key;
				Map.Add(Key, Entry);
			}
		}
	}

	void SetLength(TArray<int32>& List, int32 Length)
	{
		// Short lists grow with zeros and long ones lose their tail; the values in front stay as
		// they are.
		while (List.Num() < Length)
		{
			List.Add(0);
		}
		if (List.Num() > Length)
		{
			List.SetNum(Length);
		}
	}

	FSkillInfo MakeSkill(int32 ID, int32 Level, int32 AwakenLevel)
	{
		FSkillInfo Skill;
		Skill.ID = ID;
		Skill.Level = Level;
		Skill.AwakenLevel = AwakenLevel;
		Skill.Count = 0;
		return Skill;
	}
}

void UPlayerDBSaveData::CreateData()
{
	ContentInfo_.AutoSkillOn = 1;

	SkillInfos_.Empty();
	SkillInfos_.Add(11, MakeSkill(11, 1, 1));
	SkillInfos_.Add(107, MakeSkill(107, 1, 1));
	// Skills 1001 and 1003 start at level 0. Check_Data adds a missing 1001 at level 1 but leaves
	// this entry alone.
	SkillInfos_.Add(1001, MakeSkill(1001, 0, 1));
	SkillInfos_.Add(1003, MakeSkill(1003, 0, 1));

	EquipInfo_.Equip_WeaponItemID = UQVConvert_IDUtil::FirstWeaponItemID;
	EquipInfo_.Equip_AccessoryItemID = UQVConvert_IDUtil::FirstAccessoryItemID;
	EquipInfo_.Equip_ArmorItemID = UQVConvert_IDUtil::FirstClassItemID;
	// The write to index 0 below needs at least one element; Check_Data brings the list to its
	// full length.
	if (EquipInfo_.ActiveSkillSlot1_.Num() == 0)
	{
		EquipInfo_.ActiveSkillSlot1_.Add(0);
	}
	EquipInfo_.ActiveSkillSlot1_[0] = 107;

	FillStarter(WeaponInfos_, UQVConvert_IDUtil::FirstWeaponItemID);
	FillStarter(ArmorInfos_, UQVConvert_IDUtil::FirstClassItemID);
	FillStarter(AccessoryInfos_, UQVConvert_IDUtil::FirstAccessoryItemID);

	SoulInfos_.Empty();
	// Four kinds with seven grades give 28 entries, keyed by what Soul_GetID returns for the pair.
	for (int32 Kind = 1; Kind <= 4; ++Kind)
	{
		for (int32 Grade = 1; Grade <= 7; ++Grade)
		{
			FSoulInfo Soul;
			Soul.Kind = Kind;
			Soul.Grade = Grade;
			SoulInfos_.Add(FGameData::Soul_GetID(Kind, Grade), Soul);
		}
	}

	FCostumeInfo Costume;
	Costume.CostumeID = UQVConvert_IDUtil::DefaultCostumeID;
	Costume.LookVisible = true;
	// Unlike the equipment maps, the costume and inventory maps are not emptied, so entries under
	// other keys stay.
	CostumeInfos_.Add(UQVConvert_IDUtil::DefaultCostumeID, Costume);

	ContentInfo_.OfflineTicks = FDateTime::UtcNow().GetTicks();
	ContentInfo_.TodayMonsterKill = 0;

	ContentInfo_.Store_DayBuyCounts.Empty();
	ContentInfo_.Item_UsedToday.Empty();
	MissionPassInfo_.Battle_Free_MissionStates.Empty();
	MissionPassInfo_.Battle_Paid_MissionStates.Empty();

	// A reference, so the amounts below go straight into PlayerInfo_.
	FMoneyInfo& Money = PlayerInfo_.Money;
	Money.SetMoney(EMoneyKind::TICKET_DRAGON_RAID, QVUnitCount(int64(3)));
	Money.SetMoney(EMoneyKind::TICKET_RAID_DUNGEON, QVUnitCount(int64(3)));
	Money.SetMoney(EMoneyKind::TICKET_PVP, QVUnitCount(int64(3)));
	Money.SetMoney(EMoneyKind::TICKET_GOLD_DUNGEON, QVUnitCount(int64(3)));
	Money.SetMoney(EMoneyKind::AD_SUMMON_WEAPON, QVUnitCount(int64(10)));
	Money.SetMoney(EMoneyKind::AD_SUMMON_ACCESSORY, QVUnitCount(int64(10)));
	Money.SetMoney(EMoneyKind::SOUL_EQUIPCOST, QVUnitCount(int64(100)));

	FInventoryItemInfo Item;
	Item.ItemID = 3001;
	Item.ItemCount = 400;
	InventoryItemInfos_.Add(3001, Item);
}

void UPlayerDBSaveData::Check_Data()
{
	// The content record: the weapon, armour and accessory bonus lists hold exactly four entries.
	SetLength(ContentInfo_.WeaponBonusItemCount, 4);
	SetLength(ContentInfo_.WeaponBonusSummonCount, 4);
	SetLength(ContentInfo_.ArmorBonusItemCount, 4);
	SetLength(ContentInfo_.ArmorBonusSummonCount, 4);
	SetLength(ContentInfo_.AccessoryBonusSummonCount, 4);
	SetLength(ContentInfo_.AccessoryBonusItemCount, 4);

	// The equipment record: the basic attack stands in the ninth slot of the first set only.
	TArray<int32>& Slots = EquipInfo_.ActiveSkillSlot1_;
	// Has to come before the write to BasicAttackSlotIndex, which needs that slot to exist. A
	// longer list is not shortened.
	while (Slots.Num() < FEquipInfo::ActiveSkillSlotNum)
	{
		Slots.Add(0);
	}
	// Clears skill 11 wherever it stands, so that the write below leaves exactly one: {107, 11, 0,
	// ...} becomes {107, 0, 0, ...} with 11 at the basic attack index. Another skill in that slot
	// is replaced.
	for (int32& Skill : Slots)
	{
		if (Skill == 11)
		{
			Skill = 0;
		}
	}
	Slots[FEquipInfo::BasicAttackSlotIndex] = 11;
	while (EquipInfo_.ExpendableSlot_.Num() < FEquipInfo::ExpendableSlotNum)
	{
		EquipInfo_.ExpendableSlot_.Add(0);
	}

	// Trained stats: missing entries start at level 1.
	while (StatLevelInfo_.EnhanceLevel_.Num() < FEnhanceLevelInfo::EntryNum)
	{
		StatLevelInfo_.EnhanceLevel_.Add(1);
	}

	AssignmentInfo_.Check_Data();

	if (!SkillInfos_.Contains(11))
	{
		SkillInfos_.Add(11, MakeSkill(11, 1, 1));
	}
	if (!SkillInfos_.Contains(1001))
	{
		SkillInfos_.Add(1001, MakeSkill(1001, 1, 1));
	}
	// Adds a default entry if there is none, and the lines below bring old and new entries to the
	// same rules. The reference must not be used after another insertion into the map.
	FSkillInfo& Skill1003 = SkillInfos_.FindOrAdd(1003);
	Skill1003.ID = 1003;
	// An awaken level of 0 or less becomes 1, while 2 and above are kept.
	if (Skill1003.AwakenLevel < 2)
	{
		Skill1003.AwakenLevel = 1;
	}
	if (Skill1003.Level < 1)
	{
		Skill1003.Level = 0;
	}
	// Set on each check, whatever count was stored.
	Skill1003.Count = 1;

	RepairGrades(WeaponInfos_);
	RepairGrades(AccessoryInfos_);
	RepairGrades(ArmorInfos_);

	if (SoulInfos_.Num() < SoulRepairNum)
	{
		for (int32 Key = 1; Key <= SoulRepairNum; ++Key)
		{
			// Existing souls are kept and missing keys are filled. Key 1 is added as owned with
			// level and count 1, the others with 0.
			if (!SoulInfos_.Contains(Key))
			{
				FSoulInfo Soul;
				Soul.Grade = Key;
				Soul.Level = Key == 1 ? 1 : 0;
				Soul.Count = Key == 1 ? 1 : 0;
				SoulInfos_.Add(Key, Soul);
			}
		}
	}
}

void UPlayerDBSaveData::CopyFromGameData(const FGameData& Data)
{
	// Must stay the mirror of CopyToGameData: a field added to one needs its line in the other, or
	// it is lost between save and load. Some names differ, such as ArmorInfos_ here and
	// ClassInfos_ there. Mail is left to the server class.
	PlayerInfo_ = Data.PlayerInfo_;
	ContentInfo_ = Data.ContentInfo_;
	EquipInfo_ = Data.EquipInfo_;
	ExpendableBuffInfo_ = Data.ExpendableBuffInfo_;
	InventoryItemInfos_ = Data.InventoryItemInfo_;
	StatLevelInfo_ = Data.StatLevelInfo_;
	WeaponInfos_ = Data.WeaponInfos_;
	SoulInfos_ = Data.SoulInfos_;
	ArmorInfos_ = Data.ClassInfos_;
	AccessoryInfos_ = Data.AccessoryInfos_;
	PetInfos_ = Data.PetInfos_;
	SkillInfos_ = Data.SkillInfos_;
	CostumeInfos_ = Data.CostumeInfos_;
	RuneInfos_ = Data.RuneInfos_;
	DailyMissionInfos_ = Data.DailyMission_;
	WeeklyMissionInfo_ = Data.WeeklyMission_;
	QuestMissionInfo_ = Data.QuestMission_;
	GuideQuest_ = Data.GuideQuest_;
	AssignmentInfo_ = Data.Assignments_;
	ArtifactsInfo_ = Data.ArtifactInfos_;
	BootyInfo_ = Data.BootyInfos_;
	MissionPassInfo_ = Data.MissionPasses_;
	SkillAddAbilityGroups_ = Data.SkillAddAbilityGroups_;
	AdvancementFAddAbilityGroups_ = Data.AdvancementFAddAbilityGroups_;
}

void UPlayerDBSaveData::CopyToGameData(FGameData& Data) const
{
	Data.PlayerInfo_ = PlayerInfo_;
	Data.ContentInfo_ = ContentInfo_;
	Data.EquipInfo_ = EquipInfo_;
	// The buffs here and the souls below are handed over through reset methods of FGameData
	// instead of a plain assignment; keep these calls when changing the list.
	Data.ResetExpendableBuffInfo(ExpendableBuffInfo_);
	Data.InventoryItemInfo_ = InventoryItemInfos_;
	Data.StatLevelInfo_ = StatLevelInfo_;
	Data.WeaponInfos_ = WeaponInfos_;
	Data.ResetSoulInfos(SoulInfos_);
	Data.ClassInfos_ = ArmorInfos_;
	Data.AccessoryInfos_ = AccessoryInfos_;
	Data.PetInfos_ = PetInfos_;
	Data.SkillInfos_ = SkillInfos_;
	Data.CostumeInfos_ = CostumeInfos_;
	Data.RuneInfos_ = RuneInfos_;
	Data.DailyMission_ = DailyMissionInfos_;
	Data.WeeklyMission_ = WeeklyMissionInfo_;
	Data.QuestMission_ = QuestMissionInfo_;
	Data.GuideQuest_ = GuideQuest_;
	Data.Assignments_ = AssignmentInfo_;
	Data.ArtifactInfos_ = ArtifactsInfo_;
	Data.BootyInfos_ = BootyInfo_;
	Data.MissionPasses_ = MissionPassInfo_;
	Data.SkillAddAbilityGroups_ = SkillAddAbilityGroups_;
	Data.AdvancementFAddAbilityGroups_ = AdvancementFAddAbilityGroups_;
}

void UPlayerDB_V2SaveData::Save()
{
	UPlayerDBSaveData::Save();
	// Without game data the record keeps the values it had.
	if (const FGameData* Data = UClientDataManager::GetGameData())
	{
		CopyFromGameData(*Data);
	}
}

void UPlayerDB_V2SaveData::Load()
{
	UPlayerDBSaveData::Load();
	if (FGameData* Data = UClientDataManager::GetGameData())
	{
		CopyToGameData(*Data);
		// Runs after the copy so that it checks the loaded values, not those they replaced.
		Data->Update_DataCheck();
	}
}

void UServerPlayerDBSaveData::Save()
{
	UPlayerDBSaveData::Save();
	const FServerDatabaseAccess& Access = FServerDatabaseAccess::Get();
	// An unset callable and a null result are treated alike. Player data, ranking lists and
	// rewards are tested separately, so one missing source does not stop the others.
	if (const FGameData* Data = Access.GameData ? Access.GameData() : nullptr)
	{
		CopyFromGameData(*Data);
		MailInfos_ = Data->MailInfos_;
	}
	if (const auto* Lists = Access.RankingLists ? Access.RankingLists() : nullptr)
	{
		RankingList_DataMap_ = *Lists;
	}
	if (const auto* Rewards = Access.RankingRewards ? Access.RankingRewards() : nullptr)
	{
		RankingReward_DataMap_ = *Rewards;
	}
}

void UServerPlayerDBSaveData::Load()
{
	UPlayerDBSaveData::Load();
	const FServerDatabaseAccess& Access = FServerDatabaseAccess::Get();
	FGameData* Data = Access.GameData ? Access.GameData() : nullptr;
	if (Data)
	{
		CopyToGameData(*Data);
		Data->MailInfos_ = MailInfos_;
	}
	if (auto* Lists = Access.RankingLists ? Access.RankingLists() : nullptr)
	{
		*Lists = RankingList_DataMap_;
	}
	if (auto* Rewards = Access.RankingRewards ? Access.RankingRewards() : nullptr)
	{
		*Rewards = RankingReward_DataMap_;
	}
	// Left until the rankings are restored as well, so the check runs when all the available data
	// is in place.
	if (Data)
	{
		Data->Update_DataCheck();
		// The server answers from repaired active-skill sets (see RepairActiveSkillSlots).
		Data->EquipInfo_.RepairActiveSkillSlots();
	}
	// The live data got its copy before any repair, so this record needs its own; it also runs
	// when there is no game data.
	EquipInfo_.RepairActiveSkillSlots();
}
