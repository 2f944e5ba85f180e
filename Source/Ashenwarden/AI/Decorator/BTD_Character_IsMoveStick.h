// UBTD_Character_IsMoveStick: passes while the player holds the hero's joystick.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTD_Character_IsMoveStick : public UBTDecorator
{
	AW_CLASS(UBTD_Character_IsMoveStick, UBTDecorator)

public:
	UBTD_Character_IsMoveStick();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
