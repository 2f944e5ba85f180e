// UCtrl_Advancement: the class advancement ladder's controller. One UData_Advancement per step of the
// advancement info table, by step id in registration order, and the ordered list the advancement
// panel shows: the steps at and above the level the player had when the list was first asked for.
//
// The client data manager makes the one controller (CtrlAdvancement) and registers the records once
// after login. Records are owned by the manager and live for the game instance; a replaced record
// stays valid for a screen that still holds it. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Advancement.h"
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

	// The first record of the list whose state is Challenge, or null.
	UData_Advancement* FindFirstChallenge();

	const TMap<int32, TObjectPtr<UData_Advancement>>& GetMap() const { return AdvancementMap_; }

private:
	TMap<int32, TObjectPtr<UData_Advancement>> AdvancementMap_;
	TArray<TObjectPtr<UData_Advancement>> Advancements_;
};
