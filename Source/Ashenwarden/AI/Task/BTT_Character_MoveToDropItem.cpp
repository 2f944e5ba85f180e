#include "Ashenwarden/AI/Task/BTT_Character_MoveToDropItem.h"

UBTT_Character_MoveToDropItem::UBTT_Character_MoveToDropItem()
{
	NodeName = TEXT("MoveTo DropItem");
}

EBTNodeResult::Type UBTT_Character_MoveToDropItem::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	return EBTNodeResult::Failed;
}

FString UBTT_Character_MoveToDropItem::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}

void UBTT_Character_MoveToDropItem::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
}
