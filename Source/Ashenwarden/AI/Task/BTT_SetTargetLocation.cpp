#include "Ashenwarden/AI/Task/BTT_SetTargetLocation.h"

UBTT_SetTargetLocation::UBTT_SetTargetLocation()
{
	NodeName = TEXT("SetTargetLocation");
}

EBTNodeResult::Type UBTT_SetTargetLocation::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	return EBTNodeResult::Failed;
}

FString UBTT_SetTargetLocation::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}

void UBTT_SetTargetLocation::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
}
