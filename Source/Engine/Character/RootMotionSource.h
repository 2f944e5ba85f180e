// Root-motion sources: named movements that a character movement component plays in place of its
// own velocity for a while (a dash toward a point, a steady push, a jump along an arc).
//
// A source is applied to the movement component (ApplyRootMotionSource), which gives it an id and
// keeps it until its duration has run out or it is removed by name or id. Every movement tick:
// 1. Each source, highest Priority first (equal priorities in the order they were applied),
//    prepares its velocity for the tick (PrepareRootMotion) and advances its time. A timed source
//    whose time would pass its Duration simulates only the rest of it (the velocity is scaled so
//    that the tick moves it exactly to its end), unless DisablePartialEndTick is set.
// 2. The first Override source with a velocity replaces the character's velocity (keeping the
//    previous vertical speed with IgnoreZAccumulate); later Override sources are ignored; Additive
//    sources add their velocity for this tick's move only.
// 3. On the ground, an upward velocity above the lift-off bound starts a fall (any upward speed
//    with UseSensitiveLiftoffCheck, above LiftoffBound cm/s otherwise). While an Override source
//    plays, walking ignores friction, braking and input, and falling ignores gravity and air control.
// 4. After the move, a source that has run its time ends: its FinishVelocityParams set or clamp
//    the character's velocity, or leave the last root-motion velocity. A source removed by name or
//    id (or with all the others) ends the same way at once.
// A Duration below 0 never times out. Time and positions use the world's frame times only.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class ACharacter;
class UCharacterMovementComponent;

// A vector that changes over time, each axis linear between its keys (sorted by time) and constant
// outside them; zero without keys.
struct FVectorCurveKey
{
	float Time = 0.0f;
	FVector Value = FVector::ZeroVector;
	AW_REFLECT(Time, Value)
};

class UCurveVector : public UObject
{
	AW_CLASS(UCurveVector, UObject)

public:
	TArray<FVectorCurveKey> Keys;
	AW_REFLECT(Keys)

	FVector GetVectorValue(float InTime) const;
};

enum class ERootMotionAccumulateMode : uint8
{
	Override = 0,
	Additive = 1,
};

enum class ERootMotionSourceSettingsFlags : uint8
{
	UseSensitiveLiftoffCheck = 0x01,
	DisablePartialEndTick = 0x02,
	IgnoreZAccumulate = 0x04,
};

struct FRootMotionSourceSettings
{
	uint8 Flags = 0;
	void SetFlag(ERootMotionSourceSettingsFlags Flag) { Flags |= uint8(Flag); }
	void UnSetFlag(ERootMotionSourceSettingsFlags Flag) { Flags &= uint8(~uint8(Flag)); }
	bool HasFlag(ERootMotionSourceSettingsFlags Flag) const { return (Flags & uint8(Flag)) != 0; }
};

enum class ERootMotionFinishVelocityMode : uint8
{
	// The character keeps the last velocity the source gave it.
	MaintainLastRootMotionVelocity = 0,
	SetVelocity = 1,
	ClampVelocity = 2,
};

struct FRootMotionFinishVelocitySettings
{
	ERootMotionFinishVelocityMode Mode = ERootMotionFinishVelocityMode::MaintainLastRootMotionVelocity;
	FVector SetVelocity = FVector::ZeroVector;
	float ClampVelocity = 0.0f;
};

enum class ERootMotionSourceType : uint8
{
	Base,
	ConstantForce,
	MoveToForce,
	JumpForce,
};

struct FRootMotionSource
{
	virtual ~FRootMotionSource() = default;

	FName InstanceName;
	uint16 Priority = 0;
	// Given by the movement component when the source is applied.
	uint16 LocalID = 0;
	ERootMotionAccumulateMode AccumulateMode = ERootMotionAccumulateMode::Override;
	// Seconds; below 0 the source never times out.
	float Duration = -1.0f;
	FRootMotionSourceSettings Settings;
	FRootMotionFinishVelocitySettings FinishVelocityParams;
	// The velocity prepared for the current tick.
	FVector RootMotionVelocity = FVector::ZeroVector;
	bool bFinished = false;

	virtual ERootMotionSourceType GetType() const { return ERootMotionSourceType::Base; }
	float GetTime() const { return CurrentTime; }
	float GetDuration() const { return Duration; }
	virtual bool IsTimeOutEnabled() const { return Duration >= 0.0f; }
	virtual void SetTime(float NewTime) { CurrentTime = NewTime; }
	// Sets RootMotionVelocity for a tick of MovementTickTime seconds of which the source plays
	// SimulationTime (less on its last tick).
	virtual void PrepareRootMotion(float SimulationTime, float MovementTickTime, const UCharacterMovementComponent& MoveComponent) {}
	virtual FString ToSimpleString() const;

protected:
	float CurrentTime = 0.0f;
};

// A steady velocity of Force cm/s.
struct FRootMotionSource_ConstantForce : FRootMotionSource
{
	FVector Force = FVector::ZeroVector;

	ERootMotionSourceType GetType() const override { return ERootMotionSourceType::ConstantForce; }
	void PrepareRootMotion(float SimulationTime, float MovementTickTime, const UCharacterMovementComponent& MoveComponent) override;
};

// From StartLocation to TargetLocation over the duration: at each tick the velocity that brings the
// character from where it stands to the straight line's point at the tick's end fraction, plus the
// path offset (the curve at the fraction, turned to face from start to target without pitch).
struct FRootMotionSource_MoveToForce : FRootMotionSource
{
	FVector StartLocation = FVector::ZeroVector;
	FVector TargetLocation = FVector::ZeroVector;
	// Caps the speed at the straight line's length over the duration.
	bool bRestrictSpeedToExpected = false;
	TObjectPtr<UCurveVector> PathOffsetCurve;

	ERootMotionSourceType GetType() const override { return ERootMotionSourceType::MoveToForce; }
	FVector GetPathOffsetInWorldSpace(float MoveFraction) const;
	void PrepareRootMotion(float SimulationTime, float MovementTickTime, const UCharacterMovementComponent& MoveComponent) override;
};

// A jump of Distance cm along Rotation's heading (pitch ignored) and Height cm at its middle: the
// offset at fraction t is (t x Distance, 0, Height x (1 - (2t - 1)^2)) in the heading's frame, or
// the path offset curve's value at t when one is set. With bDisableTimeout it never times out.
struct FRootMotionSource_JumpForce : FRootMotionSource
{
	FRotator Rotation = FRotator::ZeroRotator;
	float Distance = -1.0f;
	float Height = -1.0f;
	bool bDisableTimeout = false;
	TObjectPtr<UCurveVector> PathOffsetCurve;

	ERootMotionSourceType GetType() const override { return ERootMotionSourceType::JumpForce; }
	bool IsTimeOutEnabled() const override { return !bDisableTimeout && FRootMotionSource::IsTimeOutEnabled(); }
	FVector GetRelativeLocation(float MoveFraction) const;
	void PrepareRootMotion(float SimulationTime, float MovementTickTime, const UCharacterMovementComponent& MoveComponent) override;
};

// The sources a movement component plays, highest priority first.
struct FRootMotionSourceGroup
{
	TArray<TSharedPtr<FRootMotionSource>> RootMotionSources;

	bool HasActiveRootMotionSources() const { return RootMotionSources.Num() > 0; }
	bool HasOverrideVelocity() const;
	// Prepares every source for the tick and advances its time.
	void PrepareRootMotion(float DeltaTime, const UCharacterMovementComponent& MoveComponent);
	// The velocity of the first Override source (IgnoreZAccumulate keeps InOutVelocity.Z); false
	// when none plays.
	bool AccumulateOverrideRootMotionVelocity(FVector& InOutVelocity, bool& bOutSensitiveLiftoff) const;
	FVector GetAdditiveVelocity() const;
	void Clear() { RootMotionSources.Reset(); }
};
