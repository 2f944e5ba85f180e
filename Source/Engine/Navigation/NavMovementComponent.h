// Movement components: UMovementComponent moves an updated scene component (sweeping it against
// the world, sliding along what it hits, pushing out of penetrations); UNavMovementComponent adds
// what path following drives it with (a requested velocity each frame, and a stop).
//
// Movement components tick in the world's movement phase (TG_StartPhysics), after controllers and
// pawns. The virtual steps keep the engine's names so that a subclass can change them.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Physics/CollisionTypes.h"

class UPrimitiveComponent;

class UMovementComponent : public UActorComponent
{
	AW_CLASS(UMovementComponent, UActorComponent)

public:
	UMovementComponent();

	FVector Velocity = FVector::ZeroVector;
	bool bConstrainToPlane = false;
	FVector PlaneConstraintNormal = FVector::ZeroVector;
	// Takes the owner's root component as the updated component at BeginPlay when none is set.
	bool bAutoRegisterUpdatedComponent = true;

	void BeginPlay() override;
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);
	USceneComponent* GetUpdatedComponent() const { return UpdatedComponent.Get(); }
	UPrimitiveComponent* GetUpdatedPrimitive() const;
	virtual float GetMaxSpeed() const { return 0.0f; }
	virtual void StopMovementImmediately() { Velocity = FVector::ZeroVector; }
	FVector ConstrainDirectionToPlane(FVector Direction) const;

	// Moves the updated component; a sweep that starts penetrating first tries to get out
	// (ResolvePenetration) and moves again.
	bool SafeMoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult& OutHit,
		ETeleportType Teleport = ETeleportType::None);
	bool MoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	// Slides the rest of a blocked move along the hit surface; returns the fraction of the
	// remaining time used.
	virtual float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit, bool bHandleImpact = false);
	virtual FVector ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal, const FHitResult& Hit) const;
	virtual void HandleImpact(const FHitResult& Hit, float TimeSlice = 0.0f, const FVector& MoveDelta = FVector::ZeroVector) {}
	bool ResolvePenetration(const FVector& Adjustment, const FHitResult& Hit, const FRotator& NewRotation);
	virtual FVector GetPenetrationAdjustment(const FHitResult& Hit) const;

protected:
	virtual bool ResolvePenetrationImpl(const FVector& Adjustment, const FHitResult& Hit, const FRotator& NewRotation);

	TWeakObjectPtr<USceneComponent> UpdatedComponent;
};

class UNavMovementComponent : public UMovementComponent
{
	AW_CLASS(UNavMovementComponent, UMovementComponent)

public:
	FNavAgentProperties NavAgentProps;

	// Path following asks for this velocity this frame (bForceMaxSpeed: at full speed).
	virtual void RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed);
	virtual void RequestPathMove(const FVector& MoveInput) { RequestDirectMove(MoveInput, false); }
	virtual bool CanStartPathFollowing() const { return true; }
	virtual bool CanStopPathFollowing() const { return true; }
	// Stops path following's requests and the movement.
	virtual void StopActiveMovement();
	virtual FVector GetActorFeetLocation() const;
	virtual FVector GetActorNavLocation() const { return GetActorFeetLocation(); }
	const FNavAgentProperties& GetNavAgentPropertiesRef() const { return NavAgentProps; }
	virtual void UpdateNavAgent(const UObject* Owner) {}
	bool HasRequestedVelocity() const { return bHasRequestedVelocity; }
	FVector GetRequestedVelocity() const { return RequestedVelocity; }

protected:
	FVector RequestedVelocity = FVector::ZeroVector;
	bool bHasRequestedVelocity = false;
	bool bRequestedMoveWithMaxSpeed = false;
};
