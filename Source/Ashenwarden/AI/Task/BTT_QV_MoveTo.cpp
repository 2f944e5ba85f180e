#include "Ashenwarden/AI/Task/BTT_QV_MoveTo.h"

UBTT_QV_MoveTo::UBTT_QV_MoveTo()
{
	NodeName = TEXT("MoveTo Custom");
}

EBTNodeResult::Type UBTT_QV_MoveTo::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	return EBTNodeResult::Failed;
}

FString UBTT_QV_MoveTo::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}

void UBTT_QV_MoveTo::OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult)
{
	Super::OnTaskFinished(OwnerComp, NodeMemory, TaskResult);
}
