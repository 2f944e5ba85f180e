// UBTD_Character_GetMoveStatus: passes while the AI's path following is moving.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTD_Character_GetMoveStatus : public UBTDecorator
{
	AW_CLASS(UBTD_Character_GetMoveStatus, UBTDecorator)

public:
	UBTD_Character_GetMoveStatus();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
