#include "Ashenwarden/AI/Decorator/BTD_Character_IsState.h"

UBTD_Character_IsState::UBTD_Character_IsState()
{
	NodeName = TEXT("IsState");
}

bool UBTD_Character_IsState::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Character_IsState::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
