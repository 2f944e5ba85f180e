// UBTD_Character_IsAttackable: passes while the controlled character may attack.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTD_Character_IsAttackable : public UBTDecorator
{
	AW_CLASS(UBTD_Character_IsAttackable, UBTDecorator)

public:
	UBTD_Character_IsAttackable();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
