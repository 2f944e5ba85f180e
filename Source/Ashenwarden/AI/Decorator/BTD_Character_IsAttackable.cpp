#include "Ashenwarden/AI/Decorator/BTD_Character_IsAttackable.h"

UBTD_Character_IsAttackable::UBTD_Character_IsAttackable()
{
	NodeName = TEXT("IsAttackable");
}

bool UBTD_Character_IsAttackable::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Character_IsAttackable::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
