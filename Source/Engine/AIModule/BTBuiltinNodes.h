// The engine's own tree nodes: waiting, blackboard conditions, a nearest-actor search and a
// straight move. The game adds its own nodes beside them.
#pragma once

#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

// Waits WaitTime +- RandomDeviation seconds (drawn on the tree's stream), then succeeds.
class UBTTask_Wait : public UBTTaskNode
{
	AW_CLASS(UBTTask_Wait, UBTTaskNode)

public:
	UBTTask_Wait() { bNotifyTick = true; }
	float WaitTime = 5.0f;
	float RandomDeviation = 0.0f;
	AW_REFLECT_DERIVED(UBTNode, WaitTime, RandomDeviation)

	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;

private:
	float Remaining = 0.0f;
};

// Passes while its key holds a value (an object key: a live object; a vector: a valid location).
class UBTDecorator_Blackboard : public UBTDecorator
{
	AW_CLASS(UBTDecorator_Blackboard, UBTDecorator)

public:
	UBTDecorator_Blackboard() { bConditionReadOnly = true; }
	FBlackboardKeySelector BlackboardKey;
	AW_REFLECT_DERIVED(UBTDecorator, BlackboardKey)

	void InitializeFromAsset(UBehaviorTree& Asset) override;
	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
};

AW_ENUM(EBlackBoardEntryComparison, uint8,
	Equal,
	NotEqual)

// Compares two keys of one type: Equal passes on EBlackboardCompare::Equal, NotEqual otherwise.
class UBTDecorator_CompareBBEntries : public UBTDecorator
{
	AW_CLASS(UBTDecorator_CompareBBEntries, UBTDecorator)

public:
	UBTDecorator_CompareBBEntries() { bConditionReadOnly = true; }
	EBlackBoardEntryComparison Operator = EBlackBoardEntryComparison::Equal;
	FBlackboardKeySelector BlackboardKeyA;
	FBlackboardKeySelector BlackboardKeyB;
	AW_REFLECT_DERIVED(UBTDecorator, Operator, BlackboardKeyA, BlackboardKeyB)

	void InitializeFromAsset(UBehaviorTree& Asset) override;
	bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
};

// Puts the nearest live actor carrying ActorTag within Radius of the pawn into an object key (or
// clears it); ties go to the actor spawned first.
class UBTService_FindNearestActorWithTag : public UBTService
{
	AW_CLASS(UBTService_FindNearestActorWithTag, UBTService)

public:
	FName ActorTag;
	float Radius = 2000.0f;
	FBlackboardKeySelector BlackboardKey;
	AW_REFLECT_DERIVED(UBTService, ActorTag, Radius, BlackboardKey)

	void InitializeFromAsset(UBehaviorTree& Asset) override;
	void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
	void OnSearchStart(UBehaviorTreeComponent& OwnerComp) override;
};

// Moves the pawn in a straight line toward the actor (or location) in its key at Speed units a
// second, and succeeds within AcceptableRadius; fails when the key is empty or the pawn is gone.
// A stand-in for path following: it ignores navigation and collision.
class UBTTask_MoveDirectlyToward : public UBTTaskNode
{
	AW_CLASS(UBTTask_MoveDirectlyToward, UBTTaskNode)

public:
	UBTTask_MoveDirectlyToward() { bNotifyTick = true; }
	float AcceptableRadius = 100.0f;
	float Speed = 300.0f;
	FBlackboardKeySelector BlackboardKey;
	AW_REFLECT_DERIVED(UBTNode, AcceptableRadius, Speed, BlackboardKey)

	void InitializeFromAsset(UBehaviorTree& Asset) override;
	EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;

private:
	// The goal, or false when there is none.
	bool GetGoal(UBehaviorTreeComponent& OwnerComp, FVector& OutGoal) const;
	// 0 arrived, 1 moving, -1 failed.
	int32 Step(UBehaviorTreeComponent& OwnerComp, float DeltaSeconds);
};

// The AI controller's calls onto an AController: its blackboard and its tree.
namespace AwAIBrain
{
	// The controller's blackboard component (made on first use), initialised with the asset.
	bool UseBlackboard(AController& Controller, UBlackboardData* BlackboardAsset, UBlackboardComponent*& OutBlackboard);
	// Runs the tree on the controller's brain component (made on first use), with the tree's
	// blackboard; false (with a warning) when the tree cannot run.
	bool RunBehaviorTree(AController& Controller, UBehaviorTree* Tree);
	UBehaviorTreeComponent* GetBrain(const AController& Controller);
}
