#include "Ashenwarden/AI/Task/BTT_Character_SetState.h"

UBTT_Character_SetState::UBTT_Character_SetState()
{
	NodeName = TEXT("SetState");
}

EBTNodeResult::Type UBTT_Character_SetState::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	return EBTNodeResult::Failed;
}

FString UBTT_Character_SetState::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
