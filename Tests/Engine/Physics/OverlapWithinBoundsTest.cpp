// The overlap test of shapes whose bounds touch must give the general separation's answer for
// every pair, including the upright spheres and capsules against boxes turned about Z that it
// answers in the box's frame: far apart, deep in, and within rounding of touching.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Physics/CollisionGeometry.h"

namespace
{
	void ExpectGeneralAnswer(const FCollisionGeom& A, const FCollisionGeom& B, double Inflation, const std::string& Label)
	{
		const bool bGeneral = CollisionGeometry::Separation(A, B) <= Inflation;
		EXPECT_EQ(CollisionGeometry::OverlapWithinBounds(A, B, Inflation), bGeneral) << Label;
		EXPECT_EQ(CollisionGeometry::OverlapWithinBounds(B, A, Inflation), bGeneral) << Label << " (swapped)";
		const bool bBounds = A.GetBounds().ExpandBy(Inflation).Intersect(B.GetBounds());
		EXPECT_EQ(CollisionGeometry::Overlap(A, B, Inflation), bBounds && bGeneral) << Label;
	}

	FQuat Yaw(double Degrees) { return FRotator(0.0, Degrees, 0.0).Quaternion(); }
}

TEST(OverlapWithinBoundsTest, UprightShapesAgainstTurnedBoxesGiveTheGeneralAnswer)
{
	struct FCase
	{
		const char* Name;
		double Yaw;
		// The round shape's centre in the box's frame, its radius and half height (0: a sphere).
		FVector Local;
		double Radius, HalfHeight;
		double Inflation;
	};
	const FVector Extent(60, 25, 40);
	const FCase Cases[] = {
		{"apart beside the long face", 37, FVector(0, 25 + 34 + 5, 0), 34, 88, 0},
		{"in through the long face", 37, FVector(0, 25 + 34 - 5, 0), 34, 88, 0},
		{"touching the long face", 90, FVector(0, 25 + 34, 0), 34, 88, 0},
		{"touching a vertical edge", 45, FVector(60 + 20, 25 + 20, 0), std::sqrt(800.0), 88, 0},
		{"just past a vertical edge", 45, FVector(60 + 20, 25 + 20, 0), std::sqrt(800.0) - 1e-9, 88, 0},
		{"above the top, apart", 120, FVector(10, 0, 40 + 88 + 1), 34, 88, 0},
		{"above the top, touching", 120, FVector(10, 0, 40 + 88), 34, 88, 0},
		{"sphere at a corner, inflated to touch", 200, FVector(70, 35, 50), 5, 0, std::sqrt(300.0) - 5},
		{"sphere inside", 10, FVector(0, 0, 0), 5, 0, 0},
		{"negative turn", -73, FVector(-60 - 34, 0, 0), 34, 88, 0},
	};
	for (const FCase& Case : Cases)
	{
		const FVector Center(1234.5, -987.25, 60);
		const FQuat Rotation = Yaw(Case.Yaw);
		const FCollisionGeom Box = FCollisionGeom::MakeBox(Center, Extent, Rotation);
		const FVector At = Center + Rotation.RotateVector(Case.Local);
		const FCollisionGeom Round = Case.HalfHeight > 0 ? FCollisionGeom::MakeCapsule(At, Case.Radius, Case.HalfHeight, FQuat::Identity)
														 : FCollisionGeom::MakeSphere(At, Case.Radius);
		ExpectGeneralAnswer(Round, Box, Case.Inflation, Case.Name);
	}
}

TEST(OverlapWithinBoundsTest, RandomPairsNearTheirTouchingDistanceGiveTheGeneralAnswer)
{
	FRandomStream Rand(20270102);
	for (int32 Index = 0; Index < 4000; ++Index)
	{
		const FVector BoxCenter(Rand.FRandRange(-5000, 5000), Rand.FRandRange(-5000, 5000), Rand.FRandRange(0, 200));
		const FVector Extent(Rand.FRandRange(5, 120), Rand.FRandRange(5, 120), Rand.FRandRange(5, 120));
		// Mostly turned about Z; some boxes also tilted, some capsules tilted (the general path).
		const double Roll = Index % 7 == 0 ? Rand.FRandRange(-30, 30) : 0.0;
		const FQuat BoxRotation = FRotator(0.0, Rand.FRandRange(-180, 180), Roll).Quaternion();
		const FCollisionGeom Box = FCollisionGeom::MakeBox(BoxCenter, Extent, BoxRotation);
		const double Radius = Rand.FRandRange(5, 50);
		const double HalfHeight = Index % 3 == 0 ? 0.0 : Radius + Rand.FRandRange(0, 80);
		const FQuat Tilt = Index % 11 == 0 ? FRotator(Rand.FRandRange(-40, 40), 0.0, 0.0).Quaternion() : FQuat::Identity;
		// A direction from the box, then the distance that puts the shapes at touching, give or take.
		const FVector Dir = FVector(Rand.FRandRange(-1, 1), Rand.FRandRange(-1, 1), Rand.FRandRange(-1, 1)).GetSafeNormal();
		auto Make = [&](double Along) {
			const FVector At = BoxCenter + Dir * Along;
			return HalfHeight > 0 ? FCollisionGeom::MakeCapsule(At, Radius, HalfHeight, Tilt) : FCollisionGeom::MakeSphere(At, Radius);
		};
		// Bisect for the touching distance along Dir with the general separation.
		double Lo = 0.0, Hi = 1000.0;
		for (int32 Step = 0; Step < 80; ++Step)
		{
			const double Mid = 0.5 * (Lo + Hi);
			(CollisionGeometry::Separation(Make(Mid), Box) <= 0.0 ? Lo : Hi) = Mid;
		}
		const double Offsets[] = {-10.0, -1e-3, -1e-7, 0.0, 1e-7, 1e-3, 10.0};
		const double Offset = Offsets[Index % 7];
		const double Inflation = Index % 5 == 0 ? 2.0 : 0.0;
		ExpectGeneralAnswer(Make(Lo + Offset), Box, Inflation, "pair " + std::to_string(Index));
	}
}
