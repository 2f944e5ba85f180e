// The vector eases, Clamp of a value that is no number, and the axes of a rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Core/CoreMinimal.h"

TEST(InterpTest, VectorEasesSnapWhenCloseOrWithoutSpeedAndNeverPassTheTarget)
{
	struct FCase
	{
		FVector From;
		FVector To;
		float Dt;
		float Speed;
		FVector Expected;
	};
	const FCase Cases[] = {
		{FVector(0.0, 0.0, 0.0), FVector(10.0, 0.0, 0.0), 0.1f, 5.0f, FVector(5.0, 0.0, 0.0)},
		{FVector(0.0, 0.0, 0.0), FVector(10.0, 20.0, 0.0), 1.0f, 5.0f, FVector(10.0, 20.0, 0.0)},   // factor clamped to 1
		{FVector(0.0, 0.0, 0.0), FVector(10.0, 0.0, 0.0), 0.1f, 0.0f, FVector(10.0, 0.0, 0.0)},    // no speed snaps
		{FVector(0.0, 0.0, 0.0), FVector(5e-5, 0.0, 0.0), 0.01f, 1.0f, FVector(5e-5, 0.0, 0.0)},   // squared distance below 1e-8
		{FVector(0.0, 0.0, 0.0), FVector(1e-3, 0.0, 0.0), 0.5f, 1.0f, FVector(5e-4, 0.0, 0.0)},
		{FVector(1.0, 1.0, 1.0), FVector(3.0, 3.0, 3.0), -1.0f, 2.0f, FVector(1.0, 1.0, 1.0)},     // a negative step stays
	};
	for (const FCase& Case : Cases)
	{
		const FVector Got = FMath::VInterpTo(Case.From, Case.To, Case.Dt, Case.Speed);
		EXPECT_TRUE(Got.Equals(Case.Expected, 1e-12)) << *Got.ToString();
		// The rows keep Z out of the outcome, so the same expectations serve the 2D ease.
		const FVector2D Got2 = FMath::Vector2DInterpTo(FVector2D(Case.From.X, Case.From.Y), FVector2D(Case.To.X, Case.To.Y), Case.Dt, Case.Speed);
		EXPECT_TRUE(Got2.Equals(FVector2D(Case.Expected.X, Case.Expected.Y), 1e-12)) << *Got2.ToString();
	}
}

TEST(InterpTest, ClampOfNaNIsTheUpperBoundAndRotationAxesFollowTheYaw)
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	// Comparisons with NaN are false, so the result depends on how Clamp orders its tests; callers
	// get the upper bound, not NaN.
	EXPECT_EQ(FMath::Clamp(NaN, 1000.0f, 2400.0f), 2400.0f);
	EXPECT_EQ(FMath::Clamp(std::numeric_limits<float>::infinity(), 1000.0f, 2400.0f), 2400.0f);
	EXPECT_EQ(FMath::Clamp(-std::numeric_limits<float>::infinity(), 1000.0f, 2400.0f), 1000.0f);
	// The middle argument is yaw in degrees. A quarter turn carries X onto Y and Y onto -X, and
	// leaves Z alone.
	const FRotationMatrix Yaw90(FRotator(0.0, 90.0, 0.0));
	EXPECT_TRUE(Yaw90.GetUnitAxis(EAxis::X).Equals(FVector(0.0, 1.0, 0.0), 1e-9));
	EXPECT_TRUE(Yaw90.GetUnitAxis(EAxis::Y).Equals(FVector(-1.0, 0.0, 0.0), 1e-9));
	EXPECT_TRUE(Yaw90.GetUnitAxis(EAxis::Z).Equals(FVector(0.0, 0.0, 1.0), 1e-9));
}
