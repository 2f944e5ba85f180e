// UProjectileMovementComponent: straight or ballistic flight of its updated component. Each tick
// (in the movement phase) the velocity takes gravity (scaled by ProjectileGravityScale) and homing
// acceleration, is clamped to MaxSpeed, and the updated component moves along it with a sweep, in
// sub-steps of at most MaxSimulationTimeStep (at most MaxSimulationIterations of them per tick).
// A blocking hit either bounces (ShouldBounce: the velocity is reflected, damped by Bounciness along
// the normal and by Friction along the surface, OnProjectileBounce fires, and below
// BounceVelocityStopSimulatingThreshold the flight stops) or stops the flight (OnProjectileStop).
// StopSimulating ends a flight: velocity zero, no updated component, OnProjectileStop.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Navigation/NavMovementComponent.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Physics/CollisionTypes.h"

using FOnProjectileBounceDelegate = TMulticastDelegate<void(const FHitResult& ImpactResult, const FVector& ImpactVelocity)>;
using FOnProjectileStopDelegate = TMulticastDelegate<void(const FHitResult& ImpactResult)>;

class UProjectileMovementComponent : public UMovementComponent
{
	AW_CLASS(UProjectileMovementComponent, UMovementComponent)

public:
	UProjectileMovementComponent();

	static constexpr float DefaultGravityZ = -980.0f;

	float InitialSpeed = 0.0f;
	// 0: no limit.
	float MaxSpeed = 0.0f;
	bool bRotationFollowsVelocity = false;
	// The velocity set before the first tick is in the updated component's local frame.
	bool bInitialVelocityInLocalSpace = true;
	float ProjectileGravityScale = 1.0f;
	bool bShouldBounce = false;
	bool bBounceAngleAffectsFriction = false;
	float Bounciness = 0.6f;
	float Friction = 0.2f;
	float BounceVelocityStopSimulatingThreshold = 5.0f;
	bool bForceSubStepping = false;
	int32 MaxSimulationIterations = 8;
	float MaxSimulationTimeStep = 0.05f;
	bool bIsHomingProjectile = false;
	TWeakObjectPtr<USceneComponent> HomingTargetComponent;
	float HomingAccelerationMagnitude = 0.0f;
	// Headless nothing is rendered; kept for the settings' sake.
	bool bUpdateOnlyIfRendered = false;

	FOnProjectileBounceDelegate OnProjectileBounce;
	FOnProjectileStopDelegate OnProjectileStop;

	void BeginPlay() override;
	void Activate(bool bReset = false) override;
	void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	float GetMaxSpeed() const override { return MaxSpeed; }

	// Ends the flight: velocity zero, the updated component released, OnProjectileStop.
	void StopSimulating(const FHitResult& HitResult);
	bool HasStoppedSimulation() const { return !UpdatedComponent.Get() || !IsActive(); }
	float GetGravityZ() const { return DefaultGravityZ * ProjectileGravityScale; }
	FVector LimitVelocity(FVector NewVelocity) const;
	// The velocity after a bounce off the hit surface.
	FVector ComputeBounceDelta(const FHitResult& Hit, const FVector& InVelocity) const;

private:
	void InitialiseVelocity();
	bool bVelocityInitialised = false;
};
