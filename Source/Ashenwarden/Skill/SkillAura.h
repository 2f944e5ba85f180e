// USkillAura: a skill whose blueprint draws an aura; the native side only carries its two templates.
#pragma once

#include "Ashenwarden/Skill/SkillBase.h"

class USkillAura : public USkillBase
{
	AW_CLASS(USkillAura, USkillBase)

public:
	UParticleSystem* AttributeTrailTemplate = nullptr;
	UParticleSystem* AttributePSTemplate = nullptr;

	AW_REFLECT_DERIVED(USkillBase, AttributeTrailTemplate, AttributePSTemplate)

	void SetSkillData(AQVCharacter* Owner, int32 RowID) override { Super::SetSkillData(Owner, RowID); }
	void BeginDestroy() override { Super::BeginDestroy(); }
};
