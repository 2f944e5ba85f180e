/*
 * Chooses the behaviour tree for the current stage kind and starts it on the controller's
 * blackboard. A start that lacks a usable tree or a named blackboard ends in StopAI, so nothing
 * half set up keeps running.
 */
#include "Ashenwarden/AI/MonsterAIController.h"

#include "Ashenwarden/AI/Service/BTGameServices.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Engine/AIModule/BTBuiltinNodes.h"

// The first source that yields a tree wins: code override, override path, then BTAsset. A null
// override or a path that fails to load falls through, but a loaded tree that fails RunAI's check
// does not fall back to BTAsset.
UBehaviorTree* AMonsterAIController::GetTreeForStage(EBattleKind StageKind)
{
	if (UBehaviorTree* const* Override = StageTypeOverride_BTAsset.Find(StageKind); Override && *Override)
	{
		return *Override;
	}
	if (const TSoftObjectPtr<UBehaviorTree>* Path = StageTypeOverride_BTAssetPaths.Find(StageKind); Path && !Path->IsNull())
	{
		AwGameAINodes::RegisterAllNodeClasses();
		if (UBehaviorTree* Tree = Path->LoadSynchronous())
		{
			return Tree;
		}
	}
	AwGameAINodes::RegisterAllNodeClasses();
	return BTAsset.LoadSynchronous();
}

void AMonsterAIController::RunAI()
{
	// The kind of the current stage, as the battle stage manager answers it.
	UBehaviorTree* Tree = AwAITreeAssets::Checked(GetTreeForStage(GetBattleStageServices().GetCurrentBattleKind()));
	UBlackboardData* Board = BBAsset.IsNull() ? nullptr : AwAITreeAssets::LoadBlackboard(BBAsset.ToString());
	// An unset BBAsset is allowed and passes a null board on; only a named one that fails to load
	// stops the AI.
	if (!Tree || (!BBAsset.IsNull() && !Board))
	{
		// No tree for this character (the asset's error was logged once when it was checked).
		StopAI();
		return;
	}
	UBlackboardComponent* Blackboard = nullptr;
	if (!AwAIBrain::UseBlackboard(*this, Board, Blackboard))
	{
		return;
	}
	// The values must be in place before the tree starts, because its first search may already
	// read them.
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
