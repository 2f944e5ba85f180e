// UCtrl_SkillHotKey: the nine skill slots of the selected slot group as active-skill records. It
// puts a skill into a slot, switches the selected group, and each time writes the result into the
// player's equipment record, queues it for the next idle sync, refreshes the hero's skills and
// stats and redraws the HUD's skill bar.
//
// A stored id the player cannot use now (not learned, or without its skill row) loads as an empty
// slot and stays in the stored list: a change of another slot writes back only the slots it
// changed. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_BSkill.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UWS_SkillHotKey;

class UCtrl_SkillHotKey : public UObject
{
	AW_CLASS(UCtrl_SkillHotKey, UObject)

public:
	static constexpr int32 SlotNum = 9;

	// Nine empty slots.
	void Init();
	// The slots from the selected group's stored list (the argument is not used).
	void LoadHotkeyData(int32 Unused = 0);
	UData_BSkill* GetSkillHotKeyData(int32 Slot) const;
	int32 GetSkillID(int32 Slot) const;
	// Puts the skill into the slot (the slot that holds it already takes it out); false, changing
	// nothing, for a null skill or a slot outside the nine.
	bool SetSkillHotKeyData(UData_BSkill* Skill, int32 Slot);
	// Selects the group and reloads the slots, the hero and the HUD (nothing when it is the selected
	// group already, unless forced).
	void SelectSkillSlotGroup(int32 Group, bool bForce);
	UCtrl_SkillHotKey* SetWS_SkillHotKey(UWS_SkillHotKey* Widget);

	const TArray<TObjectPtr<UData_BSkill>>& GetSlots() const { return Data_BSkills; }

private:
	void RefreshHero();

	TArray<TObjectPtr<UData_BSkill>> Data_BSkills;
	TObjectPtr<UWS_SkillHotKey> WS_SkillHotKey_;
};
