// UQVCharacterMovementComponent: the movement of monsters and bosses. It caps the horizontal speed
// of a fall (SafeFallVelocityLimit), always leaves nav-walking (placing the character on a free spot
// when one is found), keeps a nav-walking character sliding along the edge of the navigation
// instead of dropping to walking, and honours the developer movement switches: code 2 turns
// depenetration off, code 3 sliding along surfaces. Everything else is the engine's component.
//
// The floor probe, the walking step and the move along the floor are the engine's: its line stage
// already traces against world-static geometry only (the "FloorLineTrace" query), a probe that
// accepts no floor reports the sweep distance, and its walking step gives back time and restarts
// physics only on a switch to falling.
#pragma once

#include "Engine/Character/CharacterMovementComponent.h"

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

	// Nav-walking is the engine's step with these two of its steps.
	bool HandleNoNavFloor(const FVector& Feet, const FVector& Delta, FNavLocation& NavFloor) override;
	void MoveToNavFloor(const FVector& NewDelta, const FRotator& Rotation, float DeltaTime) override;
	bool TryToLeaveNavWalking() override;
	float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit, bool bHandleImpact = false) override;
	FVector NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const override;

protected:
	bool ResolvePenetrationImpl(const FVector& Adjustment, const FHitResult& Hit, const FRotator& NewRotation) override;

private:
	static inline int32 MovementTestID = 0;
};
