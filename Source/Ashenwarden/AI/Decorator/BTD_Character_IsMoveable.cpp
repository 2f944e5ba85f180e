/*
 * Asks the character's own IsMovable at each evaluation, so the node keeps no state that could go
 * stale.
 */
#include "Ashenwarden/AI/Decorator/BTD_Character_IsMoveable.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"

UBTD_Character_IsMoveable::UBTD_Character_IsMoveable()
{
	NodeName = TEXT("isMoveable");
	bConditionReadOnly = true;
}

bool UBTD_Character_IsMoveable::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	// The null check guards the call and gives false without a controlled character.
	return Character && Character->IsMovable();
}

FString UBTD_Character_IsMoveable::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("Is Moveable"), TEXT("Isn't Moveable"));
}
