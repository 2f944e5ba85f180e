// The engine's random placement points: inside the disc and of unit length, spread over the whole
// shape, and drawn from FMath's seeded stream (the same seed gives the same points).
#include <gtest/gtest.h>

#include "Engine/Core/Array.h"
#include "Engine/Core/RandomPoints.h"

TEST(RandomPointsTest, DiscPointsStayInsideAndCoverEveryQuadrant)
{
	FMath::RandInit(11);
	int32 Quadrants[4] = {};
	int32 Outer = 0;
	for (int32 Index = 0; Index < 2000; ++Index)
	{
		const FVector2D P = FRandomPoints::RandPointInCircle(250.0f);
		ASSERT_LE(P.X * P.X + P.Y * P.Y, 250.0 * 250.0 + 1e-6);
		++Quadrants[(P.X >= 0.0 ? 0 : 1) + (P.Y >= 0.0 ? 0 : 2)];
		Outer += P.X * P.X + P.Y * P.Y > 0.5 * 250.0 * 250.0 ? 1 : 0;
	}
	for (int32 Count : Quadrants)
	{
		EXPECT_GT(Count, 400);
	}
	// Uniform over the area: half of it lies beyond radius / sqrt(2).
	EXPECT_NEAR(double(Outer) / 2000.0, 0.5, 0.05);
	EXPECT_EQ(FRandomPoints::RandPointInCircle(0.0f), FVector2D(0.0, 0.0));
}

TEST(RandomPointsTest, UnitVectorsAreUnitAndFollowTheSeed)
{
	auto Draw = [](int32 Seed) {
		FMath::RandInit(Seed);
		TArray<FVector> Out;
		for (int32 Index = 0; Index < 50; ++Index)
		{
			Out.Add(FRandomPoints::VRand());
		}
		return Out;
	};
	const TArray<FVector> A = Draw(3);
	double SumZ = 0.0;
	for (const FVector& V : A)
	{
		EXPECT_NEAR(V.Size(), 1.0, 1e-9);
		SumZ += V.Z;
	}
	EXPECT_LT(std::fabs(SumZ / 50.0), 0.3);
	EXPECT_EQ(A, Draw(3));
	EXPECT_NE(A, Draw(4));
}
