// UBTT_BlackBoardRandom: writes a random value into RandomResultBlackgoard by its key type (float, integer, vector, bool).
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

class UBTT_BlackBoardRandom : public UBTTaskNode
{
	AW_CLASS(UBTT_BlackBoardRandom, UBTTaskNode)

public:
	UBTT_BlackBoardRandom();

	FBlackboardKeySelector RandomResultBlackgoard;
	int32 MinValue = 0;
	int32 MaxValue = 100;
	AW_REFLECT_DERIVED(UBTNode, RandomResultBlackgoard, MinValue, MaxValue)

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	FString GetStaticDescription() const override;
	void InitializeFromAsset(UBehaviorTree& Asset) override;
};
