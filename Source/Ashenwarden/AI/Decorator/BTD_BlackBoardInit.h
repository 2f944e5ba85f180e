// UBTD_BlackBoardInit: writes DestBlackBoard when evaluated: a copy of SourceBlackBoard when the two keys have one type, else the key's initial value; then passes.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

class UBTD_BlackBoardInit : public UBTDecorator
{
	AW_CLASS(UBTD_BlackBoardInit, UBTDecorator)

public:
	UBTD_BlackBoardInit();

	FBlackboardKeySelector DestBlackBoard;
	FBlackboardKeySelector SourceBlackBoard;
	AW_REFLECT_DERIVED(UBTDecorator, DestBlackBoard, SourceBlackBoard)

	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	FString GetStaticDescription() const override;
	void InitializeFromAsset(UBehaviorTree& Asset) override;
};
