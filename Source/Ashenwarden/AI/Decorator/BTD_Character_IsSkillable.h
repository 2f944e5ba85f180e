// UBTD_Character_IsSkillable: passes while a player-side skill character finds a usable skill.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTD_Character_IsSkillable : public UBTDecorator
{
	AW_CLASS(UBTD_Character_IsSkillable, UBTDecorator)

public:
	UBTD_Character_IsSkillable();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
