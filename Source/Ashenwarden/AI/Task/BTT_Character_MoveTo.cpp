#include "Ashenwarden/AI/Task/BTT_Character_MoveTo.h"

UBTT_Character_MoveTo::UBTT_Character_MoveTo()
{
	NodeName = TEXT("MoveTo Enemy");
}

EBTNodeResult::Type UBTT_Character_MoveTo::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	return EBTNodeResult::Failed;
}

FString UBTT_Character_MoveTo::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
