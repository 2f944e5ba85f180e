#include "Ashenwarden/AI/Decorator/BTD_Character_IsInRange.h"

UBTD_Character_IsInRange::UBTD_Character_IsInRange()
{
	NodeName = TEXT("IsInRange Character");
}

bool UBTD_Character_IsInRange::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Character_IsInRange::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
