#include "Ashenwarden/Character/QVPlayerStatusComponent.h"

#include "Ashenwarden/Character/QVPlayerCharacter.h"

void UQVPlayerStatusComponent::OnInitCharacterStatus()
{
	OwnerPlayerCharacter_ = OwnerCharacter_ ? Cast<AQVPlayerCharacter>(OwnerCharacter_->GetQVCharacter()) : nullptr;
}

void UQVPlayerStatusComponent::OnUpdateCharacterStats()
{
	Update_SkillBase_DamageWeight();
}

void UQVPlayerStatusComponent::Update_SkillBase_DamageWeight()
{
	SkillBase_DamageWeight_ = 1.0f;
}

QVUnitInt UQVPlayerStatusComponent::GetAttackPower() const
{
	return Super::GetAttackPower() * double(SkillBase_DamageWeight_);
}

QVUnitInt UQVPlayerStatusComponent::GetMagicPower() const
{
	return Super::GetMagicPower() * double(SkillBase_DamageWeight_);
}

double UQVPlayerStatusComponent::GetCriticalChance(bool bDefaultStat) const
{
	return Super::GetCriticalChance(bDefaultStat);
}

int64 UQVPlayerStatusComponent::GetDodge(bool bDefaultStat) const
{
	return Super::GetDodge(bDefaultStat);
}
