// UCtrl_BSkill: the active-skill controller. One UData_BSkill per learnable battle skill, by skill
// id in registration order (the player-skill table's battle list), and the list the skills tab shows:
// learned skills first, then those that can be learned now, then the rest, ties in map order. The
// list is cached and rebuilt when forced or when the number of records changes.
//
// The client data manager makes the one controller (CtrlBSkill) and its records once after login;
// records live as long as the manager. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_BSkill.h"
#include "Ashenwarden/UI/Controller/AddAbilityLines.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_BSkill : public UObject
{
	AW_CLASS(UCtrl_BSkill, UObject)

public:
	UData_BSkill* FindBSkill(int32 SkillID) const;
	// Registers under the record's skill id; a second record of an id replaces the first in its place.
	void AddBSkill(UData_BSkill* Data);
	// The sorted list (a copy); rebuilt when forced or when the record count changed.
	TArray<UData_BSkill*> GetDataBSkills(bool bForce);
	// The record after / before Data in the cached list; null at the ends or when not listed.
	UData_BSkill* GetNextBSkill(const UData_BSkill* Data);
	UData_BSkill* GetPrevBSkill(const UData_BSkill* Data);
	// The total of the player's skill levels.
	int32 GetAllBSkillLevel() const;

	const TMap<int32, TObjectPtr<UData_BSkill>>& GetMap() const { return BSKillMap; }

	// ---- Added-ability lines of the skill set ----
	// Rebuilds the line records.
	void Load_AddAbility();
	void Init_AddAbility();
	// The records of the shown group (a copy); with a group, that group shown first (held in 0 to 2).
	TArray<UData_AddAbility*> GetArray_AddAbility();
	TArray<UData_AddAbility*> GetArray_AddAbility(int32 Group);
	int32 GetTabCursor_AddAbility() const { return AddAbilities_.TabCursor_; }
	int32 GetSelectCount_AddAbility() const { return AddAbilities_.GetSelectCount(); }
	bool ResetRandom() const { return AddAbilities_.ResetRandom(); }
	bool IsMaxAddAbility(bool bTopGradeOnly) const { return AddAbilities_.IsMaxAddAbility(bTopGradeOnly); }
	uint8 CheckAddAbilityAndLock(const TArray<EAddAbilityKind>& Kinds, bool bTopGradeOnly) const
	{
		return AddAbilities_.CheckAddAbilityAndLock(Kinds, bTopGradeOnly);
	}

private:
	UData_BSkill* Neighbour(const UData_BSkill* Data, int32 Step);

	TMap<int32, TObjectPtr<UData_BSkill>> BSKillMap;
	TArray<TObjectPtr<UData_BSkill>> CachSort_SkillList;
	FAddAbilityLines AddAbilities_{EAddAbilityType::Skill};
};
