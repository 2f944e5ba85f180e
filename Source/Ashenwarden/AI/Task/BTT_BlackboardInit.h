// UBTT_BlackboardInit: clears BlackboardKey.
#pragma once

#include "Engine/AIModule/BTBlackboardBase.h"

// Inherits its key selector from the blackboard task base, so it declares no key and no asset
// initialisation of its own.
class UBTT_BlackboardInit : public UBTTask_BlackboardBase
{
	AW_CLASS(UBTT_BlackboardInit, UBTTask_BlackboardBase)

public:
	UBTT_BlackboardInit();

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	FString GetStaticDescription() const override;
};
