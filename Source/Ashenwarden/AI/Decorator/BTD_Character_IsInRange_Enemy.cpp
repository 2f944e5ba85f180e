/*
 * Measures the horizontal gap between the controlled character and its present enemy and tests it
 * against a blackboard range.
 */
#include "Ashenwarden/AI/Decorator/BTD_Character_IsInRange_Enemy.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"

UBTD_Character_IsInRange_Enemy::UBTD_Character_IsInRange_Enemy()
{
	NodeName = TEXT("IsInRange Enemy");
	bConditionReadOnly = true;
}

bool UBTD_Character_IsInRange_Enemy::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	const AQVCharacter* Enemy = Character ? Character->GetEnemyPresent() : nullptr;
	const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	if (!Enemy || !Blackboard)
	{
		return false;
	}
	const FBlackboardEntry* Entry = AwBlackboardKeys::EntryOf(*Blackboard, BlackboardKey);
	// A missing key or one of another type fails here instead of being read as a range.
	if (!Entry || Entry->KeyType != EBlackboardKeyType::Float)
	{
		return false;
	}
	const float Range = Blackboard->GetValueAsFloat(BlackboardKey.SelectedKeyName);
	// Overlapping bodies give a negative gap: 100 between centres with radii 60 and 50 leaves -10,
	// which passes even for range 0.
	const double Gap = AwBTNodes::HorizontalDistance(*Character, *Enemy) - Character->GetBodyRadius() - Enemy->GetBodyRadius();
	return Gap < double(Range);
}

FString UBTD_Character_IsInRange_Enemy::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("In Range"), TEXT("Out Range"));
}
