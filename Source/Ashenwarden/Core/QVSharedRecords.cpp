/*
 * Carries out the operations of the shared records: paying and earning money, play time, summon
 * bonus counters, assignment counters and ability sums. Balances live in a map where a missing
 * entry and a stored zero are different states, and several money operations depend on that
 * difference. The bonus counter accessors all go through one lookup that picks the list, checks
 * the index and grows the list when needed. Only the assignment check and the ability reroll reach
 * outside the record, through GetRecordServices().
 */
#include "Ashenwarden/Core/QVSharedRecords.h"

#include "Ashenwarden/Core/QVRecordServices.h"

// ---------------------------------------------------------------------------------------------
// FMoneyInfo
// ---------------------------------------------------------------------------------------------

void FMoneyInfo::Reset()
{
	// A default-constructed record starts at level 1, so a reset record does not compare equal to
	// a new one.
	Level = 0;
	Exp = FBigInteger();
	MoneyKindCount_.Empty();
}

QVUnitCount FMoneyInfo::GetMoney(EMoneyKind Kind) const
{
	const FBigInteger* Held = MoneyKindCount_.Find(Kind);
	return QVUnitCount(Held ? *Held : FBigInteger());
}

bool FMoneyInfo::GetMoney(QVUnitCount& Out, EMoneyKind Kind) const
{
	const FBigInteger* Held = MoneyKindCount_.Find(Kind);
	if (!Held)
	{
		return false;
	}
	Out = QVUnitCount(*Held);
	return true;
}

bool FMoneyInfo::AddMoney(EMoneyKind Kind, const QVUnitCount& Amount)
{
	// Returns before FindOrAdd, so this kind gets no entry here and still reports success.
	if (Kind == EMoneyKind::AD_VIDEO30)
	{
		return true;
	}
	FBigInteger& Held = MoneyKindCount_.FindOrAdd(Kind);
	Held += Amount.ToBigInteger();
	// Holding 50 and adding -80 gives -30, which is stored as 0.
	if (Held.getSign() < 0)
	{
		Held = FBigInteger();
	}
	return true;
}

bool FMoneyInfo::SubMoney(EMoneyKind Kind, const QVUnitCount& Amount)
{
	if (Kind == EMoneyKind::AD_VIDEO30)
	{
		return true;
	}
	// The entry is created before the price is checked, so a refused payment can leave a zero
	// entry behind. Compare with an amount of 0 then answers 0 for that kind instead of -1.
	FBigInteger& Held = MoneyKindCount_.FindOrAdd(Kind);
	const FBigInteger Cost = Amount.ToBigInteger();
	if (Cost > Held)
	{
		return false;
	}
	Held -= Cost;
	return true;
}

bool FMoneyInfo::SetMoney(EMoneyKind Kind, const QVUnitCount& Amount)
{
	MoneyKindCount_.FindOrAdd(Kind) = Amount.ToBigInteger();
	return true;
}

int32 FMoneyInfo::Compare(EMoneyKind Kind, const QVUnitCount& Amount) const
{
	if (Kind == EMoneyKind::AD_VIDEO30)
	{
		// Counts as affordable in Spend_If, and SubMoney then succeeds without taking anything.
		return 0;
	}
	const FBigInteger* Held = MoneyKindCount_.Find(Kind);
	if (!Held)
	{
		// A price of 0 therefore fails Spend_If for a kind never held, although SubMoney called
		// directly would accept it.
		return -1;
	}
	const int32 Order = Held->compareTo(Amount.ToBigInteger());
	return Order > 0 ? 1 : (Order < 0 ? -1 : 0);
}

bool FMoneyInfo::Spend_If(EMoneyKind Kind, const QVUnitCount& Amount) const
{
	return Compare(Kind, Amount) >= 0;
}

bool FMoneyInfo::Spend_IfPossible(EMoneyKind Kind, const QVUnitCount& Amount)
{
	// Checking first keeps a refusal from creating an entry, which SubMoney alone would do.
	if (Compare(Kind, Amount) < 0)
	{
		return false;
	}
	return SubMoney(Kind, Amount);
}

bool FMoneyInfo::IsZero(EMoneyKind Kind) const
{
	const FBigInteger* Held = MoneyKindCount_.Find(Kind);
	return !Held || Held->isZero();
}

// ---------------------------------------------------------------------------------------------
// FPlayerInfo
// ---------------------------------------------------------------------------------------------

void FPlayerInfo::PlayTime_AddMinute(int32 Minutes)
{
	PlayMinute = FMath::SaturatingAdd<int64>(PlayMinute, Minutes);
	TodayPlayMinutes = FMath::SaturatingAdd<int64>(TodayPlayMinutes, Minutes);
}

int64 FPlayerInfo::PlayTime_GetHours() const
{
	// Whole hours only: 119 minutes give 1.
	return PlayMinute / 60;
}

// ---------------------------------------------------------------------------------------------
// FContentInfo
// ---------------------------------------------------------------------------------------------

TArray<int32>* FContentInfo::FindBonusList(ESummonItemKind Kind, bool bSummonCount)
{
	switch (Kind)
	{
	case ESummonItemKind::Weapon: return bSummonCount ? &WeaponBonusSummonCount : &WeaponBonusItemCount;
	// The class family is counted in the lists named Armor.
	case ESummonItemKind::Accessory: return bSummonCount ? &AccessoryBonusSummonCount : &AccessoryBonusItemCount;
	case ESummonItemKind::Class: return bSummonCount ? &ArmorBonusSummonCount : &ArmorBonusItemCount;
	case ESummonItemKind::Glove: return bSummonCount ? &GloveBonusSummonCount : &GloveBonusItemCount;
	case ESummonItemKind::Belt: return bSummonCount ? &BeltBonusSummonCount : &BeltBonusItemCount;
	default: return nullptr;
	}
}

int32* FContentInfo::FindBonusEntry(ESummonItemKind Kind, int32 Index, bool bSummonCount)
{
	// Negative indices are refused like those above 3.
	if (Index < 0 || Index >= BonusCounterNum)
	{
		return nullptr;
	}
	TArray<int32>* List = FindBonusList(Kind, bSummonCount);
	if (!List)
	{
		return nullptr;
	}
	// Must come before the indexing below, since glove and belt lists start empty. Growing keeps
	// existing entries and adds zeros, but it changes the record, so even a read can make two
	// equal records differ.
	if (List->Num() < BonusCounterNum)
	{
		List->SetNumZeroed(BonusCounterNum);
	}
	// Points into the list's own storage, so it is valid only until that list is resized; the
	// accessors use it at once.
	return &(*List)[Index];
}

int32 FContentInfo::GetBonusItemCount(ESummonItemKind Kind, int32 Index)
{
	const int32* Entry = FindBonusEntry(Kind, Index, false);
	return Entry ? *Entry : 0;
}

void FContentInfo::SetBonusItemCount(ESummonItemKind Kind, int32 Index, int32 Value)
{
	if (int32* Entry = FindBonusEntry(Kind, Index, false))
	{
		*Entry = Value;
	}
}

int32 FContentInfo::GetBonusSummonCount(ESummonItemKind Kind, int32 Index)
{
	const int32* Entry = FindBonusEntry(Kind, Index, true);
	return Entry ? *Entry : 0;
}

void FContentInfo::SetBonusSummonCount(ESummonItemKind Kind, int32 Index, int32 Value)
{
	if (int32* Entry = FindBonusEntry(Kind, Index, true))
	{
		*Entry = Value;
	}
}

// ---------------------------------------------------------------------------------------------
// FAssignmentInfo
// ---------------------------------------------------------------------------------------------

void FAssignmentInfo::Check_Data()
{
	TArray<EAssignmentKind> LoopKinds;
	// Without a table manager the list comes back empty and no counter is added.
	GetRecordServices().GetLoopAssignmentKinds(LoopKinds);
	Check_Data(LoopKinds);
}

void FAssignmentInfo::Check_Data(const TArray<EAssignmentKind>& LoopKinds)
{
	for (EAssignmentKind Kind : LoopKinds)
	{
		// Add on a present kind would overwrite its progress with 0. The check also makes repeated
		// calls and duplicate kinds harmless.
		if (!Counts.Contains(Kind))
		{
			Counts.Add(Kind, 0);
		}
	}
}

// ---------------------------------------------------------------------------------------------
// FAddAbilityGroups
// ---------------------------------------------------------------------------------------------

void FAddAbility::ResetRandom()
{
	GetRecordServices().RerollAddAbility(*this);
}

float FAddAbilityGroups::GetAddAbilityValue(int32 GroupIndex, EAddAbilityKind Kind, int32 SlotCount) const
{
	if (!AddAbilityGroups.IsValidIndex(GroupIndex))
	{
		return 0.0f;
	}
	const TArray<FAddAbility>& Slots = AddAbilityGroups[GroupIndex].AddAbilities;
	// Asking for 5 slots of a group with 3 reads 3; a negative count skips the loop and gives 0.
	const int32 Count = FMath::Min(SlotCount, Slots.Num());
	float Sum = 0.0f;
	for (int32 i = 0; i < Count; ++i)
	{
		// Slots of the same kind stack: values 1.5 and 2.0 add up to 3.5. The lock flag plays no
		// part.
		if (Slots[i].Kind == Kind)
		{
			Sum += Slots[i].Value;
		}
	}
	return Sum;
}
