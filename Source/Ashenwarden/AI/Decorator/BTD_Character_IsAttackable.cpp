/*
 * Hands the question to the character's own IsAttackable, so the rule for attacking is kept there
 * and not in the tree node.
 */
#include "Ashenwarden/AI/Decorator/BTD_Character_IsAttackable.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"

UBTD_Character_IsAttackable::UBTD_Character_IsAttackable()
{
	NodeName = TEXT("IsAttackable");
	bConditionReadOnly = true;
}

bool UBTD_Character_IsAttackable::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	// False without a controlled character.
	return Character && Character->IsAttackable();
}

FString UBTD_Character_IsAttackable::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("Is Attackable"), TEXT("Isn't Attackable"));
}
