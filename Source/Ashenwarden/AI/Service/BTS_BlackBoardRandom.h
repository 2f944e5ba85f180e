// UBTS_BlackBoardRandom: every second writes a random value into its key: a whole number from
// MinValue to MaxValue for an integer or float key, a random direction of that length for a vector
// key, a coin toss for a bool key. Writing the key from elsewhere restarts the countdown
// (bResetInterval_RandomBBValueChange). It never ticks when the search enters its branch.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

class UBTS_BlackBoardRandom : public UBTService
{
	AW_CLASS(UBTS_BlackBoardRandom, UBTService)

public:
	UBTS_BlackBoardRandom();

	FBlackboardKeySelector RandomResultBlackgoard;
	bool bResetInterval_RandomBBValueChange = true;
	int32 MinValue = 0;
	int32 MaxValue = 100;
	AW_REFLECT_DERIVED(UBTService, RandomResultBlackgoard, bResetInterval_RandomBBValueChange, MinValue, MaxValue)

	void InitializeFromAsset(UBehaviorTree& Asset) override;
	bool AcceptsKeyType(const FString& FieldName, EBlackboardKeyType KeyType) const override;
	void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
	FString GetStaticDescription() const override;
	void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	void OnSearchStart(UBehaviorTreeComponent& OwnerComp) override {}
	EBlackboardNotificationResult OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard, FBlackboard::FKey ChangedKeyID);

	// MinValue when MaxValue is below it, else MinValue + min(trunc(F * (Max - Min + 1)), Max - Min).
	int32 PickInteger() const;
};
