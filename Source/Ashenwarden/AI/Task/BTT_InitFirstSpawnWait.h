// UBTT_InitFirstSpawnWait: ends the first-spawn wait: writes 0 to "FirstSpawnWait".
#pragma once

#include "Engine/AIModule/BehaviorTree.h"

class UBTT_InitFirstSpawnWait : public UBTTaskNode
{
	AW_CLASS(UBTT_InitFirstSpawnWait, UBTTaskNode)

public:
	UBTT_InitFirstSpawnWait();

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	FString GetStaticDescription() const override;
};
