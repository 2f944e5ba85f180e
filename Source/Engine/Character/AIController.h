// AAIController: a controller driven by code, that moves its pawn along navigation paths and turns
// it toward a focus.
//
// Moves (MoveTo, and MoveToLocation / MoveToActor built on it) go through three steps a subclass
// may call on their own: BuildPathfindingQuery (start at the pawn's feet, the goal projected onto
// the navigation when the request asks for it), FindPathForMoveRequest (a navigation path, or a
// straight two-point path when the request does not use pathfinding) and RequestMove (hands the
// path to the path-following component). MoveTo answers:
// - Failed: no pawn, an invalid request (a goal actor that is gone), a goal that does not project
//   onto the navigation, or no path (partial paths are not made);
// - AlreadyAtGoal: the pawn's feet are within the acceptance radius of the goal (the running move,
//   if any, is aborted; no new move starts);
// - RequestSuccessful: a move started; its id is in the result.
// The path-following component tells the end of a move (OnMoveCompleted, then ReceiveMoveCompleted).
//
// Focus: one actor or point per priority (Default 0, Move 1, Gameplay 2); the highest set one wins.
// Each tick a controller with a pawn and a focus turns the pawn's yaw toward GetFocalPoint (only
// around the vertical axis). GetFocalPointOnActor gives an actor's point to face; without an actor
// it is FAISystem::InvalidLocation (every component the largest float).
//
// A character destroyed while possessed tells its AI controller (PawnPendingDestroy), which
// unpossesses it and destroys itself; a controller that unpossesses on its own stays.
//
// Behaviour trees and blackboards are the AI module's; this class knows nothing of them.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/AISystem.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Navigation/PathFollowingComponent.h"
#include "Engine/Object/Delegate.h"

namespace EAIFocusPriority
{
	using Type = uint8;
	inline constexpr Type Default = 0;
	inline constexpr Type Move = 1;
	inline constexpr Type Gameplay = 2;
	inline constexpr Type LastFocusPriority = Gameplay;
}

// What a path search is asked: from where to where, and how.
struct FPathFindingQuery
{
	FVector StartLocation = FVector::ZeroVector;
	FVector EndLocation = FVector::ZeroVector;
	FVector QueryExtent = INVALID_NAVEXTENT;
	bool bUsePathfinding = true;
	bool bAllowPartialPaths = false;
	UClass* FilterClass = nullptr;
};

using FAIMoveCompletedSignature = TMulticastDelegate<void(FAIRequestID RequestID, EPathFollowingResult::Type Result)>;

class AAIController : public AController
{
	AW_CLASS(AAIController, AController)

public:
	AAIController();
	void PostInitProperties() override;
	void Tick(float DeltaSeconds) override;

	FAIMoveCompletedSignature ReceiveMoveCompleted;
	// Whether moves may strafe (keep facing the focus while moving).
	bool bAllowStrafe = false;

	UPathFollowingComponent* GetPathFollowingComponent() const { return PathFollowingComponent.Get(); }
	EPathFollowingStatus::Type GetMoveStatus() const;
	FAIRequestID GetCurrentMoveRequestID() const;
	bool HasPartialPath() const { return false; }

	// Moves (see the header comment).
	virtual FPathFollowingRequestResult MoveTo(const FAIMoveRequest& MoveRequest, TSharedPtr<FNavigationPath>* OutPath = nullptr);
	EPathFollowingRequestResult::Type MoveToLocation(const FVector& Dest, float AcceptanceRadius = -1.0f, bool bStopOnOverlap = true,
		bool bUsePathfinding = true, bool bProjectDestinationToNavigation = false, bool bCanStrafe = true, UClass* FilterClass = nullptr,
		bool bAllowPartialPath = true);
	EPathFollowingRequestResult::Type MoveToActor(AActor* Goal, float AcceptanceRadius = -1.0f, bool bStopOnOverlap = true,
		bool bUsePathfinding = true, bool bCanStrafe = true, UClass* FilterClass = nullptr, bool bAllowPartialPath = true);
	// Aborts the running move and stops the pawn.
	virtual void StopMovement();
	// The possessed pawn is being destroyed: the controller lets it go and is destroyed too.
	virtual void PawnPendingDestroy(APawn* InPawn);
	// The engine's steps of MoveTo.
	bool BuildPathfindingQuery(const FAIMoveRequest& MoveRequest, FPathFindingQuery& OutQuery) const;
	void FindPathForMoveRequest(const FAIMoveRequest& MoveRequest, FPathFindingQuery& Query, TSharedPtr<FNavigationPath>& OutPath) const;
	FAIRequestID RequestMove(const FAIMoveRequest& MoveRequest, TSharedPtr<FNavigationPath> Path);
	// The end of a move, before ReceiveMoveCompleted.
	virtual void OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result);

	// Focus.
	virtual void SetFocus(AActor* NewFocus, EAIFocusPriority::Type InPriority = EAIFocusPriority::Gameplay);
	virtual void SetFocalPoint(FVector NewFocus, EAIFocusPriority::Type InPriority = EAIFocusPriority::Gameplay);
	virtual void ClearFocus(EAIFocusPriority::Type InPriority);
	AActor* GetFocusActor() const;
	AActor* GetFocusActorForPriority(EAIFocusPriority::Type InPriority) const;
	// The point the pawn turns to: the focus of the highest priority set; InvalidLocation when none.
	FVector GetFocalPoint() const;
	FVector GetFocalPointForPriority(EAIFocusPriority::Type InPriority) const;
	virtual FVector GetFocalPointOnActor(const AActor* Actor) const;

protected:
	void OnPossess(APawn* InPawn) override;
	void OnUnPossess() override;

private:
	struct FFocusKnowledge
	{
		TWeakObjectPtr<AActor> Actor;
		FVector Position = FAISystem::InvalidLocation;
	};
	void HandleMoveFinished(FAIRequestID RequestID, const FPathFollowingResult& Result);

	TWeakObjectPtr<UPathFollowingComponent> PathFollowingComponent;
	FFocusKnowledge FocusInformation[EAIFocusPriority::LastFocusPriority + 1];
	// The yaw toward the focus last worked out, with the bits of the direction it came from: a
	// pawn and a focus that hold still face the same way without another arc tangent.
	struct FFocusYaw
	{
		uint64 X = 0, Y = 0;
		double Yaw = 0.0;
		bool bValid = false;
	};
	FFocusYaw FocusYaw;
};
