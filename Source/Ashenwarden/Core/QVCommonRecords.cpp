#include "Ashenwarden/Core/QVCommonRecords.h"

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Core/QVRecordServices.h"

float FOpponentPlayer::SkillBase_DamageWeight_Get()
{
	Cach_SkillBase_DamageWeight_ = 1.0f;

	IQVRecordServices& Services = GetRecordServices();
	const FOpponentPlayer* Opponent = Services.GetOpponentPlayer();
	if (!Opponent)
	{
		return 1.0f;
	}
	const FSkillInfo* BasicAttack = Opponent->Skills.FindByPredicate(
		[](const FSkillInfo& Skill) { return Skill.ID == UQVConvert_IDUtil::BasicAttackSkillID; });
	if (!BasicAttack || BasicAttack->Level < 1)
	{
		return 1.0f;
	}
	float HitValue = 0.0f;
	if (!Services.EvaluateFirstAttackHit(UQVConvert_IDUtil::BasicAttackSkillID, BasicAttack->AwakenLevel, BasicAttack->Level, HitValue))
	{
		return Cach_SkillBase_DamageWeight_;
	}
	Cach_SkillBase_DamageWeight_ = FMath::Max(HitValue * 0.01f, 1.0f);
	return Cach_SkillBase_DamageWeight_;
}
