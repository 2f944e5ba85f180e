#include "Ashenwarden/AI/Decorator/BTD_Character_IsSkillable.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Character/QVPlayerSkillCharacter.h"

UBTD_Character_IsSkillable::UBTD_Character_IsSkillable()
{
	NodeName = TEXT("IsSkillable");
}

bool UBTD_Character_IsSkillable::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	// Only the hero and its kin choose skills here; the skill id found is 0 when none is usable.
	const AQVPlayerSkillCharacter* Character = Cast<AQVPlayerSkillCharacter>(OwnerComp.GetPawn());
	return Character && Character->GetSkillAvailable() != 0;
}

FString UBTD_Character_IsSkillable::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("Is Skillable"), TEXT("Isn't Skillable"));
}
