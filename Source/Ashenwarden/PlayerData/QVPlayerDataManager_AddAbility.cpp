// Added abilities: random extra stats in slots, on two sides (skills and advancement) of three groups
// each. The value of every kind at every grade and the grade weights are fixed here; the slots live
// in the record and grow on access.
//
// Each side counts its slots by separate rules for access, the reported count, the stat sums and
// the red dot; the reroll cost and reroll-all walk every stored slot. The skill side opens one slot
// per 300 total skill levels and reports one more (the screens show the next slot closed); on the
// advancement side slot A / 10 + 1 is accessible although the count is A / 10 + 1.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"

namespace
{
	// The values of one kind at grades 0 to 5.
	struct FAddAbilityKindValues
	{
		EAddAbilityKind Kind;
		// The position in the array is the grade, so the order of the numbers in a row matters.
		float Values[UQVPlayerDataManager::AddAbilityGradeNum];
	};

	// The order of the rows is free, because AddAbility_Init stores them under their kind. A kind
	// left out here gets the value 0 at every grade from AddAbility_GetValue.
	constexpr FAddAbilityKindValues AddAbilityValueTable[] = {
		{EAddAbilityKind::None, {0, 0, 0, 0, 0, 0}},
		{EAddAbilityKind::AttackPower, {3, 9, 16, 25, 30, 40}},
		{EAddAbilityKind::CriticalDamage, {6, 17, 30, 40, 60, 70}},
		{EAddAbilityKind::HP, {6, 17, 30, 40, 60, 70}},
		{EAddAbilityKind::HP_Regen, {6, 17, 30, 40, 60, 70}},
		{EAddAbilityKind::MP, {3, 8, 13.5f, 18, 23, 30}},
		{EAddAbilityKind::MP_Regen, {3, 8, 13.5f, 18, 23, 30}},
		{EAddAbilityKind::AddGold, {2, 5, 8, 12, 15, 20}},
		{EAddAbilityKind::AddAbrasive, {2, 5, 8, 12, 15, 20}},
		{EAddAbilityKind::AddEXP, {2, 5, 8, 12, 15, 20}},
		{EAddAbilityKind::MagicPower, {4, 12, 21, 30, 39, 60}},
	};

	// Indexed by grade like the values above, but added up from the last entry backwards when a
	// grade is drawn.
	constexpr int32 AddAbilityGradeWeightTable[UQVPlayerDataManager::AddAbilityGradeNum] = {1000, 570, 320, 110, 20, 4};

	// The low 24 bits of a draw as a value in [0, 1], in single precision.
	float UnitFromDraw(int32 Draw)
	{
		// The mask drops the sign, so a negative draw cannot give a negative result, and 24 bits
		// fit a float exactly. The largest masked draw gives exactly 1.0, which is why both
		// callers cap their result.
		return float(Draw & 0x00ffffff) / 16777215.0f;
	}

	// Makes group and slot exist (empty entries appended as needed) and returns the slot.
	FAddAbility& GrowToSlot(FAddAbilityGroups& Groups, int32 Group, int32 Slot)
	{
		// Runs until index Group itself exists: with an empty list and Group 2, three groups are
		// appended.
		while (Groups.AddAbilityGroups.Num() <= Group)
		{
			Groups.AddAbilityGroups.AddDefaulted();
		}
		// Taken only after the groups have grown, since appending a group can move the existing
		// ones and leave this reference dangling.
		TArray<FAddAbility>& Slots = Groups.AddAbilityGroups[Group].AddAbilities;
		while (Slots.Num() <= Slot)
		{
			Slots.AddDefaulted();
		}
		// The reference points into the array and holds only until that slot list or the list of
		// groups grows again.
		return Slots[Slot];
	}

	// The selected group, created when missing; null for a selection outside the three groups.
	TArray<FAddAbility>* SelectedSlots(FAddAbilityGroups& Groups)
	{
		const int32 Group = Groups.SelectGroupIndex;
		// AddAbility_SelectGroup stores its index unchecked, so the range is tested here, before
		// the index is used to grow or read the list.
		if (Group < 0 || Group >= UQVPlayerDataManager::AddAbilityGroupNum)
		{
			return nullptr;
		}
		while (Groups.AddAbilityGroups.Num() <= Group)
		{
			Groups.AddAbilityGroups.AddDefaulted();
		}
		// The group exists by now, but its slot list may still be empty; no slots are appended
		// here.
		return &Groups.AddAbilityGroups[Group].AddAbilities;
	}
}

// ---- Value table and draws ----------------------------------------------------------------------

bool UQVPlayerDataManager::AddAbility_Init()
{
	// Emptied first, so that a repeated call rebuilds the table from the constants.
	AddAbilityValues_.Reset();
	for (const FAddAbilityKindValues& Entry : AddAbilityValueTable)
	{
		// The reference stays good through the inner loop because nothing else is added to the map
		// until the row is complete.
		TArray<float>& Values = AddAbilityValues_.Add(Entry.Kind);
		for (const float Value : Entry.Values)
		{
			Values.Add(Value);
		}
	}
	// Without this reset a second call would append six more weights, and
	// AddAbility_GradeIndexFromDraw could return grades up to 11.
	AddAbilityGradeWeights_.Reset();
	for (const int32 Weight : AddAbilityGradeWeightTable)
	{
		AddAbilityGradeWeights_.Add(Weight);
	}
	return true;
}

float UQVPlayerDataManager::AddAbility_MinValue(EAddAbilityKind Kind) const
{
	return AddAbility_GetValue(Kind, 0);
}

// The top value is the one at the last grade, so it relies on the rows rising with the grade. For
// MagicPower that gives 60, against a minimum of 4.
float UQVPlayerDataManager::AddAbility_MaxValue(EAddAbilityKind Kind) const
{
	return AddAbility_GetValue(Kind, AddAbilityGradeNum - 1);
}

// An unknown kind or a grade outside the row gives 0 instead of an error. Until AddAbility_Init
// has filled the map, that is the answer for every kind.
float UQVPlayerDataManager::AddAbility_GetValue(EAddAbilityKind Kind, int32 Grade) const
{
	const TArray<float>* Values = AddAbilityValues_.Find(Kind);
	return Values && Values->IsValidIndex(Grade) ? (*Values)[Grade] : 0.0f;
}

EAddAbilityKind UQVPlayerDataManager::AddAbility_GatRandomKind() const
{
	return AddAbility_KindFromDraw(FMath::Rand());
}

int32 UQVPlayerDataManager::AddAbility_GatRandomGradeIndex(EAddAbilityKind Kind) const
{
	// The kind serves only for this check. The weights are shared by all kinds, so it has no
	// influence on the odds.
	if (!AddAbilityValues_.Contains(Kind))
	{
		return 0;
	}
	return AddAbility_GradeIndexFromDraw(FMath::Rand());
}

// Splits the unit range into ten equal parts, one for each kind number from 1 to 10. A unit value
// of 0.35 gives K = 3 and so kind 4; exactly 1.0 gives K = 10, which the cap brings back to 9 and
// so to kind 10.
EAddAbilityKind UQVPlayerDataManager::AddAbility_KindFromDraw(int32 Draw)
{
	const int32 K = int32(UnitFromDraw(Draw) * 10.0f);
	return EAddAbilityKind(FMath::Min(K, 9) + 1);
}

int32 UQVPlayerDataManager::AddAbility_GradeIndexFromDraw(int32 Draw) const
{
	// D is a whole number from 0 to 1000; the cap catches a unit value of exactly 1.0, which would
	// give 1001.
	const int32 D = FMath::Min(int32(UnitFromDraw(Draw) * 1001.0f), 1000);
	int32 Sum = 0;
	// Walks from the rarest grade down and stops at the first running sum above D. With the
	// weights 4, 20 and 110 the sums are 4, 24 and 134, so D = 3 gives grade 5, D = 4 gives grade
	// 4 and D = 24 gives grade 3.
	for (int32 Grade = AddAbilityGradeWeights_.Num() - 1; Grade >= 0; --Grade)
	{
		Sum += AddAbilityGradeWeights_[Grade];
		if (D < Sum)
		{
			return Grade;
		}
	}
	return 0;
}

// The three draws build on each other: the kind comes first, the grade is drawn for it, and the
// value is looked up from both. AttackPower at grade 3, for example, stores 25. The lock is
// neither checked nor changed, so callers decide whether a slot may be rerolled.
void UQVPlayerDataManager::AddAbility_Reroll(FAddAbility& Slot)
{
	Slot.Kind = AddAbility_GatRandomKind();
	Slot.GradeIndex = AddAbility_GatRandomGradeIndex(Slot.Kind);
	Slot.Value = AddAbility_GetValue(Slot.Kind, Slot.GradeIndex);
	// Comes after all three fields are written, so the stats are not refreshed from a half-changed
	// slot. Without a current instance the refresh is skipped.
	if (UQVPlayerDataManager* Client = Get())
	{
		Client->SetCharacterStats();
	}
}

// ---- Both sides -------------------------------------------------------------------------------------

FAddAbilityGroups& UQVPlayerDataManager::AddAbility_Groups(EAddAbilitySide Side) const
{
	FGameData& Record = GetGameData();
	// Returns the record's own groups, not a copy, so a write through this reference changes the
	// record although the method is const.
	return Side == EAddAbilitySide::Skill ? Record.SkillAddAbilityGroups_ : Record.AdvancementFAddAbilityGroups_;
}

int32 UQVPlayerDataManager::AddAbility_Slots(EAddAbilitySide Side, EAddAbilitySlots Rule) const
{
	return Side == EAddAbilitySide::Skill ? AddAbility_SkillSlots(Skill_GetTotalLevel(), Rule)
										  : AddAbility_AdvancementSlots(Advancement_GetLevel(), Rule);
}

// A total level of 650 opens 2 slots: access allows slots 0 and 1, the reported count is 3 and the
// sum rule gives 12. A negative total counts as 0.
int32 UQVPlayerDataManager::AddAbility_SkillSlots(int32 TotalSkillLevel, EAddAbilitySlots Rule)
{
	const int32 Opened = FMath::Max(TotalSkillLevel, 0) / 300;
	switch (Rule)
	{
	case EAddAbilitySlots::Count: return Opened + 1;
	case EAddAbilitySlots::Sum: return Opened + 10;
	default: return Opened;
	}
}

// At level 25 the access rule gives 4, so slots 0 to 3 can be reached, while the reported count
// and the sum rule give 3. A negative level counts as 0.
int32 UQVPlayerDataManager::AddAbility_AdvancementSlots(int32 AdvancementLevel, EAddAbilitySlots Rule)
{
	const int32 Level = FMath::Max(AdvancementLevel, 0);
	switch (Rule)
	{
	case EAddAbilitySlots::Access: return Level / 10 + 2;
	case EAddAbilitySlots::RedDot: return Level;
	default: return Level / 10 + 1;
	}
}

// Both indexes are checked before anything grows, so a refused request leaves the record
// untouched. An accepted one may append empty entries even when the caller only reads. The pointer
// goes into the slot array and must not be kept across a call that can grow it.
FAddAbility* UQVPlayerDataManager::AddAbility_Get(EAddAbilitySide Side, int32 Group, int32 Slot)
{
	if (Group < 0 || Group >= AddAbilityGroupNum || Slot < 0 || Slot >= AddAbility_Slots(Side, EAddAbilitySlots::Access))
	{
		return nullptr;
	}
	return &GrowToSlot(AddAbility_Groups(Side), Group, Slot);
}

// Stores the four fields exactly as passed: the value is not looked up from kind and grade, and
// neither the stats refresh nor AddAbility_RecordSlot is called.
void UQVPlayerDataManager::AddAbility_Set(EAddAbilitySide Side, int32 Group, int32 Slot, EAddAbilityKind Kind, float Value,
	int32 Grade, bool bLock)
{
	// Written as reported, whether open or not; only an index that no list can hold is refused.
	if (Group < 0 || Slot < 0 || Group >= AddAbilityGroupNum || Slot >= AddAbilityMaxStoredSlots)
	{
		return;
	}
	FAddAbility& Entry = GrowToSlot(AddAbility_Groups(Side), Group, Slot);
	Entry.Kind = Kind;
	Entry.Value = Value;
	Entry.GradeIndex = Grade;
	Entry.Lock = bLock;
}

void UQVPlayerDataManager::AddAbility_SelectGroup(EAddAbilitySide Side, int32 Group)
{
	FAddAbilityGroups& Groups = AddAbility_Groups(Side);
	// Compared before the index is overwritten below, otherwise the change could not be noticed.
	// Selecting the current group again skips the side's own call but still refreshes the stats.
	if (Group != Groups.SelectGroupIndex)
	{
		if (Side == EAddAbilitySide::Skill)
		{
			Skill_AddAbility_SelectGroup(Group);
		}
		else
		{
			Advancement_AddAbility_SelectGroup(Group);
		}
	}
	Groups.SelectGroupIndex = Group;
	// Refreshed only after the new index is stored, because the stat getters without a group
	// argument read it from the record.
	if (UQVPlayerDataManager* Client = Get())
	{
		Client->SetCharacterStats();
	}
}

float UQVPlayerDataManager::AddAbility_GetStat(EAddAbilitySide Side, int32 Group, EAddAbilityKind Kind) const
{
	return AddAbility_Groups(Side).GetAddAbilityValue(Group, Kind, AddAbility_Slots(Side, EAddAbilitySlots::Sum));
}

// With bTopOnly only grade 5 passes, otherwise grade 4 does too. A slot that is out of reach or
// still empty is never at its maximum.
bool UQVPlayerDataManager::AddAbility_IsMax(EAddAbilitySide Side, int32 Group, int32 Slot, bool bTopOnly)
{
	const FAddAbility* Entry = AddAbility_Get(Side, Group, Slot);
	if (!Entry || Entry->Kind == EAddAbilityKind::None)
	{
		return false;
	}
	return Entry->GradeIndex >= (bTopOnly ? 5 : 4);
}

bool UQVPlayerDataManager::AddAbility_IsLock(EAddAbilitySide Side, int32 Group, int32 Slot)
{
	const FAddAbility* Entry = AddAbility_Get(Side, Group, Slot);
	// False covers both an unlocked slot and one that cannot be reached.
	return Entry && Entry->Lock;
}

bool UQVPlayerDataManager::AddAbility_SetLock(EAddAbilitySide Side, int32 Group, int32 Slot, const bool* bLock)
{
	FAddAbility* Entry = AddAbility_Get(Side, Group, Slot);
	if (!Entry)
	{
		return false;
	}
	// A null pointer means toggle; otherwise the pointed-to value is stored.
	Entry->Lock = bLock ? *bLock : !Entry->Lock;
	// Entry points into a growable array, so the call below and the return value use a copy that
	// does not depend on the array staying in place.
	const FAddAbility Copy = *Entry;
	AddAbility_RecordSlot(Side, Group, Slot, Copy);
	return Copy.Lock;
}

void UQVPlayerDataManager::AddAbility_RecordSlot(EAddAbilitySide Side, int32 Group, int32 Slot, const FAddAbility& Entry)
{
	if (Side == EAddAbilitySide::Skill)
	{
		Skill_AddAbility_Reset(Group, Slot, Entry);
	}
	else
	{
		Advancement_AddAbility_Reset(Group, Slot, Entry);
	}
}

void UQVPlayerDataManager::AddAbility_ResetRandom(EAddAbilitySide Side, int32 Group, int32 Slot, bool bAnyGrade)
{
	FAddAbility* Entry = AddAbility_Get(Side, Group, Slot);
	// A locked slot is left alone in either mode. Without bAnyGrade a slot that already has grade
	// 5 is kept as well.
	if (!Entry || Entry->Lock || (!bAnyGrade && Entry->GradeIndex > 4))
	{
		return;
	}
	AddAbility_Reroll(*Entry);
	// Copied after the reroll, so that the new kind, grade and value are the ones passed on.
	const FAddAbility Copy = *Entry;
	AddAbility_RecordSlot(Side, Group, Slot, Copy);
}

// Adds up the selected group's stored slots, empty ones included, and gives 0 for a selection out
// of range. Three unlocked slots below grade 5 cost 6 in either mode; an unlocked slot at grade 5
// costs 2 with bAnyGrade and 1 without.
int32 UQVPlayerDataManager::AddAbility_GetResetCount(EAddAbilitySide Side, bool bAnyGrade)
{
	TArray<FAddAbility>* Slots = SelectedSlots(AddAbility_Groups(Side));
	if (!Slots)
	{
		return 0;
	}
	int32 Cost = 0;
	for (const FAddAbility& Entry : *Slots)
	{
		if (bAnyGrade)
		{
			Cost += Entry.Lock ? 1 : 2;
		}
		else
		{
			Cost += (Entry.Lock ? 0 : 1) + (Entry.GradeIndex < 5 ? 1 : 0);
		}
	}
	return Cost;
}

void UQVPlayerDataManager::AddAbility_AllResetRandom(EAddAbilitySide Side, bool bAnyGrade)
{
	// Taken before any reroll, since the cost depends on the grades and locks the slots have now.
	const int32 Cost = AddAbility_GetResetCount(Side, bAnyGrade);
	// The advancement side needs five dice per unit of cost, so a cost of 6 asks for 30. The cost
	// is widened before the multiplication, which therefore cannot overflow an int32.
	const int64 Needed = Side == EAddAbilitySide::Advancement ? int64(Cost) * 5 : int64(Cost);
	QVUnitCount Dice;
	Item_GetCount(Dice, AddAbilityDiceItemID);
	if (Dice < QVUnitCount(Needed))
	{
		return;
	}
	// Rerolls never add slots, so the list stays where it is while it is walked.
	TArray<FAddAbility>* Slots = SelectedSlots(AddAbility_Groups(Side));
	// Still needed after the dice check: an invalid selection costs 0, which even an empty stock
	// of dice can cover.
	if (!Slots)
	{
		return;
	}
	for (FAddAbility& Entry : *Slots)
	{
		if (!Entry.Lock)
		{
			AddAbility_Reroll(Entry);
		}
		if (bAnyGrade || Entry.GradeIndex <= 4)
		{
			AddAbility_Reroll(Entry);
		}
	}
}

bool UQVPlayerDataManager::AddAbility_CheckIndicate(EAddAbilitySide Side)
{
	// An empty slot among those the red dot looks at: the first empty slot of the selected group, if
	// it is among them. Their number (a walk over the skills on the skill side) reads nothing the
	// slot list's growing writes, so it is asked only once an empty slot is found.
	TArray<FAddAbility>* Slots = SelectedSlots(AddAbility_Groups(Side));
	if (!Slots)
	{
		return false;
	}
	for (int32 i = 0; i < Slots->Num(); ++i)
	{
		if ((*Slots)[i].Kind == EAddAbilityKind::None)
		{
			// The first empty slot settles the answer, because any later one has a higher index
			// and would fail the same comparison.
			return i < AddAbility_Slots(Side, EAddAbilitySlots::RedDot);
		}
	}
	// Reached when no stored slot is empty, which includes a list without any slots.
	return false;
}

// ---- Skill side -------------------------------------------------------------------------------------

FAddAbility* UQVPlayerDataManager::Skill_GetAddAbility(int32 Group, int32 Slot) { return AddAbility_Get(EAddAbilitySide::Skill, Group, Slot); }
void UQVPlayerDataManager::Skill_SetAddAbility(int32 Group, int32 Slot, EAddAbilityKind Kind, float Value, int32 Grade, bool bLock)
{
	AddAbility_Set(EAddAbilitySide::Skill, Group, Slot, Kind, Value, Grade, bLock);
}
void UQVPlayerDataManager::Skill_SelectGroup(int32 Group) { AddAbility_SelectGroup(EAddAbilitySide::Skill, Group); }
float UQVPlayerDataManager::Skill_GetAddAbilityStat(EAddAbilityKind Kind) const
{
	// Uses the group selected in the record; the overload below takes the group from its caller.
	return AddAbility_GetStat(EAddAbilitySide::Skill, GetGameData().SkillAddAbilityGroups_.SelectGroupIndex, Kind);
}
float UQVPlayerDataManager::Skill_GetAddAbilityStat(int32 Group, EAddAbilityKind Kind) const { return AddAbility_GetStat(EAddAbilitySide::Skill, Group, Kind); }
bool UQVPlayerDataManager::Skill_IsMaxAddAbility(int32 Group, int32 Slot, bool bTopOnly) { return AddAbility_IsMax(EAddAbilitySide::Skill, Group, Slot, bTopOnly); }
bool UQVPlayerDataManager::Skill_IsLockAddAbility(int32 Group, int32 Slot) { return AddAbility_IsLock(EAddAbilitySide::Skill, Group, Slot); }
// The null pointer asks AddAbility_SetLock to toggle. The result is the new lock state, or false
// when the slot is out of reach.
bool UQVPlayerDataManager::Skill_ToggleLockAddAbility(int32 Group, int32 Slot) { return AddAbility_SetLock(EAddAbilitySide::Skill, Group, Slot, nullptr); }
bool UQVPlayerDataManager::Skill_SetLockAddAbility(int32 Group, int32 Slot, bool bLock) { return AddAbility_SetLock(EAddAbilitySide::Skill, Group, Slot, &bLock); }
// Awake means reachable under the access rule. Asking can append empty entries, because it goes
// through AddAbility_Get.
bool UQVPlayerDataManager::Skill_IsAwakeAddAbility(int32 Group, int32 Slot) { return AddAbility_Get(EAddAbilitySide::Skill, Group, Slot) != nullptr; }
void UQVPlayerDataManager::Skill_ResetRandomAddAbility(int32 Group, int32 Slot, bool bAnyGrade) { AddAbility_ResetRandom(EAddAbilitySide::Skill, Group, Slot, bAnyGrade); }
int32 UQVPlayerDataManager::Skill_GetResetCountAddAbility(bool bAnyGrade) { return AddAbility_GetResetCount(EAddAbilitySide::Skill, bAnyGrade); }
void UQVPlayerDataManager::Skill_AllResetRandomAddAbility(bool bAnyGrade) { AddAbility_AllResetRandom(EAddAbilitySide::Skill, bAnyGrade); }
bool UQVPlayerDataManager::Skill_AddAbility_CheckIndicate() { return AddAbility_CheckIndicate(EAddAbilitySide::Skill); }
// Includes the next, still closed slot: at a total level of 650 this is 3, while only slots 0 and
// 1 are awake.
int32 UQVPlayerDataManager::Skill_AddAbilityCount() const { return AddAbility_Slots(EAddAbilitySide::Skill, EAddAbilitySlots::Count); }

// ---- Advancement side -------------------------------------------------------------------------------

FAddAbility* UQVPlayerDataManager::Advancement_GetAddAbility(int32 Group, int32 Slot) { return AddAbility_Get(EAddAbilitySide::Advancement, Group, Slot); }
void UQVPlayerDataManager::Advancement_SetAddAbility(int32 Group, int32 Slot, EAddAbilityKind Kind, float Value, int32 Grade, bool bLock)
{
	AddAbility_Set(EAddAbilitySide::Advancement, Group, Slot, Kind, Value, Grade, bLock);
}
void UQVPlayerDataManager::Advancement_SelectGroup(int32 Group) { AddAbility_SelectGroup(EAddAbilitySide::Advancement, Group); }
float UQVPlayerDataManager::Advancement_GetAddAbilityStat(EAddAbilityKind Kind) const
{
	// Reads the advancement side's own selection, which is independent of the group selected on
	// the skill side.
	return AddAbility_GetStat(EAddAbilitySide::Advancement, GetGameData().AdvancementFAddAbilityGroups_.SelectGroupIndex, Kind);
}
float UQVPlayerDataManager::Advancement_GetAddAbilityStat(int32 Group, EAddAbilityKind Kind) const { return AddAbility_GetStat(EAddAbilitySide::Advancement, Group, Kind); }
bool UQVPlayerDataManager::Advancement_IsMaxAddAbility(int32 Group, int32 Slot, bool bTopOnly) { return AddAbility_IsMax(EAddAbilitySide::Advancement, Group, Slot, bTopOnly); }
bool UQVPlayerDataManager::Advancement_IsLockAddAbility(int32 Group, int32 Slot) { return AddAbility_IsLock(EAddAbilitySide::Advancement, Group, Slot); }
bool UQVPlayerDataManager::Advancement_ToggleLockAddAbility(int32 Group, int32 Slot) { return AddAbility_SetLock(EAddAbilitySide::Advancement, Group, Slot, nullptr); }
bool UQVPlayerDataManager::Advancement_SetLockAddAbility(int32 Group, int32 Slot, bool bLock) { return AddAbility_SetLock(EAddAbilitySide::Advancement, Group, Slot, &bLock); }
// Follows the access rule, not the reported count, so at level 25 slot 3 is awake although the
// count is 3.
bool UQVPlayerDataManager::Advancement_IsAwakeAddAbility(int32 Group, int32 Slot) { return AddAbility_Get(EAddAbilitySide::Advancement, Group, Slot) != nullptr; }
void UQVPlayerDataManager::Advancement_ResetRandomAddAbility(int32 Group, int32 Slot, bool bAnyGrade) { AddAbility_ResetRandom(EAddAbilitySide::Advancement, Group, Slot, bAnyGrade); }
int32 UQVPlayerDataManager::Advancement_GetResetCountAddAbility(bool bAnyGrade) { return AddAbility_GetResetCount(EAddAbilitySide::Advancement, bAnyGrade); }
void UQVPlayerDataManager::Advancement_AllResetRandomAddAbility(bool bAnyGrade) { AddAbility_AllResetRandom(EAddAbilitySide::Advancement, bAnyGrade); }
bool UQVPlayerDataManager::Advancement_AddAbility_CheckIndicate() { return AddAbility_CheckIndicate(EAddAbilitySide::Advancement); }
int32 UQVPlayerDataManager::Advancement_AddAbilityCount() const { return AddAbility_Slots(EAddAbilitySide::Advancement, EAddAbilitySlots::Count); }
// Gives the same number as Advancement_AddAbilityCount, since both use the count rule; a change to
// one has to be made in the other to keep them equal.
int32 UQVPlayerDataManager::Advancement_GetAddAbilityNum() const { return AddAbility_Slots(EAddAbilitySide::Advancement, EAddAbilitySlots::Count); }
