/*
 * Turns timed movements into one velocity per tick. The group's PrepareRootMotion has to run
 * first: it sorts the sources, lets each compute RootMotionVelocity for its share of the tick,
 * advances their times and flags those that are done. AccumulateOverrideRootMotionVelocity and
 * GetAdditiveVelocity then only read those stored velocities. Move and jump sources work from
 * positions, dividing the wanted displacement by the whole tick length so that moving for the tick
 * covers it.
 */
#include "Engine/Character/RootMotionSource.h"

#include <algorithm>

#include "Engine/Character/CharacterMovementComponent.h"

// Relies on Keys being sorted by time and does not sort them. With Z 0 at time 0 and Z 100 at time
// 2, time 0.5 gives an Alpha of 0.25 and Z 25.
FVector UCurveVector::GetVectorValue(float InTime) const
{
	if (Keys.Num() == 0)
	{
		return FVector::ZeroVector;
	}
	if (InTime <= Keys[0].Time)
	{
		return Keys[0].Value;
	}
	for (int32 Index = 1; Index < Keys.Num(); ++Index)
	{
		const FVectorCurveKey& B = Keys[Index];
		// When two keys share a time, that exact time gives the earlier key's value, and later
		// times interpolate from the later key.
		if (InTime <= B.Time)
		{
			const FVectorCurveKey& A = Keys[Index - 1];
			const float Span = B.Time - A.Time;
			const double Alpha = Span > 0.0f ? double(InTime - A.Time) / double(Span) : 1.0;
			return A.Value + (B.Value - A.Value) * Alpha;
		}
	}
	return Keys.Last().Value;
}

FString FRootMotionSource::ToSimpleString() const
{
	// Indexed by the enum value, so the order must match ERootMotionSourceType and a new type
	// needs a name here.
	static const TCHAR* const Names[] = {TEXT("Base"), TEXT("ConstantForce"), TEXT("MoveToForce"), TEXT("JumpForce")};
	return FString::Printf(TEXT("%s %s id %d priority %d time %.3f of %.3f"), Names[int32(GetType())], *InstanceName.ToString(), int32(LocalID),
		int32(Priority), double(CurrentTime), double(Duration));
}

namespace
{
	// The fraction of the duration at a time; a source without length is at its end at once.
	float FractionAt(const FRootMotionSource& Source, float Time)
	{
		// Also catches the negative Duration of a source that never times out: a move source then
		// aims at its target from the first tick, and a jump source gets no velocity.
		if (Source.Duration <= SMALL_NUMBER)
		{
			return 1.0f;
		}
		return FMath::Clamp(Time / Source.Duration, 0.0f, 1.0f);
	}
}

void FRootMotionSource_ConstantForce::PrepareRootMotion(float SimulationTime, float MovementTickTime, const UCharacterMovementComponent&)
{
	// A partial last tick plays only its share of the push.
	const double Share = MovementTickTime > SMALL_NUMBER ? double(SimulationTime) / double(MovementTickTime) : 1.0;
	// At 600 cm/s with 0.005 s left of a 0.02 s tick the velocity is 150, which over the whole
	// tick covers the same 3 cm.
	RootMotionVelocity = Force * Share;
}

FVector FRootMotionSource_MoveToForce::GetPathOffsetInWorldSpace(float MoveFraction) const
{
	const UCurveVector* Curve = PathOffsetCurve.Get();
	if (!Curve)
	{
		return FVector::ZeroVector;
	}
	FRotator Facing = (TargetLocation - StartLocation).Rotation();
	// Without pitch the curve's Z stays vertical even when the target lies higher or lower than
	// the start.
	Facing.Pitch = 0.0;
	return Facing.RotateVector(Curve->GetVectorValue(MoveFraction));
}

void FRootMotionSource_MoveToForce::PrepareRootMotion(float SimulationTime, float MovementTickTime, const UCharacterMovementComponent& MoveComponent)
{
	RootMotionVelocity = FVector::ZeroVector;
	const USceneComponent* Updated = MoveComponent.GetUpdatedComponent();
	if (!Updated || MovementTickTime <= SMALL_NUMBER)
	{
		return;
	}
	const float Fraction = FractionAt(*this, GetTime() + SimulationTime);
	const FVector Wanted = StartLocation + (TargetLocation - StartLocation) * double(Fraction) + GetPathOffsetInWorldSpace(Fraction);
	// Measured from where the character stands, so a lag behind the path is made up on the next
	// tick. 10 cm to go in a 0.02 s tick gives 500 cm/s, even if the source itself has less time
	// left.
	FVector Velocity = (Wanted - Updated->GetComponentLocation()) / double(MovementTickTime);
	if (bRestrictSpeedToExpected && Duration > SMALL_NUMBER)
	{
		// 600 cm over 2 s caps the speed at 300 cm/s. The cap also covers catching up and the path
		// offset, so a delayed character can end short of the target.
		const double Expected = (TargetLocation - StartLocation).Size() / double(Duration);
		if (Velocity.Size() > Expected)
		{
			Velocity = Velocity.GetSafeNormal() * Expected;
		}
	}
	RootMotionVelocity = Velocity;
}

FVector FRootMotionSource_JumpForce::GetRelativeLocation(float MoveFraction) const
{
	FRotator Facing = Rotation;
	Facing.Pitch = 0.0;
	FVector Local(double(MoveFraction) * double(Distance), 0.0, 0.0);
	if (const UCurveVector* Curve = PathOffsetCurve.Get())
	{
		// The curve replaces only the height arc; its X is added to the forward travel from
		// Distance.
		Local += Curve->GetVectorValue(MoveFraction);
	}
	else
	{
		// Phi runs from -1 to 1 over the jump, so the arc is zero at both ends and full at the
		// middle. At fraction 0.25 with Height 200, Phi is -0.5 and Z is 150.
		const double Phi = 2.0 * double(MoveFraction) - 1.0;
		Local.Z += (1.0 - Phi * Phi) * double(Height);
	}
	return Facing.RotateVector(Local);
}

void FRootMotionSource_JumpForce::PrepareRootMotion(float SimulationTime, float MovementTickTime, const UCharacterMovementComponent&)
{
	RootMotionVelocity = FVector::ZeroVector;
	if (MovementTickTime <= SMALL_NUMBER)
	{
		return;
	}
	// Takes the difference between two points of the arc and never looks at the character's
	// position, so blocked movement is not made up later. Once the time is past Duration both
	// fractions are 1 and the velocity is zero.
	const FVector From = GetRelativeLocation(FractionAt(*this, GetTime()));
	const FVector To = GetRelativeLocation(FractionAt(*this, GetTime() + SimulationTime));
	RootMotionVelocity = (To - From) / double(MovementTickTime);
}

bool FRootMotionSourceGroup::HasOverrideVelocity() const
{
	for (const TSharedPtr<FRootMotionSource>& Source : RootMotionSources)
	{
		if (Source && Source->AccumulateMode == ERootMotionAccumulateMode::Override)
		{
			return true;
		}
	}
	return false;
}

void FRootMotionSourceGroup::PrepareRootMotion(float DeltaTime, const UCharacterMovementComponent& MoveComponent)
{
	// Highest priority first; equal priorities keep the order they were applied in.
	std::stable_sort(RootMotionSources.begin(), RootMotionSources.end(),
		[](const TSharedPtr<FRootMotionSource>& A, const TSharedPtr<FRootMotionSource>& B) { return A->Priority > B->Priority; });
	for (const TSharedPtr<FRootMotionSource>& Source : RootMotionSources)
	{
		float SimulationTime = DeltaTime;
		if (Source->IsTimeOutEnabled() && !Source->Settings.HasFlag(ERootMotionSourceSettingsFlags::DisablePartialEndTick))
		{
			// With Duration 1.0 and time 0.99, a 0.02 s tick simulates only 0.01 s. Sources with
			// DisablePartialEndTick skip this, and their time can pass Duration.
			SimulationTime = FMath::Clamp(Source->Duration - Source->GetTime(), 0.0f, DeltaTime);
		}
		// Must come before SetTime, because the sources take GetTime as the start of the tick.
		Source->PrepareRootMotion(SimulationTime, DeltaTime, MoveComponent);
		Source->SetTime(Source->GetTime() + SimulationTime);
		if (Source->IsTimeOutEnabled() && Source->GetTime() >= Source->Duration)
		{
			// Only flagged, not removed, so the velocity of the last tick can still be read. A
			// Duration of 0 is finished by its first tick.
			Source->bFinished = true;
		}
	}
}

bool FRootMotionSourceGroup::AccumulateOverrideRootMotionVelocity(FVector& InOutVelocity, bool& bOutSensitiveLiftoff) const
{
	for (const TSharedPtr<FRootMotionSource>& Source : RootMotionSources)
	{
		if (Source->AccumulateMode != ERootMotionAccumulateMode::Override)
		{
			continue;
		}
		// The list is in priority order after PrepareRootMotion, so the first Override source
		// found is the one that counts. When there is none, both output arguments keep their
		// values.
		const double KeptZ = InOutVelocity.Z;
		InOutVelocity = Source->RootMotionVelocity;
		if (Source->Settings.HasFlag(ERootMotionSourceSettingsFlags::IgnoreZAccumulate))
		{
			InOutVelocity.Z = KeptZ;
		}
		bOutSensitiveLiftoff = Source->Settings.HasFlag(ERootMotionSourceSettingsFlags::UseSensitiveLiftoffCheck);
		return true;
	}
	return false;
}

FVector FRootMotionSourceGroup::GetAdditiveVelocity() const
{
	FVector Sum = FVector::ZeroVector;
	for (const TSharedPtr<FRootMotionSource>& Source : RootMotionSources)
	{
		if (Source->AccumulateMode == ERootMotionAccumulateMode::Additive)
		{
			FVector Add = Source->RootMotionVelocity;
			if (Source->Settings.HasFlag(ERootMotionSourceSettingsFlags::IgnoreZAccumulate))
			{
				// For an additive source, ignoring Z means adding nothing vertically, whereas an
				// Override source keeps the incoming Z.
				Add.Z = 0.0;
			}
			Sum += Add;
		}
	}
	return Sum;
}
