#include "Ashenwarden/AI/Task/BTT_BlackBoardCompare.h"

UBTT_BlackBoardCompare::UBTT_BlackBoardCompare()
{
	NodeName = TEXT("Compare Blackboard(Task)");
}

EBTNodeResult::Type UBTT_BlackBoardCompare::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	return EBTNodeResult::Failed;
}

FString UBTT_BlackBoardCompare::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}

void UBTT_BlackBoardCompare::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
}

EBBCompare UBTT_BlackBoardCompare::ConvertType(int32 CompareResult)
{
	switch (CompareResult)
	{
	case -1:
		return EBBCompare::Less;
	case 0:
		return EBBCompare::Equal;
	case 1:
		return EBBCompare::Greater;
	default:
		return EBBCompare::NotEqual;
	}
}
