/*
 * Compares the character's current state with the one set on the node; nothing but an exact match
 * passes.
 */
#include "Ashenwarden/AI/Decorator/BTD_Character_IsState.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"

UBTD_Character_IsState::UBTD_Character_IsState()
{
	NodeName = TEXT("IsState");
	bConditionReadOnly = true;
}

bool UBTD_Character_IsState::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	return Character && Character->State_ == State;
}

FString UBTD_Character_IsState::GetStaticDescription() const
{
	const FString StateName = AwBTNodes::StateName(State);
	// The operator follows IsInversed, so the text shows the condition as the tree applies it.
	return FString::Printf(IsInversed() ? TEXT("State != %s") : TEXT("State == %s"), *StateName);
}
