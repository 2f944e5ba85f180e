// UBTD_Character_IsInRange_Player: passes while the surface-to-surface distance to the team's hero is below the float in BlackboardKey.
#pragma once

#include "Engine/AIModule/BTBlackboardBase.h"

class UBTD_Character_IsInRange_Player : public UBTDecorator_BlackboardBase
{
	AW_CLASS(UBTD_Character_IsInRange_Player, UBTDecorator_BlackboardBase)

public:
	UBTD_Character_IsInRange_Player();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
