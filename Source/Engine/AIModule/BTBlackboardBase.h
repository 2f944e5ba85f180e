// The bases of nodes that work on one blackboard key of their own, BlackboardKey: a decorator and a
// task. The key resolves against the tree's blackboard when the node is placed in its tree.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

namespace AwBlackboardKeys
{
	// Resolves the selector against the tree's blackboard asset (nothing without one).
	void ResolveKey(FBlackboardKeySelector& Key, const UBehaviorTree& Asset);
	// The selector's key on this blackboard: its resolved id when it has one, else found by name.
	FBlackboard::FKey KeyOn(const UBlackboardComponent& Blackboard, const FBlackboardKeySelector& Key);
	// The entry of the selector's key on this blackboard's asset; null when there is none.
	const FBlackboardEntry* EntryOf(const UBlackboardComponent& Blackboard, const FBlackboardKeySelector& Key);
}

class UBTDecorator_BlackboardBase : public UBTDecorator
{
	AW_CLASS(UBTDecorator_BlackboardBase, UBTDecorator)

public:
	FBlackboardKeySelector BlackboardKey;
	AW_REFLECT_DERIVED(UBTDecorator, BlackboardKey)

	void InitializeFromAsset(UBehaviorTree& Asset) override;
	FName GetSelectedBlackboardKey() const { return BlackboardKey.SelectedKeyName; }
};

class UBTTask_BlackboardBase : public UBTTaskNode
{
	AW_CLASS(UBTTask_BlackboardBase, UBTTaskNode)

public:
	FBlackboardKeySelector BlackboardKey;
	AW_REFLECT_DERIVED(UBTNode, BlackboardKey)

	void InitializeFromAsset(UBehaviorTree& Asset) override;
	FName GetSelectedBlackboardKey() const { return BlackboardKey.SelectedKeyName; }
};
