// UBTT_SetTargetLocation: writes into BlackboardKey the point TargetLength_ ahead of the pawn, turned by TargetAngle_ degrees about Z; with a revision target the point is re-based on the target or pulled toward the pawn.
#pragma once

#include "Engine/AIModule/BTBlackboardBase.h"
#include "Engine/AIModule/Blackboard.h"

class UBTT_SetTargetLocation : public UBTTask_BlackboardBase
{
	AW_CLASS(UBTT_SetTargetLocation, UBTTask_BlackboardBase)

public:
	UBTT_SetTargetLocation();

	FBlackboardKeySelector TargetLength_;
	FBlackboardKeySelector TargetAngle_;
	bool UseDirectionRevision = true;
	FBlackboardKeySelector DirectionRevisionTarget_;
	float TargetRangeLimit_ = 500.0f;
	AW_REFLECT_DERIVED(UBTTask_BlackboardBase, TargetLength_, TargetAngle_, UseDirectionRevision, DirectionRevisionTarget_, TargetRangeLimit_)

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	FString GetStaticDescription() const override;
	void InitializeFromAsset(UBehaviorTree& Asset) override;
};
