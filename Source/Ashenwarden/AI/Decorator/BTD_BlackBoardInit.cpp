#include "Ashenwarden/AI/Decorator/BTD_BlackBoardInit.h"

UBTD_BlackBoardInit::UBTD_BlackBoardInit()
{
	NodeName = TEXT("BlackBoard Data Reset");
}

bool UBTD_BlackBoardInit::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_BlackBoardInit::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}

void UBTD_BlackBoardInit::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
}
