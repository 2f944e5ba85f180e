// UQVCharacterMovementComponent: the movement of monsters and bosses. It caps the horizontal speed
// of a fall (SafeFallVelocityLimit), always leaves nav-walking (placing the character on a free spot
// when one is found), keeps a nav-walking character sliding along the edge of the navigation
// instead of dropping to walking, and honours the developer movement switches: code 2 turns
// depenetration off, code 3 sliding along surfaces. Everything else is the engine's component.
//
// Its own walking step (PhysWalking) runs sub-steps of the remaining time: each takes the velocity
// from the acceleration, moves along the floor (MoveAlongFloor: along the floor's ramp, on up a
// further walkable ramp, stepping up what it can), finds the floor again and then applies the ledge
// rules, the floor-height adjustment, the pop out of a floor the probe started inside, and a fall
// from a floor that is not walkable. A switch to falling made by the move along the floor gives the
// untravelled part of the sub-step back to the fall; any other change of mode by that move lets the
// loop go on. While on the ground the velocity becomes the sub-step's actual displacement over its
// time (a walk into a wall slows down to what it travelled); it is made horizontal only at the start
// of the next sub-step and after the loop.
//
// The floor probe (ComputeFloorDist) sweeps the capsule down (slightly shortened; when that sweep
// starts inside something or its contact lies near the capsule's edge, once more narrower and
// shorter), then traces a line down against world-static geometry only (the "FloorLineTrace"
// query), so other characters are never floor for the line; a probe that accepts no floor reports
// the sweep distance.
#pragma once

#include "Engine/Character/CharacterMovementComponent.h"

// What the monsters' walking steps did since the start (all of this process's monsters).
struct FQVMonsterWalkCounts
{
	uint64 SubSteps = 0;
	// Sub-steps that travelled less than planned (their velocity cut to what they travelled).
	uint64 Shortened = 0;
	uint64 StepUps = 0;
	uint64 FallsGivenTime = 0;
	double TimeGivenBack = 0.0;
	uint64 PopOuts = 0;
};

class UQVCharacterMovementComponent : public UCharacterMovementComponent
{
	AW_CLASS(UQVCharacterMovementComponent, UCharacterMovementComponent)

public:
	// Units per second; 0.0001 or less switches the cap off.
	float SafeFallVelocityLimit = 1000.0f;
	AW_REFLECT(SafeFallVelocityLimit)

	// The developer movement switch (the game's movement test code; 0 and 1 are normal).
	static void SetMovementTestID(int32 Code) { MovementTestID = Code; }
	static int32 GetMovementTestID() { return MovementTestID; }

	static FQVMonsterWalkCounts& GetWalkCounts() { return WalkCounts; }

	// Nav-walking is the engine's step with these two of its steps.
	bool HandleNoNavFloor(const FVector& Feet, const FVector& Delta, FNavLocation& NavFloor) override;
	void MoveToNavFloor(const FVector& NewDelta, const FRotator& Rotation, float DeltaTime) override;
	bool TryToLeaveNavWalking() override;
	void PhysWalking(float DeltaTime, int32 Iterations) override;
	void MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult = nullptr) override;
	void ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance, float SweepDistance, FFindFloorResult& OutFloorResult,
		float SweepRadius, const FHitResult* DownwardSweepResult = nullptr) const override;
	float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit, bool bHandleImpact = false) override;
	FVector NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const override;

protected:
	bool ResolvePenetrationImpl(const FVector& Adjustment, const FHitResult& Hit, const FRotator& NewRotation) override;
	// The floor probe's first sweep is as wide as the capsule.
	FBox GetFloorProbeReach(const FFloorProbe& Probe) const override;

private:
	static inline int32 MovementTestID = 0;
	static inline FQVMonsterWalkCounts WalkCounts;
	// The last move along the floor moved the character in a way its velocity must not follow.
	bool bJustTeleported = false;
};
