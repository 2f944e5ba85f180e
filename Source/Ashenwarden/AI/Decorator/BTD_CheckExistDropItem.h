// UBTD_CheckExistDropItem: passes while live drop items lie on the stage.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTD_CheckExistDropItem : public UBTDecorator
{
	AW_CLASS(UBTD_CheckExistDropItem, UBTDecorator)

public:
	UBTD_CheckExistDropItem();

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
};
