// The closed-form sweeps of upright spheres and capsules (against each other and axis-aligned
// boxes) must give the contact the general sweep gives: same hit or miss, same start-penetration
// flag, times within the general sweep's own precision, same normal and impact point.
#include <gtest/gtest.h>

#include "Engine/Core/Math.h"
#include "Engine/Physics/CollisionGeometry.h"

namespace
{
	// Both sweeps of one case, compared.
	void ExpectSameContact(const FCollisionGeom& A, const FVector& Delta, const FCollisionGeom& B, const std::string& Label)
	{
		// Runs the same case through Sweep, which may take a closed form, and through
		// SweepGeneral, the reference, and compares the two contacts field by field. Label names
		// the case in each message, as many cases share these lines.
		FSweepContact Fast, General;
		const bool bFast = CollisionGeometry::Sweep(A, Delta, B, Fast);
		const bool bGeneral = CollisionGeometry::SweepGeneral(A, Delta, B, General);
		// A fatal check leaves this helper alone; the caller carries on with its next case.
		ASSERT_EQ(bFast, bGeneral) << Label;
		if (!bFast)
		{
			// After a miss on both sides there is no contact to compare.
			return;
		}
		// The lower limit keeps the division below defined for cases that do not move.
		const double Length = FMath::Max(Delta.Size(), 1e-9);
		EXPECT_EQ(Fast.bStartPenetrating, General.bStartPenetrating) << Label;
		// Time is a share of Delta, so an error of 1e-6 units along the path becomes 1e-6 / Length
		// in time: for a move of 300 the tolerance is about 4.3e-9. For a case that does not move
		// it grows to about 1000, since a share of no distance says nothing.
		EXPECT_NEAR(Fast.Time, General.Time, 1e-6 / Length + 1e-9) << Label;
		EXPECT_NEAR(Fast.PenetrationDepth, General.PenetrationDepth, 1e-6) << Label;
		// The length of the difference covers all three components at once; between unit normals
		// it is roughly the angle in radians.
		EXPECT_LT((Fast.Normal - General.Normal).Size(), 1e-4) << Label;
		EXPECT_LT((Fast.ImpactPoint - General.ImpactPoint).Size(), 1e-3) << Label;
	}

	// At is the centre. HalfHeight reaches to the tip of the caps, so it must be at least Radius;
	// a capsule of 34 and 88 has its cap centres 88 - 34 = 54 above and below At. Without a tilt
	// it stands upright.
	FCollisionGeom Capsule(const FVector& At, double Radius, double HalfHeight, const FRotator& Tilt = FRotator::ZeroRotator)
	{
		return FCollisionGeom::MakeCapsule(At, Radius, HalfHeight, Tilt.Quaternion());
	}
	// Extent is half the size on each axis: the floor at height -50 with extent 50 has its top at
	// 0.
	FCollisionGeom Box(const FVector& At, const FVector& Extent) { return FCollisionGeom::MakeBox(At, Extent, FQuat::Identity); }
}

TEST(ClosedFormSweepTest, EdgeConfigurationsAgreeWithTheGeneralSweep)
{
	// A character's capsule (34 x 88) resting on the floor box and beside the level's blocks.
	const FCollisionGeom Floor = Box(FVector(0, 0, -50), FVector(100000, 100000, 50));
	// Spans -100 to 100 in X, -600 to 600 in Y and 0 to 300 in height, standing on the floor's
	// top.
	const FCollisionGeom Rock = Box(FVector(0, 0, 150), FVector(100, 600, 150));
	// With a radius of 34 on both sides, another capsule of this size touches it at 68 between the
	// axes. The touching cases therefore start at X 32, and the grazing ones pass at 68.01 and
	// 67.99.
	const FCollisionGeom Other = Capsule(FVector(100, 0, 90.15), 34, 88);
	struct FCase
	{
		const char* Name;
		FCollisionGeom A;
		FVector Delta;
		FCollisionGeom B;
		// The expected outcome is written down for each case, so a mistake shared by both sweeps
		// still shows.
		bool bHit;
	};
	// Several cases lie close to a limit, so a changed number can turn one into another. Along the
	// rock's top edge the lower cap's centre is at height 374 - 54 = 320, which is 20 above the
	// top and 20 out from the face: about 28.3 from the edge, within the radius of 34, so it hits.
	// A sphere of radius 0 stands for a line.
	const FCase Cases[] = {
		{"walking along the floor at rest height", Capsule(FVector(-500, 0, 90.15), 34, 88), FVector(5, 3, 0), Floor, false},
		{"falling onto the floor", Capsule(FVector(-500, 0, 200), 34, 88), FVector(0, 0, -300), Floor, true},
		{"floor probe straight down", Capsule(FVector(-500, 0, 90.15), 30.6, 88), FVector(0, 0, -47.4), Floor, true},
		{"line down onto the floor", FCollisionGeom::MakeSphere(FVector(-600, 300, 90), 0), FVector(0, 0, -290), Floor, true},
		{"head-on into a capsule", Capsule(FVector(-100, 0, 90.15), 34, 88), FVector(300, 0, 0), Other, true},
		{"onto a capsule's top from above", Capsule(FVector(100, 0, 400), 34, 88), FVector(0, 0, -300), Other, true},
		{"slanting onto a capsule's top cap", Capsule(FVector(40, 10, 400), 34, 88), FVector(40, -5, -300), Other, true},
		{"grazing a capsule just clear", Capsule(FVector(-100, 68.01, 90.15), 34, 88), FVector(400, 0, 0), Other, false},
		{"grazing a capsule just into it", Capsule(FVector(-100, 67.99, 90.15), 34, 88), FVector(400, 0, 0), Other, true},
		{"passing over a capsule's cap", Capsule(FVector(-100, 0, 300), 34, 88), FVector(400, 0, 0), Other, false},
		{"touching a capsule, moving in", Capsule(FVector(32, 0, 90.15), 34, 88), FVector(10, 0, 0), Other, true},
		{"touching a capsule, moving away", Capsule(FVector(32, 0, 90.15), 34, 88), FVector(-10, 0, 0), Other, false},
		{"starting inside a capsule", Capsule(FVector(80, 0, 90.15), 34, 88), FVector(10, 0, 0), Other, true},
		{"not moving beside a capsule", Capsule(FVector(0, 0, 90.15), 34, 88), FVector(0, 0, 0), Other, false},
		{"not moving inside a capsule", Capsule(FVector(90, 0, 90.15), 34, 88), FVector(0, 0, 0), Other, true},
		{"into the rock's face", Capsule(FVector(-300, 0, 90.15), 34, 88), FVector(200, 0, 0), Rock, true},
		{"round the rock's vertical edge", Capsule(FVector(-200, 700, 90.15), 34, 88), FVector(150, -110, 0), Rock, true},
		{"past the rock's vertical edge", Capsule(FVector(-200, 700, 90.15), 34, 88), FVector(150, 30, 0), Rock, false},
		{"onto the rock's top corner", Capsule(FVector(-200, 700, 500), 34, 88), FVector(110, -110, -130), Rock, true},
		{"along the rock's top edge", Capsule(FVector(-120, -700, 374), 34, 88), FVector(0, 1400, 0), Rock, true},
		{"over the rock clear of it", Capsule(FVector(-300, 0, 500), 34, 88), FVector(600, 0, 0), Rock, false},
		{"sphere into the rock", FCollisionGeom::MakeSphere(FVector(-300, 100, 50), 20), FVector(400, 0, 0), Rock, true},
		{"sphere into a sphere", FCollisionGeom::MakeSphere(FVector(0, 0, 0), 20), FVector(100, 1, 0), FCollisionGeom::MakeSphere(FVector(60, 0, 0), 10), true},
		{"short of a sphere", FCollisionGeom::MakeSphere(FVector(0, 0, 0), 20), FVector(20, 0, 0), FCollisionGeom::MakeSphere(FVector(60, 0, 0), 10), false},
		{"tilted capsule (general path)", Capsule(FVector(-100, 0, 90.15), 34, 88, FRotator(40, 0, 0)), FVector(300, 0, 0), Other, true},
		{"tilted box (general path)", Capsule(FVector(-300, 0, 90.15), 34, 88), FVector(300, 0, 0),
			FCollisionGeom::MakeBox(FVector(0, 0, 100), FVector(50, 50, 50), FRotator(0, 30, 0).Quaternion()), true},
	};
	for (const FCase& Case : Cases)
	{
		FSweepContact Contact;
		EXPECT_EQ(CollisionGeometry::Sweep(Case.A, Case.Delta, Case.B, Contact), Case.bHit) << Case.Name;
		ExpectSameContact(Case.A, Case.Delta, Case.B, Case.Name);
	}
}

TEST(ClosedFormSweepTest, RandomUprightConfigurationsAgreeWithTheGeneralSweep)
{
	// The fixed seed repeats the same cases from run to run, so the number in a failure message
	// leads back to its case. An added or dropped draw changes the cases that follow it.
	FRandomStream Random(20270101);
	// The shapes that move, and half of the targets: about 30 % spheres, the rest upright
	// capsules. The radius may come close to 0, which brings in points and thin vertical lines.
	auto RandomRound = [&Random]() {
		const FVector Center(Random.FRandRange(-300.0f, 300.0f), Random.FRandRange(-300.0f, 300.0f), Random.FRandRange(-150.0f, 150.0f));
		const float Radius = Random.FRandRange(0.0f, 60.0f);
		if (Random.GetFraction() < 0.3f)
		{
			return FCollisionGeom::MakeSphere(Center, Radius);
		}
		// The half height is built on top of the radius, so it can never be smaller; with nothing
		// added the capsule is as round as a sphere.
		return Capsule(Center, Radius, Radius + Random.FRandRange(0.0f, 120.0f));
	};
	// Half round shapes, half axis-aligned boxes, placed in a narrower range than the moving
	// shapes so that hits are frequent. Box extents start at 1, so no box is flat.
	auto RandomTarget = [&]() {
		if (Random.GetFraction() < 0.5f)
		{
			return RandomRound();
		}
		const FVector Center(Random.FRandRange(-200.0f, 200.0f), Random.FRandRange(-200.0f, 200.0f), Random.FRandRange(-100.0f, 100.0f));
		return Box(Center, FVector(Random.FRandRange(1.0f, 150.0f), Random.FRandRange(1.0f, 150.0f), Random.FRandRange(1.0f, 150.0f)));
	};
	int32 Hits = 0, Misses = 0;
	for (int32 Case = 0; Case < 4000; ++Case)
	{
		const FCollisionGeom A = RandomRound();
		const FCollisionGeom B = RandomTarget();
		FVector Delta(Random.FRandRange(-700.0f, 700.0f), Random.FRandRange(-700.0f, 700.0f), Random.FRandRange(-300.0f, 300.0f));
		// A share of purely horizontal and purely vertical moves, as walking and floor probes make.
		const float Kind = Random.GetFraction();
		// One draw decides the kind: below 0.2 the move is horizontal, from 0.2 to 0.3 vertical,
		// and the remaining 70 % keep the three components drawn above.
		if (Kind < 0.2f)
		{
			Delta.Z = 0.0;
		}
		else if (Kind < 0.3f)
		{
			Delta.X = Delta.Y = 0.0;
		}
		// The general sweep does the counting, so the tally does not depend on the closed forms
		// under test.
		FSweepContact Contact;
		(CollisionGeometry::SweepGeneral(A, Delta, B, Contact) ? Hits : Misses) += 1;
		ExpectSameContact(A, Delta, B, "random case " + std::to_string(Case));
	}
	// Both outcomes are well represented.
	EXPECT_GT(Hits, 400);
	// A miss compares nothing but the result flag, so a run made up mostly of misses would prove
	// little, and one without them would leave false hits unnoticed. The bound is a tenth of the
	// 4000 cases on either side.
	EXPECT_GT(Misses, 400);
}

TEST(ClosedFormSweepTest, AShapeLeftAtAContactSlidesAlongAndAwayButNotIntoIt)
{
	// A character's capsule left beside a block's face and beside another capsule, a hair outside
	// the skin, as the rounding of the move that stopped it there leaves it: moving along or away
	// from the contact is free, moving into it is blocked at once. The block is turned a little
	// (as placed blocks are), so that its bounds reach past the face.
	const double Radius = 35.0;
	// The skin plus a tiny rest: far enough out that the shape does not count as penetrating, and
	// close enough that a move towards the contact is stopped at its start.
	const double Gap = CollisionGeometry::Skin + 5e-10;
	const FQuat Turn = FRotator(0.0, 0.6, 0.0).Quaternion();
	// Out points away from the block's face on the negative X side and Along runs sideways in that
	// face. Both are turned with the block, so the moves below are exact for the turned face and
	// not for the world axes.
	const FVector Out = Turn.RotateVector(FVector(-1, 0, 0));
	const FVector Along = Turn.RotateVector(FVector(0, 1, 0));
	// Turned by 0.6 degrees, the block's bounds reach 100 * cos + 600 * sin, about 106.3, in X.
	// The capsule placed below comes to about X -97.3, so it overlaps those bounds while staying
	// clear of the face, and a test of the bounds alone cannot settle the result.
	const FCollisionGeom Block = FCollisionGeom::MakeBox(FVector(0, 0, 150), FVector(100, 600, 150), Turn);
	// Built outwards from the block's centre: 100 to the face, then the radius, then the gap. The
	// shift of 256 sideways stays well within the face's half length of 600, away from its edges.
	const FCollisionGeom AtBlock = Capsule(FVector(0, 0, 88) + Out * (100 + Radius + Gap) - Along * 256, Radius, 88);
	const FCollisionGeom Other = Capsule(FVector(0, 0, 88), Radius, 88);
	// The axes are two radii and the gap apart, 70 plus the gap, along X.
	const FCollisionGeom AtOther = Capsule(FVector(-2 * Radius - Gap, 0, 88), Radius, 88);
	struct FCase
	{
		const char* Name;
		// References, so the shapes have to outlive the table; they are the locals above.
		const FCollisionGeom& A;
		const FCollisionGeom& B;
		FVector Delta;
		bool bBlocked;
	} const Cases[] = {
		{"along the face", AtBlock, Block, Along * -5.0, false},
		{"along the face, a little away", AtBlock, Block, Along * 5.0 + Out * 0.02, false},
		{"into the face", AtBlock, Block, Out * -5.0 + Along * 0.01, true},
		{"past the other capsule", AtOther, Other, FVector(0, 5, 0), false},
		{"away from the other capsule", AtOther, Other, FVector(-5, 0, 0), false},
		{"into the other capsule", AtOther, Other, FVector(5, 0, 0), true},
	};
	for (const FCase& Case : Cases)
	{
		// Each case goes through both sweeps against the same expected result, so they are held to
		// the rule itself and not just to each other.
		for (const bool bGeneral : {false, true})
		{
			FSweepContact Contact;
			const bool bHit = bGeneral ? CollisionGeometry::SweepGeneral(Case.A, Case.Delta, Case.B, Contact)
									   : CollisionGeometry::Sweep(Case.A, Case.Delta, Case.B, Contact);
			EXPECT_EQ(bHit, Case.bBlocked) << Case.Name << (bGeneral ? " (general)" : " (closed form)");
			if (bHit)
			{
				// Exactly zero, without a tolerance: even a tiny step before the stop would bring
				// the shape nearer to the contact with each repeated move.
				EXPECT_EQ(Contact.Time, 0.0) << Case.Name;
				// The shape starts outside the skin, so the block has to be reported as a touch at
				// time 0 and not as an overlap to be resolved.
				EXPECT_FALSE(Contact.bStartPenetrating) << Case.Name;
			}
		}
	}
}
