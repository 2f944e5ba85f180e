/*
 * Moves a component by splitting each tick into sub-steps, with a loop that spends the tick's time
 * and gets part of it back after a bounce. Velocity is the state all methods share:
 * InitialiseVelocity converts the configured value once, the loop integrates it, and
 * ComputeBounceDelta supplies its value after an impact. StopSimulating releases the updated
 * component, and without one later ticks return early.
 */
#include "Engine/Character/ProjectileMovementComponent.h"

#include <algorithm>

#include "Engine/Framework/Actor.h"

UProjectileMovementComponent::UProjectileMovementComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_StartPhysics;
}

void UProjectileMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	InitialiseVelocity();
}

void UProjectileMovementComponent::Activate(bool bReset)
{
	Super::Activate(bReset);
	SetComponentTickEnabled(true);
	if (bReset)
	{
		// The next tick runs InitialiseVelocity again, on whatever Velocity holds by then.
		bVelocityInitialised = false;
	}
}

void UProjectileMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	Super::SetUpdatedComponent(NewUpdatedComponent);
}

void UProjectileMovementComponent::InitialiseVelocity()
{
	// Both BeginPlay and the tick call this; the flag keeps the local-to-world rotation from being
	// applied twice.
	if (bVelocityInitialised)
	{
		return;
	}
	bVelocityInitialised = true;
	if (Velocity.SizeSquared() > 0.0)
	{
		// Velocity gives only the direction when InitialSpeed is set: (3, 4, 0) with a speed of
		// 1000 becomes (600, 800, 0). A zero velocity has no direction, so InitialSpeed cannot
		// start a flight by itself.
		if (InitialSpeed > 0.0f)
		{
			Velocity = Velocity.GetSafeNormal() * InitialSpeed;
		}
		if (bInitialVelocityInLocalSpace)
		{
			if (USceneComponent* Updated = UpdatedComponent.Get())
			{
				Velocity = Updated->GetComponentRotation().RotateVector(Velocity);
			}
		}
		Velocity = LimitVelocity(Velocity);
	}
}

FVector UProjectileMovementComponent::LimitVelocity(FVector NewVelocity) const
{
	if (MaxSpeed > 0.0f && NewVelocity.SizeSquared() > double(MaxSpeed) * double(MaxSpeed))
	{
		return NewVelocity.GetSafeNormal() * MaxSpeed;
	}
	return NewVelocity;
}

FVector UProjectileMovementComponent::ComputeBounceDelta(const FHitResult& Hit, const FVector& InVelocity) const
{
	FVector Result = InVelocity;
	const FVector Normal = Hit.Normal;
	const double VDotNormal = Result | Normal;
	// Only a velocity going into the surface is changed. With normal (0, 0, 1), Bounciness 0.6 and
	// plain Friction 0.2, (100, 0, -100) loses its normal part to become (100, 0, 0), friction
	// makes it (80, 0, 0), and the bounce adds 60 upward: (80, 0, 60).
	if (VDotNormal < 0.0)
	{
		const FVector ProjectedNormal = Normal * -VDotNormal;
		Result += ProjectedNormal;
		const double Along = Result.Size();
		// Friction grows with the steepness of the impact: 50 into the surface and 100 along it
		// gives half of Friction, and from 45 degrees on all of it.
		const float ScaledFriction = bBounceAngleAffectsFriction && Along > 0.0
			? std::clamp(float(-VDotNormal / Along), 0.0f, 1.0f) * Friction
			: Friction;
		Result *= std::clamp(1.0f - ScaledFriction, 0.0f, 1.0f);
		Result += ProjectedNormal * std::max(Bounciness, 0.0f);
	}
	return LimitVelocity(Result);
}

void UProjectileMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (!IsActive() || !UpdatedComponent.Get() || !(DeltaTime > 0.0f))
	{
		return;
	}
	InitialiseVelocity();
	const float StepLimit = MaxSimulationTimeStep > 0.0f ? MaxSimulationTimeStep : DeltaTime;
	float Remaining = DeltaTime;
	// Bounces hand time back, so the iteration count is what bounds the loop; a setting below 1
	// still gives one pass.
	for (int32 Iteration = 0; Remaining > 1e-6f && Iteration < std::max(MaxSimulationIterations, 1); ++Iteration)
	{
		// Read again on each pass, since a bounce handler may have released the component or
		// deactivated this one.
		USceneComponent* Updated = UpdatedComponent.Get();
		if (!Updated || !IsActive())
		{
			return;
		}
		const bool bSubStep = bForceSubStepping || Remaining > StepLimit;
		const bool bLastIteration = Iteration + 1 >= std::max(MaxSimulationIterations, 1);
		// The last allowed pass takes all the time left, even beyond the step limit. A 0.5 s tick
		// with a 0.05 s limit and 8 iterations runs seven steps of 0.05 s and one of 0.15 s.
		const float Step = bSubStep && !bLastIteration ? std::min(Remaining, StepLimit) : Remaining;
		Remaining -= Step;

		FVector Acceleration(0.0, 0.0, GetGravityZ());
		if (bIsHomingProjectile)
		{
			if (USceneComponent* Target = HomingTargetComponent.Get())
			{
				Acceleration += (Target->GetComponentLocation() - Updated->GetComponentLocation()).GetSafeNormal() * HomingAccelerationMagnitude;
			}
		}
		const FVector OldVelocity = Velocity;
		Velocity = LimitVelocity(OldVelocity + Acceleration * Step);
		// The mean of old and new velocity is exact for constant acceleration: from rest at -980,
		// a 0.05 s step ends at -49 and moves -1.225.
		const FVector Delta = (OldVelocity + Velocity) * (0.5 * Step);
		const FRotator Rotation =
			bRotationFollowsVelocity && !Velocity.IsNearlyZero() ? Velocity.Rotation() : Updated->GetComponentRotation();
		FHitResult Hit(1.0f);
		MoveUpdatedComponent(Delta, Rotation, true, &Hit);
		if (!Hit.bBlockingHit)
		{
			continue;
		}
		if (!bShouldBounce)
		{
			StopSimulating(Hit);
			return;
		}
		const FVector ImpactVelocity = Velocity;
		Velocity = ComputeBounceDelta(Hit, ImpactVelocity);
		// Velocity already holds the bounced value, so the impact velocity is passed along. The
		// threshold test comes afterwards and sees any change a handler makes to Velocity.
		OnProjectileBounce.Broadcast(Hit, ImpactVelocity);
		if (Velocity.Size() < BounceVelocityStopSimulatingThreshold)
		{
			StopSimulating(Hit);
			return;
		}
		// The rest of this step's time is spent after the bounce.
		Remaining += Step * (1.0f - Hit.Time);
	}
}

void UProjectileMovementComponent::StopSimulating(const FHitResult& HitResult)
{
	// State is cleared before the broadcast, so a handler sees a finished flight and what it sets
	// for a new one is not overwritten.
	Velocity = FVector::ZeroVector;
	SetUpdatedComponent(nullptr);
	OnProjectileStop.Broadcast(HitResult);
}
