/*
 * Computes an opponent's combat power in two steps: the weight getter caches the basic attack's
 * damage weight in this record, and the power formula reads only that cache, so call the getter
 * first or the formula uses whatever weight the field already holds.
 */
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
	// A hit value of 250 gives 2.5, while 60 is raised to 1.0.
	Cach_SkillBase_DamageWeight_ = FMath::Max(HitValue * 0.01f, 1.0f);
	return Cach_SkillBase_DamageWeight_;
}

QVUnitInt FOpponentPlayer::Calcul_CombatPower() const
{
	const double W = double(Cach_SkillBase_DamageWeight_);
	QVUnitInt P = QVUnitInt(AttackPower * W) + QVUnitInt(MagicPower * W);
	P *= 1.0 + CriticalChance * CriticalDamage;
	P *= 1.0 + FatalChance * FatalDamage;
	P *= 1.0 + SuperCriticalChance * SuperCriticalDamage;
	P *= double(AttackSpeed);
	// The added 1 keeps an accuracy or dodge of 0 from wiping out the product.
	P *= QVUnitInt::FromInt64(Accuracy + 1);
	P *= QVUnitInt::FromInt64(Dodge + 1);
	P *= PenetrationDamage;
	P *= MagicPenetrationDamage;
	P *= ArmorAdd;
	// HP and MP join after the offensive factors, so only the four defence figures below scale
	// them.
	P += QVUnitInt(HP + FBigInteger(int64(HP_Regen)));
	P += QVUnitInt::FromInt64(MP + int64(int32(MP_Regen)));
	P *= QVUnitInt::FromInt64(PenetrationArmor);
	P *= QVUnitInt::FromInt64(PenetrationMagicResist);
	P *= QVUnitInt::FromInt64(Armor);
	P *= QVUnitInt::FromInt64(MagicResist);
	return P;
}
