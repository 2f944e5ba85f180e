#include "Ashenwarden/AI/Decorator/BTD_Character_IsInRange_Enemy.h"

UBTD_Character_IsInRange_Enemy::UBTD_Character_IsInRange_Enemy()
{
	NodeName = TEXT("IsInRange Enemy");
}

bool UBTD_Character_IsInRange_Enemy::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Character_IsInRange_Enemy::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
