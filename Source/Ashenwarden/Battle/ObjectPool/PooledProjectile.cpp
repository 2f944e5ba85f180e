/*
 * Launches and stops a pooled owner's projectile movement in step with the pool. The component
 * subscribes to the owner's begin and end events when its properties are initialised. A begin
 * event finds or creates the movement component, copies the settings into it and starts it; an end
 * event stops it but keeps it for the next launch. Bounces and stops during flight are passed on
 * to this component's own listeners.
 */
#include "Ashenwarden/Battle/ObjectPool/PooledProjectile.h"

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Battle/ObjectPool/PooledPawn.h"
#include "Engine/Physics/PrimitiveComponent.h"

// Only the owner and its events are set up here; the root component is looked up at the first
// launch. An owner that is neither a pooled pawn nor a pooled actor gets no binding.
void UPooledProjectile::PostInitProperties()
{
	Super::PostInitProperties();
	AActor* Owner = GetOwner();
	AOwner = Cast<APooledActor>(Owner);
	if (APooledPawn* Pawn = Cast<APooledPawn>(Owner))
	{
		POwner = Pawn;
		Pawn->OnPoolBeginPlay.AddUObject(this, &UPooledProjectile::Shoot);
		Pawn->OnPoolEndPlay.AddUObject(this, &UPooledProjectile::Break);
		return;
	}
	POwner = nullptr;
	if (APooledActor* Actor = AOwner.Get())
	{
		Actor->OnPoolBeginPlay.AddUObject(this, &UPooledProjectile::Shoot);
		Actor->OnPoolEndPlay.AddUObject(this, &UPooledProjectile::Break);
	}
}

void UPooledProjectile::ResolveOwners()
{
	AActor* Owner = GetOwner();
	AOwner = Cast<APooledActor>(Owner);
	POwner = Cast<APooledPawn>(Owner);
	AActor* Pooled = AOwner.Get() ? static_cast<AActor*>(AOwner.Get()) : static_cast<AActor*>(POwner.Get());
	// Stays null when the root is not a primitive component, and Shoot then launches nothing.
	Primitive = Pooled ? Cast<UPrimitiveComponent>(Pooled->GetRootComponent()) : nullptr;
}

AActor* UPooledProjectile::GetPooledOwner() const
{
	if (APooledActor* Actor = AOwner.Get())
	{
		return Actor;
	}
	return POwner.Get();
}

// Settings are read at this moment, so a caller must change them between the take and its finish
// step for them to affect this flight.
void UPooledProjectile::Shoot_Implementation(AActor* poolActor)
{
	if (!Primitive.Get())
	{
		ResolveOwners();
	}
	AActor* Pooled = GetPooledOwner();
	if (!Pooled || !Primitive.Get())
	{
		return;
	}
	// A zero direction would give no velocity, so it is replaced by the X axis. The replacement is
	// stored and remains for later launches.
	if (Direction.X == 0.0 && Direction.Y == 0.0 && Direction.Z == 0.0)
	{
		Direction = FVector(1.0, 0.0, 0.0);
	}
	UProjectileMovementComponent* Move = Movement.Get();
	if (Move)
	{
		// Stopping the simulation clears the movement's updated component, so a reused movement
		// must be given the root again or it would move nothing.
		Move->SetUpdatedComponent(GetOwner() ? GetOwner()->GetRootComponent() : nullptr);
	}
	else
	{
		Move = Cast<UProjectileMovementComponent>(Pooled->CreateComponent(UProjectileMovementComponent::StaticClass(), NAME_None));
		Movement = Move;
		if (Move && !Move->GetUpdatedComponent())
		{
			Move->SetUpdatedComponent(Pooled->GetRootComponent());
		}
	}
	if (!Move)
	{
		return;
	}
	Move->BounceVelocityStopSimulatingThreshold = BounceVelocityStopSimulatingThreshold;
	Move->bInitialVelocityInLocalSpace = InitialVelocityInLocalSpace;
	Move->HomingAccelerationMagnitude = HomingAccelerationMagnitude;
	Move->bBounceAngleAffectsFriction = BounceAngleAffectsFriction;
	Move->bRotationFollowsVelocity = RotationFollowsVelocity;
	Move->MaxSimulationIterations = MaxSimulationIterations;
	Move->ProjectileGravityScale = ProjectileGravityScale;
	Move->HomingTargetComponent = HomingTargetComponent;
	Move->MaxSimulationTimeStep = MaxSimulationTimeStep;
	Move->bUpdateOnlyIfRendered = UpdateOnlyIfRendered;
	Move->bIsHomingProjectile = IsHomingProjectile;
	Move->bForceSubStepping = ForceSubStepping;
	Move->bShouldBounce = ShouldBounce;
	Move->InitialSpeed = InitialSpeed;
	Move->Bounciness = Bounciness;
	Move->Friction = Friction;
	Move->MaxSpeed = MaxSpeed;
	// Direction is not normalised, so its length scales the speed: (1, 0, 0) with 3000 gives
	// (3000, 0, 0), and (0.5, 0, 0) gives half of that.
	Move->Velocity = Direction * InitialSpeed;
	// A live target actor with a root overrides the HomingTargetComponent copied above.
	if (AActor* Target = HomingTarget.Get(); Target && Target->GetRootComponent())
	{
		Move->HomingTargetComponent = Target->GetRootComponent();
	}
	// The movement outlives a single flight, so old bindings go first; otherwise each relaunch
	// would add another report of the same bounce or stop.
	Move->OnProjectileStop.Clear();
	Move->OnProjectileBounce.Clear();
	Move->OnProjectileStop.AddUObject(this, &UPooledProjectile::ProjectileStop);
	Move->OnProjectileBounce.AddUObject(this, &UPooledProjectile::ProjectileBounce);
	Move->SetActive(true, true);
}

void UPooledProjectile::Break_Implementation(AActor* poolActor)
{
	AActor* Pooled = GetPooledOwner();
	UPrimitiveComponent* Body = Primitive.Get();
	UProjectileMovementComponent* Move = Movement.Get();
	if (!Pooled || !Body || !Move || Pooled->IsActorBeingDestroyed())
	{
		return;
	}
	Body->SetPhysicsLinearVelocity(FVector::ZeroVector, false, NAME_None);
	// Unbound before StopSimulating, which broadcasts a stop itself: a hand-back is not reported
	// to listeners as the end of a flight.
	Move->OnProjectileStop.Clear();
	Move->OnProjectileBounce.Clear();
	Move->StopSimulating(FHitResult());
	Move->SetActive(false, false);
}

void UPooledProjectile::ProjectileBounce(const FHitResult& HitResult, const FVector& Velocity)
{
	OnProjectileBounce.Broadcast(HitResult, Velocity);
}

void UPooledProjectile::ProjectileStop(const FHitResult& HitResult)
{
	OnProjectileStop.Broadcast(HitResult);
}
