#include "Ashenwarden/AI/Task/BTT_InitFirstSpawnWait.h"

UBTT_InitFirstSpawnWait::UBTT_InitFirstSpawnWait()
{
	NodeName = TEXT("Init FirstSpawnWait");
}

EBTNodeResult::Type UBTT_InitFirstSpawnWait::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	return EBTNodeResult::Failed;
}

FString UBTT_InitFirstSpawnWait::GetStaticDescription() const
{
	return Super::GetStaticDescription();
}
