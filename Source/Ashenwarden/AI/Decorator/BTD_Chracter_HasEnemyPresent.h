// UBTD_Chracter_HasEnemyPresent: passes while the controlled character has a living enemy; a dead enemy is dropped first.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTD_Chracter_HasEnemyPresent : public UBTDecorator
{
	AW_CLASS(UBTD_Chracter_HasEnemyPresent, UBTDecorator)

public:
	UBTD_Chracter_HasEnemyPresent();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
