/*
 * On each tick the base service runs first, then the AI controller owning the tree is told to stop
 * moving; without one, nothing is stopped.
 */
#include "Ashenwarden/AI/Service/BTS_StopMovement.h"

#include "Engine/Character/AIController.h"

UBTS_StopMovement::UBTS_StopMovement()
{
	NodeName = TEXT("Stop Movement");
}

void UBTS_StopMovement::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	Super::TickNode(OwnerComp, NodeMemory, DeltaSeconds);
	if (AAIController* Controller = Cast<AAIController>(OwnerComp.GetAIOwner()))
	{
		Controller->StopMovement();
	}
}
