/*
 * Wraps the engine's move task with a check that the pawn is a living battle character, and sets
 * the moving state once the engine has taken the move.
 */
#include "Ashenwarden/AI/Task/BTT_QV_MoveTo.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"

UBTT_QV_MoveTo::UBTT_QV_MoveTo()
{
	NodeName = TEXT("MoveTo Custom");
}

EBTNodeResult::Type UBTT_QV_MoveTo::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	if (!Character || Character->IsDead())
	{
		return EBTNodeResult::Failed;
	}
	const EBTNodeResult::Type Result = Super::ExecuteTask(OwnerComp, NodeMemory);
	// Both a move in progress and one that succeeds at once set the state; only a failure leaves
	// it untouched.
	if (Result != EBTNodeResult::Failed)
	{
		Character->SetState(ECharState::CS_Move, 0);
	}
	return Result;
}

void UBTT_QV_MoveTo::OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult)
{
	Super::OnTaskFinished(OwnerComp, NodeMemory, TaskResult);
}

FString UBTT_QV_MoveTo::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
