/*
 * Compares the values of two blackboard keys and turns the outcome into the success or failure of
 * the task. The keys are resolved against the tree asset at load, their entries are looked up at
 * run time, and the comparison is then matched with Operator.
 */
#include "Ashenwarden/AI/Task/BTT_BlackBoardCompare.h"

#include "Engine/AIModule/BTBlackboardBase.h"

UBTT_BlackBoardCompare::UBTT_BlackBoardCompare()
{
	NodeName = TEXT("Compare Blackboard(Task)");
}

void UBTT_BlackBoardCompare::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
	AwBlackboardKeys::ResolveKey(BlackboardKeyA, Asset);
	AwBlackboardKeys::ResolveKey(BlackboardKeyB, Asset);
}

EBBCompare UBTT_BlackBoardCompare::ConvertType(int32 CompareResult)
{
	switch (CompareResult)
	{
	case EBlackboardCompare::Less:
		return EBBCompare::Less;
	case EBlackboardCompare::Equal:
		return EBBCompare::Equal;
	case EBlackboardCompare::Greater:
		return EBBCompare::Greater;
	default:
		return EBBCompare::NotEqual;
	}
}

FString UBTT_BlackBoardCompare::KeyText(const FBlackboardKeySelector& Key)
{
	return Key.SelectedKeyName.IsNone() ? FString() : Key.SelectedKeyName.ToString();
}

EBTNodeResult::Type UBTT_BlackBoardCompare::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	if (!Blackboard)
	{
		return EBTNodeResult::Failed;
	}
	const FBlackboardEntry* A = AwBlackboardKeys::EntryOf(*Blackboard, BlackboardKeyA);
	const FBlackboardEntry* B = AwBlackboardKeys::EntryOf(*Blackboard, BlackboardKeyB);
	// An unset or unknown key, or two keys of different types, fails the task whatever the
	// operator is, NotEqual included.
	if (!A || !B || A->KeyType != B->KeyType)
	{
		return EBTNodeResult::Failed;
	}
	const EBlackboardCompare::Type Result = Blackboard->CompareKeyValues(A->KeyType, AwBlackboardKeys::KeyOn(*Blackboard, BlackboardKeyA),
		AwBlackboardKeys::KeyOn(*Blackboard, BlackboardKeyB));
	// NotEqual is tested apart because ConvertType reports an ordering where there is one. With A
	// = 3 and B = 5 the result is Less, which passes both NotEqual and Less; matching the
	// converted value alone would reject NotEqual.
	const bool bPass = Operator == EBBCompare::NotEqual ? Result != EBlackboardCompare::Equal : ConvertType(int32(Result)) == Operator;
	return bPass ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
}

FString UBTT_BlackBoardCompare::GetStaticDescription() const
{
	return FString::Printf(TEXT("%s:\n%s and %s\nCompare"), *Super::GetStaticDescription(), *KeyText(BlackboardKeyA), *KeyText(BlackboardKeyB));
}
