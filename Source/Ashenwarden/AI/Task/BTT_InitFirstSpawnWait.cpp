/*
 * Writes zero to the first-spawn wait on the tree's blackboard and succeeds, or fails when there
 * is no blackboard.
 */
#include "Ashenwarden/AI/Task/BTT_InitFirstSpawnWait.h"

#include "Ashenwarden/Character/QVAIController.h"

UBTT_InitFirstSpawnWait::UBTT_InitFirstSpawnWait()
{
	NodeName = TEXT("Init FirstSpawnWait");
}

EBTNodeResult::Type UBTT_InitFirstSpawnWait::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	if (!Blackboard)
	{
		return EBTNodeResult::Failed;
	}
	// The key name comes from the controller class, so this node has no key selector to configure
	// or resolve.
	Blackboard->SetValueAsFloat(AQVAIController::FirstSpawnWait, 0.0f);
	return EBTNodeResult::Succeeded;
}

FString UBTT_InitFirstSpawnWait::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
