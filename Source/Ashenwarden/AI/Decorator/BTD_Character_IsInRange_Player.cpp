#include "Ashenwarden/AI/Decorator/BTD_Character_IsInRange_Player.h"

UBTD_Character_IsInRange_Player::UBTD_Character_IsInRange_Player()
{
	NodeName = TEXT("IsInRange Player");
}

bool UBTD_Character_IsInRange_Player::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Character_IsInRange_Player::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
