// USkill_EarthStrike: a shooting skill that, after each hit event, finishes off the enemies its
// owner's latest range hit left at 5 % health or less (bosses excepted).
#pragma once

#include "Ashenwarden/Skill/SkillShoot.h"

class USkill_EarthStrike : public USkillShoot
{
	AW_CLASS(USkill_EarthStrike, USkillShoot)

public:
	static constexpr float FinishHpRatio = 0.05f;

protected:
	void OnHitEvent(int32 actionID, int32 skillAwakenLv, int32 skillLv, AQVCharacter* skillOwner, float hitInterval, FVector locationOffset,
		FVector sweepOffset) override;
};
