// UBTT_Character_MoveToPlayer: asks for a move to the team's hero and succeeds at once.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

class UBTT_Character_MoveToPlayer : public UBTTaskNode
{
	AW_CLASS(UBTT_Character_MoveToPlayer, UBTTaskNode)

public:
	UBTT_Character_MoveToPlayer();

	FBlackboardKeySelector BackupMoveTo;
	AW_REFLECT_DERIVED(UBTNode, BackupMoveTo)

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	FString GetStaticDescription() const override;
};
