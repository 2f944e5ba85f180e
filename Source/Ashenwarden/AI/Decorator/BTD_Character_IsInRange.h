// UBTD_Character_IsInRange: passes while the character in BlackboardKey is within the float in RangeKey (grown by both capsules when UseCapsuleRange).
#pragma once

#include "Engine/AIModule/BTBlackboardBase.h"
#include "Engine/AIModule/Blackboard.h"

class UBTD_Character_IsInRange : public UBTDecorator_BlackboardBase
{
	AW_CLASS(UBTD_Character_IsInRange, UBTDecorator_BlackboardBase)

public:
	UBTD_Character_IsInRange();

	FBlackboardKeySelector RangeKey;
	bool UseCapsuleRange = true;
	AW_REFLECT_DERIVED(UBTDecorator_BlackboardBase, RangeKey, UseCapsuleRange)

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
