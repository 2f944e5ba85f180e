#include "Ashenwarden/AI/Task/BTT_BlackboardInit.h"

UBTT_BlackboardInit::UBTT_BlackboardInit()
{
	NodeName = TEXT("BlackboardInit");
}

EBTNodeResult::Type UBTT_BlackboardInit::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	return EBTNodeResult::Failed;
}

FString UBTT_BlackboardInit::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
