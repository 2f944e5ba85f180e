/*
 * Supplies ready-made tree nodes and the calls that put a tree on a controller. Nodes resolve
 * their key selectors when the tree is built, then reach blackboard and pawn through the owning
 * component at run time. The two latent tasks return InProgress from ExecuteTask, are driven by
 * TickTask, and end through FinishLatentTask; Wait keeps its countdown in the node object.
 * RunBehaviorTree sets up the blackboard first, then the brain, and only then starts the tree.
 */
#include "Engine/AIModule/BTBuiltinNodes.h"

#include <cmath>

#include "Engine/Framework/Actor.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/World.h"

DEFINE_LOG_CATEGORY_STATIC(LogBehaviorTreeNodes, Log, All);

namespace
{
	void Resolve(FBlackboardKeySelector& Key, UBehaviorTree& Asset)
	{
		// Without a blackboard asset the selector is left as it was, so run-time reads have only
		// the key's name to go by.
		if (UBlackboardData* Blackboard = Asset.GetBlackboardAsset())
		{
			Key.ResolveSelectedKey(*Blackboard);
		}
	}

	UBlackboardComponent* BlackboardOf(UBehaviorTreeComponent& OwnerComp) { return OwnerComp.GetBlackboardComponent(); }
}

// ---- Wait ---------------------------------------------------------------------------------------

EBTNodeResult::Type UBTTask_Wait::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	// Negative, infinite or NaN settings count as zero, so Remaining starts as a finite number.
	const float Base = std::isfinite(WaitTime) ? FMath::Max(0.0f, WaitTime) : 0.0f;
	const float Deviation = std::isfinite(RandomDeviation) ? FMath::Max(0.0f, RandomDeviation) : 0.0f;
	// WaitTime 5 with RandomDeviation 1 and a fraction of 0.25 gives 4 + 2 * 0.25 = 4.5 seconds.
	// With no deviation the stream is not drawn from, so other users of the stream keep their
	// sequence.
	Remaining = Deviation > 0.0f ? FMath::Max(0.0f, Base - Deviation) + 2.0f * Deviation * OwnerComp.GetRandomStream().GetFraction() : Base;
	return EBTNodeResult::InProgress;
}

void UBTTask_Wait::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	// TickTree ticks the active task before it searches for a new one, so the countdown starts on
	// the tick after ExecuteTask. Even a wait of zero therefore lasts until the next tick.
	Remaining -= DeltaSeconds;
	if (Remaining <= 0.0f)
	{
		FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
	}
}

// ---- Blackboard conditions ----------------------------------------------------------------------

void UBTDecorator_Blackboard::InitializeFromAsset(UBehaviorTree& Asset)
{
	Resolve(BlackboardKey, Asset);
}

bool UBTDecorator_Blackboard::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UBlackboardComponent* Blackboard = BlackboardOf(OwnerComp);
	if (!Blackboard)
	{
		return false;
	}
	// The resolved id saves a lookup by name; an unresolved selector is looked up on the
	// blackboard actually in use.
	const FBlackboard::FKey Key = BlackboardKey.IsSet() ? BlackboardKey.GetSelectedKeyID() : Blackboard->GetKeyID(BlackboardKey.SelectedKeyName);
	return Blackboard->IsKeyValueSet(Key);
}

void UBTDecorator_CompareBBEntries::InitializeFromAsset(UBehaviorTree& Asset)
{
	Resolve(BlackboardKeyA, Asset);
	Resolve(BlackboardKeyB, Asset);
}

bool UBTDecorator_CompareBBEntries::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UBlackboardComponent* Blackboard = BlackboardOf(OwnerComp);
	if (!Blackboard)
	{
		return false;
	}
	// Both keys are looked up by name at each evaluation, so the ids belong to the blackboard the
	// component holds now.
	const FBlackboard::FKey A = Blackboard->GetKeyID(BlackboardKeyA.SelectedKeyName);
	const FBlackboard::FKey B = Blackboard->GetKeyID(BlackboardKeyB.SelectedKeyName);
	const UBlackboardData* Asset = Blackboard->GetBlackboardAsset();
	const FBlackboardEntry* EntryA = Asset ? Asset->GetKey(A) : nullptr;
	const FBlackboardEntry* EntryB = Asset ? Asset->GetKey(B) : nullptr;
	// A missing key or a type mismatch gives false under either Operator: NotEqual does not pass
	// on an int key against a bool key. An inversed decorator still turns this false into a pass.
	if (!EntryA || !EntryB || EntryA->KeyType != EntryB->KeyType)
	{
		return false;
	}
	const bool bEqual = Blackboard->CompareKeyValues(EntryA->KeyType, A, B) == EBlackboardCompare::Equal;
	return Operator == EBlackBoardEntryComparison::Equal ? bEqual : !bEqual;
}

// ---- Nearest actor ------------------------------------------------------------------------------

void UBTService_FindNearestActorWithTag::InitializeFromAsset(UBehaviorTree& Asset)
{
	Resolve(BlackboardKey, Asset);
}

void UBTService_FindNearestActorWithTag::OnSearchStart(UBehaviorTreeComponent& OwnerComp)
{
	// Runs one full search at once, so the key is already filled when the branch below this
	// service checks its decorators.
	TickNode(OwnerComp, nullptr, 0.0f);
}

void UBTService_FindNearestActorWithTag::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	UBlackboardComponent* Blackboard = BlackboardOf(OwnerComp);
	APawn* Pawn = OwnerComp.GetPawn();
	UWorld* World = OwnerComp.GetWorld();
	if (!Blackboard || !World)
	{
		return;
	}
	// Stays null without a pawn or a match, and is written all the same, so a stale target does
	// not linger in the key.
	AActor* Best = nullptr;
	if (Pawn)
	{
		const FVector From = Pawn->GetActorLocation();
		// Distances are compared squared, in double, which spares a root per actor: a Radius of
		// 2000 becomes a limit of 4,000,000.
		double BestDistSq = double(Radius) * double(Radius);
		for (AActor* Actor : World->GetActors())
		{
			if (Actor == Pawn || !IsValid(Actor) || Actor->IsActorBeingDestroyed() || !Actor->ActorHasTag(ActorTag))
			{
				continue;
			}
			const FVector To = Actor->GetActorLocation();
			const double DistSq = (To.X - From.X) * (To.X - From.X) + (To.Y - From.Y) * (To.Y - From.Y) + (To.Z - From.Z) * (To.Z - From.Z);
			// The first candidate may lie exactly on the radius; later ones must be strictly
			// nearer. Of two actors at equal distance, the one earlier in GetActors stays.
			if (DistSq <= BestDistSq && (!Best || DistSq < BestDistSq))
			{
				Best = Actor;
				BestDistSq = DistSq;
			}
		}
	}
	Blackboard->SetValueAsObject(BlackboardKey.SelectedKeyName, Best);
}

// ---- Straight move ------------------------------------------------------------------------------

void UBTTask_MoveDirectlyToward::InitializeFromAsset(UBehaviorTree& Asset)
{
	Resolve(BlackboardKey, Asset);
}

bool UBTTask_MoveDirectlyToward::GetGoal(UBehaviorTreeComponent& OwnerComp, FVector& OutGoal) const
{
	const UBlackboardComponent* Blackboard = BlackboardOf(OwnerComp);
	if (!Blackboard)
	{
		return false;
	}
	// The actor is tried first and read afresh on each step, so a moving target is followed; only
	// when no actor comes back is the key read as a location.
	if (const AActor* Target = Cast<AActor>(Blackboard->GetValueAsObject(BlackboardKey.SelectedKeyName)))
	{
		OutGoal = Target->GetActorLocation();
		return true;
	}
	if (Blackboard->IsVectorValueSet(BlackboardKey.SelectedKeyName))
	{
		OutGoal = Blackboard->GetValueAsVector(BlackboardKey.SelectedKeyName);
		return true;
	}
	return false;
}

int32 UBTTask_MoveDirectlyToward::Step(UBehaviorTreeComponent& OwnerComp, float DeltaSeconds)
{
	APawn* Pawn = OwnerComp.GetPawn();
	FVector Goal;
	if (!Pawn || !GetGoal(OwnerComp, Goal))
	{
		return -1;
	}
	const FVector From = Pawn->GetActorLocation();
	// Only the horizontal offset counts: the pawn keeps its height, and a goal straight above it
	// is already reached.
	const FVector Delta(Goal.X - From.X, Goal.Y - From.Y, 0.0);
	const double Distance = std::sqrt(Delta.X * Delta.X + Delta.Y * Delta.Y);
	// This return also keeps a zero distance out of the division below, provided AcceptableRadius
	// is not negative.
	if (Distance <= double(AcceptableRadius))
	{
		return 0;
	}
	// The step stops at the edge of the radius instead of overshooting. With Speed 300, radius 100
	// and 0.5 seconds, a distance of 500 moves 150 and returns 1; a distance of 120 moves only 20
	// and returns 0.
	const double Move = FMath::Min(double(FMath::Max(0.0f, Speed)) * double(DeltaSeconds), Distance - double(AcceptableRadius));
	Pawn->SetActorLocation(FVector(From.X + Delta.X / Distance * Move, From.Y + Delta.Y / Distance * Move, From.Z));
	return Distance - Move <= double(AcceptableRadius) ? 0 : 1;
}

EBTNodeResult::Type UBTTask_MoveDirectlyToward::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	// A step of zero seconds moves nothing but still tests goal and distance, so a task that
	// starts in range or without a goal ends at once.
	const int32 State = Step(OwnerComp, 0.0f);
	return State < 0 ? EBTNodeResult::Failed : (State == 0 ? EBTNodeResult::Succeeded : EBTNodeResult::InProgress);
}

void UBTTask_MoveDirectlyToward::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	const int32 State = Step(OwnerComp, DeltaSeconds);
	if (State <= 0)
	{
		FinishLatentTask(OwnerComp, State == 0 ? EBTNodeResult::Succeeded : EBTNodeResult::Failed);
	}
}

// ---- Controller calls ---------------------------------------------------------------------------

bool AwAIBrain::UseBlackboard(AController& Controller, UBlackboardData* BlackboardAsset, UBlackboardComponent*& OutBlackboard)
{
	// Set before the asset check, so a caller gets an existing component even when the result is
	// false.
	OutBlackboard = Controller.FindComponentByClass<UBlackboardComponent>();
	if (!BlackboardAsset)
	{
		return false;
	}
	if (!OutBlackboard)
	{
		OutBlackboard = Controller.CreateDefaultSubobject<UBlackboardComponent>(TEXT("BlackboardComponent"));
	}
	// A component that already holds this asset is not initialised again.
	if (OutBlackboard->GetBlackboardAsset() != BlackboardAsset)
	{
		OutBlackboard->InitializeBlackboard(*BlackboardAsset);
	}
	return true;
}

UBehaviorTreeComponent* AwAIBrain::GetBrain(const AController& Controller)
{
	return Controller.FindComponentByClass<UBehaviorTreeComponent>();
}

bool AwAIBrain::RunBehaviorTree(AController& Controller, UBehaviorTree* Tree)
{
	if (!Tree)
	{
		UE_LOG(LogBehaviorTreeNodes, Warning, TEXT("%s: RunBehaviorTree without a tree"), *Controller.GetName());
		return false;
	}
	UBlackboardComponent* Blackboard = nullptr;
	// Blackboard stays null when the tree has none or it does not load. The tree still starts, and
	// the brain then looks for a blackboard component on its owner.
	if (UBlackboardData* Asset = Tree->GetBlackboardAsset())
	{
		UseBlackboard(Controller, Asset, Blackboard);
	}
	else if (!Tree->BlackboardAsset.IsEmpty())
	{
		UE_LOG(LogBehaviorTreeNodes, Warning, TEXT("%s: the tree %s names the blackboard \"%s\", which does not load"), *Controller.GetName(),
			*Tree->GetName(), *Tree->BlackboardAsset);
	}
	UBehaviorTreeComponent* Brain = GetBrain(Controller);
	if (!Brain)
	{
		Brain = Controller.CreateDefaultSubobject<UBehaviorTreeComponent>(TEXT("BrainComponent"));
	}
	// The blackboard is handed over before StartTree, so nodes can reach it from their first call.
	Brain->CacheBlackboardComponent(Blackboard);
	return Brain->StartTree(*Tree);
}
