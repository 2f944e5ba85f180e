#include "Ashenwarden/AI/Task/BTT_BlackBoardRandom.h"

UBTT_BlackBoardRandom::UBTT_BlackBoardRandom()
{
	NodeName = TEXT("BlackBoard Random(Task)");
}

EBTNodeResult::Type UBTT_BlackBoardRandom::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	return EBTNodeResult::Failed;
}

FString UBTT_BlackBoardRandom::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}

void UBTT_BlackBoardRandom::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
}
