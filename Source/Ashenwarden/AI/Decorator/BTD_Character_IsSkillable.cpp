#include "Ashenwarden/AI/Decorator/BTD_Character_IsSkillable.h"

UBTD_Character_IsSkillable::UBTD_Character_IsSkillable()
{
	NodeName = TEXT("IsSkillable");
}

bool UBTD_Character_IsSkillable::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Character_IsSkillable::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
