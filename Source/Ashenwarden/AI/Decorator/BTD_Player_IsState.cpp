#include "Ashenwarden/AI/Decorator/BTD_Player_IsState.h"

UBTD_Player_IsState::UBTD_Player_IsState()
{
	NodeName = TEXT("IsState");
}

bool UBTD_Player_IsState::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Player_IsState::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
