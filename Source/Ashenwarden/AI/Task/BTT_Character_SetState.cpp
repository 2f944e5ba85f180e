/*
 * Puts the controlled pawn into the configured state and succeeds at once; it fails only when that
 * pawn is not a battle character.
 */
#include "Ashenwarden/AI/Task/BTT_Character_SetState.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"

UBTT_Character_SetState::UBTT_Character_SetState()
{
	NodeName = TEXT("SetState");
}

EBTNodeResult::Type UBTT_Character_SetState::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	if (!Character)
	{
		return EBTNodeResult::Failed;
	}
	Character->SetState(State, 0);
	return EBTNodeResult::Succeeded;
}

FString UBTT_Character_SetState::GetStaticDescription() const
{
	// Appends the state's name, such as CS_Stand, so nodes with different states can be told
	// apart.
	return FString::Printf(TEXT("%s: %s"), *Super::GetStaticDescription(), *AwBTNodes::StateName(State));
}
