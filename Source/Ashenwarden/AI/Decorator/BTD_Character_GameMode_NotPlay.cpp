#include "Ashenwarden/AI/Decorator/BTD_Character_GameMode_NotPlay.h"

UBTD_Character_GameMode_NotPlay::UBTD_Character_GameMode_NotPlay()
{
	NodeName = TEXT("GameMode_NotPlay");
}

bool UBTD_Character_GameMode_NotPlay::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Character_GameMode_NotPlay::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
