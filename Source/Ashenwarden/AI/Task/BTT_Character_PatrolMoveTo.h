// UBTT_Character_PatrolMoveTo: asks for a patrol move to the point in BlackboardKey; while the character already patrols it stays in progress until the tree leaves the branch.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

class UBTT_Character_PatrolMoveTo : public UBTTaskNode
{
	AW_CLASS(UBTT_Character_PatrolMoveTo, UBTTaskNode)

public:
	UBTT_Character_PatrolMoveTo();

	FBlackboardKeySelector BlackboardKey;
	AW_REFLECT_DERIVED(UBTNode, BlackboardKey)

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	FString GetStaticDescription() const override;
	void InitializeFromAsset(UBehaviorTree& Asset) override;
};
