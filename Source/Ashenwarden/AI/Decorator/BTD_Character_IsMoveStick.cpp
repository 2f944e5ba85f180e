#include "Ashenwarden/AI/Decorator/BTD_Character_IsMoveStick.h"

UBTD_Character_IsMoveStick::UBTD_Character_IsMoveStick()
{
	NodeName = TEXT("isMoveable");
}

bool UBTD_Character_IsMoveStick::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Character_IsMoveStick::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
