// UBTT_BlackBoardCompare: succeeds when BlackboardKeyA compares with BlackboardKeyB (keys of one type) as Operator says.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

// The operator of the blackboard-compare nodes.
AW_ENUM(EBBCompare, uint8,
	Equal,
	NotEqual,
	Less,
	Greater)

class UBTT_BlackBoardCompare : public UBTTaskNode
{
	AW_CLASS(UBTT_BlackBoardCompare, UBTTaskNode)

public:
	UBTT_BlackBoardCompare();

	EBBCompare Operator = EBBCompare::Equal;
	FBlackboardKeySelector BlackboardKeyA;
	FBlackboardKeySelector BlackboardKeyB;
	AW_REFLECT_DERIVED(UBTNode, Operator, BlackboardKeyA, BlackboardKeyB)

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	FString GetStaticDescription() const override;
	void InitializeFromAsset(UBehaviorTree& Asset) override;
	// The blackboard's comparison as an operator: Less, Equal, Greater, anything else NotEqual.
	static EBBCompare ConvertType(int32 CompareResult);
	// A key's name for descriptions; empty for an unset key.
	static FString KeyText(const FBlackboardKeySelector& Key);
};
