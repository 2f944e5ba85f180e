#include "Ashenwarden/Character/QVCharacterMovementComponent.h"

#include "Engine/Character/Character.h"
#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Physics/PrimitiveComponent.h"

FVector UQVCharacterMovementComponent::NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const
{
	FVector Capped = InitialVelocity;
	if (SafeFallVelocityLimit > 0.0001f)
	{
		const double Horizontal = FVector(Capped.X, Capped.Y, 0.0).Size();
		if (Horizontal > double(SafeFallVelocityLimit))
		{
			const double Scale = double(SafeFallVelocityLimit) / Horizontal;
			Capped.X *= Scale;
			Capped.Y *= Scale;
		}
	}
	return Super::NewFallVelocity(Capped, Gravity, DeltaTime);
}

bool UQVCharacterMovementComponent::TryToLeaveNavWalking()
{
	if (ACharacter* Owner = GetCharacterOwner())
	{
		if (USceneComponent* Updated = UpdatedComponent.Get(); Updated && GetWorld())
		{
			FVector Location = Updated->GetComponentLocation();
			GetWorld()->FindTeleportSpot(Owner, Location, Updated->GetComponentRotation());
			Owner->SetActorLocation(Location);
		}
	}
	if (MovementMode == MOVE_NavWalking)
	{
		SetMovementMode(DefaultLandMovementMode == MOVE_NavWalking ? MOVE_Walking : DefaultLandMovementMode);
	}
	return true;
}

bool UQVCharacterMovementComponent::HandleNoNavFloor(const FVector& Feet, const FVector& Delta, FNavLocation& NavFloor)
{
	// Off the navigation: slide along its edge instead of leaving nav-walking. A dropped move
	// (false) leaves the character where it is, still nav-walking.
	if (FMath::Abs(Delta.X) <= 0.0001 && FMath::Abs(Delta.Y) <= 0.0001 && FMath::Abs(Delta.Z) <= 0.0001)
	{
		return false;
	}
	UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(GetWorld());
	if (!Navigation)
	{
		return false;
	}
	const FVector Planned = Feet + Delta;
	FVector WallPoint;
	const float WallDistance = Navigation->FindDistanceToWall(Planned, 0.0f, &WallPoint);
	if (WallDistance <= 0.0f)
	{
		return false;
	}
	const double AgentRadius = NavAgentProps.AgentRadius;
	FVector Toward = Planned - WallPoint;
	if (Toward.SizeSquared() > 1e-8)
	{
		Toward = Toward / Toward.Size();
	}
	const FVector Corrected = WallPoint + Toward * FMath::Min(double(WallDistance), 2.0 * AgentRadius);
	const FVector Destination = Feet + (Corrected - Feet).GetSafeNormal() * Delta.Size();
	const FVector Extent(2.0 * AgentRadius, 2.0 * AgentRadius, double(NavAgentProps.AgentHeight) * double(NavAgentProps.NavWalkingSearchHeightScale));
	FVector Nearest;
	if (Navigation->FindNearestPoly(Destination, Extent, &Nearest) == INVALID_NAVNODEREF)
	{
		return false;
	}
	NavFloor.Location = Nearest;
	return true;
}

void UQVCharacterMovementComponent::MoveToNavFloor(const FVector& NewDelta, const FRotator& Rotation, float DeltaTime)
{
	// A plain move (no depenetration): a block or a start in penetration slides over the whole move.
	FHitResult Hit(1.0f);
	MoveUpdatedComponent(NewDelta, Rotation, bSweepWhileNavWalking, &Hit);
	if (Hit.IsValidBlockingHit() || Hit.bStartPenetrating)
	{
		HandleImpact(Hit, 0.0f, FVector::ZeroVector);
		SlideAlongSurface(NewDelta, 1.0f, Hit.Normal, Hit, true);
	}
}

float UQVCharacterMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit, bool bHandleImpact)
{
	if (MovementTestID == 3 || !Hit.bBlockingHit)
	{
		return 0.0f;
	}
	return FMath::Clamp(Super::SlideAlongSurface(Delta, Time, Normal, Hit, bHandleImpact), 0.0f, 1.0f);
}

bool UQVCharacterMovementComponent::ResolvePenetrationImpl(const FVector& Adjustment, const FHitResult& Hit, const FRotator& NewRotation)
{
	if (MovementTestID == 2)
	{
		return false;
	}
	return Super::ResolvePenetrationImpl(Adjustment, Hit, NewRotation);
}
