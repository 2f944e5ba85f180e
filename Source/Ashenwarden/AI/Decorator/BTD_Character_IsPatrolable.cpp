/*
 * Compares a movable character's stored patrol start time with the world clock.
 */
#include "Ashenwarden/AI/Decorator/BTD_Character_IsPatrolable.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Engine/Framework/World.h"

UBTD_Character_IsPatrolable::UBTD_Character_IsPatrolable()
{
	NodeName = TEXT("IsPatrolable");
	bConditionReadOnly = true;
}

bool UBTD_Character_IsPatrolable::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const AQVAIController* AI = Cast<AQVAIController>(OwnerComp.GetAIOwner());
	const AQVCharacter* Character = AI ? Cast<AQVCharacter>(AI->GetPawn()) : nullptr;
	const UWorld* World = Character ? Character->GetWorld() : nullptr;
	// A missing controller, pawn or world ends here, as does a character that may not move,
	// whatever its start time.
	if (!Character || !World || !Character->IsMovable())
	{
		return false;
	}
	// The field is a point in world time, not a duration: 12.5 fails at 12 seconds and passes from
	// 12.5 on.
	return Character->PatrolMoveStartTime_ <= float(World->GetTimeSeconds());
}

FString UBTD_Character_IsPatrolable::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("Is Patrolable"), TEXT("Isn't Patrolable"));
}
