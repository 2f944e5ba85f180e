/*
 * Drives one move at a time as a small state machine of idle, moving and paused. RequestMove
 * stores the request and path, then each tick refreshes the path for a moving goal, tests for
 * arrival, skips corners already passed and hands the movement component a velocity. Status, Path,
 * PathIndex and the block sample change together, so a change to one usually needs the others.
 * Moves end through Finish, which clears that state before telling listeners.
 */
#include "Engine/Navigation/PathFollowingComponent.h"

#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavMovementComponent.h"
#include "Engine/Physics/PrimitiveComponent.h"

// Two ids are reserved: 0 means no request, and the highest value stands for whichever request is
// running. RequestMove never hands out either.
const FAIRequestID FAIRequestID::InvalidRequest(0);
const FAIRequestID FAIRequestID::CurrentRequest(0xffffffffu);

namespace
{
	constexpr double PointReachedTolerance = 1.0;
	constexpr double RepathDistance = 50.0;
	constexpr double BlockInterval = 1.0;
	constexpr double BlockDistance = 10.0;
}

FString FPathFollowingResult::ToString() const
{
	// Indexed by the enum value, so the order must match EPathFollowingResult. Codes past the end
	// read as "Invalid".
	static const TCHAR* const Names[] = {TEXT("Success"), TEXT("Blocked"), TEXT("OffPath"), TEXT("Aborted"), TEXT("Skipped"), TEXT("Invalid")};
	return Code <= EPathFollowingResult::Invalid ? FString(Names[Code]) : FString(TEXT("Invalid"));
}

FVector FAIMoveRequest::GetGoalLocation() const
{
	if (bMoveToActor)
	{
		const AActor* Actor = GoalActor.Get();
		// The actor is held weakly. Once it is gone this falls back to the stored location, which
		// is zero for a request built from an actor alone.
		return Actor ? Actor->GetActorLocation() : GoalLocation;
	}
	return GoalLocation;
}

UPathFollowingComponent::UPathFollowingComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

void UPathFollowingComponent::SetMovementComponent(UNavMovementComponent* MoveComp)
{
	MovementComp = MoveComp;
}

UNavMovementComponent* UPathFollowingComponent::GetMovementComponent() const
{
	return MovementComp.Get();
}

// The capsule's scaled radius wins over the configured agent radius, so a resized pawn is measured
// as it is.
float UPathFollowingComponent::GetAgentRadius() const
{
	const UNavMovementComponent* Move = MovementComp.Get();
	if (!Move)
	{
		return 0.0f;
	}
	if (const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Move->GetUpdatedComponent()))
	{
		return Capsule->GetScaledCapsuleRadius();
	}
	return Move->NavAgentProps.AgentRadius;
}

double UPathFollowingComponent::GetEffectiveAcceptance(const FAIMoveRequest& Request) const
{
	// A negative radius, the request's default, counts as 0. With both flags on and two capsules
	// of radius 34, the default -1 gives 0 + 34 + 34 = 68.
	double Radius = FMath::Max(0.0, double(Request.GetAcceptanceRadius()));
	if (Request.IsReachTestIncludingAgentRadius())
	{
		Radius += GetAgentRadius();
	}
	if (Request.IsMoveToActorRequest() && Request.IsReachTestIncludingGoalRadius())
	{
		if (const AActor* Goal = Request.GetGoalActor())
		{
			if (const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Goal->GetRootComponent()))
			{
				Radius += Capsule->GetScaledCapsuleRadius();
			}
		}
	}
	return Radius;
}

bool UPathFollowingComponent::HasReached(const FAIMoveRequest& Request) const
{
	const UNavMovementComponent* Move = MovementComp.Get();
	if (!Move)
	{
		return false;
	}
	return HasReachedFrom(Request, Move->GetActorFeetLocation());
}

bool UPathFollowingComponent::HasReachedFrom(const FAIMoveRequest& Request, const FVector& Feet) const
{
	FVector Goal = Request.GetGoalLocation();
	if (!Request.IsMoveToActorRequest() && Path && Path->IsValid())
	{
		// A path ends at the projected goal, which can differ from the raw location, so arrival at
		// a fixed goal is measured against the path's end. Actor goals use the actor's present
		// position.
		Goal = Path->GetEndLocation();
	}
	return FVector::Dist2D(Feet, Goal) <= GetEffectiveAcceptance(Request) + 1e-9;
}

bool UPathFollowingComponent::HasReachedCurrentTarget() const
{
	return Status != EPathFollowingStatus::Idle && HasReached(CurrentRequest);
}

FAIRequestID UPathFollowingComponent::RequestMove(const FAIMoveRequest& RequestData, TSharedPtr<FNavigationPath> InPath)
{
	// Refused before anything changes, so a bad path leaves a running move untouched.
	if (!InPath || !InPath->IsValid() || !MovementComp.Get())
	{
		return FAIRequestID::InvalidRequest;
	}
	if (Status != EPathFollowingStatus::Idle)
	{
		// Runs before the new id is assigned, so listeners hear the old id.
		Finish(EPathFollowingResult::Aborted);
	}
	CurrentRequestId = FAIRequestID(NextRequestId++);
	// After 0xfffffffe is handed out the counter would be the reserved 0xffffffff, so it restarts
	// at 1.
	if (NextRequestId == 0 || NextRequestId == FAIRequestID::CurrentRequest.RequestID)
	{
		NextRequestId = 1;
	}
	CurrentRequest = RequestData;
	Path = MoveTemp(InPath);
	// Point 0 is the start, so following begins at point 1. A path of one point uses index 0.
	PathIndex = FMath::Min(1, Path->PathPoints.Num() - 1);
	Status = EPathFollowingStatus::Moving;
	LastSampleLocation = MovementComp->GetActorFeetLocation();
	SampleTime = 0.0;
	return CurrentRequestId;
}

void UPathFollowingComponent::AbortMove(EPathFollowingResult::Type Reason, FAIRequestID RequestID)
{
	// An id from an earlier move matches nothing here, so a late caller cannot stop its successor.
	if (Status == EPathFollowingStatus::Idle || (RequestID != FAIRequestID::CurrentRequest && RequestID != CurrentRequestId))
	{
		return;
	}
	Finish(Reason);
}

FAIRequestID UPathFollowingComponent::PauseMove(FAIRequestID RequestID)
{
	if (Status == EPathFollowingStatus::Moving && (RequestID == FAIRequestID::CurrentRequest || RequestID == CurrentRequestId))
	{
		Status = EPathFollowingStatus::Paused;
		if (UNavMovementComponent* Move = MovementComp.Get())
		{
			Move->StopActiveMovement();
		}
	}
	return CurrentRequestId;
}

FAIRequestID UPathFollowingComponent::ResumeMove(FAIRequestID RequestID)
{
	if (Status == EPathFollowingStatus::Paused && (RequestID == FAIRequestID::CurrentRequest || RequestID == CurrentRequestId))
	{
		Status = EPathFollowingStatus::Moving;
		// A fresh sample keeps distance and time from before the pause out of the block test.
		SampleTime = 0.0;
		if (UNavMovementComponent* Move = MovementComp.Get())
		{
			LastSampleLocation = Move->GetActorFeetLocation();
		}
	}
	return CurrentRequestId;
}

void UPathFollowingComponent::Finish(EPathFollowingResult::Type Result)
{
	// Kept aside because the member is cleared before the broadcast needs it.
	const FAIRequestID FinishedId = CurrentRequestId;
	Status = EPathFollowingStatus::Idle;
	CurrentRequestId = FAIRequestID::InvalidRequest;
	Path.reset();
	PathIndex = 0;
	if (UNavMovementComponent* Move = MovementComp.Get())
	{
		Move->StopActiveMovement();
		Move->StopMovementImmediately();
	}
	OnRequestFinished.Broadcast(FinishedId, FPathFollowingResult(Result));
}

void UPathFollowingComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (Status != EPathFollowingStatus::Moving)
	{
		return;
	}
	UNavMovementComponent* Move = MovementComp.Get();
	if (!Move || !Move->GetUpdatedComponent() || !Path || !Path->IsValid() || !CurrentRequest.IsValid())
	{
		Finish(EPathFollowingResult::Aborted);
		return;
	}
	const FVector Feet = Move->GetActorFeetLocation();

	// Follow a goal actor that moved away from the path's end.
	if (CurrentRequest.IsMoveToActorRequest())
	{
		const FVector Goal = CurrentRequest.GetGoalLocation();
		if (FVector::Dist2D(Goal, Path->GetEndLocation()) > RepathDistance)
		{
			if (UNavigationSystemV1* Nav = UNavigationSystemV1::GetCurrent(GetWorld()))
			{
				TSharedPtr<FNavigationPath> NewPath = MakeShared<FNavigationPath>();
				// The search fills a separate path, so when it fails the pawn keeps following the
				// old one.
				if (CurrentRequest.IsUsingPathfinding() ? Nav->FindPath(Feet, Goal, *NewPath) : false)
				{
					Path = NewPath;
					PathIndex = FMath::Min(1, Path->PathPoints.Num() - 1);
				}
				else if (!CurrentRequest.IsUsingPathfinding())
				{
					Path->PathPoints.Last().Location = Goal;
				}
			}
		}
	}

	if (HasReachedFrom(CurrentRequest, Feet))
	{
		Finish(EPathFollowingResult::Success);
		// Finish has released Path, which the code below dereferences.
		return;
	}
	const int32 Last = Path->PathPoints.Num() - 1;
	// A corner is passed once the feet are at it or beyond it along its segment.
	while (PathIndex < Last)
	{
		const FVector Corner = Path->PathPoints[PathIndex].Location;
		const FVector Previous = Path->PathPoints[FMath::Max(0, PathIndex - 1)].Location;
		const FVector Along = FVector(Corner.X - Previous.X, Corner.Y - Previous.Y, 0.0);
		const FVector ToCorner = FVector(Corner.X - Feet.X, Corner.Y - Feet.Y, 0.0);
		// The dot product turns zero or negative once the feet are level with the corner. From (0,
		// 0) to corner (100, 0), feet at (100.5, 3) are 3.04 away, yet 100 * -0.5 = -50 passes it.
		// Several corners can pass in one tick, but the last point is left to the arrival test.
		if (ToCorner.Size2D() > PointReachedTolerance && (Along | ToCorner) > 0.0)
		{
			break;
		}
		++PathIndex;
	}
	const FVector Target = Path->PathPoints[PathIndex].Location;
	FVector ToTarget = Target - Feet;
	// Height is dropped so that a slope neither tilts the direction nor adds to the distance used
	// for the speed cap.
	ToTarget.Z = 0.0;
	const FVector Direction = ToTarget.GetSafeNormal();
	const double MaxSpeed = double(Move->GetMaxSpeed());
	// The time check also guards the division below. With 5 units left and a 0.1 s frame, the
	// speed is capped at 50.
	if (PathIndex == Last && DeltaTime > 0.0f)
	{
		// The last leg: no faster than reaches the goal this frame, so the pawn never overshoots.
		Move->RequestDirectMove(Direction * FMath::Min(MaxSpeed, ToTarget.Size() / double(DeltaTime)), false);
	}
	else
	{
		Move->RequestDirectMove(Direction * MaxSpeed, true);
	}

	// Blocked: too little progress over an interval of moving.
	SampleTime += DeltaTime;
	if (SampleTime >= BlockInterval)
	{
		// Straight-line distance between samples, so a pawn circling on the spot counts as blocked
		// too.
		const double Moved = FVector::Dist2D(Feet, LastSampleLocation);
		LastSampleLocation = Feet;
		SampleTime = 0.0;
		if (Moved < BlockDistance)
		{
			Finish(EPathFollowingResult::Blocked);
		}
	}
}
