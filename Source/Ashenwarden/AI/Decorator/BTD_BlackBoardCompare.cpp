#include "Ashenwarden/AI/Decorator/BTD_BlackBoardCompare.h"

UBTD_BlackBoardCompare::UBTD_BlackBoardCompare()
{
	NodeName = TEXT("Compare BlackBoard(Decorator)");
}

bool UBTD_BlackBoardCompare::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_BlackBoardCompare::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}

void UBTD_BlackBoardCompare::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
}
