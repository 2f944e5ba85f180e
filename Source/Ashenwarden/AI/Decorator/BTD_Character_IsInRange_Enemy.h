// UBTD_Character_IsInRange_Enemy: passes while the surface-to-surface distance to the enemy is below the float in BlackboardKey.
#pragma once

#include "Engine/AIModule/BTBlackboardBase.h"

class UBTD_Character_IsInRange_Enemy : public UBTDecorator_BlackboardBase
{
	AW_CLASS(UBTD_Character_IsInRange_Enemy, UBTDecorator_BlackboardBase)

public:
	UBTD_Character_IsInRange_Enemy();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
