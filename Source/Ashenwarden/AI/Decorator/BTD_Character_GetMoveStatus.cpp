/*
 * Asks the owning AI controller for its path-following status and passes on Moving alone; a paused
 * path counts as not moving.
 */
#include "Ashenwarden/AI/Decorator/BTD_Character_GetMoveStatus.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Character/QVAIController.h"

UBTD_Character_GetMoveStatus::UBTD_Character_GetMoveStatus()
{
	NodeName = TEXT("GetMoveStatus");
	bConditionReadOnly = true;
}

bool UBTD_Character_GetMoveStatus::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	// Null without an owner or for a controller of another class, which makes the raw condition
	// false.
	const AQVAIController* AI = Cast<AQVAIController>(OwnerComp.GetAIOwner());
	return AI && AI->GetMoveStatus() == EPathFollowingStatus::Moving;
}

FString UBTD_Character_GetMoveStatus::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("Moving == true"), TEXT("Moving == false"));
}
