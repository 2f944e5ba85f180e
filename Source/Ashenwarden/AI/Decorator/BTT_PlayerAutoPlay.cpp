#include "Ashenwarden/AI/Decorator/BTT_PlayerAutoPlay.h"

UBTT_PlayerAutoPlay::UBTT_PlayerAutoPlay()
{
	NodeName = TEXT("Player_IsAutoPlay");
}

bool UBTT_PlayerAutoPlay::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTT_PlayerAutoPlay::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
