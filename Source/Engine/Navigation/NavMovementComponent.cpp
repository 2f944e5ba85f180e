/*
 * Moves a scene component through the world in layers: MoveUpdatedComponent constrains the step to
 * a plane and moves, SafeMoveUpdatedComponent adds one attempt to get out of an overlap, and
 * SlideAlongSurface spends what a blocked move left over. The hit result carries the outcome from
 * one step to the next and is overwritten on the way. UNavMovementComponent only stores the
 * velocity that path following requests and reports where the feet are.
 */
#include "Engine/Navigation/NavMovementComponent.h"

#include <utility>

#include "Engine/Framework/Actor.h"
#include "Engine/Physics/PrimitiveComponent.h"

UMovementComponent::UMovementComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_StartPhysics;
}

void UMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	if (bAutoRegisterUpdatedComponent && !UpdatedComponent.Get())
	{
		if (AActor* Owner = GetOwner())
		{
			SetUpdatedComponent(Owner->GetRootComponent());
		}
	}
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	UpdatedComponent = NewUpdatedComponent;
}

UPrimitiveComponent* UMovementComponent::GetUpdatedPrimitive() const
{
	return Cast<UPrimitiveComponent>(UpdatedComponent.Get());
}

FVector UMovementComponent::ConstrainDirectionToPlane(FVector Direction) const
{
	if (bConstrainToPlane && !PlaneConstraintNormal.IsNearlyZero())
	{
		const FVector N = PlaneConstraintNormal.GetSafeNormal();
		// Removes the part along the unit normal: with normal (0, 0, 2) the direction (3, 4, 5)
		// becomes (3, 4, 0). The result can be shorter than the input.
		Direction -= N * (Direction | N);
	}
	return Direction;
}

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit, ETeleportType Teleport)
{
	USceneComponent* Updated = UpdatedComponent.Get();
	if (!Updated)
	{
		if (OutHit)
		{
			*OutHit = FHitResult(1.0f);
		}
		return false;
	}
	return Updated->MoveComponent(ConstrainDirectionToPlane(Delta), NewRotation, bSweep, OutHit, Teleport);
}

bool UMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult& OutHit, ETeleportType Teleport)
{
	if (!UpdatedComponent.Get())
	{
		OutHit = FHitResult(1.0f);
		return false;
	}
	bool bMoved = MoveUpdatedComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
	if (OutHit.bStartPenetrating)
	{
		const FVector Adjustment = GetPenetrationAdjustment(OutHit);
		if (ResolvePenetration(Adjustment, OutHit, NewRotation))
		{
			// The whole Delta is tried once more, and OutHit then describes this second move. If
			// the overlap could not be resolved, the first result and hit stand.
			bMoved = MoveUpdatedComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
		}
	}
	return bMoved;
}

FVector UMovementComponent::GetPenetrationAdjustment(const FHitResult& Hit) const
{
	if (!Hit.bStartPenetrating)
	{
		return FVector::ZeroVector;
	}
	constexpr double PullBack = 0.125;
	// The extra distance leaves a small gap instead of touching surfaces: a depth of 2 gives a
	// push of 2.125 along the normal.
	return Hit.Normal * (double(Hit.PenetrationDepth) + PullBack);
}

bool UMovementComponent::ResolvePenetration(const FVector& Adjustment, const FHitResult& Hit, const FRotator& NewRotation)
{
	return ResolvePenetrationImpl(Adjustment, Hit, NewRotation);
}

bool UMovementComponent::ResolvePenetrationImpl(const FVector& ProposedAdjustment, const FHitResult& Hit, const FRotator& NewRotation)
{
	const FVector Adjustment = ConstrainDirectionToPlane(ProposedAdjustment);
	UPrimitiveComponent* Primitive = GetUpdatedPrimitive();
	if (Adjustment.IsZero() || !Primitive || !Primitive->GetOwner())
	{
		return false;
	}
	const FVector Target = Primitive->GetComponentLocation() + Adjustment;
	if (!Primitive->IsEncroaching(Target))
	{
		// Free there: go without a sweep.
		MoveUpdatedComponent(Adjustment, NewRotation, false, nullptr, ETeleportType::TeleportPhysics);
		return true;
	}
	// Otherwise as far as a sweep lets it. A sweep that stays stuck tries, in turn: the adjustment
	// with the new overlap's own added, the adjustment with the move that was tried, and that move
	// alone when it points the adjustment's way.
	const auto Sweep = [&](const FVector& Delta)
	{
		// The sweep gets a hit of its own, because Hit may be the caller's OutHit and its trace is
		// still needed below.
		FHitResult SweepHit;
		MoveUpdatedComponent(Delta, NewRotation, true, &SweepHit);
		return std::make_pair(!SweepHit.bStartPenetrating || SweepHit.Time > 0.0f, SweepHit);
	};
	auto [bMoved, SweepHit] = Sweep(Adjustment);
	if (!bMoved && SweepHit.bStartPenetrating)
	{
		const FVector Second = GetPenetrationAdjustment(SweepHit);
		const FVector Combined = Adjustment + Second;
		// An identical second push brings no new direction, and opposite pushes cancel out;
		// neither is swept.
		if (Second != Adjustment && !Combined.IsZero())
		{
			bMoved = Sweep(Combined).first;
		}
	}
	if (!bMoved)
	{
		const FVector Tried = ConstrainDirectionToPlane(Hit.TraceEnd - Hit.TraceStart);
		if (!Tried.IsZero())
		{
			bMoved = Sweep(Adjustment + Tried).first;
			if (!bMoved && (Tried | Adjustment) > 0.0)
			{
				bMoved = Sweep(Tried).first;
			}
		}
	}
	return bMoved;
}

FVector UMovementComponent::ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal, const FHitResult& Hit) const
{
	// Normal must have unit length. Delta (10, -5, 0) against normal (0, 1, 0) with Time 0.5 loses
	// its -5 and is halved to (5, 0, 0).
	return ConstrainDirectionToPlane(Delta - Normal * (Delta | Normal)) * double(Time);
}

float UMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& InNormal, FHitResult& Hit, bool bHandleImpact)
{
	if (!Hit.bBlockingHit)
	{
		return 0.0f;
	}
	// Taken by value first: InNormal may refer to Hit.Normal, which the moves below overwrite.
	const FVector Normal = ConstrainDirectionToPlane(InNormal).GetSafeNormal();
	float PercentTimeApplied = 0.0f;
	const FVector SlideDelta = ComputeSlideVector(Delta, Time, Normal, Hit);
	// A head-on hit leaves no slide at all, and a slide against Delta would send the component
	// back; both return 0.
	if ((SlideDelta | Delta) > 0.0)
	{
		const FRotator Rotation = UpdatedComponent.Get() ? UpdatedComponent->GetComponentRotation() : FRotator::ZeroRotator;
		SafeMoveUpdatedComponent(SlideDelta, Rotation, true, Hit);
		const float FirstHitPercent = Hit.Time;
		PercentTimeApplied = FirstHitPercent;
		if (Hit.IsValidBlockingHit())
		{
			if (bHandleImpact)
			{
				HandleImpact(Hit, FirstHitPercent * Time, SlideDelta);
			}
			// Into a second wall: slide along the crease of the two.
			const FVector SecondNormal = Hit.Normal;
			FVector TwoWall = SlideDelta * double(1.0f - FirstHitPercent);
			const FVector Crease = (Normal ^ SecondNormal).GetSafeNormal();
			// Normals at right angles or further apart form an inner corner, where only motion
			// along the crease is left. With normals (1, 0, 0) and (0, 1, 0) the crease is
			// vertical, so a level move shrinks to zero and is dropped below.
			if (!Crease.IsNearlyZero() && (Normal | SecondNormal) <= 0.0)
			{
				TwoWall = Crease * (TwoWall | Crease);
			}
			else
			{
				TwoWall = ComputeSlideVector(TwoWall, 1.0f, SecondNormal, Hit);
			}
			if (TwoWall.Size() > 1e-3 && (TwoWall | Delta) > 0.0)
			{
				SafeMoveUpdatedComponent(TwoWall, Rotation, true, Hit);
				// The second move covers a share of what the first left: a hit at 0.4, then one at
				// 0.5 of the remainder, gives 0.4 + 0.6 * 0.5 = 0.7.
				PercentTimeApplied += (1.0f - FirstHitPercent) * Hit.Time;
				if (bHandleImpact && Hit.bBlockingHit)
				{
					HandleImpact(Hit, (1.0f - PercentTimeApplied) * Time, TwoWall);
				}
			}
		}
		return FMath::Clamp(PercentTimeApplied, 0.0f, 1.0f);
	}
	return 0.0f;
}

void UNavMovementComponent::RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed)
{
	RequestedVelocity = MoveVelocity;
	bHasRequestedVelocity = true;
	bRequestedMoveWithMaxSpeed = bForceMaxSpeed;
}

void UNavMovementComponent::StopActiveMovement()
{
	// Clears the stored request only; Velocity keeps its value here.
	RequestedVelocity = FVector::ZeroVector;
	bHasRequestedVelocity = false;
	bRequestedMoveWithMaxSpeed = false;
}

FVector UNavMovementComponent::GetActorFeetLocation() const
{
	const USceneComponent* Updated = UpdatedComponent.Get();
	if (!Updated)
	{
		return FVector::ZeroVector;
	}
	const FVector Location = Updated->GetComponentLocation();
	if (const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Updated))
	{
		// A capsule's location is its centre, so the feet are half a height lower: a centre at 100
		// with half height 88 gives 12.
		return Location - FVector(0.0, 0.0, Capsule->GetScaledCapsuleHalfHeight());
	}
	return Location;
}
