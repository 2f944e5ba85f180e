/*
 * Checks collision at three levels: the shape maths called directly, the world's queries and
 * events in a booted test level, and the scene's shortcuts against a plain scan. The geometry
 * tests use worked distances, dense sampling and random shapes with fixed seeds. The world tests
 * share a fixture that writes settings and a map, boots, and then spawns shapes whose profile
 * names come from those settings. The change stamp tests record answers and stamps, apply one
 * change from a table, and compare again. The last part replays one random scene under different
 * scene switches and compares the logs as text, so each run must draw the same random numbers in
 * the same order.
 */
#include <gtest/gtest.h>

#include <random>

#include "Engine/Core/Transform.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Physics/CollisionGeometry.h"
#include "Engine/Physics/CollisionProfile.h"
#include "Engine/Physics/KinematicPhysicsScene.h"
#include "Engine/Physics/PhysicsScene.h"
#include "Engine/Physics/PrimitiveComponent.h"

#include "PhysicsTestTypes.h"

namespace
{
	// An actor with one shape as its root.
	const char* const CollisionIni = R"(
[Collision]
+Channels=GameTraceChannel2,HitTarget,Ignore
+Profiles=Pawn
+Profiles=Trigger
[CollisionProfile.Pawn]
CollisionEnabled=QueryAndPhysics
ObjectType=Pawn
Default=Block
Responses=Visibility:Ignore,HitTarget:Overlap
[CollisionProfile.Trigger]
CollisionEnabled=QueryOnly
ObjectType=WorldDynamic
Default=Overlap
)";

	// Boots a level with a floor whose top is at Z = 0 and a wall. GoogleTest builds a fresh
	// fixture for each test, so bodies spawned in one test are not there in the next. The two map
	// actors are registered before anything a test spawns, which the order checks rely on.
	class CollisionWorldTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Settings and map go in before Boot, since the profiles that Spawn names and the
			// level actors must be there when the world comes up.
			Harness.WriteFile("Config/DefaultEngine.ini", CollisionIni);
			// The wall's extent is a half size: centre 500 and extent 50 put its faces at X = 450
			// and 550, and it spans Y from -200 to 200 and Z from 0 to 200. Several tests below
			// expect these numbers.
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [
				{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]},
				{"Class": "BlockingVolume", "Name": "Wall", "Location": [500, 0, 100], "Extent": [50, 200, 100]}]})"));
			// A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with
			// World still null.
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
		}

		// Makes an actor whose root is a shape of type T, with the profile and place set before
		// BeginPlay. The shape keeps its default size, so callers resize it afterwards, when it is
		// already in play; the scene has to pick up that later change. OutActor may be left null
		// when the caller needs only the shape.
		template <typename T>
		T* Spawn(const FVector& Location, FName Profile, APhysicsTestActor** OutActor = nullptr)
		{
			APhysicsTestActor* Actor = World->SpawnActor<APhysicsTestActor>();
			T* Shape = Actor->MakeRoot<T>();
			Shape->SetCollisionProfileName(Profile);
			Actor->SetActorLocation(Location);
			Shape->BeginPlay();
			if (OutActor)
			{
				*OutActor = Actor;
			}
			return Shape;
		}

		FEngineTestHarness Harness;
		// Borrowed from the harness and valid once SetUp has booted it.
		UWorld* World = nullptr;
	};
}

TEST(CollisionGeometryTest, OverlapOfEveryShapePairIsExactAtTheTouchingDistance)
{
	// One pair of shapes with the expected answer; the name is printed when the check fails.
	struct FCase
	{
		const char* Name;
		FCollisionGeom A;
		FCollisionGeom B;
		bool bOverlap;
	};
	// Turned by 45 degrees, a box of half size 50 reaches 50 * sqrt(2) = 70.71 along X with its
	// edge, and one of half size 10 reaches 14.14.
	const FQuat Yaw45(FVector::UpVector, DOUBLE_PI / 4.0);
	// Most pairs sit just on either side of contact. The sphere at (60, 60) is sqrt(200) = 14.142
	// from the box edge, so radius 14.2 overlaps and 14.1 does not. The sphere at X = 75 is 75 -
	// 70.71 = 4.29 from the turned box, between 4.2 and 4.3. A capsule's second number is its half
	// height with the cap included: 80 plus the sphere's 10 makes 90, so 90.01 is apart. Exact
	// touching, as with the spheres at 30 = 10 + 20, counts as an overlap.
	const FCase Cases[] = {
		{"spheres touching", FCollisionGeom::MakeSphere(FVector(0, 0, 0), 10), FCollisionGeom::MakeSphere(FVector(30, 0, 0), 20), true},
		{"spheres apart", FCollisionGeom::MakeSphere(FVector(0, 0, 0), 10), FCollisionGeom::MakeSphere(FVector(30.001, 0, 0), 20), false},
		{"capsule side", FCollisionGeom::MakeCapsule(FVector(0, 0, 0), 20, 80, FQuat::Identity), FCollisionGeom::MakeSphere(FVector(30, 0, 50), 10), true},
		{"capsule above the cap", FCollisionGeom::MakeCapsule(FVector(0, 0, 0), 20, 80, FQuat::Identity), FCollisionGeom::MakeSphere(FVector(0, 0, 90.01), 10), false},
		{"capsules crossed", FCollisionGeom::MakeCapsule(FVector(0, 0, 0), 10, 50, FQuat::Identity),
			FCollisionGeom::MakeCapsule(FVector(19.9, 0, 0), 10, 50, FQuat(FVector(1, 0, 0), DOUBLE_PI / 2.0)), true},
		{"sphere at a box corner", FCollisionGeom::MakeSphere(FVector(60, 60, 0), 14.2), FCollisionGeom::MakeBox(FVector(0, 0, 0), FVector(50, 50, 50), FQuat::Identity), true},
		{"sphere off a box corner", FCollisionGeom::MakeSphere(FVector(60, 60, 0), 14.1), FCollisionGeom::MakeBox(FVector(0, 0, 0), FVector(50, 50, 50), FQuat::Identity), false},
		{"sphere by a turned box", FCollisionGeom::MakeSphere(FVector(75, 0, 0), 4.3), FCollisionGeom::MakeBox(FVector(0, 0, 0), FVector(50, 50, 50), Yaw45), true},
		{"sphere off a turned box", FCollisionGeom::MakeSphere(FVector(75, 0, 0), 4.2), FCollisionGeom::MakeBox(FVector(0, 0, 0), FVector(50, 50, 50), Yaw45), false},
		{"capsule into a box", FCollisionGeom::MakeCapsule(FVector(70, 0, 0), 20, 100, FQuat::Identity), FCollisionGeom::MakeBox(FVector(0, 0, 0), FVector(50, 50, 10), FQuat::Identity), true},
		{"boxes apart", FCollisionGeom::MakeBox(FVector(0, 0, 0), FVector(10, 10, 10), FQuat::Identity), FCollisionGeom::MakeBox(FVector(0, 34.2, 0), FVector(10, 10, 10), Yaw45), false},
		{"boxes by a corner", FCollisionGeom::MakeBox(FVector(0, 0, 0), FVector(10, 10, 10), FQuat::Identity), FCollisionGeom::MakeBox(FVector(0, 24.1, 0), FVector(10, 10, 10), Yaw45), true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(CollisionGeometry::Overlap(Case.A, Case.B), Case.bOverlap) << Case.Name;
		// The answer must not depend on which shape comes first, even where the two kinds differ.
		EXPECT_EQ(CollisionGeometry::Overlap(Case.B, Case.A), Case.bOverlap) << Case.Name << " (swapped)";
	}
}

TEST(CollisionGeometryTest, TheDistanceAloneIsTheDistanceWithItsClosestPoints)
{
	// Every pair of kinds, turned and not, near each other, apart and overlapping: the distance
	// without the closest points is exactly the one with them.
	std::mt19937 Rng(20270102);
	std::uniform_real_distribution<double> Unit(-1.0, 1.0);
	// Draws a sphere for kind 0, a capsule for kind 1 and a box otherwise. Centres stay within 60
	// of the origin on each axis, so that with these sizes some pairs overlap and some are apart.
	const auto Make = [&](int32 Kind) {
		const FVector At(Unit(Rng) * 60.0, Unit(Rng) * 60.0, Unit(Rng) * 60.0);
		// The draw is uniform from -1 to 1, so about 65 in 100 shapes are turned; the rest keep
		// the exact identity rotation.
		const bool bTurned = Unit(Rng) > -0.3;
		const FQuat Rotation = bTurned ? FRotator(Unit(Rng) * 90.0, Unit(Rng) * 180.0, Unit(Rng) * 90.0).Quaternion() : FQuat::Identity;
		switch (Kind)
		{
		case 0: return FCollisionGeom::MakeSphere(At, 5.0 + 20.0 * std::fabs(Unit(Rng)));
		// The radius stays at or below 20 and the half height at or above 25, so the capsule keeps
		// a straight part between its caps.
		case 1: return FCollisionGeom::MakeCapsule(At, 5.0 + 15.0 * std::fabs(Unit(Rng)), 25.0 + 60.0 * std::fabs(Unit(Rng)), Rotation);
		default:
			return FCollisionGeom::MakeBox(At, FVector(5.0 + 40.0 * std::fabs(Unit(Rng)), 5.0 + 40.0 * std::fabs(Unit(Rng)), 5.0 + 40.0 * std::fabs(Unit(Rng))), Rotation);
		}
	};
	for (int32 Round = 0; Round < 400; ++Round)
	{
		// Nine rounds in a row give all nine ordered pairs of kinds. Round 5, for example, has
		// KindA = 5 % 3 = 2 and KindB = (5 / 3) % 3 = 1, a box against a capsule.
		const int32 KindA = Round % 3, KindB = (Round / 3) % 3;
		const FCollisionGeom A = Make(KindA), B = Make(KindB);
		FVector PA, PB;
		const double WithPoints = CollisionGeometry::CoreDistance(A, B, PA, PB);
		// Compared without a tolerance: the two functions must agree to the last bit, so a change
		// to the arithmetic of one has to be matched in the other.
		EXPECT_EQ(CollisionGeometry::CoreDistanceOnly(A, B), WithPoints) << "round " << Round << " kinds " << KindA << " " << KindB;
	}
}

TEST(CollisionGeometryTest, SweepsFindTheFirstContactAndStartPenetration)
{
	// A sphere of radius 10 moving +X from 0 to 200 against a box whose face is at X = 100.
	const FCollisionGeom Box = FCollisionGeom::MakeBox(FVector(150, 0, 0), FVector(50, 50, 50), FQuat::Identity);
	FSweepContact Contact;
	// The sphere's front starts at X = 10 and meets the face at 100 after 90 of the 200 units.
	ASSERT_TRUE(CollisionGeometry::Sweep(FCollisionGeom::MakeSphere(FVector(0, 0, 0), 10), FVector(200, 0, 0), Box, Contact));
	// Time is a fraction of the move, so it is scaled back to units. The sweep stops the shape
	// Skin short of real contact, which is why Skin is taken off the 90.
	EXPECT_NEAR(Contact.Time * 200.0, 90.0 - CollisionGeometry::Skin, 1e-5);
	EXPECT_TRUE(Contact.Normal.Equals(FVector(-1, 0, 0), 1e-6));
	// The impact point lies on the box's face, not at the sphere's centre, which has only reached
	// about X = 90.
	EXPECT_NEAR(Contact.ImpactPoint.X, 100.0, 1e-3);
	EXPECT_FALSE(Contact.bStartPenetrating);

	// Missing it sideways, and moving away from it while touching.
	EXPECT_FALSE(CollisionGeometry::Sweep(FCollisionGeom::MakeSphere(FVector(0, 61, 0), 10), FVector(200, 0, 0), Box, Contact));
	// At X = 90 the sphere already touches the face at 100. Contact alone must not count as a hit
	// when the move leads away, or a body resting against a wall could never leave it.
	EXPECT_FALSE(CollisionGeometry::Sweep(FCollisionGeom::MakeSphere(FVector(90, 0, 0), 10), FVector(-50, 0, 0), Box, Contact));

	// Starting inside.
	ASSERT_TRUE(CollisionGeometry::Sweep(FCollisionGeom::MakeSphere(FVector(95, 0, 0), 10), FVector(10, 0, 0), Box, Contact));
	// The sphere spans X from 85 to 105 and so starts 5 deep in the box. The depth is measured
	// along the normal, which points from the box back towards the sphere.
	EXPECT_TRUE(Contact.bStartPenetrating);
	EXPECT_NEAR(Contact.PenetrationDepth, 5.0, 1e-9);
	EXPECT_TRUE(Contact.Normal.Equals(FVector(-1, 0, 0), 1e-9));

	// A capsule falling onto a slab stops with its bottom on the top face.
	const FCollisionGeom Floor = FCollisionGeom::MakeBox(FVector(0, 0, -50), FVector(1000, 1000, 50), FQuat::Identity);
	// The bottom starts at 200 - 90 = 110 above the slab's top at Z = 0, so the hit comes near
	// Time = 110 / 500 = 0.22. The looser tolerance below leaves room for the skin.
	ASSERT_TRUE(CollisionGeometry::Sweep(FCollisionGeom::MakeCapsule(FVector(0, 0, 200), 30, 90, FQuat::Identity), FVector(0, 0, -500), Floor, Contact));
	EXPECT_NEAR(200.0 - Contact.Time * 500.0, 90.0, 1e-2);
	EXPECT_TRUE(Contact.Normal.Equals(FVector::UpVector, 1e-6));
}

TEST(MathTest, QuaternionsRotatorsAndTransformsAgree)
{
	// Pitch stays within 90 degrees and yaw within 180, so each rotator can come back from its
	// quaternion as the same three angles. Pitch 89 comes close to the pole, where yaw and roll
	// are hard to tell apart.
	const FRotator Cases[] = {FRotator(0, 90, 0), FRotator(30, -45, 10), FRotator(-60, 170, -20), FRotator(89, 10, 0)};
	for (const FRotator& R : Cases)
	{
		const FQuat Q = R.Quaternion();
		EXPECT_NEAR(Q.Size(), 1.0, 1e-12);
		EXPECT_TRUE(Q.Rotator().Equals(R, 1e-6)) << *R.ToString() << " came back as " << *Q.Rotator().ToString();
		const FVector V(10, -20, 30);
		// Both ways of turning a vector must agree, since callers mix rotators and quaternions.
		EXPECT_TRUE(Q.RotateVector(V).Equals(R.RotateVector(V), 1e-9)) << *R.ToString();
		EXPECT_TRUE(Q.UnrotateVector(Q.RotateVector(V)).Equals(V, 1e-9));
	}
	const FTransform Parent(FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2, 2, 2));
	const FTransform Child(FRotator(0, 0, 0), FVector(10, 0, 0));
	// The left operand is applied first. The child's (10, 0, 0) is doubled to (20, 0, 0), turned
	// by 90 degrees to (0, 20, 0) and then shifted by 100 along X, giving (100, 20, 0).
	const FTransform World = Child * Parent;
	EXPECT_TRUE(World.GetLocation().Equals(FVector(100, 20, 0), 1e-9));
	// Taking the parent out again must undo its scale and turn as well as its shift.
	EXPECT_TRUE(World.GetRelativeTransform(Parent).Equals(Child, 1e-9));
	EXPECT_TRUE(Parent.InverseTransformPosition(Parent.TransformPosition(FVector(1, 2, 3))).Equals(FVector(1, 2, 3), 1e-9));

	// A new box holds nothing and says so. The first point added must set both corners: had the
	// origin counted as inside, Min.Y would end up 0 instead of 2.
	FBox Box;
	EXPECT_FALSE(Box.IsValid);
	Box += FVector(1, 2, 3);
	Box += FVector(-1, 5, 0);
	EXPECT_EQ(Box.Min, FVector(-1, 2, 0));
	EXPECT_EQ(Box.Max, FVector(1, 5, 3));
	// The two boxes share just the corner (1, 5, 3), and that counts as intersecting.
	EXPECT_TRUE(Box.Intersect(FBox(FVector(1, 5, 3), FVector(2, 6, 4))));
	// IsInside is strict, unlike Intersect: X = 1 lies on the box's face, so the point is not
	// inside.
	EXPECT_FALSE(Box.IsInside(FVector(1, 3, 1)));
	// The point is outside along X alone, by 3 - 1 = 2, so the squared distance is 4.
	EXPECT_DOUBLE_EQ(Box.ComputeSquaredDistanceToPoint(FVector(3, 3, 1)), 4.0);
}

TEST_F(CollisionWorldTest, ProfilesComeFromTheSettings)
{
	FCollisionResponseTemplate Pawn;
	// The settings give this profile a default of Block and two exceptions. HitTarget is the
	// settings' name for GameTraceChannel2, so the response written under that name must be found
	// under the enum value.
	ASSERT_TRUE(UCollisionProfile::Get()->GetProfileTemplate(FName(TEXT("Pawn")), Pawn));
	EXPECT_EQ(Pawn.ObjectType, ECC_Pawn);
	EXPECT_EQ(Pawn.ResponseToChannels.GetResponse(ECC_Visibility), ECR_Ignore);
	EXPECT_EQ(Pawn.ResponseToChannels.GetResponse(ECC_GameTraceChannel2), ECR_Overlap);
	// The profile does not mention WorldStatic, so the profile's own default applies.
	EXPECT_EQ(Pawn.ResponseToChannels.GetResponse(ECC_WorldStatic), ECR_Block);
	FCollisionResponseTemplate Trigger;
	// Looked up in lower case on purpose: FName compares without regard to case.
	ASSERT_TRUE(UCollisionProfile::Get()->GetProfileTemplate(FName(TEXT("trigger")), Trigger));
	// A custom channel that a profile omits takes the channel's own default.
	EXPECT_EQ(Trigger.ResponseToChannels.GetResponse(ECC_GameTraceChannel2), ECR_Ignore);
	// Pawn is not a custom channel, so here the omission falls back to the profile's default,
	// Overlap.
	EXPECT_EQ(Trigger.ResponseToChannels.GetResponse(ECC_Pawn), ECR_Overlap);
	// Starts at a value that is not the answer, so a lookup that left it untouched would fail the
	// check below.
	ECollisionChannel Channel = ECC_MAX;
	EXPECT_TRUE(UCollisionProfile::Get()->FindChannel(TEXT("HitTarget"), Channel));
	EXPECT_EQ(Channel, ECC_GameTraceChannel2);
	// Pins the number behind the enum value, which the comments in later tests call channel 15.
	EXPECT_EQ(int32(ECC_GameTraceChannel2), 15);
}

TEST_F(CollisionWorldTest, LineTracesHitTheLevelGeometryExactly)
{
	FHitResult Hit;
	// The trace runs 400 units down from Z = 200, so the floor's top at 0 is reached halfway, at
	// Time = 0.5.
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0, 0, 200), FVector(0, 0, -200), ECC_WorldStatic));
	EXPECT_NEAR(Hit.ImpactPoint.Z, 0.0, 1e-3);
	EXPECT_NEAR(Hit.Time, 0.5f, 1e-5f);
	EXPECT_TRUE(Hit.ImpactNormal.Equals(FVector::UpVector, 1e-6));
	EXPECT_EQ(Hit.GetActor()->GetName(), TEXT("Floor"));

	// Runs at the wall's mid height and meets its near face at 500 - 50 = 450.
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0, 0, 100), FVector(1000, 0, 100), ECC_Visibility));
	EXPECT_NEAR(Hit.ImpactPoint.X, 450.0, 1e-3);
	EXPECT_EQ(Hit.GetActor()->GetName(), TEXT("Wall"));
	// The same trace at Y = 300 passes the wall, which ends at Y = 200.
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0, 300, 100), FVector(1000, 300, 100), ECC_Visibility));
}

TEST_F(CollisionWorldTest, QueriesFilterByChannelResponseAndObjectTypeInRegistrationOrder)
{
	APhysicsTestActor* PawnActor = nullptr;
	UCapsuleComponent* Pawn = Spawn<UCapsuleComponent>(FVector(0, 0, 100), FName(TEXT("Pawn")), &PawnActor);
	Pawn->SetCapsuleSize(30, 90);
	// The trigger shares the pawn's spot, so anything that tells the two apart below comes from
	// the profiles and not from where they stand.
	USphereComponent* Trigger = Spawn<USphereComponent>(FVector(0, 0, 100), FName(TEXT("Trigger")));
	Trigger->SetSphereRadius(50);

	// Channel 15: the pawn overlaps it, the trigger ignores it; the floor blocks it (BlockAll).
	TArray<FOverlapResult> Overlaps;
	// A sphere of radius 100 centred at Z = 100 just touches the floor's top at 0, and that is
	// enough to report the floor. The wall begins at X = 450, out of reach.
	const bool bBlocking = World->OverlapMultiByChannel(Overlaps, FVector(0, 0, 100), FQuat::Identity, ECC_GameTraceChannel2,
		FCollisionShape::MakeSphere(100));
	ASSERT_EQ(Overlaps.Num(), 2);
	// The floor comes first because it was registered with the level, before the pawn was spawned.
	EXPECT_EQ(Overlaps[0].GetActor()->GetName(), TEXT("Floor"));
	EXPECT_TRUE(Overlaps[0].bBlockingHit);
	EXPECT_EQ(Overlaps[1].GetComponent(), Pawn);
	EXPECT_FALSE(Overlaps[1].bBlockingHit);
	// The return value tells whether something blocks, not whether something was found; it is true
	// here through the floor.
	EXPECT_TRUE(bBlocking);

	// Visibility passes through the pawn; a multi trace on channel 15 reports it as a touch first.
	FHitResult Hit;
	// The trigger overlaps this channel, but a single trace reports blocking hits alone, so the
	// trace finds nothing.
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(-200, 0, 100), FVector(200, 0, 100), ECC_Visibility));
	TArray<FHitResult> Hits;
	// False although a touch is reported: as with the overlap query, the result speaks for
	// blocking hits.
	EXPECT_FALSE(World->LineTraceMultiByChannel(Hits, FVector(-200, 0, 100), FVector(200, 0, 100), ECC_GameTraceChannel2));
	ASSERT_EQ(Hits.Num(), 1);
	EXPECT_EQ(Hits[0].GetComponent(), Pawn);
	// The trace comes from -X and meets the capsule, of radius 30 around X = 0, at -30.
	EXPECT_NEAR(Hits[0].ImpactPoint.X, -30.0, 1e-3);

	// By object type, ignoring the pawn's actor.
	FCollisionObjectQueryParams Objects(ECC_Pawn);
	// Object type queries select by what a body is, so both bodies are found, whatever they answer
	// to a channel.
	Objects.AddObjectTypesToQuery(ECC_WorldDynamic);
	EXPECT_TRUE(World->OverlapMultiByObjectType(Overlaps, FVector(0, 0, 100), FQuat::Identity, Objects, FCollisionShape::MakeBox(FVector(10, 10, 10))));
	EXPECT_EQ(Overlaps.Num(), 2);
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(PawnActor);
	World->OverlapMultiByObjectType(Overlaps, FVector(0, 0, 100), FQuat::Identity, Objects, FCollisionShape::MakeBox(FVector(10, 10, 10)), Params);
	// The array still held two results from the call before; finding one shows that a query
	// replaces the contents instead of appending.
	ASSERT_EQ(Overlaps.Num(), 1);
	EXPECT_EQ(Overlaps[0].GetComponent(), Trigger);

	// Switching the pawn's collision off takes it out of every query.
	Pawn->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	World->OverlapMultiByObjectType(Overlaps, FVector(0, 0, 100), FQuat::Identity, FCollisionObjectQueryParams(ECC_Pawn), FCollisionShape::MakeSphere(100));
	EXPECT_EQ(Overlaps.Num(), 0);
}

TEST_F(CollisionWorldTest, OverlapEventsBeginAndEndAfterMovementInTheOverlapPhase)
{
	UCapsuleComponent* Pawn = Spawn<UCapsuleComponent>(FVector(0, 0, 100), FName(TEXT("Pawn")));
	// Set on the pawn by hand; the trigger's flag stays at its default.
	Pawn->SetGenerateOverlapEvents(true);
	USphereComponent* Trigger = Spawn<USphereComponent>(FVector(300, 0, 100), FName(TEXT("Trigger")));
	// The trigger now reaches from X = 250 to 350, well away from the pawn at 0, so the first
	// frame must give no event.
	Trigger->SetSphereRadius(50);
	TArray<FString> Events;
	// The handlers log the other component's name in order, so the list shows both how many events
	// came and in which sequence.
	Trigger->OnComponentBeginOverlap.AddLambda([&Events](UPrimitiveComponent*, AActor*, UPrimitiveComponent* Other, int32, bool, const FHitResult&) {
		Events.Add(TEXT("begin ") + Other->GetName());
	});
	Trigger->OnComponentEndOverlap.AddLambda([&Events](UPrimitiveComponent*, AActor*, UPrimitiveComponent* Other, int32) {
		Events.Add(TEXT("end ") + Other->GetName());
	});

	Harness.RunFrames(1);
	EXPECT_EQ(Events.Num(), 0);
	// Puts the pawn's axis on the trigger's edge at X = 250, so the two surely overlap.
	Pawn->GetOwner()->SetActorLocation(FVector(250, 0, 100));
	// Not before the overlap phase.
	EXPECT_EQ(Events.Num(), 0);
	Harness.RunFrames(1);
	ASSERT_EQ(Events.Num(), 1);
	EXPECT_EQ(Events[0], TEXT("begin Shape"));
	EXPECT_TRUE(Trigger->IsOverlappingActor(Pawn->GetOwner()));
	Harness.RunFrames(3);
	// Staying inside gives no further begin events: an event marks a change, not a state.
	EXPECT_EQ(Events.Num(), 1);

	// Switching collision off and on again touches anew at once.
	Trigger->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Trigger->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	// No frame ran between the two switches, so the end and the begin were both sent from within
	// the calls, unlike the event for a move, which waits for the overlap phase.
	ASSERT_EQ(Events.Num(), 3);
	EXPECT_EQ(Events[1], TEXT("end Shape"));
	EXPECT_EQ(Events[2], TEXT("begin Shape"));

	// Destroying the pawn ends the overlap without touching freed memory.
	Pawn->GetOwner()->Destroy();
	// The frames let the destruction and the following overlap phase run before the trigger's list
	// is read.
	Harness.RunFrames(2);
	// A null actor is a valid question with the answer no.
	EXPECT_FALSE(Trigger->IsOverlappingActor(nullptr));
	TArray<AActor*> Actors;
	Trigger->GetOverlappingActors(Actors);
	EXPECT_EQ(Actors.Num(), 0);
}

TEST_F(CollisionWorldTest, MultiTracesGiveTheirTouchesByTimeWithTiesInRegistrationOrder)
{
	// Spheres along a line, several of them at each of a few places (equal times), registered out
	// of their order along it: few touches, and more than a short list holds.
	const struct
	{
		// Count is how many spheres are spawned and Places how many spots they share. With Count
		// larger than Places, some spheres are hit at the same time.
		int32 Count;
		int32 Places;
	} Cases[] = {{2, 1}, {5, 3}, {12, 4}, {30, 7}};
	// Each case gets its own line, 200 further along Y. The spheres have radius 10, so those of
	// earlier cases stay off the trace.
	double Y = 1000.0;
	for (const auto& Case : Cases)
	{
		Y += 200.0;
		TArray<USphereComponent*> Spheres;
		for (int32 I = 0; I < Case.Count; ++I)
		{
			// Mixes up the order along the line. With 5 spheres and 3 places the places come out
			// as 0, 2, 1, 0, 2, so the hits must arrive as spheres 0, 3, 2, 1, 4.
			const int32 Place = (I * 5 + 3) % Case.Places;
			// Places are 40 apart and the spheres 20 wide, so spheres at different places never
			// have equal hit times.
			USphereComponent* Sphere = Spawn<USphereComponent>(FVector(-300.0 + 40.0 * Place, Y, 100), FName(TEXT("Trigger")));
			Sphere->SetSphereRadius(10.0f);
			Spheres.Add(Sphere);
		}
		TArray<FHitResult> Hits;
		// The trigger profile overlaps this channel, so no sphere stops the trace and all of them
		// must be reported.
		World->LineTraceMultiByChannel(Hits, FVector(-400, Y, 100), FVector(400, Y, 100), ECC_Visibility);
		ASSERT_EQ(Hits.Num(), Case.Count) << Case.Count;
		for (int32 I = 1; I < Hits.Num(); ++I)
		{
			// The position in Spheres is the order of registration, which settles ties.
			const int32 Before = Spheres.Find(static_cast<USphereComponent*>(Hits[I - 1].GetComponent()));
			const int32 After = Spheres.Find(static_cast<USphereComponent*>(Hits[I].GetComponent()));
			ASSERT_NE(After, INDEX_NONE);
			// Times are compared for exact equality, since spheres at one place must give the very
			// same time. Asking for Before < After also rejects a sphere reported twice.
			EXPECT_TRUE(Hits[I - 1].Time < Hits[I].Time || (Hits[I - 1].Time == Hits[I].Time && Before < After))
				<< Case.Count << " at " << I;
		}
	}
}

TEST_F(CollisionWorldTest, SweptMovesStopAtBlockingGeometryWithHitEvents)
{
	APhysicsTestActor* Actor = nullptr;
	UCapsuleComponent* Pawn = Spawn<UCapsuleComponent>(FVector(0, 0, 100), FName(TEXT("Pawn")), &Actor);
	// With half height 90 at Z = 100 the capsule's bottom is at 10, so the floor does not
	// interfere with the sideways move.
	Pawn->SetCapsuleSize(30, 90);
	int32 HitEvents = 0;
	Pawn->OnComponentHit.AddLambda([&HitEvents](UPrimitiveComponent*, AActor* Other, UPrimitiveComponent*, FVector, const FHitResult&) {
		// Counts hits on the wall alone; a hit on another actor would leave the count unchanged.
		HitEvents += Other && Other->GetName() == TEXT("Wall") ? 1 : 0;
	});
	FHitResult Hit;
	// The capsule stops with its axis one radius before the wall's face, at 450 - 30 = 420,
	// instead of at 1000.
	Actor->SetActorLocation(FVector(1000, 0, 100), true, &Hit);
	EXPECT_TRUE(Hit.bBlockingHit);
	EXPECT_NEAR(Actor->GetActorLocation().X, 420.0, 1e-2);
	EXPECT_EQ(HitEvents, 1);
	// Without a sweep it goes anywhere, and the spot then encroaches on the wall.
	Actor->SetActorLocation(FVector(470, 0, 100));
	EXPECT_NEAR(Actor->GetActorLocation().X, 470.0, 1e-9);
	FVector Adjustment;
	// At X = 470 the axis is 20 inside the wall. Going back to 420 takes 50 units, while the far
	// side at 580 is 110 away, so the push must point to -X.
	EXPECT_TRUE(World->EncroachingBlockingGeometry(Actor, FVector(470, 0, 100), FRotator::ZeroRotator, &Adjustment));
	EXPECT_LT(Adjustment.X, 0.0);
	FVector Spot(470, 0, 100);
	// The spot is passed in and changed in place: it goes in blocked and must come out free, as
	// the next check shows.
	EXPECT_TRUE(World->FindTeleportSpot(Actor, Spot, FRotator::ZeroRotator));
	EXPECT_FALSE(World->EncroachingBlockingGeometry(Actor, Spot, FRotator::ZeroRotator));
	// A spot resting on the floor does not encroach (touching is not encroaching).
	EXPECT_FALSE(World->EncroachingBlockingGeometry(Actor, FVector(0, 0, 90.0), FRotator::ZeroRotator));
}

TEST_F(CollisionWorldTest, SimulationIsRecordedNotRun)
{
	USphereComponent* Body = Spawn<USphereComponent>(FVector(0, 0, 300), FName(TEXT("Trigger")));
	Body->AddImpulse(FVector(0, 0, 100), NAME_None, true);
	// An impulse on a body that does not simulate is dropped, and it leaves no record either, as
	// the count of four below shows.
	EXPECT_TRUE(Body->GetPhysicsLinearVelocity().IsZero()) << "no impulse without simulation";
	// The mass comes before the impulses because the second one is divided by it.
	Body->SetMassOverrideInKg(NAME_None, 40.0f);
	Body->SetSimulatePhysics(true);
	// The last argument asks for a change of velocity, so the 100 is added as it is, without the
	// mass.
	Body->AddImpulse(FVector(0, 0, 100), NAME_None, true);
	// Without that argument the impulse is divided by the mass: 400 / 40 = 10 along X.
	Body->AddImpulse(FVector(400, 0, 0));
	EXPECT_TRUE(Body->GetPhysicsLinearVelocity().Equals(FVector(10, 0, 100)));
	Harness.RunFrames(10);
	// The body has a velocity and ten frames have passed, yet it has not moved: the scene keeps
	// the number but does not integrate it.
	EXPECT_NEAR(Body->GetComponentLocation().Z, 300.0, 1e-9);
	const TArray<FRecordedPhysicsEvent>& Events = FPhysicsScenes::Get(World)->GetRecordedEvents();
	// The four records are the mass, the switch to simulation and the two impulses that took
	// effect, in the order of the calls.
	ASSERT_EQ(Events.Num(), 4);
	EXPECT_EQ(Events[0].Kind, FRecordedPhysicsEvent::EKind::MassOverride);
	EXPECT_EQ(Events[1].Kind, FRecordedPhysicsEvent::EKind::SimulatePhysics);
	EXPECT_TRUE(Events[2].bVelChange);
	// A teleport with ResetPhysics clears the stored velocity as well as moving the body.
	Body->GetOwner()->SetActorLocation(FVector(0, 0, 0), false, nullptr, ETeleportType::ResetPhysics);
	EXPECT_TRUE(Body->GetPhysicsLinearVelocity().IsZero());

	// A long run keeps the latest 4,096 records, oldest first, read in the middle and at the end.
	IPhysicsScene* Scene = FPhysicsScenes::Get(World);
	// Drops the records made above, so that the numbers written next can be checked from a clean
	// start.
	Scene->ClearRecordedEvents();
	// Stores a running number in the vector's X, which lets each record be recognised when it is
	// read back.
	const auto Record = [&](int32 Number) {
		FRecordedPhysicsEvent Event;
		Event.Vector = FVector(double(Number), 0, 0);
		Scene->RecordEvent(Event);
	};
	// Expects the kept records to be consecutive and to end with Last. For Last = 4999 the first
	// one kept is 4999 - 4095 = 904.
	const auto ExpectLatest = [&](int32 Last) {
		const TArray<FRecordedPhysicsEvent>& Kept = Scene->GetRecordedEvents();
		ASSERT_EQ(Kept.Num(), 4096);
		for (int32 Index = 0; Index < Kept.Num(); ++Index)
		{
			ASSERT_EQ(Kept[Index].Vector.X, double(Last - 4095 + Index)) << "record " << Index;
		}
	};
	for (int32 Number = 0; Number < 5000; ++Number)
	{
		Record(Number);
	}
	// Reading here, after the limit was passed by 904 records, must not upset the order of those
	// still to come; the second read below would show it.
	ExpectLatest(4999);
	for (int32 Number = 5000; Number < 9001; ++Number)
	{
		Record(Number);
	}
	// After 9,001 records the kept ones run from 9000 - 4095 = 4905 to 9000.
	ExpectLatest(9000);
}

// The change stamps (of the whole scene and of a region) stand through a refresh that leaves all a
// query reads of a body as it was, and move with every change a query could see; while they stand,
// traces through the body answer exactly as before.
TEST_F(CollisionWorldTest, ChangeStampsMoveExactlyWhenAQueryCouldAnswerDifferently)
{
	APhysicsTestActor* Actor = nullptr;
	UCapsuleComponent* Pawn = Spawn<UCapsuleComponent>(FVector(0, 0, 100), FName(TEXT("Pawn")), &Actor);
	Pawn->SetCapsuleSize(30, 90);
	IPhysicsScene* Scene = FPhysicsScenes::Get(World);
	// One bit per object type. Both types that the pawn takes on in the table are included, so a
	// change from one to the other stays within what the stamps cover.
	const uint32 Types = (1u << ECC_Pawn) | (1u << ECC_WorldDynamic);
	// The pawn stays inside this box through all its small moves, so the region stamp is expected
	// to move exactly when the scene's does.
	const FBox Region(FVector(-100, -100, 0), FVector(100, 100, 250));
	// Every trace afresh: blocking sweeps and lines across the pawn, a multi line on a channel it overlaps.
	const auto Answers = [&]() {
		// Writes all results into one string, so a single comparison covers hits, times and
		// normals.
		FString Out;
		const FVector Starts[] = {FVector(-200, 0, 100), FVector(0, -200, 150), FVector(-150, -150, 30), FVector(0, 0, 400)};
		for (const FVector& Start : Starts)
		{
			// The first three starts are mirrored through the Z axis, so (-200, 0, 100) ends at
			// (200, 0, 100) and the line crosses the pawn. The high start goes straight down onto
			// it.
			const FVector End = Start.Z > 300 ? FVector(0, 0, 50) : FVector(-Start.X, -Start.Y, Start.Z);
			FHitResult Hit;
			const bool bSweep = World->SweepSingleByChannel(Hit, Start, End, FQuat::Identity, ECC_Pawn, FCollisionShape::MakeSphere(10));
			Out += FString::Printf(TEXT("%d %s %.9f %s|"), bSweep ? 1 : 0, Hit.GetComponent() ? *Hit.GetComponent()->GetName() : TEXT("-"),
				double(Hit.Time), *Hit.ImpactNormal.ToString());
			const bool bLine = World->LineTraceSingleByChannel(Hit, Start, End, ECC_Pawn);
			Out += FString::Printf(TEXT("%d %.9f|"), bLine ? 1 : 0, double(Hit.Time));
			TArray<FHitResult> Hits;
			// The pawn overlaps this channel, so this line sees touches that the two blocking
			// queries above leave out.
			World->LineTraceMultiByChannel(Hits, Start, End, ECC_GameTraceChannel2);
			Out += FString::Printf(TEXT("%d|"), Hits.Num());
		}
		return Out;
	};
	// The rows run in order on one pawn, and each starts from what the row before left behind:
	// "switched off again" needs the body off already. Moving or inserting a row can change the
	// right answer of those after it. Turning an upright capsule about Z leaves its shape the
	// same, so that row expects no change, while a tilt does. While collision is off, no query
	// sees the body, so its changes count for nothing until it is back on.
	const struct
	{
		const TCHAR* What;
		TFunction<void()> Change;
		// Whether both stamps are expected to differ after the change.
		bool bMoves;
	} Changes[] = {
		{TEXT("moved to where it stands"), [&] { Actor->SetActorLocation(Actor->GetActorLocation()); }, false},
		{TEXT("turned about Z"), [&] { Actor->SetActorRotation(FRotator(0, 40, 0)); }, false},
		{TEXT("a response set to what it is"), [&] { Pawn->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block); }, false},
		{TEXT("moved by 1"), [&] { Actor->SetActorLocation(Actor->GetActorLocation() + FVector(1, 0, 0)); }, true},
		{TEXT("tilted"), [&] { Actor->SetActorRotation(FRotator(20, 40, 0)); }, true},
		{TEXT("upright again"), [&] { Actor->SetActorRotation(FRotator(0, 0, 0)); }, true},
		{TEXT("a response changed"), [&] { Pawn->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap); }, true},
		{TEXT("that response back"), [&] { Pawn->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block); }, true},
		{TEXT("its object type changed"), [&] { Pawn->SetCollisionObjectType(ECC_WorldDynamic); }, true},
		{TEXT("its collision switched off"), [&] { Pawn->SetCollisionEnabled(ECollisionEnabled::NoCollision); }, true},
		{TEXT("switched off again"), [&] { Pawn->SetCollisionEnabled(ECollisionEnabled::NoCollision); }, false},
		{TEXT("moved while off"), [&] { Actor->SetActorLocation(Actor->GetActorLocation() + FVector(0, 2, 0)); }, false},
		{TEXT("its object type changed while off"), [&] { Pawn->SetCollisionObjectType(ECC_Pawn); }, false},
		{TEXT("a response changed while off"), [&] { Pawn->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap); }, false},
		{TEXT("that response set back while off"), [&] { Pawn->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block); }, false},
		{TEXT("its collision back on"), [&] { Pawn->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics); }, true},
		{TEXT("its owner's collision switched off"), [&] { Actor->SetActorEnableCollision(false); }, true},
		{TEXT("its owner's collision back on"), [&] { Actor->SetActorEnableCollision(true); }, true},
		{TEXT("its radius changed"), [&] { Pawn->SetCapsuleSize(31, 90); }, true},
		{TEXT("its size set to what it is"), [&] { Pawn->SetCapsuleSize(31, 90); }, false},
		{TEXT("moved up by a fraction"), [&] { Actor->SetActorLocation(Actor->GetActorLocation() + FVector(0, 0, 0.37)); }, true},
		{TEXT("moved and turned about Z"), [&] {
			 Actor->SetActorLocation(Actor->GetActorLocation() + FVector(-2.5, 1.25, 0));
			 // Two refreshes come between the stamp readings; the second alone would not count on
			 // an upright capsule, so the move must still show.
			 Actor->SetActorRotation(FRotator(0, 75, 0));
		 }, true},
		{TEXT("scaled"), [&] { Actor->SetActorScale3D(FVector(1.5)); }, true},
		{TEXT("moved after the scale"), [&] { Actor->SetActorLocation(Actor->GetActorLocation() + FVector(3, 0, 0)); }, true},
		{TEXT("tilted and moved"), [&] {
			 // The tilt comes first, so the move is applied to a capsule that is no longer
			 // upright.
			 Actor->SetActorRotation(FRotator(10, 0, 5));
			 Actor->SetActorLocation(Actor->GetActorLocation() + FVector(0, 4, 0));
		 }, true},
		{TEXT("moved while tilted"), [&] { Actor->SetActorLocation(Actor->GetActorLocation() + FVector(0, -4, 0)); }, true},
		{TEXT("its height changed"), [&] { Pawn->SetCapsuleSize(31, 70); }, true},
	};
	// The cast is unchecked and holds as long as the world's scene is an FKinematicPhysicsScene;
	// it is needed for KeptGeometryIsFresh.
	FKinematicPhysicsScene* Kinematic = static_cast<FKinematicPhysicsScene*>(Scene);
	for (const auto& Case : Changes)
	{
		// Taken before the change, since afterwards the old answers can no longer be asked for.
		const FString Before = Answers();
		uint64 StampBefore = 0, StampAfter = 0;
		IPhysicsScene::FRegionStamp RegionBefore, RegionAfter;
		ASSERT_TRUE(Scene->GetChangeStamp(Types, StampBefore));
		ASSERT_TRUE(Scene->GetRegionStamp(Types, ECC_Pawn, Region, nullptr, RegionBefore));
		Case.Change();
		ASSERT_TRUE(Scene->GetChangeStamp(Types, StampAfter));
		ASSERT_TRUE(Scene->GetRegionStamp(Types, ECC_Pawn, Region, nullptr, RegionAfter));
		// The kept geometry, refreshed by whichever path, is the one made afresh.
		EXPECT_TRUE(Kinematic->KeptGeometryIsFresh()) << Case.What;
		// Stamps are compared for being different and not for growing: a caller may rely on
		// equality alone.
		EXPECT_EQ(StampAfter != StampBefore, Case.bMoves) << Case.What;
		EXPECT_EQ(!(RegionAfter == RegionBefore), Case.bMoves) << Case.What;
		if (!Case.bMoves)
		{
			// Checked when the stamps should stand, because that is when a caller would reuse an
			// old answer. A moved stamp costs no more than a fresh query.
			EXPECT_EQ(Answers(), Before) << Case.What;
		}
	}
}

// A watched region's stamp moves with every change a multi trace inside it could see (its touches
// too), and only then, while the blocking region stamp of the same box keeps to the blocking
// bodies; while the watched stamp stands, multi traces through the region answer exactly as before.
TEST_F(CollisionWorldTest, AWatchedRegionsStampMovesWithEveryChangeAMultiTraceInsideCouldSee)
{
	APhysicsTestActor* TouchActor = nullptr;
	APhysicsTestActor* QuietActor = nullptr;
	UCapsuleComponent* Toucher = Spawn<UCapsuleComponent>(FVector(0, 0, 100), FName(TEXT("Pawn")), &TouchActor);
	UCapsuleComponent* Blocker = Spawn<UCapsuleComponent>(FVector(120, 0, 100), FName(TEXT("Pawn")));
	UCapsuleComponent* Quiet = Spawn<UCapsuleComponent>(FVector(60, 0, 100), FName(TEXT("Trigger")), &QuietActor);
	// Radius 20 at X = 0, 60 and 120 leaves gaps between the three, so the lines meet them one
	// after another.
	for (UCapsuleComponent* Capsule : {Toucher, Blocker, Quiet})
	{
		Capsule->SetCapsuleSize(20, 60);
	}
	// A body of an actor both stamps and the traces leave out, on the lines.
	APhysicsTestActor* Left = nullptr;
	// Stands at X = -60, between the start of the first line and the other bodies, so a trace that
	// forgot to leave it out would report it.
	Spawn<UCapsuleComponent>(FVector(-60, 0, 100), FName(TEXT("Pawn")), &Left)->SetCapsuleSize(20, 60);
	const FCollisionQueryParams LeaveOut(FName(TEXT("LeaveOut")), false, Left);
	APhysicsTestActor* FarActor = nullptr;
	// Lies outside the region in both X and Y, to show that changes elsewhere leave the region's
	// stamps alone.
	Spawn<UCapsuleComponent>(FVector(900, 900, 100), FName(TEXT("Pawn")), &FarActor);
	// Gives the channel one body of each response: the pawn profile's Overlap for Toucher, Block
	// here and Ignore below.
	Blocker->SetCollisionResponseToChannel(ECC_GameTraceChannel2, ECR_Block);
	Quiet->SetCollisionResponseToChannel(ECC_GameTraceChannel2, ECR_Ignore);
	IPhysicsScene* Scene = FPhysicsScenes::Get(World);
	const FBox Region(FVector(-200, -100, 0), FVector(300, 100, 250));
	const auto Answers = [&]() {
		FString Out;
		// Two lines cross the bodies from opposite ends, the second slightly askew, so that both
		// the order of touches and the blocking end of the trace are covered.
		const FVector Ends[][2] = {{FVector(-150, 0, 100), FVector(250, 0, 100)}, {FVector(250, 5, 120), FVector(-150, -5, 80)}};
		for (const auto& Line : Ends)
		{
			TArray<FHitResult> Hits;
			World->LineTraceMultiByChannel(Hits, Line[0], Line[1], ECC_GameTraceChannel2, LeaveOut);
			for (const FHitResult& Hit : Hits)
			{
				Out += FString::Printf(TEXT("%s %.9f %d %s|"), Hit.GetComponent() ? *Hit.GetComponent()->GetName() : TEXT("-"), double(Hit.Time),
					Hit.bBlockingHit ? 1 : 0, *Hit.ImpactPoint.ToString());
			}
			// Marks the end of each line's results, so a hit cannot slip from one line to the
			// other unnoticed.
			Out += TEXT(";");
		}
		return Out;
	};
	const struct
	{
		const TCHAR* What;
		TFunction<void()> Change;
		// bBlockMoves is for the stamp that follows blocking bodies, bWideMoves for the watched
		// stamp, which follows touches too. An overlapping body that moves changes just the
		// second; one that turns blocking, or stops blocking, changes both.
		bool bBlockMoves;
		bool bWideMoves;
	} Changes[] = {
		{TEXT("an ignoring body moved"), [&] { QuietActor->SetActorLocation(FVector(60, 10, 100)); }, false, false},
		{TEXT("an overlapping body moved"), [&] { TouchActor->SetActorLocation(FVector(5, 0, 100)); }, false, true},
		{TEXT("the blocking body moved"), [&] { Blocker->GetOwner()->SetActorLocation(FVector(125, 0, 100)); }, true, true},
		{TEXT("the overlapping body turned blocking"), [&] { Toucher->SetCollisionResponseToChannel(ECC_GameTraceChannel2, ECR_Block); }, true, true},
		{TEXT("and overlapping again"), [&] { Toucher->SetCollisionResponseToChannel(ECC_GameTraceChannel2, ECR_Overlap); }, true, true},
		{TEXT("the ignoring body turned overlapping"), [&] { Quiet->SetCollisionResponseToChannel(ECC_GameTraceChannel2, ECR_Overlap); }, false, true},
		{TEXT("and ignoring again"), [&] { Quiet->SetCollisionResponseToChannel(ECC_GameTraceChannel2, ECR_Ignore); }, false, true},
		{TEXT("a response set to what it is"), [&] { Toucher->SetCollisionResponseToChannel(ECC_GameTraceChannel2, ECR_Overlap); }, false, false},
		{TEXT("a body outside the region moved"), [&] { FarActor->SetActorLocation(FVector(900, 950, 100)); }, false, false},
		{TEXT("a body spawned inside the region"), [&] { Spawn<UCapsuleComponent>(FVector(60, 50, 100), FName(TEXT("Trigger"))); }, false, true},
		{TEXT("the body left out moved"), [&] { Left->SetActorLocation(FVector(-65, 0, 100)); }, false, false},
		{TEXT("other regions watched meanwhile"), [&] {
			 // Asks for as many other regions as the scene may watch at once. No body changes, yet
			 // the first region's stamp is expected to differ afterwards: a needless change costs
			 // a fresh trace, while a stamp that stood wrongly would give an old answer.
			 for (int32 I = 0; I < FKinematicPhysicsScene::MaxRegionWatches; ++I)
			 {
				 uint64 Other = 0;
				 // Each box is shifted by a further 1000 along Y, so that no two requests are for
				 // the same region.
				 Scene->GetWatchedRegionStamp(~0u, ECC_GameTraceChannel2, ECR_Overlap, Region.ShiftBy(FVector(0, 1000.0 * (I + 1), 0)), Left, Other);
			 }
		 }, false, true},
		{TEXT("the overlapping body destroyed"), [&] { TouchActor->Destroy(); }, false, true},
	};
	for (const auto& Case : Changes)
	{
		const FString Before = Answers();
		IPhysicsScene::FRegionStamp BlockBefore, BlockAfter;
		uint64 WideBefore = 0, WideAfter = 0;
		ASSERT_TRUE(Scene->GetRegionStamp(~0u, ECC_GameTraceChannel2, Region, Left, BlockBefore));
		// ECR_Overlap sets the weakest response that counts for this watch, so bodies that ignore
		// the channel stay out of it.
		ASSERT_TRUE(Scene->GetWatchedRegionStamp(~0u, ECC_GameTraceChannel2, ECR_Overlap, Region, Left, WideBefore));
		Case.Change();
		ASSERT_TRUE(Scene->GetRegionStamp(~0u, ECC_GameTraceChannel2, Region, Left, BlockAfter));
		ASSERT_TRUE(Scene->GetWatchedRegionStamp(~0u, ECC_GameTraceChannel2, ECR_Overlap, Region, Left, WideAfter));
		EXPECT_EQ(!(BlockAfter == BlockBefore), Case.bBlockMoves) << Case.What;
		EXPECT_EQ(!(WideAfter == WideBefore), Case.bWideMoves) << Case.What;
		// The watched stamp decides here, not the blocking one: a touching body that moves changes
		// the answers while the blocking stamp stands.
		if (!Case.bWideMoves)
		{
			EXPECT_EQ(Answers(), Before) << Case.What;
		}
	}
}

TEST(CollisionGeometryTest, RoundSweepsAgreeWithDenseSamplingOfTheSeparation)
{
	// Random spheres and capsules (some tilted) swept past others: a sweep hits exactly when the
	// shapes come within the skin somewhere along the move, and at its hit time they touch.
	FRandomStream Random(20250101);
	auto RandomGeom = [&Random]() {
		const FVector Center(Random.FRandRange(-200.0f, 200.0f), Random.FRandRange(-200.0f, 200.0f), Random.FRandRange(-100.0f, 100.0f));
		const float Radius = Random.FRandRange(5.0f, 60.0f);
		if (Random.GetFraction() < 0.3f)
		{
			return FCollisionGeom::MakeSphere(Center, Radius);
		}
		// About half the capsules stand upright and half are tilted by up to 90 degrees.
		const FRotator Tilt(Random.GetFraction() < 0.5f ? 0.0 : Random.FRandRange(-90.0f, 90.0f), Random.FRandRange(0.0f, 360.0f), 0.0);
		// The half height is the radius plus something from 0 up, so it never falls below the
		// radius; at 0 the capsule is just a sphere.
		return FCollisionGeom::MakeCapsule(Center, Radius, Radius + Random.FRandRange(0.0f, 100.0f), Tilt.Quaternion());
	};
	int32 Hits = 0;
	for (int32 Case = 0; Case < 400; ++Case)
	{
		const FCollisionGeom A = RandomGeom();
		const FCollisionGeom B = RandomGeom();
		// Pairs that touch or overlap at the start are left out, since a sweep answers those by
		// starting penetration and not by a time along the move.
		if (CollisionGeometry::Separation(A, B) <= 0.01)
		{
			continue;
		}
		const FVector Delta(Random.FRandRange(-600.0f, 600.0f), Random.FRandRange(-600.0f, 600.0f), Random.FRandRange(-200.0f, 200.0f));
		double MinSeparation = BIG_NUMBER;
		// Samples the move at 4,001 points. The longest move is about 872 units, so two samples
		// lie at most some 0.22 apart.
		for (int32 Step = 0; Step <= 4000; ++Step)
		{
			MinSeparation = FMath::Min(MinSeparation, CollisionGeometry::Separation(A.Moved(Delta * (Step / 4000.0)), B));
		}
		FSweepContact Contact;
		const bool bHit = CollisionGeometry::Sweep(A, Delta, B, Contact);
		// Nothing is asserted when the smallest separation is within 0.01 of zero: there the skin
		// and the spacing of the samples could tip the answer either way.
		if (MinSeparation < -0.01)
		{
			EXPECT_TRUE(bHit) << Case;
		}
		if (MinSeparation > 0.01)
		{
			EXPECT_FALSE(bHit) << Case;
		}
		if (bHit)
		{
			++Hits;
			// Puts the shape where the sweep says it stops and measures again, so the time is
			// checked and not just the hit.
			EXPECT_NEAR(CollisionGeometry::Separation(A.Moved(Delta * Contact.Time), B), 0.0, 0.01) << Case;
		}
	}
	// Guards against a test that passes because hardly any sweep hit.
	EXPECT_GT(Hits, 20);
}

namespace
{
	// A random scene run twice, once with the broadphase and once scanning every body: every query
	// result (component, time, point, flags) and every overlap event, in order, goes into the log.
	// Bodies move by their actor, by a parent they are attached to and by shape changes between the
	// queries, so that stale cached bounds would show as a difference.
	// bPassPerMove: a whole overlap pass after every move, with a body's overlaps now and then
	// dropped behind the scene's back, instead of one pass and one single-body pass per round.
	FString RunRandomScene(int32 Seed, bool bBroadphase, bool bDirectPairs = true, bool bDenseScan = false, bool bPassPerMove = false)
	{
		FEngineTestHarness Harness;
		Harness.WriteFile("Config/DefaultEngine.ini", CollisionIni);
		Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [
			{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]},
			{"Class": "BlockingVolume", "Name": "Wall", "Location": [500, 0, 100], "Extent": [50, 200, 100]},
			{"Class": "BlockingVolume", "Name": "Long", "Location": [0, 900, 100], "Extent": [4000, 30, 100]}]})"));
		// Two runs that both fail here would compare equal, so the caller also looks for event
		// lines in the log.
		if (!Harness.Boot())
		{
			return TEXT("no boot");
		}
		UWorld* World = Harness.GetWorld();
		FKinematicPhysicsScene* Scene = static_cast<FKinematicPhysicsScene*>(FPhysicsScenes::Get(World));
		// The three switches choose how candidates are found and must not change a result. A limit
		// of 1000 is far above the 45 shapes spawned here, so it turns that path on, and 0 turns
		// it off.
		Scene->SetBroadphaseEnabled(bBroadphase);
		Scene->SetDirectOverlapPairLimit(bDirectPairs ? 1000 : 0);
		Scene->SetDenseScanLimit(bDenseScan ? 1000 : 0);
		// The seed is the same in the runs that are compared, and all of them draw from this one
		// stream. A draw that depended on a switch would shift everything after it and make the
		// logs differ.
		FRandomStream Rand(Seed);
		FString Log;
		auto Point = [&Rand](double Range) {
			return FVector(Rand.FRandRange(-Range, Range), Rand.FRandRange(-Range, Range), Rand.FRandRange(0.0f, 300.0f));
		};
		const FName Profiles[] = {FName(TEXT("Pawn")), FName(TEXT("Trigger")), FName(TEXT("BlockAll")), FName(TEXT("OverlapAll"))};
		TArray<UPrimitiveComponent*> Shapes;
		TArray<APhysicsTestActor*> Actors;
		for (int32 Index = 0; Index < 40; ++Index)
		{
			APhysicsTestActor* Actor = World->SpawnActor<APhysicsTestActor>();
			UPrimitiveComponent* Shape = nullptr;
			switch (Index % 3)
			{
			case 0: Shape = Actor->MakeRoot<USphereComponent>(); static_cast<USphereComponent*>(Shape)->SetSphereRadius(Rand.FRandRange(5, 120)); break;
			case 1: Shape = Actor->MakeRoot<UBoxComponent>(); static_cast<UBoxComponent*>(Shape)->SetBoxExtent(FVector(Rand.FRandRange(5, 300), Rand.FRandRange(5, 80), Rand.FRandRange(5, 80))); break;
			default: Shape = Actor->MakeRoot<UCapsuleComponent>(); static_cast<UCapsuleComponent*>(Shape)->SetCapsuleSize(Rand.FRandRange(10, 60), Rand.FRandRange(60, 120)); break;
			}
			// The root shapes would otherwise share a name, and the log could not tell which body
			// an event or a hit belongs to.
			Shape->Rename(FName(*FString::Printf(TEXT("Shape%d"), Index)));
			Shape->SetCollisionProfileName(Profiles[Rand.RandRange(0, 3)]);
			Shape->SetGenerateOverlapEvents(Rand.FRand() < 0.7f);
			Actor->SetActorLocation(Point(1500.0));
			// Every fifth shape also gets a roll of 30 degrees, so that tilted bounds are covered.
			Actor->SetActorRotation(FRotator(0.0, Rand.FRandRange(0, 90), Index % 5 == 0 ? 30.0 : 0.0));
			Shape->BeginPlay();
			Shape->OnComponentBeginOverlap.AddLambda([&Log](UPrimitiveComponent* A, AActor*, UPrimitiveComponent* B, int32, bool, const FHitResult&) {
				Log += FString::Printf(TEXT("begin %s %s\n"), *A->GetName(), *B->GetName());
			});
			Shape->OnComponentEndOverlap.AddLambda([&Log](UPrimitiveComponent* A, AActor*, UPrimitiveComponent* B, int32) {
				Log += FString::Printf(TEXT("end %s %s\n"), *A->GetName(), *B->GetName());
			});
			Shapes.Add(Shape);
			Actors.Add(Actor);
		}
		// A few children that ride on other shapes.
		for (int32 Index = 0; Index < 5; ++Index)
		{
			USphereComponent* Child = Actors[Index * 7]->CreateDefaultSubobject<USphereComponent>(FName(*FString::Printf(TEXT("Child%d"), Index)));
			Child->SetupAttachment(Shapes[Index * 7]);
			Child->SetRelativeLocation(FVector(80.0, 0.0, 0.0));
			Child->SetSphereRadius(25.0f);
			Child->SetCollisionProfileName(FName(TEXT("OverlapAll")));
			Child->BeginPlay();
			// Children go to the end of Shapes and not into Actors, so an index below 40 still
			// names an actor and its root shape in both arrays.
			Shapes.Add(Child);
		}
		auto LogHits = [&Log](const TCHAR* What, bool bResult, const TArray<FHitResult>& Hits) {
			Log += FString::Printf(TEXT("%s %d:"), What, bResult ? 1 : 0);
			for (const FHitResult& Hit : Hits)
			{
				// Nine significant digits are enough to tell any two float times apart, so a
				// difference in the last bit shows in the log.
				Log += FString::Printf(TEXT(" %s@%.9g(%.6f,%.6f,%.6f)%d%d"), Hit.GetComponent() ? *Hit.GetComponent()->GetName() : TEXT("-"),
					Hit.Time, Hit.ImpactPoint.X, Hit.ImpactPoint.Y, Hit.ImpactPoint.Z, Hit.bBlockingHit ? 1 : 0, Hit.bStartPenetrating ? 1 : 0);
			}
			Log += TEXT("\n");
		};
		const ECollisionChannel Channels[] = {ECC_Visibility, ECC_Pawn, ECC_WorldStatic, ECC_GameTraceChannel2};
		for (int32 Round = 0; Round < 25; ++Round)
		{
			for (int32 Query = 0; Query < 12; ++Query)
			{
				const FVector Start = Point(2000.0);
				// Every fourth query runs straight down for 400 units, the others between two
				// random points.
				const FVector End = Query % 4 == 0 ? Start - FVector(0, 0, 400) : Point(2000.0);
				const ECollisionChannel Channel = Channels[Rand.RandRange(0, 3)];
				const FCollisionShape Shape = Query % 3 == 0 ? FCollisionShape::MakeSphere(Rand.FRandRange(1, 200))
					: Query % 3 == 1 ? FCollisionShape::MakeCapsule(30.0f, 90.0f)
									 : FCollisionShape::MakeBox(FVector(Rand.FRandRange(1, 150), 40, 40));
				FCollisionQueryParams Params;
				Params.AddIgnoredActor(Actors[Rand.RandRange(0, Actors.Num() - 1)]);
				TArray<FHitResult> Hits;
				FHitResult Hit;
				bool bResult = World->LineTraceMultiByChannel(Hits, Start, End, Channel, Params);
				LogHits(TEXT("line"), bResult, Hits);
				bResult = World->SweepSingleByChannel(Hit, Start, End, FQuat::Identity, Channel, Shape, Params);
				LogHits(TEXT("sweep1"), bResult, TArray<FHitResult>{Hit});
				// The query's own responses by object type, so that whole types drop out.
				FCollisionResponseParams Responses(ECR_Ignore);
				for (const ECollisionChannel Type : {ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn})
				{
					// The range 0 to 2 covers Ignore, Overlap and Block.
					Responses.CollisionResponse.SetResponse(Type, ECollisionResponse(Rand.RandRange(0, 2)));
				}
				bResult = World->SweepSingleByChannel(Hit, Start, End, FQuat::Identity, Channel, Shape, Params, Responses);
				LogHits(TEXT("sweep1r"), bResult, TArray<FHitResult>{Hit});
				bResult = World->LineTraceMultiByChannel(Hits, Start, End, Channel, Params, Responses);
				LogHits(TEXT("liner"), bResult, Hits);
				bResult = World->SweepMultiByObjectType(Hits, Start, End, FQuat(FVector::UpVector, 0.3), FCollisionObjectQueryParams(ECC_Pawn), Shape, Params);
				LogHits(TEXT("sweepN"), bResult, Hits);
				TArray<FOverlapResult> Overlaps;
				bResult = World->OverlapMultiByChannel(Overlaps, Start, FQuat::Identity, Channel, Shape, Params);
				Log += FString::Printf(TEXT("overlap %d:"), bResult ? 1 : 0);
				for (const FOverlapResult& Overlap : Overlaps)
				{
					Log += FString::Printf(TEXT(" %s%d"), *Overlap.GetComponent()->GetName(), Overlap.bBlockingHit ? 1 : 0);
				}
				FVector Push;
				const bool bEncroach = Shapes[Query]->IsEncroaching(Start, &Push);
				Log += FString::Printf(TEXT("\nencroach %d %.9g %.9g %.9g\n"), bEncroach ? 1 : 0, Push.X, Push.Y, Push.Z);
			}
			{
				// One query over most of the scene: its results show the registration order of
				// bodies whose collision went off and on again.
				TArray<FOverlapResult> Overlaps;
				World->OverlapMultiByChannel(Overlaps, FVector(0, 0, 150), FQuat::Identity, ECC_Pawn, FCollisionShape::MakeSphere(2500.0f));
				Log += TEXT("wide overlap:");
				for (const FOverlapResult& Overlap : Overlaps)
				{
					Log += FString::Printf(TEXT(" %s"), *Overlap.GetComponent()->GetName());
				}
				Log += TEXT("\n");
			}
			// Moves: actors teleported, walked with sweeps, resized; parents carry their children.
			// Changes: a new profile (and object type), collision off and on, the actor's switch.
			for (int32 Move = 0; Move < 14; ++Move)
			{
				const int32 Which = Rand.RandRange(0, Actors.Num() - 1);
				UPrimitiveComponent* Root = Shapes[Which];
				// Fourteen moves go twice through the seven kinds, in the same order each round.
				switch (Move % 7)
				{
				case 4: Root->SetCollisionProfileName(Profiles[Rand.RandRange(0, 3)]); break;
				case 5:
					Root->SetCollisionEnabled(Root->GetCollisionEnabled() == ECollisionEnabled::NoCollision ? ECollisionEnabled::QueryAndPhysics
																										: ECollisionEnabled::NoCollision);
					break;
				case 6: Actors[Which]->SetActorEnableCollision(!Actors[Which]->GetActorEnableCollision()); break;
				case 0: Actors[Which]->SetActorLocation(Point(1500.0)); break;
				// The final argument asks for a sweep, so this move may stop early at a blocking
				// body. Where it stops feeds into all later results.
				case 1: Root->MoveComponent(FVector(Rand.FRandRange(-300, 300), Rand.FRandRange(-300, 300), 0.0), Root->GetComponentRotation(), true); break;
				case 2: Actors[Which]->SetActorRotation(FRotator(0.0, Rand.FRandRange(0, 360), 0.0)); break;
				default:
					if (UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Root))
					{
						Capsule->SetCapsuleSize(Rand.FRandRange(10, 200), 220.0f, false);
					}
					else
					{
						Root->SetRelativeScale3D(FVector(Rand.FRandRange(0.5f, 3.0f)));
					}
					break;
				}
				if (bPassPerMove)
				{
					if (Move % 7 == 3)
					{
						// As game code may: a body forgets its overlaps (its partners keep theirs).
						for (UPrimitiveComponent* Forgetting : Shapes)
						{
							// The random draw happens only for a body that has overlaps. If two
							// runs disagreed on one overlap, their draws would part here and the
							// rest of the logs with them.
							if (Forgetting->GetOverlapInfos().Num() > 0 && Rand.FRand() < 0.5f)
							{
								// Empties one side of the pair, so the next pass has to cope with
								// a partner that still lists this body.
								Forgetting->GetMutableOverlapInfos().Reset();
								break;
							}
						}
					}
					// Null asks for a pass over the whole scene; a component asks for that body
					// alone.
					Scene->UpdateOverlaps(nullptr);
				}
			}
			if (!bPassPerMove)
			{
				Scene->UpdateOverlaps(nullptr);
				// The 25 rounds stay below the 45 entries of Shapes, so the index is always valid.
				Scene->UpdateOverlaps(Shapes[Round]);
			}
		}
		return Log;
	}
}

TEST(CollisionBroadphaseTest, QueriesAndOverlapEventsEqualAScanOfEveryBodyOnRandomScenes)
{
	for (const int32 Seed : {1, 7, 2024})
	{
		// Compares the shortcuts with Scan, the run that looks at every body: first the grid with
		// overlap pairs tested directly, then overlaps through the grid, then the dense scan.
		const FString WithGrid = RunRandomScene(Seed, true);
		const FString OverlapsThroughGrid = RunRandomScene(Seed, true, false);
		const FString Scan = RunRandomScene(Seed, false);
		const FString DenseScan = RunRandomScene(Seed, true, false, true);
		// Shows that the run booted and that overlaps both began and ended; without this, equal
		// but empty logs would pass.
		EXPECT_TRUE(WithGrid.Contains(TEXT("end "))) << Seed;
		EXPECT_TRUE(WithGrid.Contains(TEXT("begin "))) << Seed;
		EXPECT_EQ(WithGrid, Scan) << "seed " << Seed;
		EXPECT_EQ(OverlapsThroughGrid, Scan) << "seed " << Seed;
		EXPECT_EQ(DenseScan, Scan) << "seed " << Seed;
		// All three shortcuts are on here, against a run without grid and dense scan. The two need
		// a baseline of their own, since a pass after each move gives other events than one per
		// round.
		const FString PassPerMove = RunRandomScene(Seed, true, true, true, true);
		const FString PassPerMoveScan = RunRandomScene(Seed, false, true, false, true);
		EXPECT_TRUE(PassPerMoveScan.Contains(TEXT("begin "))) << Seed;
		EXPECT_EQ(PassPerMove, PassPerMoveScan) << "seed " << Seed;
	}
}
