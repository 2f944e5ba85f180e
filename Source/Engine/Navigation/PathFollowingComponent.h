// Path following: a controller's component that walks its pawn along a navigation path.
//
// RequestMove takes a path and a move request; each tick (with the controller, before movement)
// the component asks the pawn's movement component for a velocity toward the next path point at
// full speed, and advances to the next point when the pawn's feet are within 1 unit of the current
// one in X and Y or have passed it along its segment (the last point: within the acceptance radius,
// plus the agent radius when the request says so, plus the goal actor's radius for an actor goal;
// on the last leg the speed is capped so that one frame never carries the pawn past the goal). Reaching the goal finishes the
// move with Success; a new request, AbortMove or a pawn that is gone finish it with Aborted (the
// new request's id stays running). A move toward a goal actor follows it: when the actor is more
// than 50 units from the path's end, the path is found again. A pawn that moved less than 10 units
// in the last second of moving is Blocked. Pausing keeps the path; Resume continues it.
//
// OnRequestFinished is broadcast after the status is back to Idle, so that a handler may request
// the next move.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Object/Delegate.h"

class UNavMovementComponent;

namespace EPathFollowingStatus
{
	enum Type : uint8
	{
		Idle,
		Waiting,
		Paused,
		Moving,
	};
}

namespace EPathFollowingRequestResult
{
	enum Type : uint8
	{
		Failed,
		AlreadyAtGoal,
		RequestSuccessful,
	};
}

namespace EPathFollowingResult
{
	enum Type : uint8
	{
		Success,
		Blocked,
		OffPath,
		Aborted,
		Skipped_DEPRECATED,
		Invalid,
	};
}

struct FAIRequestID
{
	uint32 RequestID = 0;
	FAIRequestID() = default;
	explicit FAIRequestID(uint32 InID) : RequestID(InID) {}
	bool IsValid() const { return RequestID != 0; }
	uint32 GetID() const { return RequestID; }
	bool operator==(const FAIRequestID& O) const { return RequestID == O.RequestID; }
	bool operator!=(const FAIRequestID& O) const { return RequestID != O.RequestID; }
	static const FAIRequestID InvalidRequest;
	static const FAIRequestID CurrentRequest;
};

struct FPathFollowingRequestResult
{
	FAIRequestID MoveId;
	EPathFollowingRequestResult::Type Code = EPathFollowingRequestResult::Failed;
	operator EPathFollowingRequestResult::Type() const { return Code; }
};

struct FPathFollowingResult
{
	EPathFollowingResult::Type Code = EPathFollowingResult::Invalid;
	FPathFollowingResult() = default;
	explicit FPathFollowingResult(EPathFollowingResult::Type InCode) : Code(InCode) {}
	bool IsSuccess() const { return Code == EPathFollowingResult::Success; }
	bool IsFailure() const { return Code != EPathFollowingResult::Success; }
	bool IsInterrupted() const { return Code == EPathFollowingResult::Aborted; }
	FString ToString() const;
};

struct FAIMoveRequest
{
	FAIMoveRequest() = default;
	explicit FAIMoveRequest(const FVector& InGoalLocation) : GoalLocation(InGoalLocation) {}
	explicit FAIMoveRequest(const AActor* InGoalActor) : GoalActor(const_cast<AActor*>(InGoalActor)), bMoveToActor(true) {}

	FAIMoveRequest& SetGoalLocation(const FVector& InLocation) { GoalLocation = InLocation; bMoveToActor = false; return *this; }
	FAIMoveRequest& SetGoalActor(const AActor* InActor) { GoalActor = const_cast<AActor*>(InActor); bMoveToActor = InActor != nullptr; return *this; }
	FAIMoveRequest& SetAcceptanceRadius(float Radius) { AcceptanceRadius = Radius; return *this; }
	FAIMoveRequest& SetUsePathfinding(bool bValue) { bUsePathfinding = bValue; return *this; }
	FAIMoveRequest& SetAllowPartialPath(bool bValue) { bAllowPartialPath = bValue; return *this; }
	FAIMoveRequest& SetProjectGoalLocation(bool bValue) { bProjectGoalOnNavigation = bValue; return *this; }
	FAIMoveRequest& SetCanStrafe(bool bValue) { bCanStrafe = bValue; return *this; }
	FAIMoveRequest& SetReachTestIncludesAgentRadius(bool bValue) { bReachTestIncludesAgentRadius = bValue; return *this; }
	FAIMoveRequest& SetReachTestIncludesGoalRadius(bool bValue) { bReachTestIncludesGoalRadius = bValue; return *this; }
	FAIMoveRequest& SetNavigationFilter(UClass* Filter) { FilterClass = Filter; return *this; }
	FAIMoveRequest& SetUserData(TSharedPtr<void> Data) { UserData = MoveTemp(Data); return *this; }

	bool IsMoveToActorRequest() const { return bMoveToActor; }
	AActor* GetGoalActor() const { return GoalActor.Get(); }
	FVector GetGoalLocation() const;
	bool IsValid() const { return !bMoveToActor || GoalActor.Get() != nullptr; }
	float GetAcceptanceRadius() const { return AcceptanceRadius; }
	bool IsUsingPathfinding() const { return bUsePathfinding; }
	bool IsUsingPartialPaths() const { return bAllowPartialPath; }
	bool IsProjectingGoal() const { return bProjectGoalOnNavigation; }
	bool CanStrafe() const { return bCanStrafe; }
	bool IsReachTestIncludingAgentRadius() const { return bReachTestIncludesAgentRadius; }
	bool IsReachTestIncludingGoalRadius() const { return bReachTestIncludesGoalRadius; }
	UClass* GetNavigationFilter() const { return FilterClass; }
	const TSharedPtr<void>& GetUserData() const { return UserData; }

private:
	TWeakObjectPtr<AActor> GoalActor;
	FVector GoalLocation = FVector::ZeroVector;
	float AcceptanceRadius = -1.0f;
	UClass* FilterClass = nullptr;
	TSharedPtr<void> UserData;
	bool bMoveToActor = false;
	bool bUsePathfinding = true;
	bool bAllowPartialPath = true;
	bool bProjectGoalOnNavigation = true;
	bool bCanStrafe = false;
	bool bReachTestIncludesAgentRadius = true;
	bool bReachTestIncludesGoalRadius = true;
};

using FPathFollowingRequestFinished = TMulticastDelegate<void(FAIRequestID, const FPathFollowingResult&)>;

class UPathFollowingComponent : public UActorComponent
{
	AW_CLASS(UPathFollowingComponent, UActorComponent)

public:
	UPathFollowingComponent();

	FPathFollowingRequestFinished OnRequestFinished;

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	void SetMovementComponent(UNavMovementComponent* MoveComp);
	UNavMovementComponent* GetMovementComponent() const;

	// Starts following the path; the previous move (if any) finishes as Aborted first.
	FAIRequestID RequestMove(const FAIMoveRequest& RequestData, TSharedPtr<FNavigationPath> InPath);
	void AbortMove(EPathFollowingResult::Type Reason = EPathFollowingResult::Aborted, FAIRequestID RequestID = FAIRequestID::CurrentRequest);
	FAIRequestID PauseMove(FAIRequestID RequestID = FAIRequestID::CurrentRequest);
	FAIRequestID ResumeMove(FAIRequestID RequestID = FAIRequestID::CurrentRequest);
	EPathFollowingStatus::Type GetStatus() const { return Status; }
	FAIRequestID GetCurrentRequestId() const { return CurrentRequestId; }
	const TSharedPtr<FNavigationPath>& GetPath() const { return Path; }
	int32 GetCurrentPathIndex() const { return PathIndex; }
	bool HasReached(const FAIMoveRequest& Request) const;
	// Whether the pawn's feet are within the acceptance radius of the goal now.
	bool HasReachedCurrentTarget() const;

private:
	void Finish(EPathFollowingResult::Type Result);
	float GetAgentRadius() const;
	double GetEffectiveAcceptance(const FAIMoveRequest& Request) const;
	// HasReached for feet already read this frame.
	bool HasReachedFrom(const FAIMoveRequest& Request, const FVector& Feet) const;

	TWeakObjectPtr<UNavMovementComponent> MovementComp;
	EPathFollowingStatus::Type Status = EPathFollowingStatus::Idle;
	FAIRequestID CurrentRequestId;
	FAIMoveRequest CurrentRequest;
	TSharedPtr<FNavigationPath> Path;
	int32 PathIndex = 0;
	uint32 NextRequestId = 1;
	// Block detection.
	FVector LastSampleLocation = FVector::ZeroVector;
	double SampleTime = 0.0;
};
