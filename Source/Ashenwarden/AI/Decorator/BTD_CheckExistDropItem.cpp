#include "Ashenwarden/AI/Decorator/BTD_CheckExistDropItem.h"

UBTD_CheckExistDropItem::UBTD_CheckExistDropItem()
{
	NodeName = TEXT("Exist DropItem");
}

bool UBTD_CheckExistDropItem::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return false;
}

FString UBTD_CheckExistDropItem::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
