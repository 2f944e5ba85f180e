/*
 * Implements the behaviour of the player record: filling a new one, repairing a loaded one, and
 * looking up or creating entries in its id-keyed maps. A new record goes through Init; a loaded
 * one goes through Update_DataCheck, which sizes the lists before it completes the souls. Most
 * lookups hand out pointers or references into the record's own containers, so callers edit the
 * record directly and must not keep a pointer once the same container may grow or be replaced.
 * Methods that need soul data take a lookup function, and their shorter overloads pass one that
 * asks the record services.
 */
#include "Ashenwarden/Core/QVGameData.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVRecordServices.h"

namespace
{
	FSoulSkillsLookup TableSoulSkills()
	{
		// The lambda captures nothing and asks for the record services on each call, so creating
		// the lookup does not yet need them.
		return [](int32 SoulID) { return GetRecordServices().FindSoulSkillAwakenLevels(SoulID); };
	}

	// Grades 1 to InitialGradeNum, all unowned, then grade 1 owned at level 1.
	template <typename TInfo>
	void InitGrades(TMap<int32, TInfo>& Infos)
	{
		// Emptying first drops grades already present, so a repeated call ends in the same state
		// as the first.
		Infos.Empty();
		for (int32 ID = 1; ID <= FGameData::InitialGradeNum; ++ID)
		{
			TInfo Info;
			Info.ID = ID;
			Infos.Add(ID, Info);
		}
		// The loop has already added grade 1, so this finds that entry and its ID is set. The
		// other grades keep Level 0 and Count 0: they exist in the map but count as not owned.
		TInfo& First = Infos.FindOrAdd(1);
		First.Level = 1;
		First.Count = 1;
	}

	// Gives a base-class pointer into a map of any equipment type. Without bAdd the map is not
	// touched and a missing id gives null. With bAdd the ID field is written even on an entry that
	// already existed, so it agrees with the map key afterwards. The pointer lasts only until the
	// map next grows or loses the entry.
	template <typename TInfo>
	FCommonInfo* FindCommon(TMap<int32, TInfo>& Infos, int32 ID, bool bAdd)
	{
		if (!bAdd)
		{
			return Infos.Find(ID);
		}
		TInfo& Info = Infos.FindOrAdd(ID);
		Info.ID = ID;
		return &Info;
	}

	// Looks at the keys of held entries only, and does not rely on map order. For the weapons
	// after Init the map holds keys 1 to 31, but only grade 1 has a count or level, so the result
	// is 1.
	template <typename TInfo>
	int32 MaxHeldKey(const TMap<int32, TInfo>& Infos)
	{
		int32 Max = 0;
		bool bAny = false;
		for (const auto& Pair : Infos)
		{
			if (Pair.Value.Count > 0 || Pair.Value.Level > 0)
			{
				// bAny lets the first held key win whatever its value; comparing with the initial
				// 0 alone would pass over a negative key.
				if (!bAny || Pair.Key > Max)
				{
					Max = Pair.Key;
					bAny = true;
				}
			}
		}
		return bAny ? Max : 0;
	}
}

// ---------------------------------------------------------------------------------------------
// FEquipInfo
// ---------------------------------------------------------------------------------------------

TArray<int32> FEquipInfo::DefaultActiveSkillSlots()
{
	TArray<int32> Slots;
	Slots.Init(0, ActiveSkillSlotNum);
	Slots[BasicAttackSlotIndex] = UQVConvert_IDUtil::BasicAttackSkillID;
	return Slots;
}

TArray<int32>& FEquipInfo::GetActiveSkillSlots(int32 Group)
{
	switch (Group)
	{
	case 1: return ActiveSkillSlot2_;
	case 2: return ActiveSkillSlot3_;
	case 3: return ActiveSkillSlot4_;
	// The set number may come from stored data, so any unexpected value falls back to the first
	// set instead of failing.
	default: return ActiveSkillSlot1_;
	}
}

const TArray<int32>& FEquipInfo::GetActiveSkillSlots(int32 Group) const
{
	// The non-const overload only picks a member and writes nothing, so the cast serves just to
	// share one switch. The result is const again for the caller.
	return const_cast<FEquipInfo*>(this)->GetActiveSkillSlots(Group);
}

TArray<int32>& FEquipInfo::GetSelectedActiveSkillSlots()
{
	return GetActiveSkillSlots(Select_ActiveSkillSlot);
}

const TArray<int32>& FEquipInfo::GetSelectedActiveSkillSlots() const
{
	return GetActiveSkillSlots(Select_ActiveSkillSlot);
}

void FEquipInfo::SetActiveSkillSlot(int32 Group, int32 Index, int32 SkillID)
{
	// The unsigned cast covers both ends with one comparison: index -1 becomes 4294967295 and is
	// refused just like 9.
	if (uint32(Index) >= uint32(ActiveSkillSlotNum))
	{
		return;
	}
	TArray<int32>& Slots = GetActiveSkillSlots(Group);
	// A set loaded shorter than nine slots gets its missing slots (empty) before the write.
	if (Slots.Num() < ActiveSkillSlotNum)
	{
		Slots.SetNumZeroed(ActiveSkillSlotNum);
	}
	if (SkillID != 0)
	{
		// Clearing comes before the write, so a skill moves rather than being doubled. With 5 in
		// slot 0 and 7 in slot 1, putting 7 into slot 0 leaves 7 in slot 0 and 0 in slot 1. The 5
		// is overwritten, not swapped. Entries past the ninth slot are cleared of the skill too.
		for (int32& Slot : Slots)
		{
			if (Slot == SkillID)
			{
				Slot = 0;
			}
		}
	}
	Slots[Index] = SkillID;
}

void FEquipInfo::RepairActiveSkillSlots()
{
	for (TArray<int32>* Slots : {&ActiveSkillSlot1_, &ActiveSkillSlot2_, &ActiveSkillSlot3_, &ActiveSkillSlot4_})
	{
		if (Slots->Num() < ActiveSkillSlotNum)
		{
			Slots->SetNumZeroed(ActiveSkillSlotNum);
		}
		// All copies are cleared before the ninth slot is written; in the other order this loop
		// would wipe the entry just placed. A different skill standing in the ninth slot is
		// replaced and not moved elsewhere.
		for (int32& Slot : *Slots)
		{
			if (Slot == UQVConvert_IDUtil::BasicAttackSkillID)
			{
				Slot = 0;
			}
		}
		(*Slots)[BasicAttackSlotIndex] = UQVConvert_IDUtil::BasicAttackSkillID;
	}
}

// ---------------------------------------------------------------------------------------------
// FExpendableBuffInfo
// ---------------------------------------------------------------------------------------------

double FExpendableBuffInfo::GetRemainBuffTime(EExpendableType Type) const
{
	const double* Remain = ActiveBuffs.Find(Type);
	return Remain ? *Remain : 0.0;
}

void FExpendableBuffInfo::SetRemainBuffTime(EExpendableType Type, float Seconds)
{
	// The value is stored without a lower limit. Zero or a negative number reads back as given
	// until the next ProcessTick removes the entry.
	ActiveBuffs.FindOrAdd(Type) = double(Seconds);
}

void FExpendableBuffInfo::ProcessTick(double DeltaSeconds)
{
	// Finished kinds are collected first and removed after the loop, because removing entries from
	// the map while iterating over it would disturb the iteration.
	TArray<EExpendableType> Finished;
	for (auto& Pair : ActiveBuffs)
	{
		// With 0.5 seconds left and steps of 0.3, the first call leaves 0.2, the second would give
		// -0.1 and stores 0, and the third removes the entry.
		if (Pair.Value > 0.0)
		{
			Pair.Value -= DeltaSeconds;
			if (Pair.Value < 0.0)
			{
				Pair.Value = 0.0;
			}
		}
		else
		{
			Finished.Add(Pair.Key);
		}
	}
	for (EExpendableType Type : Finished)
	{
		ActiveBuffs.Remove(Type);
	}
}

// ---------------------------------------------------------------------------------------------
// FGameData
// ---------------------------------------------------------------------------------------------

void FGameData::Init()
{
	// SkillInfos_ and CostumeInfos_ are not emptied here, unlike the grade and soul maps. Adding
	// under an existing id replaces that entry, and other entries stay.
	FSkillInfo BasicAttack;
	BasicAttack.ID = UQVConvert_IDUtil::BasicAttackSkillID;
	BasicAttack.Level = 1;
	BasicAttack.AwakenLevel = 1;
	SkillInfos_.Add(BasicAttack.ID, BasicAttack);

	FSkillInfo FirstSkill;
	FirstSkill.ID = UQVConvert_IDUtil::FirstLearnableSkillID;
	// Level 0 with Count 0 makes the skill present but not held: GetSkillInfo finds it, while
	// GetMaxGrade passes over it.
	FirstSkill.Level = 0;
	FirstSkill.AwakenLevel = 1;
	SkillInfos_.Add(FirstSkill.ID, FirstSkill);

	InitGrades(WeaponInfos_);
	InitGrades(AccessoryInfos_);
	InitGrades(ClassInfos_);

	SoulInfos_.Empty();

	FCostumeInfo Costume;
	Costume.CostumeID = UQVConvert_IDUtil::DefaultCostumeID;
	Costume.LookVisible = true;
	CostumeInfos_.Add(Costume.CostumeID, Costume);
}

// Kind and grade are derived from the id every time, overwriting what was stored. Skills are only
// added when missing, so a second run with the same row changes nothing.
void FGameData::FillSoulFromRow(int32 ID, FSoulInfo& Soul, const TMap<int32, int32>& SkillAwakenLevels)
{
	Soul.Kind = UQVConvert_IDUtil::Soul_ID_To_Kind(ID);
	Soul.Grade = UQVConvert_IDUtil::Soul_ID_To_Grade(ID);
	for (const auto& Pair : SkillAwakenLevels)
	{
		if (Soul.SkillInfos.Contains(Pair.Key))
		{
			// A skill the soul already has keeps its stored level and awaken level; the table's
			// values are only starting values.
			continue;
		}
		FSkillInfo Skill;
		Skill.ID = Pair.Key;
		Skill.Level = 1;
		Skill.AwakenLevel = Pair.Value;
		Skill.Count = 0;
		Soul.SkillInfos.Add(Pair.Key, Skill);
	}
}

void FGameData::Update_DataCheck()
{
	Update_DataCheck(TableSoulSkills());
}

bool FGameData::RepairListSizes()
{
	bool bGrown = false;
	auto Grow = [&bGrown](TArray<int32>& List, int32 Num)
	{
		// Only short lists are touched. A list longer than its size keeps its extra entries, and
		// existing values stay in place because the zeros go at the end.
		if (List.Num() < Num)
		{
			List.SetNumZeroed(Num);
			bGrown = true;
		}
	};
	Grow(StatLevelInfo_.EnhanceLevel_, FEnhanceLevelInfo::EntryNum);
	Grow(EquipInfo_.Equip_SoulIDs, FEquipInfo::SoulSlotNum);
	Grow(EquipInfo_.Equip_Treasures, FEquipInfo::TreasureSlotNum);
	Grow(EquipInfo_.ExpendableSlot_, FEquipInfo::ExpendableSlotNum);
	for (TArray<int32>* Slots : {&EquipInfo_.ActiveSkillSlot1_, &EquipInfo_.ActiveSkillSlot2_, &EquipInfo_.ActiveSkillSlot3_,
			 &EquipInfo_.ActiveSkillSlot4_})
	{
		// A set grown here has 0 in its ninth slot; placing the basic attack there is the work of
		// RepairActiveSkillSlots.
		Grow(*Slots, FEquipInfo::ActiveSkillSlotNum);
	}
	// The glove and belt counters start empty and grow on first use, so only the others are fixed.
	for (TArray<int32>* Counters : {&ContentInfo_.WeaponBonusItemCount, &ContentInfo_.WeaponBonusSummonCount,
			 &ContentInfo_.ArmorBonusItemCount, &ContentInfo_.ArmorBonusSummonCount, &ContentInfo_.AccessoryBonusItemCount,
			 &ContentInfo_.AccessoryBonusSummonCount})
	{
		Grow(*Counters, FContentInfo::BonusCounterNum);
	}
	Grow(ContentInfo_.LimitedTimeProductIndex, FContentInfo::LimitedTimeProductKindNum);
	if (bGrown)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Game record: lists shorter than their slots were grown with empty entries"));
	}
	return bGrown;
}

void FGameData::Update_DataCheck(const FSoulSkillsLookup& FindSoulSkills)
{
	// The sizes are repaired before the lookup is checked, so this half also takes effect when no
	// soul lookup is given.
	RepairListSizes();
	if (!FindSoulSkills)
	{
		return;
	}
	for (auto& Pair : SoulInfos_)
	{
		const TMap<int32, int32>* Row = FindSoulSkills(Pair.Key);
		// A soul without a row is left exactly as stored, including its kind and grade.
		if (Row)
		{
			FillSoulFromRow(Pair.Key, Pair.Value, *Row);
		}
	}
}

void FGameData::ResetExpendableBuffInfo(const FExpendableBuffInfo& Info)
{
	ExpendableBuffInfo_ = Info;
}

void FGameData::ResetSoulInfos(const TMap<int32, FSoulInfo>& Infos)
{
	// Replaces the whole map without consulting the souls table. Starting skills missing from the
	// given souls are added only by a later Update_DataCheck.
	SoulInfos_ = Infos;
}

void FGameData::ResetTreasureInfos(const TMap<int32, FTreasureInfo>& Infos)
{
	// The three maps are emptied before Infos is read, so Infos must not be a reference to one of
	// them; it would be empty by the time the loop runs.
	TreasureRingInfos_.Empty();
	TreasureNecklaceInfos_.Empty();
	TreasureEarringInfos_.Empty();
	for (const auto& Pair : Infos)
	{
		switch (UQVConvert_IDUtil::Treasure_ID_To_TypeNumber(Pair.Key))
		{
		case 0: TreasureRingInfos_.Add(Pair.Key, Pair.Value); break;
		case 1: TreasureNecklaceInfos_.Add(Pair.Key, Pair.Value); break;
		case 2: TreasureEarringInfos_.Add(Pair.Key, Pair.Value); break;
		default: break;
		}
	}
}

void FGameData::AddItemInfo(int32 ItemID, int64 Count)
{
	FInventoryItemInfo& Info = InventoryItemInfo_.FindOrAdd(ItemID);
	// The count can go below zero: holding 3 and adding -5 leaves -2. An entry that reaches 0
	// stays in the map.
	Info.ItemCount = FMath::SaturatingAdd<int64>(Info.ItemCount, Count);
	Info.ItemID = ItemID;
}

int64 FGameData::GetItemCount(int32 ItemID) const
{
	const FInventoryItemInfo* Info = InventoryItemInfo_.Find(ItemID);
	return Info ? Info->ItemCount : 0;
}

FCommonInfo* FGameData::GetCommonInfo(EEquipType Type, int32 ID, bool bAdd)
{
	return GetCommonInfo(Type, ID, bAdd, TableSoulSkills());
}

FCommonInfo* FGameData::GetCommonInfo(EEquipType Type, int32 ID, bool bAdd, const FSoulSkillsLookup& FindSoulSkills)
{
	switch (Type)
	{
	case EEquipType::Weapon: return FindCommon(WeaponInfos_, ID, bAdd);
	case EEquipType::Accessory: return FindCommon(AccessoryInfos_, ID, bAdd);
	case EEquipType::Class: return FindCommon(ClassInfos_, ID, bAdd);
	case EEquipType::Rune: return FindCommon(RuneInfos_, ID, bAdd);
	case EEquipType::Soul:
		if (bAdd)
		{
			// Souls do not go through FindCommon when adding, because that would create an entry
			// for any id, even one the table does not know.
			return Soul_GetInfo(ID, FindSoulSkills);
		}
		return SoulInfos_.Find(ID);
	case EEquipType::Skill:
	// Active and passive skills share one map, so both types reach the same entry for an id.
	// GetMaxGrade likewise gives the same answer for both.
	case EEquipType::Passive: return FindCommon(SkillInfos_, ID, bAdd);
	case EEquipType::Belt: return FindCommon(BeltInfos_, ID, bAdd);
	case EEquipType::Glove: return FindCommon(GloveInfos_, ID, bAdd);
	case EEquipType::TreasureRing: return FindCommon(TreasureRingInfos_, ID, bAdd);
	case EEquipType::TreasureNecklace: return FindCommon(TreasureNecklaceInfos_, ID, bAdd);
	case EEquipType::TreasureEarring: return FindCommon(TreasureEarringInfos_, ID, bAdd);
	default: return nullptr;
	}
}

int32 FGameData::GetMaxGrade(EEquipType Type) const
{
	switch (Type)
	{
	case EEquipType::Weapon: return MaxHeldKey(WeaponInfos_);
	case EEquipType::Accessory: return MaxHeldKey(AccessoryInfos_);
	case EEquipType::Class: return MaxHeldKey(ClassInfos_);
	case EEquipType::Rune: return MaxHeldKey(RuneInfos_);
	case EEquipType::Soul: return MaxHeldKey(SoulInfos_);
	case EEquipType::Skill:
	case EEquipType::Passive: return MaxHeldKey(SkillInfos_);
	case EEquipType::Belt: return MaxHeldKey(BeltInfos_);
	case EEquipType::Glove: return MaxHeldKey(GloveInfos_);
	case EEquipType::TreasureRing: return MaxHeldKey(TreasureRingInfos_);
	case EEquipType::TreasureNecklace: return MaxHeldKey(TreasureNecklaceInfos_);
	case EEquipType::TreasureEarring: return MaxHeldKey(TreasureEarringInfos_);
	default: return 0;
	}
}

int32 FGameData::Soul_GetID(int32 Kind, int32 Grade)
{
	return UQVConvert_IDUtil::Soul_GetID(Kind, Grade);
}

FSoulInfo* FGameData::Soul_GetInfo(int32 ID)
{
	return Soul_GetInfo(ID, TableSoulSkills());
}

FSoulInfo* FGameData::Soul_GetInfo(int32 ID, const FSoulSkillsLookup& FindSoulSkills)
{
	if (ID == 0)
	{
		return nullptr;
	}
	// An existing soul is returned as it stands, before the lookup is used, so owned souls can be
	// reached without the table. It is not completed from its row here.
	if (FSoulInfo* Found = SoulInfos_.Find(ID))
	{
		return Found;
	}
	// An empty lookup is treated like an unknown soul; calling it without this test would fail.
	const TMap<int32, int32>* Row = FindSoulSkills ? FindSoulSkills(ID) : nullptr;
	if (!Row)
	{
		return nullptr;
	}
	// The row lives in the table, not in this record, so adding the soul cannot move it.
	FSoulInfo& Soul = SoulInfos_.Add(ID, FSoulInfo());
	FillSoulFromRow(ID, Soul, *Row);
	return &Soul;
}

EEquipType FGameData::Treasure_GetID2Type(int32 ID)
{
	return UQVConvert_IDUtil::Treasure_ID_To_EquipType(ID);
}

TMap<int32, FTreasureInfo>& FGameData::GetTreasureInfoRef(EEquipType Type)
{
	switch (Type)
	{
	case EEquipType::TreasureEarring: return TreasureEarringInfos_;
	case EEquipType::TreasureNecklace: return TreasureNecklaceInfos_;
	// Unlike GetCommonInfo, which gives null for an unsuitable type, this has to return some map.
	// A caller that passes Weapon would be editing the rings.
	default: return TreasureRingInfos_;
	}
}

FPetInfo* FGameData::Pet_Get(int32 ID)
{
	return PetInfos_.Find(ID);
}

void FGameData::Pet_Add(int32 ID, const FPetInfo& Info)
{
	if (!PetInfos_.Contains(ID))
	{
		PetInfos_.Add(ID, Info);
	}
}

bool FGameData::Pet_Has(int32 ID) const
{
	return PetInfos_.Contains(ID);
}

FPetInfo* FGameData::Pet_GetInfo(int32 ID)
{
	if (ID == 0)
	{
		return nullptr;
	}
	// Asking is enough to add the pet: afterwards Pet_Has answers true and Pet_Add leaves the
	// entry alone. Pet_Get is the lookup that does not add.
	return &PetInfos_.FindOrAdd(ID);
}

FSkillInfo* FGameData::GetSkillInfo(int32 ID)
{
	return SkillInfos_.Find(ID);
}

FSkillInfo* FGameData::FindOrAddSkillInfo(int32 ID)
{
	if (FSkillInfo* Found = SkillInfos_.Find(ID))
	{
		return Found;
	}
	// The new entry has Level 0, so GetSkillLevel gives the same 0 as before it was added. Id 0 is
	// not refused here, unlike for souls and pets.
	FSkillInfo Skill;
	Skill.ID = ID;
	return &SkillInfos_.Add(ID, Skill);
}

int32 FGameData::GetSkillLevel(int32 ID) const
{
	const FSkillInfo* Skill = SkillInfos_.Find(ID);
	return Skill ? Skill->Level : 0;
}

FArtifactInfo* FGameData::GetArtifactInfo(int32 ID)
{
	// Even a caller that only reads adds an entry for a missing id, which changes how the record
	// compares and what its reflected fields contain. The same holds for GetBootyInfo.
	return &ArtifactInfos_.FindOrAdd(ID);
}

FBootyInfo* FGameData::GetBootyInfo(int32 ID)
{
	return &BootyInfos_.FindOrAdd(ID);
}

// The one place that ties a period to its map. Null for other kinds is what the three Store
// methods test before touching a count.
TMap<int32, int32>* FGameData::FindBuyCounts(EDateKind Kind)
{
	switch (Kind)
	{
	case EDateKind::Day: return &ContentInfo_.Store_DayBuyCounts;
	case EDateKind::Week: return &ContentInfo_.Store_WeekBuyCounts;
	case EDateKind::Month: return &ContentInfo_.Store_MonthBuyCounts;
	case EDateKind::Forever: return &ContentInfo_.Store_ForeverBuyCounts;
	default: return nullptr;
	}
}

const TMap<int32, int32>* FGameData::FindBuyCounts(EDateKind Kind) const
{
	return const_cast<FGameData*>(this)->FindBuyCounts(Kind);
}

int32 FGameData::Store_AddBuyCounts(EDateKind Kind, int32 ProductID, int32 Add)
{
	TMap<int32, int32>* Counts = FindBuyCounts(Kind);
	if (!Counts)
	{
		return 0;
	}
	// A product without an entry starts from 0, so adding 2 returns 2 and adding 3 more returns 5.
	// The sum stops at the int32 limits instead of wrapping, and a negative Add lowers the count.
	int32& Count = Counts->FindOrAdd(ProductID);
	Count = FMath::SaturatingAdd<int32>(Count, Add);
	return Count;
}

int32 FGameData::Store_GetBuyCounts(EDateKind Kind, int32 ProductID) const
{
	const TMap<int32, int32>* Counts = FindBuyCounts(Kind);
	if (!Counts)
	{
		return 0;
	}
	// Uses Find so that asking about a product never bought does not create an entry.
	const int32* Count = Counts->Find(ProductID);
	return Count ? *Count : 0;
}

void FGameData::Store_SetBuyCounts(EDateKind Kind, int32 ProductID, int32 Count)
{
	if (TMap<int32, int32>* Counts = FindBuyCounts(Kind))
	{
		Counts->FindOrAdd(ProductID) = Count;
	}
}

FMailInfo* FGameData::GetMailInfo(int64 MailID)
{
	// The loop variable must be a reference, since its address is returned; a copy would be gone
	// after the return. The pointer stays valid only until MailInfos_ is changed in size or
	// replaced.
	for (FMailInfo& Mail : MailInfos_)
	{
		if (Mail.MailID_ == MailID)
		{
			return &Mail;
		}
	}
	return nullptr;
}
