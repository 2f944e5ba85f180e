/*
 * Turns a blackboard key into a move request and keeps the task latent until the controller
 * reports that move finished. ExecuteTask subscribes to the completion event once the request is
 * accepted; OnMoveFinished ends the task when the matching id arrives. Finish, abort and restart
 * all pass through Unbind, which clears the binding, the weak pointers and the request id
 * together.
 */
#include "Engine/AIModule/BTTask_MoveTo.h"

#include "Engine/Character/AIController.h"
#include "Engine/Framework/Actor.h"

UBTTask_MoveTo::UBTTask_MoveTo()
{
	NodeName = TEXT("Move To");
}

FString UBTTask_MoveTo::GetStaticDescription() const
{
	return FString::Printf(TEXT("%s: %s"), *GetNodeName(), *BlackboardKey.SelectedKeyName.ToString());
}

EBTNodeResult::Type UBTTask_MoveTo::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	// Drops a binding left from an earlier run, so one node never listens twice.
	Unbind();
	AAIController* AI = Cast<AAIController>(OwnerComp.GetAIOwner());
	const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	if (!AI || !Blackboard || !AI->GetPawn())
	{
		return EBTNodeResult::Failed;
	}
	const FBlackboardEntry* Entry = AwBlackboardKeys::EntryOf(*Blackboard, BlackboardKey);
	if (!Entry)
	{
		return EBTNodeResult::Failed;
	}
	FAIMoveRequest Request;
	if (Entry->KeyType == EBlackboardKeyType::Object)
	{
		const AActor* Goal = Cast<AActor>(Blackboard->GetValueAsObject(BlackboardKey.SelectedKeyName));
		if (!Goal)
		{
			return EBTNodeResult::Failed;
		}
		Request.SetGoalActor(Goal);
	}
	else if (Entry->KeyType == EBlackboardKeyType::Vector && Blackboard->IsVectorValueSet(BlackboardKey.SelectedKeyName))
	{
		Request.SetGoalLocation(Blackboard->GetValueAsVector(BlackboardKey.SelectedKeyName));
	}
	else
	{
		return EBTNodeResult::Failed;
	}
	Request.SetAcceptanceRadius(AcceptableRadius)
		.SetCanStrafe(bAllowStrafe)
		.SetAllowPartialPath(bAllowPartialPath)
		.SetUsePathfinding(bUsePathfinding)
		.SetProjectGoalLocation(bProjectGoalLocation)
		.SetReachTestIncludesAgentRadius(bReachTestIncludesAgentRadius)
		.SetReachTestIncludesGoalRadius(bReachTestIncludesGoalRadius);

	// The task is not yet subscribed here, so completions broadcast during this call do not reach
	// it.
	const FPathFollowingRequestResult Result = AI->MoveTo(Request);
	if (Result.Code == EPathFollowingRequestResult::AlreadyAtGoal)
	{
		return EBTNodeResult::Succeeded;
	}
	if (Result.Code != EPathFollowingRequestResult::RequestSuccessful)
	{
		return EBTNodeResult::Failed;
	}
	Controller = AI;
	Owner = &OwnerComp;
	MoveRequestID = Result.MoveId;
	MoveFinishedHandle = AI->ReceiveMoveCompleted.AddUObject(this, &UBTTask_MoveTo::OnMoveFinished);
	return EBTNodeResult::InProgress;
}

void UBTTask_MoveTo::OnMoveFinished(FAIRequestID RequestID, EPathFollowingResult::Type Result)
{
	// The controller's event also reports other moves; only the id stored by ExecuteTask may end
	// this task.
	if (!MoveRequestID.IsValid() || RequestID != MoveRequestID)
	{
		return;
	}
	// Read before Unbind, which resets Owner.
	UBehaviorTreeComponent* OwnerComp = Owner.Get();
	Unbind();
	if (OwnerComp)
	{
		FinishLatentTask(*OwnerComp, Result == EPathFollowingResult::Success ? EBTNodeResult::Succeeded : EBTNodeResult::Failed);
	}
}

EBTNodeResult::Type UBTTask_MoveTo::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	AAIController* AI = Controller.Get();
	// Copied because Unbind clears it. Unbinding comes before StopMovement, so the completion of
	// the stopped move cannot call back into this task.
	const FAIRequestID RequestID = MoveRequestID;
	Unbind();
	// A newer move, started by someone else, has another id and keeps running.
	if (AI && RequestID.IsValid() && AI->GetCurrentMoveRequestID() == RequestID)
	{
		AI->StopMovement();
	}
	return EBTNodeResult::Aborted;
}

void UBTTask_MoveTo::OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult)
{
	Unbind();
}

// Repeated calls have no further effect, since Controller is null after the first.
void UBTTask_MoveTo::Unbind()
{
	if (AAIController* AI = Controller.Get())
	{
		AI->ReceiveMoveCompleted.Remove(MoveFinishedHandle);
	}
	MoveFinishedHandle.Reset();
	Controller.Reset();
	Owner.Reset();
	MoveRequestID = FAIRequestID();
}
