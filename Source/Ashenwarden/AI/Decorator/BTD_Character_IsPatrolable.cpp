#include "Ashenwarden/AI/Decorator/BTD_Character_IsPatrolable.h"

UBTD_Character_IsPatrolable::UBTD_Character_IsPatrolable()
{
	NodeName = TEXT("IsPatrolable");
}

bool UBTD_Character_IsPatrolable::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Character_IsPatrolable::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
