/*
 * Ties key selectors to blackboards in two stages: the base decorator and task resolve theirs
 * against the tree asset's blackboard when initialised, and KeyOn and EntryOf later check that
 * result against the blackboard in use.
 */
#include "Engine/AIModule/BTBlackboardBase.h"

void AwBlackboardKeys::ResolveKey(FBlackboardKeySelector& Key, const UBehaviorTree& Asset)
{
	if (const UBlackboardData* Blackboard = Asset.GetBlackboardAsset())
	{
		Key.ResolveSelectedKey(*Blackboard);
	}
}

FBlackboard::FKey AwBlackboardKeys::KeyOn(const UBlackboardComponent& Blackboard, const FBlackboardKeySelector& Key)
{
	// A resolved ID counts only if it names the same key on this blackboard, since another one may
	// number its keys differently; otherwise the name decides.
	if (Key.IsSet() && Blackboard.IsValidKey(Key.GetSelectedKeyID()) && Blackboard.GetKeyName(Key.GetSelectedKeyID()) == Key.SelectedKeyName)
	{
		return Key.GetSelectedKeyID();
	}
	return Key.SelectedKeyName.IsNone() ? FBlackboard::InvalidKey : Blackboard.GetKeyID(Key.SelectedKeyName);
}

const FBlackboardEntry* AwBlackboardKeys::EntryOf(const UBlackboardComponent& Blackboard, const FBlackboardKeySelector& Key)
{
	const UBlackboardData* Asset = Blackboard.GetBlackboardAsset();
	const FBlackboard::FKey KeyID = KeyOn(Blackboard, Key);
	return Asset && KeyID != FBlackboard::InvalidKey ? Asset->GetKey(KeyID) : nullptr;
}

void UBTDecorator_BlackboardBase::InitializeFromAsset(UBehaviorTree& Asset)
{
	AwBlackboardKeys::ResolveKey(BlackboardKey, Asset);
}

void UBTTask_BlackboardBase::InitializeFromAsset(UBehaviorTree& Asset)
{
	AwBlackboardKeys::ResolveKey(BlackboardKey, Asset);
}
