/*
 * Keeps three groups of line records and runs its counts, rolls and locks on the group the cursor
 * picks. Build empties the groups and hands over to TopUp, which creates the records. The other
 * operations read their state from the records and skip null entries.
 */
#include "Ashenwarden/UI/Controller/AddAbilityLines.h"

TArray<TObjectPtr<UData_AddAbility>>& FAddAbilityLines::Group(int32 Index)
{
	return Index == 0 ? ArrayDataAbility0 : (Index == 1 ? ArrayDataAbility1 : ArrayDataAbility2);
}

const TArray<TObjectPtr<UData_AddAbility>>& FAddAbilityLines::Group(int32 Index) const
{
	return Index == 0 ? ArrayDataAbility0 : (Index == 1 ? ArrayDataAbility1 : ArrayDataAbility2);
}

void FAddAbilityLines::Build(UObject* Outer, int32 Lines)
{
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Group(Index).Reset();
	}
	TopUp(Outer, Lines);
}

void FAddAbilityLines::TopUp(UObject* Outer, int32 Lines)
{
	for (int32 Index = 0; Index < 3; ++Index)
	{
		TArray<TObjectPtr<UData_AddAbility>>& Records = Group(Index);
		while (Records.Num() < Lines)
		{
			UData_AddAbility* Data = NewObject<UData_AddAbility>(Outer);
			Data->SetData(Index, Records.Num(), Type);
			Records.Add(Data);
		}
	}
}

int32 FAddAbilityLines::GetSelectCount() const
{
	int32 Open = 0;
	int32 Locked = 0;
	for (const TObjectPtr<UData_AddAbility>& Data : Shown())
	{
		if (Data && Data->IsAwake())
		{
			++Open;
			Locked += Data->IsLock() ? 1 : 0;
		}
	}
	// Open counts locked lines too: 4 awake lines with 1 locked give 4 + 2 = 6, while 4 with all 4
	// locked give 0.
	return Open - Locked <= 0 ? 0 : Open + 2 * Locked;
}

bool FAddAbilityLines::ResetRandom() const
{
	bool bRolled = false;
	for (const TObjectPtr<UData_AddAbility>& Data : Shown())
	{
		if (Data && Data->IsAwake() && !Data->IsLock())
		{
			Data->ResetRandom();
			bRolled = true;
		}
	}
	return bRolled;
}

bool FAddAbilityLines::IsMaxAddAbility(bool bTopGradeOnly) const
{
	for (const TObjectPtr<UData_AddAbility>& Data : Shown())
	{
		if (Data && Data->IsAwake() && !Data->IsLock() && Data->IsMax(bTopGradeOnly))
		{
			return true;
		}
	}
	return false;
}

uint8 FAddAbilityLines::CheckAddAbilityAndLock(const TArray<EAddAbilityKind>& Kinds, bool bTopGradeOnly) const
{
	const TArray<TObjectPtr<UData_AddAbility>>& Records = Shown();
	if (Records.IsEmpty())
	{
		return 1;
	}
	uint8 Result = 0;
	for (const TObjectPtr<UData_AddAbility>& Data : Records)
	{
		if (Data && Data->CanRefresh() && Kinds.Contains(Data->GetAbilityKind()) && Data->IsMax(bTopGradeOnly))
		{
			Data->SetLock(true);
			Result = 2;
		}
	}
	// A second pass, after the locking, judges the lines by their new state, so the final 1 can
	// replace a Result of 2.
	for (const TObjectPtr<UData_AddAbility>& Data : Records)
	{
		if (Data && Data->CanRefresh())
		{
			return Result;
		}
	}
	return 1;
}
