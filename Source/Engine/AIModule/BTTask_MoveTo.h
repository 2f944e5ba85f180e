// Moves the AI's pawn along a navigation path to the actor or location in BlackboardKey, through
// the controller's MoveTo, and ends when the move ends: Succeeded on arrival (or when already
// there), Failed when the move cannot start or ends any other way. Aborting the task stops the move.
#pragma once

#include "Engine/AIModule/BTBlackboardBase.h"
#include "Engine/Navigation/PathFollowingComponent.h"

class AAIController;

class UBTTask_MoveTo : public UBTTask_BlackboardBase
{
	AW_CLASS(UBTTask_MoveTo, UBTTask_BlackboardBase)

public:
	UBTTask_MoveTo();

	float AcceptableRadius = 5.0f;
	bool bAllowStrafe = false;
	bool bAllowPartialPath = true;
	bool bUsePathfinding = true;
	bool bProjectGoalLocation = true;
	bool bReachTestIncludesAgentRadius = true;
	bool bReachTestIncludesGoalRadius = true;
	AW_REFLECT_DERIVED(UBTTask_BlackboardBase, AcceptableRadius, bAllowStrafe, bAllowPartialPath, bUsePathfinding, bProjectGoalLocation,
		bReachTestIncludesAgentRadius, bReachTestIncludesGoalRadius)

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult) override;
	FString GetStaticDescription() const override;

	// The move this task waits for (invalid while none).
	FAIRequestID GetMoveRequestID() const { return MoveRequestID; }

private:
	void OnMoveFinished(FAIRequestID RequestID, EPathFollowingResult::Type Result);
	void Unbind();

	TWeakObjectPtr<AAIController> Controller;
	TWeakObjectPtr<UBehaviorTreeComponent> Owner;
	FDelegateHandle MoveFinishedHandle;
	FAIRequestID MoveRequestID;
};
