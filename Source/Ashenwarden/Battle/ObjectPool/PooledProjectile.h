// UPooledProjectile: straight or ballistic flight for a pooled actor or pawn. It holds the flight
// settings, makes the engine's projectile movement on its owner at the first launch, copies the
// settings into it at every launch and passes on its bounce and stop events. The owner's pool
// events drive it: every take launches (Shoot), every hand-back stops (Break).
#pragma once

#include "Engine/Character/ProjectileMovementComponent.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Physics/CollisionTypes.h"

class APooledActor;
class APooledPawn;
class UPrimitiveComponent;

using FOBJP_ProjectileBounce = TMulticastDelegate<void(const FHitResult& ImpactResult, const FVector& ImpactVelocity)>;
using FOBJP_ProjectileStop = TMulticastDelegate<void(const FHitResult& ImpactResult)>;
using OBJP_ProjectileBounce = FOBJP_ProjectileBounce;
using OBJP_ProjectileStop = FOBJP_ProjectileStop;

class UPooledProjectile : public UActorComponent
{
	AW_CLASS(UPooledProjectile, UActorComponent)

public:
	void PostInitProperties() override;

	void Shoot(AActor* poolActor) { Shoot_Implementation(poolActor); }
	void Break(AActor* poolActor) { Break_Implementation(poolActor); }
	virtual void Shoot_Implementation(AActor* poolActor);
	virtual void Break_Implementation(AActor* poolActor);
	virtual void ProjectileStop(const FHitResult& HitResult);
	virtual void ProjectileBounce(const FHitResult& HitResult, const FVector& Velocity);

	UProjectileMovementComponent* GetMovementComponent() const { return Movement.Get(); }

	FVector Direction = FVector(1.0, 0.0, 0.0);
	float InitialSpeed = 3000.0f;
	float MaxSpeed = 3000.0f;
	bool UpdateOnlyIfRendered = false;
	bool RotationFollowsVelocity = false;
	bool InitialVelocityInLocalSpace = true;
	float ProjectileGravityScale = 1.0f;
	bool ShouldBounce = false;
	bool BounceAngleAffectsFriction = false;
	float Bounciness = 0.6f;
	float Friction = 0.2f;
	float BounceVelocityStopSimulatingThreshold = 5.0f;
	bool ForceSubStepping = false;
	int32 MaxSimulationIterations = 8;
	float MaxSimulationTimeStep = 0.05f;
	bool IsHomingProjectile = false;
	FOBJP_ProjectileBounce OnProjectileBounce;
	FOBJP_ProjectileStop OnProjectileStop;
	// An actor to home on: its root component becomes the homing target at launch.
	TWeakObjectPtr<AActor> HomingTarget;
	TWeakObjectPtr<USceneComponent> HomingTargetComponent;
	float HomingAccelerationMagnitude = 0.0f;

	AW_REFLECT(Direction, InitialSpeed, MaxSpeed, UpdateOnlyIfRendered, RotationFollowsVelocity, InitialVelocityInLocalSpace,
		ProjectileGravityScale, ShouldBounce, BounceAngleAffectsFriction, Bounciness, Friction, BounceVelocityStopSimulatingThreshold,
		ForceSubStepping, MaxSimulationIterations, MaxSimulationTimeStep, IsHomingProjectile, HomingAccelerationMagnitude)

protected:
	void ResolveOwners();
	AActor* GetPooledOwner() const;

	TWeakObjectPtr<APooledActor> AOwner;
	TWeakObjectPtr<APooledPawn> POwner;
	TWeakObjectPtr<UPrimitiveComponent> Primitive;

private:
	TWeakObjectPtr<UProjectileMovementComponent> Movement;
};
