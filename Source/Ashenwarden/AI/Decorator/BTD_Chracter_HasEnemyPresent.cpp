#include "Ashenwarden/AI/Decorator/BTD_Chracter_HasEnemyPresent.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"

UBTD_Chracter_HasEnemyPresent::UBTD_Chracter_HasEnemyPresent()
{
	NodeName = TEXT("Has EnemyPresent");
	// Not read-only (a dead enemy is cleared), but once asked the enemy is either alive or none:
	// an ask right after answers the same and clears nothing.
	bSettlesOnFirstAsk = true;
}

bool UBTD_Chracter_HasEnemyPresent::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	AQVCharacter* Character = AwBTNodes::ControlledCharacter(OwnerComp);
	AQVCharacter* Enemy = Character ? Character->GetEnemyPresent() : nullptr;
	if (!Enemy)
	{
		return false;
	}
	if (Enemy->IsDead())
	{
		// A dead enemy is forgotten here, so that the next search picks a new one.
		Character->SetEnemyPresent(nullptr);
		return false;
	}
	return true;
}

FString UBTD_Chracter_HasEnemyPresent::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("EnemyPresent != null"), TEXT("EnemyPresent == null"));
}
