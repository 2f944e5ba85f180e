/*
 * Looks at the team's hero instead of the controlled character itself: the character supplies the
 * team id, and the team manager supplies the hero.
 */
#include "Ashenwarden/AI/Decorator/BTD_Player_IsState.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Battle/TeamManager.h"

UBTD_Player_IsState::UBTD_Player_IsState()
{
	NodeName = TEXT("IsState");
	bConditionReadOnly = true;
}

bool UBTD_Player_IsState::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UTeamManager* Teams = UTeamManager::Get();
	const AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	const AQVCharacter* Hero = Teams && Character ? Teams->GetPlayerCharacter(Character->GetTeamID()) : nullptr;
	// With no team manager, character or hero the raw condition is false, whichever state is set
	// on the node.
	return Hero && Hero->State_ == State;
}

FString UBTD_Player_IsState::GetStaticDescription() const
{
	const FString StateName = AwBTNodes::StateName(State);
	return FString::Printf(IsInversed() ? TEXT("State != %s") : TEXT("State == %s"), *StateName);
}
