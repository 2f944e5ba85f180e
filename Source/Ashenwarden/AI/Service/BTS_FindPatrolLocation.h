// UBTS_FindPatrolLocation: keeps a monster wandering around the point it spawned at. Every 3 s it
// writes a point 100..300 units away in X and in Y (a random quadrant) into ResultLocation; a point
// farther from home than the stage's patrol range is pulled back toward home by 50..100 units times
// min(d² / R², 5). Writing the key from elsewhere restarts the countdown (bResetInterval_BBValueChange).
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

class UBTS_FindPatrolLocation : public UBTService
{
	AW_CLASS(UBTS_FindPatrolLocation, UBTService)

public:
	UBTS_FindPatrolLocation();

	FBlackboardKeySelector ResultLocation;
	bool bResetInterval_BBValueChange = true;
	FVector RandomRange_Min = FVector(100.0, 100.0, 100.0);
	FVector RandomRange_Max = FVector(300.0, 300.0, 300.0);
	AW_REFLECT_DERIVED(UBTService, ResultLocation, bResetInterval_BBValueChange, RandomRange_Min, RandomRange_Max)

	void InitializeFromAsset(UBehaviorTree& Asset) override;
	bool AcceptsKeyType(const FString& FieldName, EBlackboardKeyType KeyType) const override;
	void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
	void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	EBlackboardNotificationResult OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard, FBlackboard::FKey ChangedKeyID);

	// The patrol point for a character at Location whose home is Home, with patrol range Range
	// (the draws come from FMath::FRand in the order X magnitude, X sign, Y magnitude, Y sign, step).
	FVector MakePatrolPoint(const FVector& Location, const FVector& Home, int32 Range) const;

private:
	// The location plus the random offset (four draws: X magnitude, X sign, Y magnitude, Y sign).
	FVector DrawCandidatePoint(const FVector& Location) const;
	// The candidate point, pulled back toward Home when it lies beyond Range (one more draw then),
	// at the character's own height.
	static FVector PullTowardHome(FVector Point, const FVector& Location, const FVector& Home, int32 Range);
};
