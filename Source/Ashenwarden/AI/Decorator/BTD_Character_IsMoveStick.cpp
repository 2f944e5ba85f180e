/*
 * Reads the joystick flag from the pawn itself, not from its AI controller.
 */
#include "Ashenwarden/AI/Decorator/BTD_Character_IsMoveStick.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"

UBTD_Character_IsMoveStick::UBTD_Character_IsMoveStick()
{
	NodeName = TEXT("isMoveable");
	bConditionReadOnly = true;
}

bool UBTD_Character_IsMoveStick::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	// No pawn, or a pawn that is not an AQVPlayerCharacter, gives null and makes the raw condition
	// false.
	const AQVPlayerCharacter* Hero = Cast<AQVPlayerCharacter>(OwnerComp.GetPawn());
	return Hero && Hero->IsMoveStick();
}

FString UBTD_Character_IsMoveStick::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("Is MoveStick"), TEXT("Isn't MoveStick"));
}
