// AMonsterAIController: the AI controller of monsters and bosses. It runs the controller's tree on
// its blackboard as every battle AI controller does, except that a stage kind listed in
// StageTypeOverride_BTAsset (with a tree) runs that tree instead, and the blackboard starts with the
// monster's current enemy. The trees and the blackboard come from the controller's class asset
// (BTAsset, BBAsset, StageTypeOverride_BTAssetPaths); a tree that does not pass its load checks is
// not run: the monster then stands without a tree (the one load error names the asset and node).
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
	// Set in code; empty by default. A null tree for a kind leaves the other entries and BTAsset.
	TMap<EBattleKind, UBehaviorTree*> StageTypeOverride_BTAsset;
	// The same by asset path, as the controller's class asset gives it; StageTypeOverride_BTAsset
	// is asked first.
	TMap<EBattleKind, TSoftObjectPtr<UBehaviorTree>> StageTypeOverride_BTAssetPaths;
	AW_REFLECT(BTAsset, BBAsset, StageTypeOverride_BTAssetPaths)

	void RunAI() override;

	// The tree RunAI starts for the stage kind.
	UBehaviorTree* GetTreeForStage(EBattleKind StageKind);
};
