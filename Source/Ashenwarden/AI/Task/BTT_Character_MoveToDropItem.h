// UBTT_Character_MoveToDropItem: walks to the drop item in MoveTarget, or picks it up when it lies within 40 units.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

class UBTT_Character_MoveToDropItem : public UBTTaskNode
{
	AW_CLASS(UBTT_Character_MoveToDropItem, UBTTaskNode)

public:
	UBTT_Character_MoveToDropItem();

	FBlackboardKeySelector MoveTarget;
	AW_REFLECT_DERIVED(UBTNode, MoveTarget)

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	FString GetStaticDescription() const override;
	void InitializeFromAsset(UBehaviorTree& Asset) override;
	// Horizontal distance below which the item is picked up instead of walked to.
	static constexpr float PickUpDistance = 40.0f;
};
