// UCharacterMovementComponent: how a character walks, falls and is pushed, on a simplified model.
//
// The model (each tick, in the world's movement phase, for a character with a capsule as its
// updated component):
// 1. Forces: a pending launch replaces the velocity and starts a fall; pending impulses (added
//    as velocity changes, or divided by Mass) and forces (times dt, divided by Mass) are added.
//    An impulse or launch with an upward Z while walking starts a fall. All are then cleared.
// 2. The wish to move: the velocity path following requested this frame, else the pawn's movement
//    input (scaled to MaxAcceleration). Both are cleared after the tick.
// 3. The mode's physics (StartNewPhysics):
//    - Walking: without a wish, braking (ApplyVelocityBraking with the ground friction, or
//      BrakingFriction when bUseSeparateBrakingFriction, times BrakingFrictionFactor, and
//      BrakingDecelerationWalking; sub-steps of at most 1/33 s; a velocity that turns round or
//      falls below 10 stops); a requested velocity is taken directly (capped at the mode's max
//      speed); an acceleration turns the velocity toward it with the ground friction, adds it and
//      caps the speed. The move is horizontal along the floor (MoveAlongFloor: a swept move that
//      slides along what blocks it), then the floor is found again (FindFloor, ComputeFloorDist):
//      on a walkable floor within reach the capsule is put onto it; without one the character
//      starts falling.
//    - Nav-walking: the velocity as walking; the feet's destination is projected onto the
//      navigation (FindNavFloor: the nearest navigable point within the agent's radius across and
//      half its height up and down); when found the capsule goes there (swept when
//      bSweepWhileNavWalking), so the character is held at the navigation's edge; otherwise the
//      mode becomes walking.
//    - Falling: velocity from NewFallVelocity (gravity Z = -980 x GravityScale, vertical speed at
//      most TerminalVelocity), with AirControl of the wish; a swept move; a walkable blocking hit
//      lands (ProcessLanded: the mode becomes the default land mode and OnLanded is told), another
//      hit slides.
//    Root-motion sources (RootMotionSource.h) replace or add to the velocity before the mode's
//    physics: an override ignores the wish, friction and braking, and while falling gravity and
//    air control. The animation's own root motion is the animation layer's (HasAnimRootMotion,
//    false here).
// 4. A walking velocity stays horizontal; the updated component's velocity is this Velocity.
//
// Floors: a hit is walkable when its impact normal's Z is at least WalkableFloorZ (0.71, 44.76
// degrees). ComputeFloorDist sweeps the capsule down (SweepDistance), then, when the sweep found no
// walkable floor, traces a line down from the capsule's centre (LineDistance + half height) on the
// component's channel; the floor distance is from the capsule's bottom to the floor. A capsule
// whose centre lies in (or on) a world-static floor -- placed at a point on the ground, say --
// gets no answer from either probe (both start inside the floor) and starts falling; its fall's
// sweep would push it on down through the floor. So a falling character first looks for a sunken
// floor: a line from the capsule's top down to its bottom, against world-static geometry; a
// walkable surface found there lifts the character onto it (no sweep) and it lands.
// FindFloor keeps its last answer and gives it again while nothing the probes read has changed:
// the capsule's place, size and collision settings, the reach and walkable slope, and every body
// of an object type the probes could stop at -- by the collision scene's change stamp of those
// types, or, when that moved, by its region stamp of the box both probes pass through (the same
// bodies there, other than the character's own, none changed). A character standing still is not
// probed again each tick because others pass through it or move elsewhere in the scene.
//
// The default mode (at BeginPlay and after ResetMovementState) is DefaultLandMovementMode, or
// falling when no walkable floor lies within a step below the capsule.
//
// StopMovementImmediately zeroes the velocity; StopActiveMovement ends what path following asked
// and the acceleration (braking then applies). ResetMovementState brings a pooled character's
// movement back to its defaults.
#pragma once

#include "Engine/Character/RootMotionSource.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Navigation/NavMovementComponent.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Physics/PhysicsScene.h"

class ACharacter;
class APawn;
class UCapsuleComponent;

enum EMovementMode : uint8
{
	MOVE_None,
	MOVE_Walking,
	MOVE_NavWalking,
	MOVE_Falling,
	MOVE_Swimming,
	MOVE_Flying,
	MOVE_Custom,
	MOVE_MAX,
};

struct FFindFloorResult
{
	bool bBlockingHit = false;
	bool bWalkableFloor = false;
	bool bLineTrace = false;
	float FloorDist = 0.0f;
	float LineDist = 0.0f;
	FHitResult HitResult;

	bool IsWalkableFloor() const { return bBlockingHit && bWalkableFloor; }
	float GetDistanceToFloor() const { return bLineTrace ? LineDist : FloorDist; }
	void Clear() { *this = FFindFloorResult(); }
	void SetFromSweep(const FHitResult& InHit, float InSweepFloorDist, bool bIsWalkableFloor);
	void SetFromLineTrace(const FHitResult& InHit, float InSweepFloorDist, float InLineDist, bool bIsWalkableFloor);
};

struct FStepDownResult
{
	bool bComputedFloor = false;
	FFindFloorResult FloorResult;
};

class UPawnMovementComponent : public UNavMovementComponent
{
	AW_CLASS(UPawnMovementComponent, UNavMovementComponent)

public:
	APawn* GetPawnOwner() const;
	// The pawn's input this frame (AddMovementInput), consumed by the movement tick.
	void AddInputVector(FVector WorldVector, bool bForce = false) { PendingInput += WorldVector; }
	FVector GetPendingInputVector() const { return PendingInput; }
	FVector ConsumeInputVector()
	{
		const FVector Input = PendingInput;
		PendingInput = FVector::ZeroVector;
		return Input;
	}

private:
	FVector PendingInput = FVector::ZeroVector;
};

class UCharacterMovementComponent : public UPawnMovementComponent
{
	AW_CLASS(UCharacterMovementComponent, UPawnMovementComponent)

public:
	static constexpr float DefaultGravityZ = -980.0f;
	static constexpr float MinTickTime = 1e-6f;
	static constexpr float MinFloorDist = 1.9f;
	static constexpr float MaxFloorDist = 2.4f;
	static constexpr float BrakeToStopVelocity = 10.0f;

	UCharacterMovementComponent();

	// Settings.
	// The walking step's sub-steps: at most MaxSimulationTimeStep seconds each (a longer remainder is
	// halved), at most MaxSimulationIterations of them per tick.
	float MaxSimulationTimeStep = 0.05f;
	int32 MaxSimulationIterations = 8;
	// Walking on without a controller (otherwise such a character stands still, unless root motion drives it).
	bool bRunPhysicsWithNoController = false;
	// A character that cannot walk off ledges tries a ledge move sideways, else stays on the ledge.
	bool bCanWalkOffLedges = true;
	// A ramp move keeps the horizontal speed (instead of the speed along the ramp).
	bool bMaintainHorizontalGroundVelocity = true;
	float MaxWalkSpeed = 600.0f;
	float MaxWalkSpeedCrouched = 300.0f;
	float MaxFlySpeed = 600.0f;
	float MaxSwimSpeed = 300.0f;
	float MaxCustomMovementSpeed = 600.0f;
	float MaxAcceleration = 2048.0f;
	float GroundFriction = 8.0f;
	float BrakingFriction = 0.0f;
	float BrakingFrictionFactor = 2.0f;
	bool bUseSeparateBrakingFriction = false;
	float BrakingDecelerationWalking = 2048.0f;
	float BrakingDecelerationFalling = 0.0f;
	float BrakingSubStepTime = 1.0f / 33.0f;
	float AirControl = 0.05f;
	float GravityScale = 1.0f;
	float TerminalVelocity = 4000.0f;
	float JumpZVelocity = 420.0f;
	float Mass = 100.0f;
	float MaxStepHeight = 45.0f;
	bool bSweepWhileNavWalking = true;
	bool bOrientRotationToMovement = false;
	// Turning the character towards the controller's rotation; this engine's characters never do.
	bool bUseControllerDesiredRotation = false;
	FRotator RotationRate = FRotator(0.0, 360.0, 0.0);
	EMovementMode DefaultLandMovementMode = MOVE_Walking;
	EMovementMode DefaultWaterMovementMode = MOVE_Swimming;

	// State.
	EMovementMode MovementMode = MOVE_None;
	uint8 CustomMovementMode = 0;
	FVector Acceleration = FVector::ZeroVector;
	FFindFloorResult CurrentFloor;

	TMulticastDelegate<void(const FHitResult&)> OnLanded;
	TMulticastDelegate<void(EMovementMode PreviousMode, EMovementMode NewMode)> OnMovementModeChanged;

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	// A deactivated movement stops ticking (a character put away in its pool does not fall there);
	// activated again during play it ticks again.
	void Activate(bool bReset = false) override;
	void Deactivate() override;
	void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

	ACharacter* GetCharacterOwner() const;
	UCapsuleComponent* GetCapsule() const;

	// Modes.
	virtual void SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode = 0);
	void SetDefaultMovementMode();
	bool IsMovingOnGround() const { return MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking; }
	bool IsFalling() const { return MovementMode == MOVE_Falling; }
	bool IsWalking() const { return MovementMode == MOVE_Walking; }
	bool IsNavWalking() const { return MovementMode == MOVE_NavWalking; }
	float GetMaxSpeed() const override;
	float GetMaxAcceleration() const { return MaxAcceleration; }
	float GetGravityZ() const { return DefaultGravityZ * GravityScale; }
	FVector GetGravityDirection() const { return FVector::DownVector; }
	FVector GetCurrentAcceleration() const { return Acceleration; }
	bool IsWalkable(const FHitResult& Hit) const;
	float GetWalkableFloorZ() const { return WalkableFloorZ; }
	void SetWalkableFloorZ(float InWalkableFloorZ) { WalkableFloorZ = FMath::Clamp(InWalkableFloorZ, 0.0f, 1.0f); }

	// Forces.
	virtual void AddImpulse(FVector Impulse, bool bVelocityChange = false);
	virtual void AddForce(FVector Force);
	virtual void Launch(const FVector& LaunchVel);
	virtual void ClearAccumulatedForces();
	FVector GetPendingImpulse() const { return PendingImpulseToApply; }
	FVector GetPendingLaunchVelocity() const { return PendingLaunchVelocity; }

	// Stops.
	void StopMovementImmediately() override;
	void StopActiveMovement() override;
	// A pooled character's movement back to its defaults (velocity, forces, requests, floor, mode).
	virtual void ResetMovementState();

	// The animation's root motion lives in the animation layer; this answers for it.
	virtual bool HasAnimRootMotion() const { return false; }
	virtual bool HasRootMotionSources() const { return CurrentRootMotion.HasActiveRootMotionSources(); }

	// Root-motion sources. Apply gives the source its id (never 0); a null source gives 0. Removal
	// ends the source at once with its finish velocity; removing all ends each, highest priority first.
	uint16 ApplyRootMotionSource(TSharedPtr<FRootMotionSource> SourcePtr);
	TSharedPtr<FRootMotionSource> GetRootMotionSource(FName InstanceName) const;
	TSharedPtr<FRootMotionSource> GetRootMotionSourceByID(uint16 RootMotionSourceID) const;
	void RemoveRootMotionSource(FName InstanceName);
	void RemoveRootMotionSourceByID(uint16 RootMotionSourceID);
	void RemoveAllRootMotionSources();
	// Upward speed (cm/s) above which an override source lifts a walking character off.
	static constexpr double LiftoffBound = 10.0;
	FRootMotionSourceGroup CurrentRootMotion;

	// The steps, each virtual for a subclass.
	virtual void StartNewPhysics(float DeltaTime, int32 Iterations);
	virtual void PhysWalking(float DeltaTime, int32 Iterations);
	virtual void PhysNavWalking(float DeltaTime, int32 Iterations);
	virtual void PhysFalling(float DeltaTime, int32 Iterations);
	virtual void CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration);
	virtual void ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration);
	virtual FVector NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const;
	virtual void MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult = nullptr);
	virtual void FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult, bool bCanUseCachedLocation = false,
		const FHitResult* DownwardSweepResult = nullptr) const;
	virtual void ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance, float SweepDistance, FFindFloorResult& OutFloorResult,
		float SweepRadius, const FHitResult* DownwardSweepResult = nullptr) const;
	virtual bool FindNavFloor(const FVector& TestLocation, FNavLocation& NavFloorLocation) const;
	// Nav-walking's steps. No navigation floor under the planned destination (the feet plus the
	// move): true with NavFloor set goes on to the move; the engine's switches to walking and drops
	// the move (false). Then the move of NewDelta onto the floor: swept when
	// bSweepWhileNavWalking (sliding along what blocks it), else a plain move.
	virtual bool HandleNoNavFloor(const FVector& Feet, const FVector& Delta, FNavLocation& NavFloor);
	virtual void MoveToNavFloor(const FVector& NewDelta, const FRotator& Rotation, float DeltaTime);
	virtual bool TryToLeaveNavWalking();
	// Falling under an override source: its velocity, straight, no gravity.
	virtual void PhysFallingRootMotion(float DeltaTime, int32 Iterations);
	virtual void ProcessLanded(const FHitResult& Hit, float RemainingTime, int32 Iterations);
	virtual void StartFalling(int32 Iterations, float RemainingTime, float TimeTick, const FVector& Delta, const FVector& SubLoc);
	virtual void HandleImpact(const FHitResult& Hit, float TimeSlice = 0.0f, const FVector& MoveDelta = FVector::ZeroVector) override;
	float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit, bool bHandleImpact = false) override;
	virtual void OnMovementModeChangedHook(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode) {}

	// Pieces of the walking step a subclass builds its own from (simplified forms of the engine's):
	// - GetSimulationTimeStep: the next sub-step of the remaining time (see MaxSimulationTimeStep).
	// - ComputeGroundMovementDelta: a horizontal move turned along a walkable, sloped floor hit by a
	//   sweep (its horizontal part kept; with bMaintainHorizontalGroundVelocity off, its length).
	// - IsWithinEdgeTolerance: an impact point well inside the capsule's radius (at least
	//   SweepEdgeRejectDistance from its edge), i.e. under the capsule rather than beside it.
	// - CanStepUp / StepUp: a blocking hit on something that lets characters step up on it; the step
	//   lifts the capsule by MaxStepHeight, moves it on, and puts it down again, which must end on a
	//   walkable floor no higher than MaxStepHeight above the old one (else everything is undone).
	// - GetLedgeMove: a sideways move (either side of the delta) that keeps a walkable floor; zero
	//   when there is none. CheckFall: a fall off the floor when it must happen or the character may
	//   walk off ledges, giving the untravelled part of the step back to it. RevertMove: back to
	//   where the step started, with its floor.
	// - ShouldCatchAir: a walkable new floor that still makes the character fall (never, here).
	// - OnCharacterStuckInGeometry: a move that stays in penetration after its slide (nothing, here).
	// This world has no water physics (a swimming character stands still) and no movement bases of
	// their own: a walking character's base is the component of its walkable floor (GetMovementBase).
	static constexpr float SweepEdgeRejectDistance = 0.15f;
	float GetSimulationTimeStep(float RemainingTime, int32 Iterations) const;
	FVector ComputeGroundMovementDelta(const FVector& Delta, const FHitResult& RampHit, bool bHitFromLineTrace) const;
	bool IsWithinEdgeTolerance(const FVector& CapsuleLocation, const FVector& TestImpactPoint, float CapsuleRadius) const;
	virtual bool CanStepUp(const FHitResult& Hit) const;
	virtual bool StepUp(const FVector& GravDir, const FVector& Delta, const FHitResult& Hit, FStepDownResult* OutStepDownResult = nullptr);
	virtual FVector GetLedgeMove(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir) const;
	virtual bool CheckFall(const FFindFloorResult& OldFloor, const FHitResult& Hit, const FVector& Delta, const FVector& OldLocation,
		float RemainingTime, float TimeTick, int32 Iterations, bool bMustJump);
	void RevertMove(const FVector& OldLocation, const FFindFloorResult& OldFloor);
	virtual bool ShouldCatchAir(const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) { return false; }
	virtual void HandleWalkingOffLedge(const FVector& PreviousFloorImpactNormal, const FVector& PreviousFloorContactNormal,
		const FVector& PreviousLocation, float TimeDelta) {}
	virtual void OnCharacterStuckInGeometry(const FHitResult* Hit) {}
	bool CanWalkOffLedges() const { return bCanWalkOffLedges; }
	UPrimitiveComponent* GetMovementBase() const { return IsMovingOnGround() && CurrentFloor.IsWalkableFloor() ? CurrentFloor.HitResult.GetComponent() : nullptr; }
	// The next FindFloor probes afresh.
	void ForceNextFloorCheck() const { FloorMemo.bValid = false; }

protected:
	bool ResolvePenetrationImpl(const FVector& Adjustment, const FHitResult& Hit, const FRotator& NewRotation) override;
	// Puts the capsule onto the current floor when it is walkable.
	void AdjustFloorHeight();
	// The sunken-floor probe (see Floors above): true, with a walkable line-trace floor of negative
	// distance (LineDist), when a world-static floor lies above the capsule's bottom.
	bool FindSunkenFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult) const;
	void ApplyPendingForces(float DeltaTime);
	bool HasWish() const { return bHasRequestedVelocity || !Acceleration.IsZero(); }

	// The sources' step of a tick: prepare, override or add, lift off; the additive part is returned
	// (taken off again after the move).
	FVector ApplyRootMotionToVelocity(float DeltaTime);
	// Ends one source with its finish velocity.
	void EndRootMotionSource(FRootMotionSource& Source);

	float WalkableFloorZ = 0.71f;
	// What FindFloor's probes read.
	// What a floor probe reads off the capsule and this component.
	struct FFloorProbe
	{
		FVector Location = FVector::ZeroVector;
		float HalfHeight = 0.0f;
		float Radius = 0.0f;
		float TraceDistance = 0.0f;
		float MaxFloorDist = 0.0f;
		float WalkableFloorZ = 0.0f;
		ECollisionChannel Channel = ECC_WorldStatic;
		FCollisionResponseContainer Responses;
		bool operator==(const FFloorProbe&) const = default;
	};
	// FindFloor's last answer and what it was found from: the probe, the object types it stops at
	// (which follow from its responses), the scene's change stamp of those types, and the finer
	// stamp of the bodies of those types within the probes' reach (Reach, from the probe).
	struct FFloorMemo
	{
		bool bValid = false;
		FFloorProbe Probe;
		uint32 Types = 0;
		const void* Scene = nullptr;
		uint64 Stamp = 0;
		FBox Reach;
		// Region holds the region stamp of Reach at the probe.
		bool bRegion = false;
		IPhysicsScene::FRegionStamp Region;
		FFindFloorResult Result;
	};
	// A box that holds everything both floor probes pass through.
	static FBox FloorProbeReach(const FFloorProbe& Probe);
	// The box FindFloor's memo watches: everything ComputeFloorDist's probes pass through. A subclass
	// with a wider probe widens it.
	virtual FBox GetFloorProbeReach(const FFloorProbe& Probe) const { return FloorProbeReach(Probe); }
	mutable FFloorMemo FloorMemo;
	// The world's collision scene (FPhysicsScenes::Find), by the world and service it was found in.
	IPhysicsScene* FindScene() const;
	mutable TWeakObjectPtr<UWorld> SceneWorldFor;
	mutable TWeakObjectPtr<UPhysicsSceneService> SceneServiceFor;
	// GetCapsule's answer for the updated component it was found for, known by that object's index
	// and serial (so a new component, even at the same address, is looked at afresh).
	mutable TWeakObjectPtr<USceneComponent> CapsuleFor;
	mutable UCapsuleComponent* CachedCapsule = nullptr;
	// Whether the owner it was found for (by index and serial) is a character.
	mutable TWeakObjectPtr<AActor> CharacterFor;
	mutable bool bOwnerIsCharacter = false;
	// An override source plays in this tick's physics.
	bool bRootMotionOverride = false;
	uint16 LastRootMotionSourceID = 0;
	FVector PendingImpulseToApply = FVector::ZeroVector;
	FVector PendingForceToApply = FVector::ZeroVector;
	FVector PendingLaunchVelocity = FVector::ZeroVector;
};
