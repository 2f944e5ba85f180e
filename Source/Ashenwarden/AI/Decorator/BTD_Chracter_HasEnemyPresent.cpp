#include "Ashenwarden/AI/Decorator/BTD_Chracter_HasEnemyPresent.h"

UBTD_Chracter_HasEnemyPresent::UBTD_Chracter_HasEnemyPresent()
{
	NodeName = TEXT("Has EnemyPresent");
}

bool UBTD_Chracter_HasEnemyPresent::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_Chracter_HasEnemyPresent::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
