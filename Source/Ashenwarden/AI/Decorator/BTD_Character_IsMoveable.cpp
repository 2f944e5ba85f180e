#include "Ashenwarden/AI/Decorator/BTD_Character_IsMoveable.h"

UBTD_Character_IsMoveable::UBTD_Character_IsMoveable()
{
	NodeName = TEXT("isMoveable");
}

bool UBTD_Character_IsMoveable::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Character_IsMoveable::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
