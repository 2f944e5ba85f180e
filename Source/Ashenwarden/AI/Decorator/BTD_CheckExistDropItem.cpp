/*
 * Passes when the stage manager's list of drop items is not empty.
 */
#include "Ashenwarden/AI/Decorator/BTD_CheckExistDropItem.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Battle/BattleStageManager.h"

UBTD_CheckExistDropItem::UBTD_CheckExistDropItem()
{
	NodeName = TEXT("Exist DropItem");
	bConditionReadOnly = true;
}

bool UBTD_CheckExistDropItem::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UBattleStageManager* StageManager = UBattleStageManager::_Instance.Get();
	// Without a world or a stage manager the condition is false, and these tests come first so
	// that the list is read only when a manager exists.
	return OwnerComp.GetWorld() && StageManager && StageManager->GetDropItems().Num() > 0;
}

FString UBTD_CheckExistDropItem::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("Exist DropItem Check"), TEXT("Not Exist DropItem Check"));
}
