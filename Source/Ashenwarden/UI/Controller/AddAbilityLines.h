// FAddAbilityLines: the added-ability line records of one set as its owner keeps them (the
// active-skill controller for the skill set, the advancement controller for the advancement set):
// three groups of records and the group the screens show, with the operations both owners share
// (the dice of a roll, the roll, the top-grade test and the automatic roll's lock step).
#pragma once

#include "Ashenwarden/UI/Controller/Data_AddAbility.h"
#include "Engine/Core/CoreMinimal.h"

struct FAddAbilityLines
{
	explicit FAddAbilityLines(EAddAbilityType InType) : Type(InType) {}

	EAddAbilityType Type;
	TArray<TObjectPtr<UData_AddAbility>> ArrayDataAbility0;
	TArray<TObjectPtr<UData_AddAbility>> ArrayDataAbility1;
	TArray<TObjectPtr<UData_AddAbility>> ArrayDataAbility2;
	int32 TabCursor_ = 0;

	TArray<TObjectPtr<UData_AddAbility>>& Group(int32 Index);
	const TArray<TObjectPtr<UData_AddAbility>>& Group(int32 Index) const;
	// The shown group: 0, 1, or 2 for any other cursor.
	TArray<TObjectPtr<UData_AddAbility>>& Shown() { return Group(TabCursor_); }
	const TArray<TObjectPtr<UData_AddAbility>>& Shown() const { return Group(TabCursor_); }
	// Moves the cursor, held within 0 to 2.
	void SetCursor(int32 InGroup) { TabCursor_ = InGroup < 1 ? 0 : (InGroup > 2 ? 2 : InGroup); }

	// Every group made anew with Lines records (lines 0 to Lines - 1), outer Outer.
	void Build(UObject* Outer, int32 Lines);
	// Appends records to every group until each holds Lines (never shortens).
	void TopUp(UObject* Outer, int32 Lines);

	// The dice of one roll of the shown group: open lines plus two per locked one; 0 when none is
	// free to roll.
	int32 GetSelectCount() const;
	// Rolls every open, unlocked line of the shown group; true when one was rolled.
	bool ResetRandom() const;
	bool IsMaxAddAbility(bool bTopGradeOnly) const;
	// Locks the free lines holding one of Kinds at their maximum: 2 when it locked one and lines
	// are left to roll, 1 when none is left to roll, 0 otherwise.
	uint8 CheckAddAbilityAndLock(const TArray<EAddAbilityKind>& Kinds, bool bTopGradeOnly) const;
};
