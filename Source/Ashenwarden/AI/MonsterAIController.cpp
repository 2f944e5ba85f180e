#include "Ashenwarden/AI/MonsterAIController.h"

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Engine/AIModule/BTBuiltinNodes.h"

UBehaviorTree* AMonsterAIController::GetTreeForStage(EBattleKind StageKind)
{
	if (UBehaviorTree* const* Override = StageTypeOverride_BTAsset.Find(StageKind); Override && *Override)
	{
		return *Override;
	}
	return BTAsset.LoadSynchronous();
}

void AMonsterAIController::RunAI()
{
	// The kind of the current stage, as the battle stage manager answers it.
	UBehaviorTree* Tree = GetTreeForStage(GetBattleStageServices().GetCurrentBattleKind());
	UBlackboardComponent* Blackboard = nullptr;
	if (!AwAIBrain::UseBlackboard(*this, BBAsset.LoadSynchronous(), Blackboard))
	{
		return;
	}
	Update_BlackBoardValue();
	ResetEnemyPresent();
	if (!AwAIBrain::RunBehaviorTree(*this, Tree))
	{
		return;
	}
	if (UBehaviorTreeComponent* Brain = GetBehaviorTreeComponent(); Brain && Brain->IsPaused())
	{
		Brain->ResumeLogic(TEXT("Start Ai"));
	}
}
