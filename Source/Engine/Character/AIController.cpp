/*
 * Drives a pawn along paths and turns it toward a focus. MoveTo checks the request, builds a
 * query, finds a path and hands it to the path-following component, which later reports the end
 * through HandleMoveFinished to OnMoveCompleted and ReceiveMoveCompleted. Possession decides which
 * movement component that path following steers; while there is none, moves fail. Independently of
 * moves, Tick reads the winning entry of the focus table and faces the pawn that way. The table
 * and the cached yaw are the controller's own state; the progress of a move lives in the
 * path-following component.
 */
#include "Engine/Character/AIController.h"

#include <bit>
#include <cmath>

#include "Engine/Character/Character.h"
#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavMovementComponent.h"
#include "Engine/Navigation/NavigationSystem.h"

AAIController::AAIController()
{
	// Turning toward the focus happens only in Tick, so the controller has to tick from the start.
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
}

void AAIController::PostInitProperties()
{
	Super::PostInitProperties();
	// A template gets no path-following component, so PathFollowingComponent can be null and its
	// users check for it.
	if (!IsTemplate())
	{
		UPathFollowingComponent* PathFollowing = CreateDefaultSubobject<UPathFollowingComponent>(TEXT("PathFollowingComponent"));
		PathFollowing->OnRequestFinished.AddUObject(this, &AAIController::HandleMoveFinished);
		PathFollowingComponent = PathFollowing;
	}
}

void AAIController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	if (UPathFollowingComponent* PathFollowing = PathFollowingComponent.Get())
	{
		// The old move is ended while its own movement component is still set; only then is the
		// new pawn's one put in. A pawn without a UNavMovementComponent can be possessed, but
		// MoveTo then fails.
		PathFollowing->AbortMove(EPathFollowingResult::Aborted);
		PathFollowing->SetMovementComponent(InPawn ? InPawn->FindComponentByClass<UNavMovementComponent>() : nullptr);
	}
}

void AAIController::OnUnPossess()
{
	// Ends the move before the base class handles the unpossession, so listeners hear of the abort
	// first.
	if (UPathFollowingComponent* PathFollowing = PathFollowingComponent.Get())
	{
		PathFollowing->AbortMove(EPathFollowingResult::Aborted);
		PathFollowing->SetMovementComponent(nullptr);
	}
	Super::OnUnPossess();
}

void AAIController::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	APawn* Controlled = GetPawn();
	if (!Controlled)
	{
		return;
	}
	const FVector Focal = GetFocalPoint();
	if (!FAISystem::IsValidLocation(Focal))
	{
		return;
	}
	const FVector Direction = Focal - Controlled->GetActorLocation();
	// The limit is on the squared horizontal distance: 1e-8 means 0.0001 units. A focus straight
	// above or below the pawn gives no usable yaw, and the pawn keeps its rotation.
	if (Direction.SizeSquared2D() <= 1e-8)
	{
		return;
	}
	// The yaw of Direction.Rotation(), by the same arc tangent (its pitch is not used).
	const uint64 BitsX = std::bit_cast<uint64>(Direction.X);
	const uint64 BitsY = std::bit_cast<uint64>(Direction.Y);
	// Bits are compared instead of values because 0.0 equals -0.0, yet the arc tangent tells them
	// apart: X=-1 with Y=0.0 gives 180 degrees, with Y=-0.0 it gives -180. Moving pawn and focus
	// by the same offset can still hit the cache, as only the direction counts.
	if (!FocusYaw.bValid || FocusYaw.X != BitsX || FocusYaw.Y != BitsY)
	{
		FocusYaw.X = BitsX;
		FocusYaw.Y = BitsY;
		FocusYaw.Yaw = FMath::RadiansToDegrees(std::atan2(Direction.Y, Direction.X));
		FocusYaw.bValid = true;
	}
	Controlled->FaceRotation(FRotator(0.0, FocusYaw.Yaw, 0.0), DeltaSeconds);
}

EPathFollowingStatus::Type AAIController::GetMoveStatus() const
{
	const UPathFollowingComponent* PathFollowing = PathFollowingComponent.Get();
	return PathFollowing ? PathFollowing->GetStatus() : EPathFollowingStatus::Idle;
}

FAIRequestID AAIController::GetCurrentMoveRequestID() const
{
	const UPathFollowingComponent* PathFollowing = PathFollowingComponent.Get();
	return PathFollowing ? PathFollowing->GetCurrentRequestId() : FAIRequestID::InvalidRequest;
}

// Moves.

bool AAIController::BuildPathfindingQuery(const FAIMoveRequest& MoveRequest, FPathFindingQuery& OutQuery) const
{
	// On false, OutQuery may be left partly filled, so callers must use it only after true.
	const UPathFollowingComponent* PathFollowing = PathFollowingComponent.Get();
	const UNavMovementComponent* Movement = PathFollowing ? PathFollowing->GetMovementComponent() : nullptr;
	if (!Movement || !MoveRequest.IsValid())
	{
		return false;
	}
	OutQuery = FPathFindingQuery();
	OutQuery.StartLocation = Movement->GetActorFeetLocation();
	OutQuery.EndLocation = MoveRequest.GetGoalLocation();
	OutQuery.bUsePathfinding = MoveRequest.IsUsingPathfinding();
	OutQuery.bAllowPartialPaths = MoveRequest.IsUsingPartialPaths();
	OutQuery.FilterClass = MoveRequest.GetNavigationFilter();
	// A straight move needs no navigation system, and its goal stays unprojected even if the
	// request asks for projection.
	if (!MoveRequest.IsUsingPathfinding())
	{
		return true;
	}
	UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(GetWorld());
	if (!Navigation)
	{
		return false;
	}
	// Only a fixed location is projected; a goal actor's location is taken as it is.
	if (MoveRequest.IsProjectingGoal() && !MoveRequest.IsMoveToActorRequest())
	{
		FNavLocation Projected;
		if (!Navigation->ProjectPointToNavigation(OutQuery.EndLocation, Projected))
		{
			return false;
		}
		OutQuery.EndLocation = Projected.Location;
	}
	return true;
}

void AAIController::FindPathForMoveRequest(const FAIMoveRequest& MoveRequest, FPathFindingQuery& Query, TSharedPtr<FNavigationPath>& OutPath) const
{
	// Cleared first, so that a null OutPath afterwards means no path was found.
	OutPath.reset();
	TSharedPtr<FNavigationPath> Path = MakeShared<FNavigationPath>();
	if (!Query.bUsePathfinding)
	{
		Path->PathPoints.Add(FNavPathPoint(Query.StartLocation));
		Path->PathPoints.Add(FNavPathPoint(Query.EndLocation));
		Path->bIsValid = true;
		OutPath = MoveTemp(Path);
		return;
	}
	UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(GetWorld());
	// A partial path counts as a failure unless the query allows it.
	if (Navigation && Navigation->FindPath(Query.StartLocation, Query.EndLocation, *Path) && Path->IsValid()
		&& (!Path->IsPartial() || Query.bAllowPartialPaths))
	{
		OutPath = MoveTemp(Path);
	}
}

FAIRequestID AAIController::RequestMove(const FAIMoveRequest& MoveRequest, TSharedPtr<FNavigationPath> Path)
{
	UPathFollowingComponent* PathFollowing = PathFollowingComponent.Get();
	if (!PathFollowing)
	{
		return FAIRequestID::InvalidRequest;
	}
	return PathFollowing->RequestMove(MoveRequest, MoveTemp(Path));
}

FPathFollowingRequestResult AAIController::MoveTo(const FAIMoveRequest& MoveRequest, TSharedPtr<FNavigationPath>* OutPath)
{
	FPathFollowingRequestResult Result;
	UPathFollowingComponent* PathFollowing = PathFollowingComponent.Get();
	if (!GetPawn() || !PathFollowing || !PathFollowing->GetMovementComponent() || !MoveRequest.IsValid())
	{
		return Result;
	}
	// Tested before any path search, so a pawn already at its goal succeeds even where no path
	// could be found.
	if (PathFollowing->HasReached(MoveRequest))
	{
		PathFollowing->AbortMove(EPathFollowingResult::Aborted);
		Result.Code = EPathFollowingRequestResult::AlreadyAtGoal;
		return Result;
	}
	FPathFindingQuery Query;
	if (!BuildPathfindingQuery(MoveRequest, Query))
	{
		return Result;
	}
	TSharedPtr<FNavigationPath> Path;
	FindPathForMoveRequest(MoveRequest, Query, Path);
	if (!Path)
	{
		return Result;
	}
	// Path is passed as a copy of the shared pointer, so it can still be given to the caller
	// below.
	const FAIRequestID Id = RequestMove(MoveRequest, Path);
	if (!Id.IsValid())
	{
		return Result;
	}
	// Set only once the move is accepted; a failed request leaves the strafe setting and the
	// caller's OutPath untouched.
	bAllowStrafe = MoveRequest.CanStrafe();
	if (OutPath)
	{
		*OutPath = Path;
	}
	Result.MoveId = Id;
	Result.Code = EPathFollowingRequestResult::RequestSuccessful;
	return Result;
}

EPathFollowingRequestResult::Type AAIController::MoveToLocation(const FVector& Dest, float AcceptanceRadius, bool bStopOnOverlap,
	bool bUsePathfinding, bool bProjectDestinationToNavigation, bool bCanStrafe, UClass* FilterClass, bool bAllowPartialPath)
{
	FAIMoveRequest Request(Dest);
	Request.SetUsePathfinding(bUsePathfinding);
	Request.SetAllowPartialPath(bAllowPartialPath);
	Request.SetProjectGoalLocation(bProjectDestinationToNavigation);
	Request.SetNavigationFilter(FilterClass);
	Request.SetAcceptanceRadius(AcceptanceRadius);
	Request.SetReachTestIncludesAgentRadius(bStopOnOverlap);
	Request.SetCanStrafe(bCanStrafe);
	// MoveTo is virtual, so a subclass's override also serves this call and MoveToActor. Only the
	// code comes back; the id is available from GetCurrentMoveRequestID.
	return MoveTo(Request).Code;
}

EPathFollowingRequestResult::Type AAIController::MoveToActor(AActor* Goal, float AcceptanceRadius, bool bStopOnOverlap,
	bool bUsePathfinding, bool bCanStrafe, UClass* FilterClass, bool bAllowPartialPath)
{
	FAIMoveRequest Request(Goal);
	Request.SetUsePathfinding(bUsePathfinding);
	Request.SetAllowPartialPath(bAllowPartialPath);
	Request.SetNavigationFilter(FilterClass);
	Request.SetAcceptanceRadius(AcceptanceRadius);
	Request.SetReachTestIncludesAgentRadius(bStopOnOverlap);
	Request.SetCanStrafe(bCanStrafe);
	return MoveTo(Request).Code;
}

void AAIController::StopMovement()
{
	if (UPathFollowingComponent* PathFollowing = PathFollowingComponent.Get())
	{
		PathFollowing->AbortMove(EPathFollowingResult::Aborted);
		// Runs even if no move was under way, so other active movement of the pawn is stopped too.
		if (UNavMovementComponent* Movement = PathFollowing->GetMovementComponent())
		{
			Movement->StopActiveMovement();
		}
	}
}

void AAIController::PawnPendingDestroy(APawn* InPawn)
{
	// A call for a pawn this controller does not possess must not destroy the controller.
	if (!InPawn || InPawn != GetPawn())
	{
		return;
	}
	UnPossess();
	Destroy();
}

void AAIController::OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
}

void AAIController::HandleMoveFinished(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
	// OnMoveCompleted may destroy this controller. The weak pointer reveals that before the member
	// delegate is touched.
	const TWeakObjectPtr<AAIController> WeakThis(this);
	OnMoveCompleted(RequestID, Result);
	if (WeakThis.Get())
	{
		ReceiveMoveCompleted.Broadcast(RequestID, Result.Code);
	}
}

// Focus.

void AAIController::SetFocus(AActor* NewFocus, EAIFocusPriority::Type InPriority)
{
	// Priorities index a three-entry array, so 0 to 2 are accepted and larger values are ignored.
	if (InPriority > EAIFocusPriority::LastFocusPriority)
	{
		return;
	}
	if (!NewFocus)
	{
		ClearFocus(InPriority);
		return;
	}
	FocusInformation[InPriority].Actor = NewFocus;
	// Drops an earlier point, so that once the actor is gone this priority counts as unset instead
	// of falling back to an old place.
	FocusInformation[InPriority].Position = FAISystem::InvalidLocation;
}

void AAIController::SetFocalPoint(FVector NewFocus, EAIFocusPriority::Type InPriority)
{
	if (InPriority > EAIFocusPriority::LastFocusPriority)
	{
		return;
	}
	// The actor has to go, since GetFocalPointForPriority prefers it over the position.
	FocusInformation[InPriority].Actor.Reset();
	FocusInformation[InPriority].Position = NewFocus;
}

void AAIController::ClearFocus(EAIFocusPriority::Type InPriority)
{
	if (InPriority > EAIFocusPriority::LastFocusPriority)
	{
		return;
	}
	FocusInformation[InPriority].Actor.Reset();
	FocusInformation[InPriority].Position = FAISystem::InvalidLocation;
}

AActor* AAIController::GetFocusActorForPriority(EAIFocusPriority::Type InPriority) const
{
	return InPriority <= EAIFocusPriority::LastFocusPriority ? FocusInformation[InPriority].Actor.Get() : nullptr;
}

AActor* AAIController::GetFocusActor() const
{
	// The counter is a signed int32 because the priority type is uint8, for which >= 0 would
	// always hold and the loop would not end.
	for (int32 Priority = EAIFocusPriority::LastFocusPriority; Priority >= 0; --Priority)
	{
		if (AActor* Actor = FocusInformation[Priority].Actor.Get())
		{
			return Actor;
		}
		// A point set at a higher priority hides actors below it: with a point at Gameplay and an
		// actor at Default the answer is null, in line with GetFocalPoint.
		if (FAISystem::IsValidLocation(FocusInformation[Priority].Position))
		{
			return nullptr;
		}
	}
	return nullptr;
}

FVector AAIController::GetFocalPointForPriority(EAIFocusPriority::Type InPriority) const
{
	if (InPriority > EAIFocusPriority::LastFocusPriority)
	{
		return FAISystem::InvalidLocation;
	}
	const FFocusKnowledge& Focus = FocusInformation[InPriority];
	if (const AActor* Actor = Focus.Actor.Get())
	{
		return GetFocalPointOnActor(Actor);
	}
	// InvalidLocation when neither an actor nor a point is set, which GetFocalPoint reads as a
	// reason to try the next lower priority.
	return Focus.Position;
}

FVector AAIController::GetFocalPoint() const
{
	for (int32 Priority = EAIFocusPriority::LastFocusPriority; Priority >= 0; --Priority)
	{
		const FVector Point = GetFocalPointForPriority(EAIFocusPriority::Type(Priority));
		if (FAISystem::IsValidLocation(Point))
		{
			return Point;
		}
	}
	return FAISystem::InvalidLocation;
}

// Virtual: an override changes where Tick turns the pawn, and returning InvalidLocation lets a
// lower priority take over.
FVector AAIController::GetFocalPointOnActor(const AActor* Actor) const
{
	return Actor ? Actor->GetActorLocation() : FAISystem::InvalidLocation;
}
