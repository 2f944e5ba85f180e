/*
 * Sends the character towards its present enemy with a single move request and sets its state to
 * match the answer. It does not wait for arrival, so following a moving enemy takes repeated runs
 * of the task.
 */
#include "Ashenwarden/AI/Task/BTT_Character_MoveTo.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Character/QVAIController.h"

UBTT_Character_MoveTo::UBTT_Character_MoveTo()
{
	NodeName = TEXT("MoveTo Enemy");
}

EBTNodeResult::Type UBTT_Character_MoveTo::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	AQVAIController* AI = Cast<AQVAIController>(OwnerComp.GetAIOwner());
	if (!Character || !AI)
	{
		return EBTNodeResult::Failed;
	}
	const AQVCharacter* Enemy = Character->GetEnemyPresent();
	if (!Enemy || !Character->IsMovable())
	{
		return EBTNodeResult::Failed;
	}
	const FVector EnemyLocation = Enemy->GetActorLocation();
	// The goal keeps the character's own height, so an enemy standing higher or lower changes only
	// the X and Y aimed for.
	const FVector Destination(EnemyLocation.X, EnemyLocation.Y, Character->GetActorLocation().Z);
	if (AI->MoveToTarget(Destination) != EPathFollowingRequestResult::Failed)
	{
		Character->SetState(ECharState::CS_Move, 0);
	}
	else
	{
		Character->SetStateStand();
	}
	return EBTNodeResult::Succeeded;
}

FString UBTT_Character_MoveTo::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
