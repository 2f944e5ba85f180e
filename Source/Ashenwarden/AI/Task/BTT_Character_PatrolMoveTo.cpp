/*
 * Starts a patrol move and then holds the branch, using the character's state as the memory
 * between runs. A run that gets its move accepted sets CS_PatrolMove and succeeds; a later run
 * that still finds that state stays in progress and requests no second move.
 */
#include "Ashenwarden/AI/Task/BTT_Character_PatrolMoveTo.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Engine/AIModule/BTBlackboardBase.h"

UBTT_Character_PatrolMoveTo::UBTT_Character_PatrolMoveTo()
{
	NodeName = TEXT("Patrol MoveTo");
}

void UBTT_Character_PatrolMoveTo::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
	AwBlackboardKeys::ResolveKey(BlackboardKey, Asset);
}

EBTNodeResult::Type UBTT_Character_PatrolMoveTo::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	AQVAIController* AI = Cast<AQVAIController>(OwnerComp.GetAIOwner());
	const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	// The null test on Character must come before IsMovable, which is called through it.
	if (!Character || !Character->IsMovable() || !AI || !Blackboard)
	{
		return EBTNodeResult::Failed;
	}
	if (Character->State_ == ECharState::CS_PatrolMove)
	{
		// Already on its way: the patrol runs until the tree leaves this branch.
		return EBTNodeResult::InProgress;
	}
	// An unset point (no patrol point found yet) is a move that cannot start.
	if (Blackboard->IsVectorValueSet(BlackboardKey.SelectedKeyName))
	{
		FVector Destination = Blackboard->GetValueAsVector(BlackboardKey.SelectedKeyName);
		// The stored point's height is replaced by the character's own, so only its X and Y steer
		// the move.
		Destination.Z = Character->GetActorLocation().Z;
		if (AI->MoveToTarget(Destination) != EPathFollowingRequestResult::Failed)
		{
			// The state is set only after acceptance. Setting it on a refused request would make
			// the next run wait for a patrol that never began.
			Character->SetState(ECharState::CS_PatrolMove, 0);
		}
	}
	return EBTNodeResult::Succeeded;
}

FString UBTT_Character_PatrolMoveTo::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
