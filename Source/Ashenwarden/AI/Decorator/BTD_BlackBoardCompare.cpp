/*
 * Ties two key selectors to the tree's blackboard when the asset is set up, then compares their
 * current values at each evaluation, sharing the result conversion and key texts with
 * UBTT_BlackBoardCompare.
 */
#include "Ashenwarden/AI/Decorator/BTD_BlackBoardCompare.h"

#include "Engine/AIModule/BTBlackboardBase.h"

UBTD_BlackBoardCompare::UBTD_BlackBoardCompare()
{
	NodeName = TEXT("Compare BlackBoard(Decorator)");
	bConditionReadOnly = true;
}

void UBTD_BlackBoardCompare::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
	AwBlackboardKeys::ResolveKey(BlackboardKeyA, Asset);
	AwBlackboardKeys::ResolveKey(BlackboardKeyB, Asset);
}

bool UBTD_BlackBoardCompare::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	if (!Blackboard)
	{
		return false;
	}
	const FBlackboardEntry* A = AwBlackboardKeys::EntryOf(*Blackboard, BlackboardKeyA);
	const FBlackboardEntry* B = AwBlackboardKeys::EntryOf(*Blackboard, BlackboardKeyB);
	// One key type drives the comparison, so both entries must exist and agree on it; otherwise
	// the raw condition is false, even for NotEqual.
	if (!A || !B || A->KeyType != B->KeyType)
	{
		return false;
	}
	const EBlackboardCompare::Type Result = Blackboard->CompareKeyValues(A->KeyType, AwBlackboardKeys::KeyOn(*Blackboard, BlackboardKeyA),
		AwBlackboardKeys::KeyOn(*Blackboard, BlackboardKeyB));
	// NotEqual has to accept several results, less as well as greater, while ConvertType gives one
	// operator to match, so it is decided before the conversion.
	if (Operator == EBBCompare::NotEqual)
	{
		return Result != EBlackboardCompare::Equal;
	}
	return UBTT_BlackBoardCompare::ConvertType(int32(Result)) == Operator;
}

FString UBTD_BlackBoardCompare::GetStaticDescription() const
{
	return FString::Printf(TEXT("%s:\n%s and %s\nCompare"), *Super::GetStaticDescription(), *UBTT_BlackBoardCompare::KeyText(BlackboardKeyA),
		*UBTT_BlackBoardCompare::KeyText(BlackboardKeyB));
}
