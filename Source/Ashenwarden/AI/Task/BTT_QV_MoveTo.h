// UBTT_QV_MoveTo: the engine's latent move-to for living characters; the character enters CS_Move while the move runs.
#pragma once

#include "Engine/AIModule/BTTask_MoveTo.h"

class UBTT_QV_MoveTo : public UBTTask_MoveTo
{
	AW_CLASS(UBTT_QV_MoveTo, UBTTask_MoveTo)

public:
	UBTT_QV_MoveTo();

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	FString GetStaticDescription() const override;
	void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult) override;
};
