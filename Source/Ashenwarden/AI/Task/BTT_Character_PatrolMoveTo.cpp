#include "Ashenwarden/AI/Task/BTT_Character_PatrolMoveTo.h"

UBTT_Character_PatrolMoveTo::UBTT_Character_PatrolMoveTo()
{
	NodeName = TEXT("Patrol MoveTo");
}

EBTNodeResult::Type UBTT_Character_PatrolMoveTo::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	return EBTNodeResult::Failed;
}

FString UBTT_Character_PatrolMoveTo::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}

void UBTT_Character_PatrolMoveTo::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
}
