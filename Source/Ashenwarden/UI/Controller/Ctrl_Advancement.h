// UCtrl_Advancement: the class advancement ladder's controller. One UData_Advancement per step of the
// advancement info table, by step id in registration order, and the ordered list the advancement
// panel shows: the steps at and above the level the player had when the list was first asked for.
//
// The client data manager makes the one controller (CtrlAdvancement) and registers the records once
// after login. Records are owned by the manager and live for the game instance; a replaced record
// stays valid for a screen that still holds it. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Advancement.h"
#include "Ashenwarden/UI/Controller/AddAbilityLines.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_Advancement : public UObject
{
	AW_CLASS(UCtrl_Advancement, UObject)

public:
	// The record registered under the id, or null.
	UData_Advancement* FindDataAdvancement(int32 ID) const;
	// Registers the record under its id; one registered earlier under that id is replaced in its
	// place (null ignored).
	void AddDataAdvancement(UData_Advancement* Data);
	// The ordered list, built at its first non-empty use from the steps at and above the player's
	// advancement level (never rebuilt once it holds a record).
	TArray<UData_Advancement*> GetArrayAdvancement();
	TArray<UData_Advancement*> GetDataAdvancementAll();
	// The record of the player's advancement level, or null.
	UData_Advancement* GetCurrentAdvancement() const;

	// The first record of the list whose state is Challenge, or null. The red dot asks every tick:
	// the answer is kept with what a step's state is made of (the player's advancement level, the
	// occupied stage, the rows and the list) and worked out again only when one of them changed.
	UData_Advancement* FindFirstChallenge();

	const TMap<int32, TObjectPtr<UData_Advancement>>& GetMap() const { return AdvancementMap_; }

	// ---- Added-ability lines of the advancement set ----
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
	// Fills the ordered list at its first non-empty use.
	void BuildArrayAdvancement();

	// What the kept challenge was worked out from.
	struct FChallengeInputs
	{
		bool bPlayerData = false;
		int32 Level = 0;
		int32 OccupiedStage = 0;
		uint64 RowsSerial = 0;
		uint64 ListRevision = 0;
		bool operator==(const FChallengeInputs&) const = default;
	};

	TMap<int32, TObjectPtr<UData_Advancement>> AdvancementMap_;
	TArray<TObjectPtr<UData_Advancement>> Advancements_;
	// Moves on with every registration and with the list's build.
	uint64 ListRevision_ = 0;
	bool bChallengeKept_ = false;
	FChallengeInputs ChallengeInputs_;
	// The kept challenge's place in the list, INDEX_NONE for none.
	int32 ChallengeIndex_ = INDEX_NONE;
	FAddAbilityLines AddAbilities_{EAddAbilityType::Advancement};
};
