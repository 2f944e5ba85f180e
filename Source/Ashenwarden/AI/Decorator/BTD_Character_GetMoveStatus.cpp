#include "Ashenwarden/AI/Decorator/BTD_Character_GetMoveStatus.h"

UBTD_Character_GetMoveStatus::UBTD_Character_GetMoveStatus()
{
	NodeName = TEXT("GetMoveStatus");
}

bool UBTD_Character_GetMoveStatus::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Character_GetMoveStatus::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
