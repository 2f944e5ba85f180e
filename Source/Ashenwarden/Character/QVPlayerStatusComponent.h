// UQVPlayerStatusComponent: the hero's status component. Over the base it adds the skill-based
// damage weight (from the basic attack's script, or the opponent record's), which scales attack
// and magic power, and the switched-on "devil's deal" passives, which raise the dodge and lower the
// critical chance. Game thread only.
#pragma once

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Core/QVStatusSource.h"

class AQVPlayerCharacter;

class UQVPlayerStatusComponent : public UCharacterStatusComponent, public IQVPlayerStatusSource
{
	AW_CLASS(UQVPlayerStatusComponent, UCharacterStatusComponent)

public:
	// The owning character when it is a hero (set by OnInitCharacterStatus).
	AQVPlayerCharacter* OwnerPlayerCharacter_ = nullptr;

	void OnInitCharacterStatus() override;
	void OnUpdateCharacterStats() override;
	QVUnitInt GetAttackPower() const override;
	QVUnitInt GetMagicPower() const override;
	// With bDefaultStat, or without a hero owner, the base stats (critical chance clamped at 0).
	double GetCriticalChance(bool bDefaultStat) const override;
	int64 GetDodge(bool bDefaultStat) const override;
	double Get_SkillBase_DamageWeight() const override { return SkillBase_DamageWeight_; }
	void Update_SkillBase_DamageWeight() override;

private:
	float SkillBase_DamageWeight_ = 1.0f;
};
