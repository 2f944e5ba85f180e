// UBTD_BlackBoardCompare: compares BlackboardKeyA with BlackboardKeyB (keys of one type) by Operator.
#pragma once

#include "Ashenwarden/AI/Task/BTT_BlackBoardCompare.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

class UBTD_BlackBoardCompare : public UBTDecorator
{
	AW_CLASS(UBTD_BlackBoardCompare, UBTDecorator)

public:
	UBTD_BlackBoardCompare();

	// A node whose asset sets no operator tests for equality.
	EBBCompare Operator = EBBCompare::Equal;
	// Both selectors are resolved in InitializeFromAsset. The values are read at evaluation, so a
	// change to either key counts the next time the condition is asked.
	FBlackboardKeySelector BlackboardKeyA;
	FBlackboardKeySelector BlackboardKeyB;
	AW_REFLECT_DERIVED(UBTDecorator, Operator, BlackboardKeyA, BlackboardKeyB)

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
	void InitializeFromAsset(UBehaviorTree& Asset) override;
};
