// AMonsterAIController: the AI controller of monsters and bosses. It runs the controller's tree on
// its blackboard as every battle AI controller does, except that a stage kind listed in
// StageTypeOverride_BTAsset (with a tree) runs that tree instead, and the blackboard starts with the
// monster's current enemy.
//
// Decision of this engine: its path following is the plain component (the engine has no crowd
// avoidance); moves, focus and the debounced MoveToTarget are the base controller's.
#pragma once

#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Table/BattleContentEnums.h"

class UBehaviorTree;

class AMonsterAIController : public AQVAIController
{
	AW_CLASS(AMonsterAIController, AQVAIController)

public:
	// Set in assets; empty by default. A null tree for a kind leaves the controller's BTAsset.
	TMap<EBattleKind, UBehaviorTree*> StageTypeOverride_BTAsset;

	void RunAI() override;

	// The tree RunAI starts for the stage kind.
	UBehaviorTree* GetTreeForStage(EBattleKind StageKind);
};
