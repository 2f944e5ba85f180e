// The game's behaviour-tree service classes, registered by name so that tree assets can name them,
// and the checked loading of the tree and blackboard assets the game's AI controllers run.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Framework/SoftObjectPtr.h"

namespace AwGameAINodes
{
	// Registers every service class by name.
	void RegisterServiceClasses();
	// Every game node class: decorators, tasks and services.
	void RegisterAllNodeClasses();
}

namespace AwAITreeAssets
{
	// The tree of the path when it loads and passes UBehaviorTree::IsValidForUse (its one error is
	// logged otherwise); null otherwise. The game's node classes are registered first.
	UBehaviorTree* LoadTree(const FString& Path);
	// The blackboard of the path when it loads without errors (logged once per asset otherwise).
	UBlackboardData* LoadBlackboard(const FString& Path);
	// Points the two references at the paths when their assets pass the checks above; a reference
	// whose asset does not is left empty.
	void LoadInto(TSoftObjectPtr<UBehaviorTree>& Tree, TSoftObjectPtr<UBlackboardData>& Blackboard, const FString& TreePath,
		const FString& BlackboardPath);
	// The tree when it passes the check (null for null).
	UBehaviorTree* Checked(UBehaviorTree* Tree);
}
