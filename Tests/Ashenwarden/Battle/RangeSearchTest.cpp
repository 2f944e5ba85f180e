// The shared range and target searches: shapes placed in the world, sectors and their edges, the
// single-target pick, sweeps, sector searches, skill target lists and the best aim of an area hit.
#include <cmath>

#include "CombatTestWorld.h"

#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Table/SkillsTable.h"

using namespace AwCombatTest;

namespace
{
	class RangeSearchTest : public CombatTestBase
	{
	protected:
		// Collects into a fresh array, so each expectation sees one search only. Without an owner,
		// nobody is left out and there is no preferred enemy.
		TArray<AQVCharacter*> Search(const FHitCollision& Shape, int32 TeamID, const FTransform& Transform, const AActor* Owner = nullptr)
		{
			TArray<AQVCharacter*> Out;
			UQVCombatUtil::GetRangeInCharacters(World.GetWorld(), Shape, TeamID, Transform, Owner, Out);
			return Out;
		}

		// Angle is the full opening in degrees, so 90 reaches 45 to each side of forward.
		static FHitCollision Sector(float Radius, float Angle, const FVector& Location = FVector::ZeroVector)
		{
			FHitCollision Shape;
			Shape.ShapeType = EHitCollisionShape::Sector;
			Shape.Radius = Radius;
			Shape.Angle = Angle;
			Shape.Location = Location;
			return Shape;
		}

		// A non-zero Sweep turns the placed sphere into a swept search from its start to start
		// plus offset.
		static FHitCollision Sphere(float Radius, const FVector& Sweep = FVector::ZeroVector)
		{
			FHitCollision Shape;
			Shape.ShapeType = EHitCollisionShape::Sphere;
			Shape.Radius = Radius;
			Shape.SweepOffset = Sweep;
			return Shape;
		}
	};

	// Array equality compares element by element, so an expectation built with this also fixes the
	// order in which a search returns its characters.
	TArray<AQVCharacter*> List(std::initializer_list<AQVCharacter*> Items)
	{
		TArray<AQVCharacter*> Out;
		for (AQVCharacter* Item : Items)
		{
			Out.Add(Item);
		}
		return Out;
	}
}

TEST_F(RangeSearchTest, SectorAnglesKeepTheirWedges)
{
	// Seen from the origin, the five stand at about 0, 42, 90, 180 and 225 degrees.
	AHitRecordingCharacter* Ahead = Place(99, FVector(100.0, 0.0, 0.0));
	AHitRecordingCharacter* AheadSide = Place(99, FVector(100.0, 90.0, 0.0));
	AHitRecordingCharacter* Side = Place(99, FVector(0.0, 100.0, 0.0));
	AHitRecordingCharacter* Behind = Place(99, FVector(-150.0, 0.0, 0.0));
	AHitRecordingCharacter* BehindSide = Place(99, FVector(-100.0, -100.0, 0.0));
	const float Capsule = UQVCombatUtil::GetCapsuleRadius(Side);
	ASSERT_GT(Capsule, 0.0f);
	// The side character is 100 away at 90 degrees, so its distance to the 45-degree edge line is
	// 100 * sin(45) = 70.7. A capsule that wide would touch the sector.
	ASSERT_LT(Capsule, 70.7f) << "the side character is outside a 90-degree sector by its edge";
	const FTransform Origin = At(FVector(0.0, 0.0, 70.0));

	EXPECT_EQ(Search(Sector(400.0f, 360.0f), 99, Origin), List({Ahead, AheadSide, Side, Behind, BehindSide})) << "360: no angle test";
	EXPECT_EQ(Search(Sector(400.0f, 90.0f), 99, Origin), List({Ahead, AheadSide}));
	// 270: everything but the wedge of 90 degrees behind the apex (the one straight behind; the one
	// at 225 degrees lies on the wedge's edge line widened by its capsule, so it is kept).
	EXPECT_EQ(Search(Sector(400.0f, 270.0f), 99, Origin), List({Ahead, AheadSide, Side, BehindSide}));
	// Facing +Y, Side is dead ahead. AheadSide is 48 degrees from the new axis, 3 beyond the edge,
	// but only about 7 units from the edge line, which its capsule bridges.
	EXPECT_EQ(Search(Sector(400.0f, 90.0f), 99, At(FVector(0.0, 0.0, 70.0), 90.0f)), List({AheadSide, Side})) << "the sector turns with the transform (42 degrees off, widened by the capsule)";
	EXPECT_TRUE(Search(Sector(400.0f, 90.0f), 1, Origin).IsEmpty()) << "another team";
	// The nearest characters stand at 100 and stay beyond 60 even after their radius is taken off.
	EXPECT_EQ(Search(Sector(60.0f, 360.0f), 99, Origin), List({})) << "flat radius less the larger of body and capsule radius";
}

TEST_F(RangeSearchTest, ASectorsLocationCountsTwiceForItsApex)
{
	const FVector Location(50.0, 0.0, 0.0);
	AHitRecordingCharacter* Probe = Place(99, FVector(0.0, 0.0, 0.0));
	const double R = UQVCombatUtil::GetCapsuleRadius(Probe);
	// Measured from the placed location (50, 0) this spot clears the left edge by 17; from the apex
	// 50 further it misses it by 18.
	const double B = 100.0 - (17.0 - R) / std::sqrt(0.5);
	// Location is applied twice, so the apex is at (100, 0) and not (50, 0). The probe is 100
	// ahead of the first point but only 50 ahead of the apex, where a 45-degree edge has not
	// opened far enough to reach it.
	Probe->SetActorLocation(FVector(150.0, B, 70.0));
	EXPECT_TRUE(Search(Sector(400.0f, 90.0f, Location), 99, At(FVector(0.0, 0.0, 70.0))).IsEmpty());
	// Moving 50 along X restores the distance of 100, now measured from the real apex, and the
	// same sideways offset falls inside.
	Probe->SetActorLocation(FVector(150.0 + 50.0, B, 70.0));
	EXPECT_EQ(Search(Sector(400.0f, 90.0f, Location), 99, At(FVector(0.0, 0.0, 70.0))).Num(), 1);
}

TEST_F(RangeSearchTest, SingleTargetPrefersTheOwnersEnemyThenTheLastNearest)
{
	AHitRecordingCharacter* Owner = Place(1, FVector(0.0, 0.0, 0.0));
	AHitRecordingCharacter* Near = Place(99, FVector(100.0, 0.0, 0.0));
	AHitRecordingCharacter* Enemy = Place(99, FVector(250.0, 0.0, 0.0));
	AHitRecordingCharacter* Twin = Place(99, FVector(0.0, 100.0, 0.0));
	FHitCollision One;
	// Shape None selects the single-target pick: at most one character comes back, and Radius acts
	// as its reach.
	One.ShapeType = EHitCollisionShape::None;
	One.Radius = 300.0f;
	Owner->SetEnemyPresent(Enemy);
	EXPECT_EQ(Search(One, 99, At(FVector(0.0, 0.0, 70.0)), Owner), List({Enemy})) << "the owner's enemy within reach, though another is nearer";
	// The enemy at 250 is now out of reach, so the choice falls back to distance, where Near and
	// Twin tie at 100.
	One.Radius = 200.0f;
	EXPECT_EQ(Search(One, 99, At(FVector(0.0, 0.0, 70.0)), Owner), List({Twin})) << "enemy beyond reach: equal keys go to the later";
	Twin->State_ = ECharState::CS_Death;
	EXPECT_EQ(Search(One, 99, At(FVector(0.0, 0.0, 70.0)), Owner), List({Near})) << "the dead are skipped";
	One.Radius = 50.0f;
	EXPECT_TRUE(Search(One, 99, At(FVector(0.0, 0.0, 70.0)), Owner).IsEmpty());
}

TEST_F(RangeSearchTest, OverlapShapesAndSweeps)
{
	AHitRecordingCharacter* Owner = Place(1, FVector(0.0, 0.0, 0.0));
	AHitRecordingCharacter* Start = Place(99, FVector(30.0, 0.0, 0.0));
	AHitRecordingCharacter* Middle = Place(99, FVector(150.0, 40.0, 0.0));
	AHitRecordingCharacter* End = Place(99, FVector(300.0, 0.0, 0.0));
	AHitRecordingCharacter* Away = Place(99, FVector(150.0, 400.0, 0.0));
	const FTransform Origin = At(FVector(0.0, 0.0, 70.0));

	EXPECT_EQ(Search(Sphere(60.0f), 99, Origin, Owner), List({Start}));
	// The sphere stands at x = 0 and x = 300. Middle, at x = 150, is outside both and is found
	// only by the box joining them, which is why it comes last.
	const TArray<AQVCharacter*> Swept = Search(Sphere(60.0f, FVector(300.0, 0.0, 0.0)), 99, Origin, Owner);
	EXPECT_EQ(Swept, List({Start, End, Middle})) << "the start, the end, then the box between, each once";
	EXPECT_FALSE(Swept.Contains(Away));

	FHitCollision Box;
	Box.ShapeType = EHitCollisionShape::Box;
	// Centred on x = 150, the box spans x -50 to 350 and y -60 to 60. That takes in Start, Middle
	// and End and leaves out Away at y = 400.
	Box.BoxHalfExtent = FVector(200.0, 60.0, 100.0);
	Box.Location = FVector(150.0, 0.0, 0.0);
	EXPECT_EQ(Search(Box, 99, Origin, Owner).Num(), 3);
	Box.SweepOffset = FVector(300.0, 0.0, 0.0);
	EXPECT_TRUE(Search(Box, 99, Origin, Owner).IsEmpty()) << "a swept box finds nobody";
	Box.SweepOffset = FVector(0.00005, 0.0, 0.0);
	EXPECT_EQ(Search(Box, 99, Origin, Owner).Num(), 3) << "within the tolerance it is no sweep";

	// Team 1 holds only the owner here, so the result depends solely on whether the owner is
	// passed in.
	EXPECT_TRUE(Search(Sphere(60.0f), 1, Origin, Owner).IsEmpty()) << "the owner is left out of the overlap";
	EXPECT_EQ(Search(Sphere(60.0f), 1, Origin, nullptr), List({Owner}));
	Start->State_ = ECharState::CS_Death;
	EXPECT_TRUE(Search(Sphere(60.0f), 99, Origin, Owner).IsEmpty()) << "the dead are not hit";
}

TEST_F(RangeSearchTest, SweptSectorsCoverBothEndsAndTheBand)
{
	AHitRecordingCharacter* Start = Place(99, FVector(100.0, 0.0, 0.0));
	// The band character is 400 from the first apex, beyond the radius of 150, and 200 behind the
	// second apex at x = 600. Only the strip between the two sectors can find it.
	AHitRecordingCharacter* Band = Place(99, FVector(400.0, 0.0, 0.0));
	AHitRecordingCharacter* End = Place(99, FVector(700.0, 0.0, 0.0));
	const TArray<AQVCharacter*> Found = Search(Sector(150.0f, 90.0f) /* swept below */, 99, At(FVector(0.0, 0.0, 70.0)));
	EXPECT_EQ(Found, List({Start}));
	FHitCollision Swept = Sector(150.0f, 90.0f);
	Swept.SweepOffset = FVector(600.0, 0.0, 0.0);
	const TArray<AQVCharacter*> All = Search(Swept, 99, At(FVector(0.0, 0.0, 70.0)));
	// Count and membership are checked, but not the order.
	EXPECT_EQ(All.Num(), 3);
	EXPECT_TRUE(All.Contains(Start) && All.Contains(Band) && All.Contains(End));
}

TEST_F(RangeSearchTest, RadiusFormUsesTheLargerRadius)
{
	AHitRecordingCharacter* Wide = Place(99, FVector(200.0, 0.0, 0.0), 90.0f);
	AHitRecordingCharacter* Narrow = Place(99, FVector(0.0, 200.0, 0.0), 1.0f);
	const float Capsule = UQVCombatUtil::GetCapsuleRadius(Narrow);
	TArray<AQVCharacter*> Out;
	// Wide has a body radius of 90, so 110 + 90 reaches its distance of 200 exactly. Narrow's body
	// radius of 1 is smaller than its capsule, so the capsule counts for it and it stays out.
	UQVCombatUtil::GetRangeInCharacters(World.GetWorld(), 110.0f, 99, At(FVector::ZeroVector), Out);
	EXPECT_EQ(Out, List({Wide}));
	// Out still holds Wide from the call before; the expected pair shows that each search replaces
	// the contents instead of appending.
	UQVCombatUtil::GetRangeInCharacters(World.GetWorld(), 200.0f - Capsule, 99, At(FVector::ZeroVector), Out);
	EXPECT_EQ(Out, List({Wide, Narrow})) << "at exactly the reach";
	UQVCombatUtil::GetRangeInCharacters(nullptr, 1000.0f, 98, At(FVector::ZeroVector), Out);
	EXPECT_TRUE(Out.IsEmpty());
}

TEST_F(RangeSearchTest, SectorSearchesPickTheFullestSector)
{
	// Places a team 99 character by polar coordinates around the world origin.
	const auto AtYaw = [&](double Yaw, double Distance) {
		const double Radians = FMath::DegreesToRadians(Yaw);
		return Place(99, FVector(Distance * std::cos(Radians), Distance * std::sin(Radians), 0.0));
	};
	AHitRecordingCharacter* Zero = AtYaw(0.0, 300.0);
	AHitRecordingCharacter* Ten = AtYaw(10.0, 300.0);
	AHitRecordingCharacter* Back = AtYaw(180.0, 300.0);
	AHitRecordingCharacter* Far = AtYaw(0.0, 600.0);
	const FVector Centre(0.0, 0.0, 70.0);
	UWorld* W = World.GetWorld();
	// Both bounds are squared distances: 250000 is 500 squared, so Far at 600 is out. One sector
	// covers the full circle and no direction is favoured.
	EXPECT_EQ(UQVCombatUtil::FindTargetList_SectorSearch(W, 0.0f, 250000.0f, Centre, 1, 99), List({Zero, Ten, Back})) << "strictly inside 500";
	// Four sectors are 90 degrees wide with the first centred on 0, so Zero and Ten share it while
	// Back is alone in another.
	EXPECT_EQ(UQVCombatUtil::FindTargetList_SectorSearch(W, 0.0f, 250000.0f, Centre, 4, 99), List({Zero, Ten}));
	// 90000 is 300 squared, exactly Zero's distance. Ten and Back are at 300 only to within
	// rounding, so nothing is asserted about them.
	const TArray<AQVCharacter*> Outer = UQVCombatUtil::FindTargetList_SectorSearch(W, 90000.0f, 1e9f, Centre, 1, 99);
	EXPECT_FALSE(Outer.Contains(Zero)) << "the lower bound is strict too";
	EXPECT_TRUE(Outer.Contains(Far));
	for (AHitRecordingCharacter* C : {Zero, Ten, Back, Far})
	{
		C->State_ = ECharState::CS_Death;
	}
	AHitRecordingCharacter* Up = AtYaw(90.0, 300.0);
	AHitRecordingCharacter* Down = AtYaw(-90.0, 300.0);
	// Up and Down fill one sector each, and on equal counts the earlier sector wins. Down's win
	// therefore shows which way the sectors are numbered.
	EXPECT_EQ(UQVCombatUtil::FindTargetList_SectorSearch(W, 0.0f, 250000.0f, Centre, 4, 99), List({Down})) << "sector 1 is centred on -90";

	TArray<AActor*> Actors = {Up, nullptr, Down};
	// The same tie goes to Up here, because this function numbers its sectors the other way round.
	EXPECT_EQ(UQVCombatUtil::GetBestTarget_SectorSearch(Centre, 4, Actors), (TArray<AActor*>{Up})) << "here sector 1 is centred on +90";
	EXPECT_EQ(UQVCombatUtil::GetBestTarget_SectorSearch(Centre, 1, Actors), (TArray<AActor*>{Up, Down})) << "nulls dropped, no sectors";
}

// The search as plainly written: every sector's members gathered by turning each direction with
// FRotator::RotateVector and testing it with IsInSector_V2; the first fullest sector wins.
static TArray<AQVCharacter*> PlainSectorSearch(const TArray<AQVCharacter*>& Team, const FVector& Centre, float MaxDistSquared, int32 SectorCount)
{
	TArray<AQVCharacter*> Candidates;
	for (AQVCharacter* C : Team)
	{
		const FVector L = UQVCombatUtil::GetRootLocation(C);
		const float DX = float(L.X - Centre.X);
		const float DY = float(L.Y - Centre.Y);
		// Distances are flat, computed in float and strict at both ends, so a character exactly on
		// the centre is no candidate.
		if (!C->IsDead() && DX * DX + DY * DY > 0.0f && DX * DX + DY * DY < MaxDistSquared)
		{
			Candidates.Add(C);
		}
	}
	const float SectorAngle = 360.0f / float(SectorCount);
	// Half the sector angle is what matters, measured from the sector's axis: 4 sectors are 90
	// degrees wide and give cos(45), about 0.707.
	const float MinCosine = std::cos(FMath::DegreesToRadians(SectorAngle * 0.5f));
	TArray<AQVCharacter*> Best;
	for (int32 K = 0; K < SectorCount; ++K)
	{
		// The direction is turned, not the sector, so sector K is centred on minus K times the
		// angle. With 4 sectors, a target at -90 turned by +90 lands on the forward axis and
		// belongs to sector 1.
		const FRotator Turn(0.0, double(SectorAngle) * double(K), 0.0);
		TArray<AQVCharacter*> Sector;
		for (AQVCharacter* C : Candidates)
		{
			FVector D = UQVCombatUtil::GetRootLocation(C) - Centre;
			D.Z = 0.0;
			const double LengthSquared = D.X * D.X + D.Y * D.Y;
			// A near-zero direction becomes zero and a length of exactly 1 is left untouched.
			// Characters on an edge line are decided by the last digits, so extra rounding here
			// could change the result.
			D = LengthSquared < 1e-8 ? FVector::ZeroVector : (LengthSquared == 1.0 ? D : D * (1.0 / std::sqrt(LengthSquared)));
			if (UQVMathUtil::IsInSector_V2(MinCosine, K == 0 ? D : Turn.RotateVector(D)))
			{
				Sector.Add(C);
			}
		}
		// Strictly greater keeps the earliest sector on a tie, the rule the searched function is
		// held to.
		if (Sector.Num() > Best.Num())
		{
			Best = Sector;
		}
	}
	return Best;
}

TEST_F(RangeSearchTest, SectorSearchMatchesThePlainSearchOnCrowdsAndEdges)
{
	// Crowds at random spots and characters on the sectors' edge lines (where the quick test must
	// fall back to the exact one), for several sector counts, each against the plain search.
	FRandomStream Stream(1234);
	const FVector Centre(0.0, 0.0, 70.0);
	TArray<AQVCharacter*> Team;
	for (int32 Round = 0; Round < 6; ++Round)
	{
		// Characters of earlier rounds remain in the world; marking them dead keeps them out of
		// this round's search.
		for (AQVCharacter* C : Team)
		{
			C->State_ = ECharState::CS_Death;
		}
		Team.Reset();
		const int32 SectorCount = 2 + Round;
		for (int32 I = 0; I < 40; ++I)
		{
			// Every fourth character is put on an edge. Sectors are centred on multiples of 360 /
			// SectorCount, so the edges lie half a step off: with 4 sectors, I = 0 gives 45
			// degrees and I = 4 gives 135.
			const double Yaw = I % 4 == 0 ? (360.0 / SectorCount) * (double(I / 4) + 0.5) : double(Stream.FRandRange(-180.0f, 180.0f));
			// All distances stay below 500, so the angle test alone decides who is chosen.
			const double Distance = double(Stream.FRandRange(50.0f, 450.0f));
			const double Radians = FMath::DegreesToRadians(Yaw);
			Team.Add(Place(99, FVector(Distance * std::cos(Radians), Distance * std::sin(Radians), 0.0)));
		}
		const TArray<AQVCharacter*> Expected = PlainSectorSearch(Team, Centre, 250000.0f, SectorCount);
		// Guards against two empty lists passing as a match.
		EXPECT_FALSE(Expected.IsEmpty());
		EXPECT_EQ(UQVCombatUtil::FindTargetList_SectorSearch(World.GetWorld(), 0.0f, 250000.0f, Centre, SectorCount, 99), Expected)
			<< SectorCount << " sectors";
	}
}

TEST_F(RangeSearchTest, SkillTargetListsAndTheBestHitTarget)
{
	AHitRecordingCharacter* Caster = Place(1, FVector(0.0, 0.0, 0.0));
	FSkillRow Self;
	Self.SkillTarget = ESkillTarget::SELF;
	Self.Range = 0.0f;
	EXPECT_EQ(UQVCombatUtil::GetSkillTargetList_InRange(Caster, &Self), List({Caster}));
	EXPECT_TRUE(UQVCombatUtil::GetSkillTargetList_InRange(nullptr, &Self).IsEmpty());
	EXPECT_TRUE(UQVCombatUtil::GetSkillTargetList_InRange(Caster, nullptr).IsEmpty()) << "no row, no enemy";

	AHitRecordingCharacter* A = Place(99, FVector(300.0, 0.0, 0.0));
	AHitRecordingCharacter* B = Place(99, FVector(400.0, 0.0, 0.0));
	AHitRecordingCharacter* C = Place(99, FVector(500.0, 0.0, 0.0));
	// Caster and targets are placed with the same default size, so twice the caster's capsule
	// stands for one of each.
	const float Capsules = 2.0f * UQVCombatUtil::GetCapsuleRadius(Caster);
	FSkillRow Target;
	Target.SkillTarget = ESkillTarget::TARGET;
	// Adding both capsules back gives a reach of exactly 400: A at 300 and B at 400 are in, C at
	// 500 is out.
	Target.Range = 400.0f - Capsules;
	EXPECT_EQ(UQVCombatUtil::GetSkillTargetList_InRange(Caster, &Target), List({A, B})) << "range plus both capsules, inclusive";
	Target.Range = 0.0f;
	EXPECT_EQ(UQVCombatUtil::GetSkillTargetList_InRange(Caster, &Target), List({A, B, C})) << "no range: no filter";

	// Counts within the reach: 0, 100, 200 on a line with reach 150 give 2, 3, 2.
	FHitCollision Reach;
	Reach.ShapeType = EHitCollisionShape::Sphere;
	Reach.Radius = 150.0f;
	TArray<AQVCharacter*> Targets = {A, B, C};
	EXPECT_EQ(UQVCombatUtil::GetBestHitTarget(Reach, false, Caster, nullptr, Targets, 8), B);
	// With C far away, A and B each count themselves and the other, 2 apiece.
	C->SetActorLocation(FVector(1300.0, 0.0, 70.0));
	EXPECT_EQ(UQVCombatUtil::GetBestHitTarget(Reach, false, Caster, nullptr, Targets, 8), A) << "equal counts: the first";
	TArray<AQVCharacter*> Empty;
	EXPECT_EQ(UQVCombatUtil::GetBestHitTarget(Reach, false, nullptr, nullptr, Empty, 8), nullptr);
	Target.Range = 400.0f - Capsules;
	// The empty array is filled in place from the skill's targets before the pick, so the caller
	// also gets the candidates back.
	EXPECT_EQ(UQVCombatUtil::GetBestHitTarget(Reach, false, Caster, &Target, Empty, 8), A) << "targets filled from the skill list";
	EXPECT_EQ(Empty.Num(), 2) << "the far one is out of the skill's range";

	C->SetActorLocation(FVector(500.0, 0.0, 70.0));
	// Around: the sphere placed at the caster's feet catches the most of them in one of its turns.
	FHitCollision Ahead = Reach;
	// The sphere is centred 400 in front of the caster and spans x 250 to 550, enough for all
	// three targets. Their centroid is (400, 0), exactly where B stands.
	Ahead.Location = FVector(400.0, 0.0, 0.0);
	TArray<AQVCharacter*> Unused;
	EXPECT_EQ(UQVCombatUtil::GetBestHitTarget(Ahead, true, Caster, nullptr, Unused, 2), B) << "the member nearest the centroid of the three";
	EXPECT_TRUE(Unused.IsEmpty()) << "the array is not filled in this mode";
}
