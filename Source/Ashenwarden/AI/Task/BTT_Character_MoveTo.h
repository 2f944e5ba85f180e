// UBTT_Character_MoveTo: asks for a move to the enemy and succeeds at once: moving on acceptance, standing on refusal.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTT_Character_MoveTo : public UBTTaskNode
{
	AW_CLASS(UBTT_Character_MoveTo, UBTTaskNode)

public:
	UBTT_Character_MoveTo();

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	FString GetStaticDescription() const override;
};
