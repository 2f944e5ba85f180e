// UBTD_Character_IsPatrolable: passes when the controlled character may move and its patrol pause is over.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTD_Character_IsPatrolable : public UBTDecorator
{
	AW_CLASS(UBTD_Character_IsPatrolable, UBTDecorator)

public:
	UBTD_Character_IsPatrolable();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
