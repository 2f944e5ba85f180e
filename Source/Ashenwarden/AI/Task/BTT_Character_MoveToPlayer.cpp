#include "Ashenwarden/AI/Task/BTT_Character_MoveToPlayer.h"

UBTT_Character_MoveToPlayer::UBTT_Character_MoveToPlayer()
{
	NodeName = TEXT("MoveTo Player");
}

EBTNodeResult::Type UBTT_Character_MoveToPlayer::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	return EBTNodeResult::Failed;
}

FString UBTT_Character_MoveToPlayer::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
