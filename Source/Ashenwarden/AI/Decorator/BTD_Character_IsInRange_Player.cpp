/*
 * Finds the hero through the team of the controlled character and tests the horizontal gap between
 * the two against a blackboard range.
 */
#include "Ashenwarden/AI/Decorator/BTD_Character_IsInRange_Player.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Battle/TeamManager.h"

UBTD_Character_IsInRange_Player::UBTD_Character_IsInRange_Player()
{
	NodeName = TEXT("IsInRange Player");
	bConditionReadOnly = true;
}

bool UBTD_Character_IsInRange_Player::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UTeamManager* Teams = UTeamManager::Get();
	const AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	// Without a team manager or a controlled character there is no hero, and the condition fails
	// below.
	const AQVCharacter* Hero = Teams && Character ? Teams->GetPlayerCharacter(Character->GetTeamID()) : nullptr;
	const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	if (!Hero || !Blackboard)
	{
		return false;
	}
	// The range is the tree's own: the float in BlackboardKey (a key of another type reads as 0).
	const float Range = Blackboard->GetValueAsFloat(BlackboardKey.SelectedKeyName);
	// Centres 250 apart with radii 40 and 60 leave a gap of 150, which passes for range 151 but
	// not for 150.
	const double Gap = AwBTNodes::HorizontalDistance(*Character, *Hero) - Character->GetBodyRadius() - Hero->GetBodyRadius();
	return Gap < double(Range);
}

FString UBTD_Character_IsInRange_Player::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("In Range"), TEXT("Out Range"));
}
