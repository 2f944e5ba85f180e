/*
 * Uses a condition as a write step: evaluating it sets the destination key, and the result tells
 * whether there was a key to write. Both selectors are resolved when the asset is set up, and the
 * description repeats the type test on the blackboard asset to tell a copy from a clear.
 */
#include "Ashenwarden/AI/Decorator/BTD_BlackBoardInit.h"

#include "Engine/AIModule/BTBlackboardBase.h"

// bConditionReadOnly is not set here, because evaluation changes the blackboard.
UBTD_BlackBoardInit::UBTD_BlackBoardInit()
{
	NodeName = TEXT("BlackBoard Data Reset");
}

void UBTD_BlackBoardInit::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
	AwBlackboardKeys::ResolveKey(DestBlackBoard, Asset);
	AwBlackboardKeys::ResolveKey(SourceBlackBoard, Asset);
}

bool UBTD_BlackBoardInit::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	// A destination without a name fails before any lookup.
	if (!Blackboard || DestBlackBoard.SelectedKeyName.IsNone())
	{
		return false;
	}
	const FBlackboardEntry* Dest = AwBlackboardKeys::EntryOf(*Blackboard, DestBlackBoard);
	if (!Dest)
	{
		// No entry to write on this blackboard.
		return false;
	}
	const FBlackboardEntry* Source = AwBlackboardKeys::EntryOf(*Blackboard, SourceBlackBoard);
	const FBlackboard::FKey DestKey = AwBlackboardKeys::KeyOn(*Blackboard, DestBlackBoard);
	// A copy needs equal types. A missing source is not a failure: the destination is cleared and
	// the condition still passes, as it does for a float destination with an object source.
	if (Source && Source->KeyType == Dest->KeyType)
	{
		Blackboard->CopyKeyValue(AwBlackboardKeys::KeyOn(*Blackboard, SourceBlackBoard), DestKey);
	}
	else
	{
		Blackboard->ClearValue(DestKey);
	}
	return true;
}

FString UBTD_BlackBoardInit::GetStaticDescription() const
{
	// The key types are known once the keys resolved against the tree's blackboard.
	const UBlackboardData* Asset = GetBlackboardAsset();
	const FBlackboardEntry* Dest = Asset && DestBlackBoard.IsSet() ? Asset->GetKey(DestBlackBoard.GetSelectedKeyID()) : nullptr;
	const FBlackboardEntry* Source = Asset && SourceBlackBoard.IsSet() ? Asset->GetKey(SourceBlackBoard.GetSelectedKeyID()) : nullptr;
	if (Dest && Source && Dest->KeyType == Source->KeyType)
	{
		return TEXT("BlackBoard Reset : DestBlackBoard Value is SourceBlackBoard Value");
	}
	return TEXT("BlackBoard Reset : DestBlackBoard Value is DefaultValue(Clear)");
}
