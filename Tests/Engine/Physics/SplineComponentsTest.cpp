// Splines: the Hermite segment's ends and length, points set in world or local space, and the
// spline mesh keeping its segment.
#include <gtest/gtest.h>

#include "Engine/Physics/SplineComponents.h"

// The curve must meet P0 at parameter 0 and P1 at parameter 1, with matching tangents and with
// none; the length may be off by one part in a thousand, 0.3 for the segment of 300.
TEST(SplineComponentsTest, HermiteSegmentsPassTheirEndsAndMeasureTheirLength)
{
	struct FCase
	{
		const char* Name;
		FVector P0, T0, P1, T1;
		double Length;
	};
	// With zero tangents the second curve is (3t² - 2t³) * 400 along Y: its speed varies but it
	// never turns back, so its length is still the chord.
	const FCase Cases[] = {
		{"a straight segment with matching tangents", FVector(0.0, 0.0, 0.0), FVector(300.0, 0.0, 0.0), FVector(300.0, 0.0, 0.0), FVector(300.0, 0.0, 0.0), 300.0},
		{"zero tangents still run straight", FVector(0.0, 0.0, 0.0), FVector::ZeroVector, FVector(0.0, 400.0, 0.0), FVector::ZeroVector, 400.0},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(USplineComponent::HermitePosition(Case.P0, Case.T0, Case.P1, Case.T1, 0.0).Equals(Case.P0, 1e-9)) << Case.Name;
		EXPECT_TRUE(USplineComponent::HermitePosition(Case.P0, Case.T0, Case.P1, Case.T1, 1.0).Equals(Case.P1, 1e-9)) << Case.Name;
		EXPECT_NEAR(USplineComponent::HermiteLength(Case.P0, Case.T0, Case.P1, Case.T1), Case.Length, Case.Length * 1e-3) << Case.Name;
	}
	// An arch is longer than its chord.
	const float Arch = USplineComponent::HermiteLength(FVector::ZeroVector, FVector(300.0, 0.0, 400.0), FVector(500.0, 0.0, 0.0), FVector(300.0, 0.0, -400.0));
	// Halfway along, the tangents lift the curve by 0.125 * 400 + 0.125 * 400 = 100 above the
	// chord of 500.
	EXPECT_GT(Arch, 500.0f);
}

TEST(SplineComponentsTest, ASplineHoldsItsPointsAndTheMeshItsSegment)
{
	USplineComponent* Spline = NewObject<USplineComponent>();
	EXPECT_EQ(Spline->GetNumberOfSplinePoints(), 2);
	Spline->SetLocationAtSplinePoint(1, FVector(0.0, 250.0, 0.0), ESplineCoordinateSpace::Local);
	Spline->SetTangentAtSplinePoint(0, FVector(0.0, 250.0, 0.0), ESplineCoordinateSpace::Local);
	Spline->SetTangentAtSplinePoint(1, FVector(0.0, 250.0, 0.0), ESplineCoordinateSpace::Local);
	// Index 5 is past the two points, so this call must change nothing: the length and the
	// midpoint below are those of the two points alone.
	Spline->SetLocationAtSplinePoint(5, FVector(1.0, 1.0, 1.0), ESplineCoordinateSpace::Local);
	EXPECT_NEAR(Spline->GetSplineLength(), 250.0f, 0.25f);
	// Both tangents equal the step between the points, so the key runs evenly and 0.5 lies at 125
	// of 250.
	EXPECT_TRUE(Spline->GetLocationAtSplineInputKey(0.5f, ESplineCoordinateSpace::Local).Equals(FVector(0.0, 125.0, 0.0), 1e-6));

	USplineMeshComponent* Segment = NewObject<USplineMeshComponent>();
	Segment->SetStartAndEnd(FVector(1.0, 2.0, 3.0), FVector(10.0, 0.0, 0.0), FVector(4.0, 5.0, 6.0), FVector(0.0, 10.0, 0.0));
	EXPECT_EQ(Segment->GetStartPosition(), FVector(1.0, 2.0, 3.0));
	EXPECT_EQ(Segment->GetEndTangent(), FVector(0.0, 10.0, 0.0));
	// Setting all four values in one call counts as one mesh update.
	EXPECT_EQ(Segment->GetMeshUpdateCount(), 1);
	Spline->MarkAsGarbage();
	Segment->MarkAsGarbage();
}
