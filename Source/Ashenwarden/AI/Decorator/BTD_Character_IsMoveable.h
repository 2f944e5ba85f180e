// UBTD_Character_IsMoveable: passes while the controlled character may move.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTD_Character_IsMoveable : public UBTDecorator
{
	AW_CLASS(UBTD_Character_IsMoveable, UBTDecorator)

public:
	UBTD_Character_IsMoveable();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
