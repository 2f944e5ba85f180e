// USkill_FlashCutting: a skill whose blueprint counts its attacks per key; a stop forgets them.
#pragma once

#include "Ashenwarden/Skill/SkillBase.h"

class USkill_FlashCutting : public USkillBase
{
	AW_CLASS(USkill_FlashCutting, USkillBase)

public:
	// Written by the blueprint.
	TMap<int32, int32> AttackStack_Map;

	AW_REFLECT_DERIVED(USkillBase, AttackStack_Map)

	void StopSkill() override
	{
		Super::StopSkill();
		AttackStack_Map.Empty();
	}
};
