/*
 * Takes a target and a range from the blackboard and tests the horizontal distance between the
 * target and the controlled character, so a difference in height does not count.
 */
#include "Ashenwarden/AI/Decorator/BTD_Character_IsInRange.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	// The capsule's radius times the smaller of its horizontal world scales; 0 without a capsule.
	double ScaledCapsuleRadius(const AQVCharacter& Character)
	{
		const UCapsuleComponent* Capsule = Character.GetCapsuleComponent();
		if (!Capsule)
		{
			return 0.0;
		}
		const FVector Scale = Capsule->GetComponentScale();
		// A radius of 40 with a scale of (2, 1.5, 1) gives 40 * 1.5 = 60.
		return double(Capsule->GetUnscaledCapsuleRadius()) * FMath::Min(Scale.X, Scale.Y);
	}
}

UBTD_Character_IsInRange::UBTD_Character_IsInRange()
{
	NodeName = TEXT("IsInRange Character");
	bConditionReadOnly = true;
}

bool UBTD_Character_IsInRange::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	if (!Blackboard)
	{
		return false;
	}
	// An empty key or an object of another class gives null and fails the condition.
	const AQVCharacter* Target = Cast<AQVCharacter>(Blackboard->GetValueAsObject(BlackboardKey.SelectedKeyName));
	const AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	if (!Target || !Character)
	{
		return false;
	}
	double Range = Blackboard->GetValueAsFloat(RangeKey.SelectedKeyName);
	if (UseCapsuleRange)
	{
		Range += ScaledCapsuleRadius(*Target) + ScaledCapsuleRadius(*Character);
	}
	// Comparing squares avoids a square root. The test is strict: range 300 with radii 40 and 60
	// passes at 399 between centres but not at 400.
	return Range * Range > AwBTNodes::HorizontalDistanceSquared(*Target, *Character);
}

FString UBTD_Character_IsInRange::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("In Range"), TEXT("Out Range"));
}
