/*
 * Boots a small engine world and drives characters, movement components, AI controllers and
 * widgets through it, checking where they end up, which callbacks ran and how often the floor was
 * probed. Each fixture test gets its own world, spawns what it needs and advances by frames of
 * 1/64 s, so expected distances are speed times frames over 64. The test subclasses add counters
 * and log entries to the engine classes, and the tick log reaches them through a global pointer
 * set for one frame. Later tests hold the floor a standing character keeps against a fresh probe.
 * Two tests run without the fixture, on the shipped settings and on bare scene components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Character/AIController.h"
#include "Engine/Character/Character.h"
#include "Engine/Character/CharacterWalkTrial.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Character/WidgetComponent.h"
#include "Engine/Physics/CollisionProfile.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/UMG/UserWidget.h"
#include "Support/SourceTree.h"

namespace
{
	// Floor at Z 0, a wall at X 400..600, a 200-high platform around (-1000, 0), and a navigable
	// square beside the wall.
	const char* const CharacterMap = R"({"Actors": [
		{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]},
		{"Class": "BlockingVolume", "Name": "Wall", "Location": [500, 0, 150], "Extent": [100, 400, 150]},
		{"Class": "BlockingVolume", "Name": "Platform", "Location": [-1000, 0, 100], "Extent": [200, 200, 100]},
		{"Class": "NavMeshPolygon", "Name": "NavWest", "Location": [0, 0, 0], "Points": [[-400, -800, 0], [360, -800, 0], [360, 800, 0], [-400, 800, 0]]},
		{"Class": "NavMeshPolygon", "Name": "NavNorth", "Location": [0, 0, 0], "Points": [[360, 440, 0], [1200, 440, 0], [1200, 800, 0], [360, 800, 0]]},
		{"Class": "NavMeshPolygon", "Name": "NavEast", "Location": [0, 0, 0], "Points": [[640, -800, 0], [1200, -800, 0], [1200, 440, 0], [640, 440, 0]]}]})";

	// Null means that nobody listens, and LogTick then drops its entry. The vector is a local of
	// the test that listens, so the pointer has to go back to null before that test's scope ends.
	std::vector<std::string>* GTickLog = nullptr;

	void LogTick(const char* What)
	{
		if (GTickLog)
		{
			GTickLog->push_back(What);
		}
	}

	// Stands in for the movement component of every ATestCharacter. It changes no behaviour: both
	// overrides note the call and hand the same arguments on.
	class UTestMovement : public UCharacterMovementComponent
	{
		AW_CLASS(UTestMovement, UCharacterMovementComponent)

	public:
		// The entry is written before the base runs, so it marks the start of the movement tick.
		// Anything the base tick logs in turn would come after it.
		void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override
		{
			LogTick("movement");
			Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
		}
		// Counts each call of this virtual, whether FindFloor makes it or a test makes it
		// directly. A test that takes a fresh result through it therefore raises the count too,
		// and has to read its baseline again before the next comparison.
		void ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance, float SweepDistance, FFindFloorResult& OutFloorResult,
			float SweepRadius, const FHitResult* DownwardSweepResult) const override
		{
			++FloorProbes;
			Super::ComputeFloorDist(CapsuleLocation, LineDistance, SweepDistance, OutFloorResult, SweepRadius, DownwardSweepResult);
		}
		// Mutable because the probe is a const method. It only grows, so tests compare differences
		// from a value they read earlier, not absolute numbers.
		mutable int32 FloorProbes = 0;
	};

	class ATestCharacter : public ACharacter
	{
		AW_CLASS(ATestCharacter, ACharacter)

	public:
		// Turned on so that the pawn takes part in ticking at all; the tick order test needs its
		// entry between the controller's and the movement's.
		ATestCharacter() { PrimaryActorTick.bCanEverTick = true; }
		// This choice is what makes the static_cast to UTestMovement in the floor tests valid:
		// every ATestCharacter is built with that class.
		UClass* GetCharacterMovementClass() const override { return UTestMovement::StaticClass(); }
		// Only logs and leaves the base tick out. Movement still runs, because the component has a
		// tick of its own.
		void Tick(float DeltaSeconds) override { LogTick("pawn"); }
		void Landed(const FHitResult& Hit) override
		{
			++LandedCount;
			Super::Landed(Hit);
		}
		// Landings since the spawn. Zero after a walk shows that the character never fell and
		// landed between two checks of the movement mode.
		int32 LandedCount = 0;
	};

	class ATestAIController : public AAIController
	{
		AW_CLASS(ATestAIController, AAIController)

	public:
		void Tick(float DeltaSeconds) override
		{
			LogTick("controller");
			Super::Tick(DeltaSeconds);
		}
		// Records the code without calling the base. The ReceiveMoveCompleted delegate still fires
		// for the same move, so a test can watch both ways of being told.
		void OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result) override { Completed.Add(Result.Code); }
		TArray<EPathFollowingResult::Type> Completed;
	};

	class UTestHealthBar : public UUserWidget
	{
		AW_CLASS(UTestHealthBar, UUserWidget)

	public:
		// The seconds its ticks were given.
		float Ticked = 0.0f;
		// Sums the time instead of counting calls, so a test can compare it with world time
		// whatever the frame length is.
		void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override { Ticked += InDeltaTime; }
	};

	// Holds one harness and world per test. GoogleTest makes a new fixture object for each test,
	// so no actor or moved wall carries over into the next one.
	class CharacterTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(CharacterMap));
			// A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
			// World without checking it.
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
		}
		void TearDown() override
		{
			// Both resets undo state that outlives the fixture: a global pointer to a test's local
			// vector and a ticker held by the class, not by an object. They also cover a test that
			// returned early from a failed ASSERT.
			GTickLog = nullptr;
			USkeletalMeshComponent::SetAnimationTicker(nullptr);
		}

		// A character standing (capsule centre) at the location.
		ATestCharacter* SpawnCharacter(const FVector& Location)
		{
			ATestCharacter* Character = World->SpawnActor<ATestCharacter>(Location, FRotator::ZeroRotator);
			// A fatal ASSERT can't be used in a function that returns a value, so a failed spawn
			// is only recorded here and null goes back to the caller. Tests that want to stop at
			// that point assert on the result themselves.
			EXPECT_NE(Character, nullptr);
			return Character;
		}

		// Height of the feet. With the default half height of 88, a centre at 90.15 gives 90.15 -
		// 88 = 2.15, the small gap above the floor at which a walking character comes to rest;
		// hence the 2.15 expected throughout.
		static double FeetZ(const ACharacter* Character) { return Character->GetNavAgentLocation().Z; }

		FEngineTestHarness Harness;
		UWorld* World = nullptr;
	};
}

TEST_F(CharacterTest, IsBuiltFromCapsuleMeshAndTheChosenMovement)
{
	// The centre at 90.15 puts the feet 2.15 above the floor, near enough to start in walking
	// mode. Spawned much higher it would start falling, and the mode check below would fail.
	ATestCharacter* Character = SpawnCharacter(FVector(0, 0, 90.15));
	UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
	ASSERT_NE(Capsule, nullptr);
	EXPECT_EQ(Character->GetRootComponent(), Capsule);
	EXPECT_EQ(Capsule->GetName(), TEXT("CollisionCylinder"));
	EXPECT_FLOAT_EQ(Capsule->GetUnscaledCapsuleRadius(), 34.0f);
	EXPECT_FLOAT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), 88.0f);
	EXPECT_EQ(Capsule->GetCollisionProfileName(), FName(TEXT("Pawn")));
	EXPECT_EQ(Capsule->GetCollisionObjectType(), ECC_Pawn);
	ASSERT_NE(Character->GetMesh(), nullptr);
	EXPECT_EQ(Character->GetMesh()->GetAttachParent(), Capsule);
	EXPECT_FALSE(Character->GetMesh()->IsCollisionEnabled());
	ASSERT_NE(Character->GetCharacterMovement<UTestMovement>(), nullptr);
	EXPECT_EQ(Character->GetCharacterMovement()->GetUpdatedComponent(), Capsule);
	EXPECT_EQ(Character->GetCharacterMovement()->MovementMode, MOVE_Walking);
	// The mesh's anim instance is only a slot here.
	EXPECT_EQ(Character->GetMesh()->GetAnimInstanceObject(), nullptr);
}

TEST_F(CharacterTest, FallsUnderGravityAndLandsOnTheFloorOnce)
{
	// Centre 400 less half height 88 leaves the feet at 312, far out of reach of the floor, so the
	// character starts out falling.
	ATestCharacter* Character = SpawnCharacter(FVector(0, 0, 400));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
	int32 Broadcasts = 0;
	Character->LandedDelegate.AddLambda([&Broadcasts](const FHitResult&) { ++Broadcasts; });

	// The feet start 312 above the floor: a free fall of sqrt(2 h / g) = 0.798 s.
	Harness.AdvanceSeconds(0.75);
	// After 0.75 s the speed is about 980 * 0.75 = 735 and the feet have dropped about 276 of the
	// 312, so it is still in the air. A further 0.25 s takes it past the landing at 0.798 s.
	EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
	EXPECT_LT(Movement->Velocity.Z, -700.0);
	Harness.AdvanceSeconds(0.25);
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
	EXPECT_EQ(Character->LandedCount, 1);
	EXPECT_EQ(Broadcasts, 1);
	EXPECT_GE(FeetZ(Character), UCharacterMovementComponent::MinFloorDist - 1e-3);
	EXPECT_LE(FeetZ(Character), UCharacterMovementComponent::MaxFloorDist + 1e-3);
	EXPECT_TRUE(Movement->CurrentFloor.IsWalkableFloor());
	// Another second on the ground must not bring a second landing, which would happen if the
	// character kept losing and finding its floor. The velocity must also be exactly zero, not
	// merely small.
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(Character->LandedCount, 1);
	EXPECT_TRUE(Movement->Velocity.IsZero());
}

TEST_F(CharacterTest, BrakingFollowsFrictionAndDeceleration)
{
	struct FCase
	{
		const char* Name;
		float GroundFriction;
		float BrakingFriction;
		bool bSeparate;
		float Factor;
		float Deceleration;
		double StoppedBefore;
		bool bStops;
	};
	// The stopping rows have wide limits: 600 of deceleration alone takes a speed of 300 away in
	// 300 / 600 = 0.5 s, and 1.1 s are allowed. In the rows that never stop, the ground friction
	// of 8 must have no effect, once because the separate friction of 0 replaces it and once
	// because the factor of 0 cancels it.
	const FCase Cases[] = {
		{"default walking", 8.0f, 0.0f, false, 2.0f, 2048.0f, 0.4, true},
		{"deceleration only", 0.0f, 0.0f, false, 2.0f, 600.0f, 1.1, true},
		{"separate braking friction of zero and no deceleration", 8.0f, 0.0f, true, 2.0f, 0.0f, 0.0, false},
		{"a factor of zero and no deceleration", 8.0f, 0.0f, false, 0.0f, 0.0f, 0.0, false},
	};
	for (const FCase& Case : Cases)
	{
		ATestCharacter* Character = SpawnCharacter(FVector(0, -300, 90.15));
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		Movement->GroundFriction = Case.GroundFriction;
		Movement->BrakingFriction = Case.BrakingFriction;
		Movement->bUseSeparateBrakingFriction = Case.bSeparate;
		Movement->BrakingFrictionFactor = Case.Factor;
		Movement->BrakingDecelerationWalking = Case.Deceleration;
		// The velocity is set directly and no input follows, so braking alone decides what happens
		// next. It points along -X, away from the wall.
		Movement->Velocity = FVector(-300, 0, 0);
		if (Case.bStops)
		{
			Harness.AdvanceSeconds(Case.StoppedBefore);
			EXPECT_TRUE(Movement->Velocity.IsZero()) << Case.Name;
			// The position must have moved below 0, so the character slid and wasn't stopped at
			// once. Ten more frames must then leave it exactly there, with no creeping left over.
			const double X = Character->GetActorLocation().X;
			EXPECT_LT(X, 0.0) << Case.Name;
			Harness.RunFrames(10);
			EXPECT_DOUBLE_EQ(Character->GetActorLocation().X, X) << Case.Name;
		}
		else
		{
			// With nothing to brake it, the speed stays at 300 and half a second covers 300 * 0.5
			// = 150. The tight tolerances would show even a tiny loss in one frame.
			Harness.AdvanceSeconds(0.5);
			EXPECT_NEAR(Movement->Velocity.X, -300.0, 1e-9) << Case.Name;
			EXPECT_NEAR(Character->GetActorLocation().X, -150.0, 1e-6) << Case.Name;
		}
		// Frees the spot, since the next case spawns its character at the same place.
		Character->Destroy();
	}
}

TEST_F(CharacterTest, ImpulsesAndLaunchesChangeVelocityAndStartFalls)
{
	ATestCharacter* Character = SpawnCharacter(FVector(0, -300, 90.15));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	// Without gravity or braking in the air the velocity changes only through the impulses and
	// launches below, so exact values can be expected after a frame.
	Movement->GravityScale = 0.0f;
	Movement->BrakingDecelerationFalling = 0.0f;

	// An impulse is divided by the mass unless it is a velocity change.
	Movement->Mass = 50.0f;
	// The first impulse adds 1000 / 50 = 20, the second is a velocity change and adds its 30
	// whole. They add up to the pending 50, and nothing reaches the velocity before the next
	// frame.
	Movement->AddImpulse(FVector(0, 0, 1000), false);
	Movement->AddImpulse(FVector(0, 0, 30), true);
	EXPECT_TRUE(Movement->GetPendingImpulse().Equals(FVector(0, 0, 50)));
	// The upward 50 lifts the character off the floor, so the same frame that uses up the pending
	// impulse also switches from walking to falling.
	Harness.RunFrames(1);
	EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
	EXPECT_NEAR(Movement->Velocity.Z, 50.0, 1e-9);
	EXPECT_TRUE(Movement->GetPendingImpulse().IsZero());

	// A launch replaces the velocity per axis as asked.
	Character->LaunchCharacter(FVector(100, 0, 10), false, true);
	// The X part is added (0 + 100), while the Z part replaces the 50 already there. Had Z been
	// added as well, the result would be 60 and not 10.
	Harness.RunFrames(1);
	EXPECT_NEAR(Movement->Velocity.X, 100.0, 1e-9);
	EXPECT_NEAR(Movement->Velocity.Z, 10.0, 1e-9);

	// A zero mass takes no plain impulse; cleared forces never apply.
	Movement->Mass = 0.0f;
	// Dividing by a mass of 0 has no usable result, so the impulse is dropped and nothing is left
	// pending.
	Movement->AddImpulse(FVector(0, 0, 1000), false);
	EXPECT_TRUE(Movement->GetPendingImpulse().IsZero());
	Movement->Mass = 100.0f;
	Movement->AddImpulse(FVector(500, 0, 0), true);
	// Clearing must come before the frame. The 500 is then never applied and X keeps the 100 from
	// the launch.
	Movement->ClearAccumulatedForces();
	Harness.RunFrames(1);
	EXPECT_NEAR(Movement->Velocity.X, 100.0, 1e-9);

	// The pooled reset brings the defaults back: in the air far above the floor it falls; put
	// back near the floor it walks.
	Character->SetActorLocation(FVector(0, -300, 400));
	// Something is left pending on purpose, so the reset has an impulse to throw away as well as a
	// velocity.
	Movement->AddImpulse(FVector(1, 2, 3), true);
	Movement->ResetMovementState();
	EXPECT_TRUE(Movement->Velocity.IsZero());
	EXPECT_TRUE(Movement->GetPendingImpulse().IsZero());
	EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
	// The feet are now at 100 - 88 = 12. The reset finds the floor from there, picks walking and
	// also settles the feet at 2.15, without a frame being run.
	Character->SetActorLocation(FVector(0, -300, 100));
	Movement->ResetMovementState();
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
	EXPECT_NEAR(FeetZ(Character), 2.15, 1e-3);
}

TEST_F(CharacterTest, WalkingIntoAWallSlidesAlongItWithoutEnteringIt)
{
	// The capsule's front starts at 200 + 34 = 234, so it has 166 to go to the wall's face at 400.
	// The 64 frames give it one second for the approach and the slide.
	ATestCharacter* Character = SpawnCharacter(FVector(200, 0, 90.15));
	const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
	for (int32 Frame = 0; Frame < 64; ++Frame)
	{
		Character->AddMovementInput(FVector(1, 1, 0).GetSafeNormal());
		Harness.RunFrames(1);
		// The wall's face is at X 400.
		EXPECT_LE(Capsule->GetComponentLocation().X + Capsule->GetScaledCapsuleRadius(), 400.0 + 0.01) << Frame;
	}
	// Progress along Y shows that the blocked diagonal input became a slide instead of a stop. The
	// next line shows that the capsule stays within 1 of the wall and isn't pushed away from it.
	EXPECT_GT(Capsule->GetComponentLocation().Y, 200.0);
	EXPECT_GT(Capsule->GetComponentLocation().X + 34.0, 399.0);
	EXPECT_EQ(Character->GetCharacterMovement()->MovementMode, MOVE_Walking);
	EXPECT_GE(FeetZ(Character), UCharacterMovementComponent::MinFloorDist - 1e-3);
	EXPECT_LE(FeetZ(Character), UCharacterMovementComponent::MaxFloorDist + 1e-3);
}

TEST_F(CharacterTest, WalkingOffALedgeFallsToTheFloorBelow)
{
	// The platform's top is at 100 + 100 = 200, so the feet start at 202.15. Its edge is at X
	// -1000 + 200 = -800, a walk of 200 ahead.
	ATestCharacter* Character = SpawnCharacter(FVector(-1000, 0, 290.15));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
	bool bFell = false;
	// Stops at the first landing, with 200 frames as the limit. The falling mode is sampled after
	// each frame because by the end of the loop the character is walking again.
	for (int32 Frame = 0; Frame < 200 && Character->LandedCount == 0; ++Frame)
	{
		Character->AddMovementInput(FVector(1, 0, 0));
		Harness.RunFrames(1);
		bFell = bFell || Movement->IsFalling();
	}
	EXPECT_TRUE(bFell);
	EXPECT_EQ(Character->LandedCount, 1);
	EXPECT_GT(Character->GetActorLocation().X, -800.0);
	EXPECT_NEAR(FeetZ(Character), 2.15, 0.3);
}

TEST_F(CharacterTest, NavWalkingFollowsTheNavigationAndWalksWhereItEnds)
{
	ATestCharacter* Character = SpawnCharacter(FVector(0, 0, 90.15));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	Movement->DefaultLandMovementMode = MOVE_NavWalking;
	Movement->SetMovementMode(MOVE_NavWalking);
	// On the navigation the feet keep to its height.
	for (int32 Frame = 0; Frame < 32; ++Frame)
	{
		// The request is renewed before each frame. 600 per second for 32 frames, half a second,
		// covers exactly 300, which the check on X below relies on.
		Movement->RequestDirectMove(FVector(-600, 0, 0), false);
		Harness.RunFrames(1);
	}
	EXPECT_EQ(Movement->MovementMode, MOVE_NavWalking);
	EXPECT_NEAR(Character->GetNavAgentLocation().X, -300.0, 1e-6);
	EXPECT_NEAR(Character->GetNavAgentLocation().Z, 0.0, 0.01);
	// The navigation ends at X -400: the character is held at its edge.
	for (int32 Frame = 0; Frame < 32; ++Frame)
	{
		// Unhindered, this second half second would carry it from -300 to -600. It must stop at
		// -400 and stay in nav-walking instead of dropping to another mode.
		Movement->RequestDirectMove(FVector(-600, 0, 0), false);
		Harness.RunFrames(1);
	}
	EXPECT_EQ(Movement->MovementMode, MOVE_NavWalking);
	EXPECT_NEAR(Character->GetNavAgentLocation().X, -400.0, 1e-6);
	// Put off the navigation (beyond the agent's search radius) it walks on the collision.
	Character->SetActorLocation(FVector(-600, 0, 90.15));
	// X -600 lies 200 beyond the navigation's edge, so no navigation is found there and the next
	// frame falls back to walking on the collision.
	Movement->RequestDirectMove(FVector(-600, 0, 0), false);
	Harness.RunFrames(1);
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
	// Leaving nav-walking always succeeds and lands in walking.
	Movement->SetMovementMode(MOVE_NavWalking);
	EXPECT_TRUE(Movement->TryToLeaveNavWalking());
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
}

TEST_F(CharacterTest, WorldTicksControllersPawnsMovementAnimationThenOverlaps)
{
	ATestCharacter* Character = SpawnCharacter(FVector(0, -300, 90.15));
	ATestAIController* Controller = World->SpawnActor<ATestAIController>();
	Controller->Possess(Character);
	std::vector<std::string> Log;
	// The movement, pawn and controller log themselves through their overrides. The overlap and
	// animation phases have no test class here, so a hook and the static ticker write their
	// entries.
	World->AddTickPhaseHook(EWorldTickPhase::Overlaps, [](float) { LogTick("overlaps"); });
	USkeletalMeshComponent::SetAnimationTicker([](USkeletalMeshComponent&, float) { LogTick("animation"); });
	// Listening starts only after the setup and ends after one frame, so the log holds a single
	// round of entries and can be compared whole.
	GTickLog = &Log;
	Harness.RunFrames(1);
	GTickLog = nullptr;
	const std::vector<std::string> Expected = {"controller", "pawn", "movement", "animation", "overlaps"};
	EXPECT_EQ(Log, Expected);
}

TEST_F(CharacterTest, AIMoveToAnswersForEveryKindOfRequest)
{
	ATestCharacter* Character = SpawnCharacter(FVector(0, 0, 90.15));
	ATestAIController* Controller = World->SpawnActor<ATestAIController>();

	// Without a pawn nothing moves.
	EXPECT_EQ(Controller->MoveToLocation(FVector(100, 0, 0)), EPathFollowingRequestResult::Failed);
	Controller->Possess(Character);

	struct FCase
	{
		const char* Name;
		FVector Goal;
		bool bPathfinding;
		bool bProject;
		EPathFollowingRequestResult::Type Expected;
	};
	// The first goal is 20 away and counts as reached, because the capsule's 34 is added to the
	// acceptance radius of 0.5. X 3000 lies outside all three navigation polygons: asking for a
	// path there fails with or without projection, since partial paths are not allowed, and only
	// the straight move needs no navigation. That row has to stay last, as the check after the
	// loop looks at its path.
	const FCase Cases[] = {
		{"within the acceptance radius", FVector(20, 0, 0), true, true, EPathFollowingRequestResult::AlreadyAtGoal},
		{"on the navigation", FVector(1000, 0, 0), true, true, EPathFollowingRequestResult::RequestSuccessful},
		{"off the navigation, projected", FVector(3000, 0, 0), true, true, EPathFollowingRequestResult::Failed},
		{"off the navigation, not projected", FVector(3000, 0, 0), true, false, EPathFollowingRequestResult::Failed},
		{"off the navigation, straight", FVector(3000, 0, 0), false, false, EPathFollowingRequestResult::RequestSuccessful},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Controller->MoveToLocation(Case.Goal, 0.5f, true, Case.bPathfinding, Case.bProject, true, nullptr, false), Case.Expected)
			<< Case.Name;
	}
	// The straight move is the last one requested: two points.
	ASSERT_NE(Controller->GetPathFollowingComponent()->GetPath(), nullptr);
	// Two points are the start and the goal, so this path was not searched for on the navigation.
	EXPECT_EQ(Controller->GetPathFollowingComponent()->GetPath()->PathPoints.Num(), 2);

	// A goal actor that is gone is no request.
	AActor* Goal = World->SpawnActor<AActor>(FVector(0, 500, 0), FRotator::ZeroRotator);
	// The request is made while the goal actor still lives and used after it is gone. It must
	// notice that by itself and fail instead of moving to a stale place.
	FAIMoveRequest Request(Goal);
	Goal->Destroy();
	EXPECT_EQ(Controller->MoveTo(Request).Code, EPathFollowingRequestResult::Failed);
}

TEST_F(CharacterTest, AIControllerWalksItsCharacterRoundTheWallToTheGoal)
{
	ATestCharacter* Character = SpawnCharacter(FVector(0, 0, 90.15));
	ATestAIController* Controller = World->SpawnActor<ATestAIController>();
	Controller->Possess(Character);
	TArray<EPathFollowingResult::Type> Received;
	Controller->ReceiveMoveCompleted.AddLambda([&Received](FAIRequestID, EPathFollowingResult::Type Result) { Received.Add(Result); });

	TSharedPtr<FNavigationPath> Path;
	// The straight line to (900, 0) runs through the wall, which spans Y -400 to 400. The route
	// must go round through the northern polygon, hence more than two path points. The polygons
	// stay 40 clear of the wall, enough for the capsule's radius of 34.
	const FPathFollowingRequestResult Result = Controller->MoveTo(FAIMoveRequest(FVector(900, 0, 0)).SetAcceptanceRadius(0.5f), &Path);
	ASSERT_EQ(Result.Code, EPathFollowingRequestResult::RequestSuccessful);
	ASSERT_TRUE(Path && Path->IsValid());
	EXPECT_GT(Path->PathPoints.Num(), 2);

	// The first frame already moves: path following runs before movement.
	Harness.RunFrames(1);
	EXPECT_GT(Character->GetVelocity().Size2D(), 500.0);
	const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
	// Runs until the completion is reported, for at most 64 * 6 frames, which is six seconds.
	// Without the limit a character that got stuck would hang the test.
	for (int32 Frame = 0; Frame < 64 * 6 && Received.Num() == 0; ++Frame)
	{
		Harness.RunFrames(1);
		const FVector At = Capsule->GetComponentLocation();
		// The wall's box widened by the capsule's radius, so the centre may come no nearer than 34
		// to any face. The 0.01 lets a capsule that just touches the wall pass.
		const bool bInWall = At.X > 400.0 - 34.0 + 0.01 && At.X < 600.0 + 34.0 - 0.01 && std::fabs(At.Y) < 400.0 + 34.0 - 0.01;
		EXPECT_FALSE(bInWall) << Frame << " " << *At.ToString();
	}
	ASSERT_EQ(Received.Num(), 1);
	EXPECT_EQ(Received[0], EPathFollowingResult::Success);
	ASSERT_EQ(Controller->Completed.Num(), 1);
	// Arrival is 34 of capsule radius plus the 0.5 asked for, measured on the ground plane. The
	// character therefore stops short of the goal and isn't expected to stand on it.
	EXPECT_LE(FVector::Dist2D(Character->GetNavAgentLocation(), FVector(900, 0, 0)), 34.5 + 1e-3);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
	EXPECT_TRUE(Character->GetVelocity().IsZero());
}

TEST_F(CharacterTest, FocusTurnsThePawnByPriorityAndOnlyAroundTheVertical)
{
	ATestCharacter* Character = SpawnCharacter(FVector(0, -300, 90.15));
	ATestAIController* Controller = World->SpawnActor<ATestAIController>();
	Controller->Possess(Character);
	// With no focus set the focal point is the invalid location. Callers have to test it with
	// IsValidLocation before they turn towards it.
	EXPECT_FALSE(FAISystem::IsValidLocation(Controller->GetFocalPoint()));
	EXPECT_TRUE(Controller->GetFocalPointOnActor(nullptr).Equals(FVector(MAX_flt), 0.0));

	AActor* Above = World->SpawnActor<AActor>(FVector(0, 0, 600), FRotator::ZeroRotator);
	// Both focuses are set, and the gameplay one wins. Seen from (0, -300), the actor at (0, 0,
	// 600) lies along +Y, so the yaw is 90; its height is ignored and the pitch stays 0.
	Controller->SetFocalPoint(FVector(-100, -300, 0), EAIFocusPriority::Move);
	Controller->SetFocus(Above, EAIFocusPriority::Gameplay);
	EXPECT_EQ(Controller->GetFocusActor(), Above);
	Harness.RunFrames(1);
	EXPECT_NEAR(Character->GetActorRotation().Yaw, 90.0, 1e-6);
	EXPECT_NEAR(Character->GetActorRotation().Pitch, 0.0, 1e-9);

	// Without the gameplay focus the move focus wins.
	Controller->ClearFocus(EAIFocusPriority::Gameplay);
	Harness.RunFrames(1);
	// The move focus at (-100, -300) lies along -X. Normalizing is needed because the same
	// direction could also be given as -180.
	EXPECT_NEAR(FRotator::NormalizeAxis(Character->GetActorRotation().Yaw), 180.0, 1e-6);
	EXPECT_EQ(Controller->GetFocusActor(), nullptr);

	// Turned away by hand with the focus held still, it faces the focus again; a focus that moves
	// along one axis only turns it anew.
	Character->SetActorRotation(FRotator(0.0, 10.0, 0.0));
	Harness.RunFrames(1);
	EXPECT_NEAR(FRotator::NormalizeAxis(Character->GetActorRotation().Yaw), 180.0, 1e-6);
	// Only Y changes. The direction becomes (-100, -100), a yaw of -135, so a change in a single
	// component must be enough to turn the pawn.
	Controller->SetFocalPoint(FVector(-100, -400, 0), EAIFocusPriority::Move);
	Harness.RunFrames(1);
	EXPECT_NEAR(FRotator::NormalizeAxis(Character->GetActorRotation().Yaw), FMath::RadiansToDegrees(std::atan2(-100.0, -100.0)), 1e-6);
}

TEST_F(CharacterTest, SpawnsAndPossessesItsDefaultAIController)
{
	FActorSpawnParameters Deferred;
	// The controller class and the possession rule are read when the spawn finishes, so they have
	// to be set between the deferred spawn and FinishSpawningActor.
	Deferred.bDeferConstruction = true;
	ATestCharacter* Character = World->SpawnActor<ATestCharacter>(FVector(0, 0, 90.15), FRotator::ZeroRotator, Deferred);
	Character->AIControllerClass = ATestAIController::StaticClass();
	Character->AutoPossessAI = EAutoPossessAI::Spawned;
	World->FinishSpawningActor(Character);
	ATestAIController* Controller = Cast<ATestAIController>(Character->GetController());
	ASSERT_NE(Controller, nullptr);
	EXPECT_EQ(Controller->GetPawn(), Character);
	EXPECT_TRUE(Controller->HasAnyFlags(RF_Transient));
	// A character that already has a controller gets that one back; asking again makes no second
	// one.
	EXPECT_EQ(Character->SpawnDefaultController(), Controller);
	EXPECT_EQ(Controller->GetPathFollowingComponent()->GetMovementComponent(), Character->GetCharacterMovement());

	// A controller that lets go stays; one whose pawn is destroyed goes with it.
	const TWeakObjectPtr<ATestAIController> WeakController(Controller);
	Controller->UnPossess();
	EXPECT_EQ(Character->GetController(), nullptr);
	Controller->Possess(Character);
	Character->Destroy();
	EXPECT_EQ(WeakController.Get(), nullptr);
}

TEST_F(CharacterTest, MeshSocketsFollowTheCharacterAndTheWidgetLivesAndTicksWithPlay)
{
	ATestCharacter* Character = SpawnCharacter(FVector(100, 0, 90.15));
	USkeletalMesh* Asset = NewObject<USkeletalMesh>(Character);
	FMeshSocket Head;
	Head.SocketName = FName(TEXT("head"));
	Head.BoneName = FName(TEXT("Bip001-Head"));
	Head.RelativeLocation = FVector(0, 0, 160);
	Asset->Sockets.Add(Head);
	USkeletalMeshComponent* Mesh = Character->GetMesh();
	Mesh->SetSkeletalMesh(Asset);
	Mesh->SetRelativeLocation(FVector(0, 0, -88));
	EXPECT_TRUE(Mesh->DoesSocketExist(FName(TEXT("head"))));
	EXPECT_EQ(Mesh->GetSocketBoneName(FName(TEXT("head"))), FName(TEXT("Bip001-Head")));
	// The parts add up along Z: capsule centre 90.15, mesh offset -88 and socket offset 160 give
	// 162.15. X comes from the character alone.
	EXPECT_TRUE(Mesh->GetSocketLocation(FName(TEXT("head"))).Equals(FVector(100, 0, 90.15 - 88 + 160), 1e-6));
	EXPECT_FALSE(Mesh->DoesSocketExist(FName(TEXT("tail"))));

	// The global rate scales the mesh's animation time; 0 freezes it.
	Mesh->GlobalAnimRateScale = 0.5f;
	// 64 frames are one second of world time, which a rate of 0.5 turns into 0.5 s of animation.
	// The second run at rate 0 must add nothing and must not reset the time either.
	Harness.RunFrames(64);
	EXPECT_NEAR(Mesh->GetAnimationTime(), 0.5, 1e-9);
	Mesh->GlobalAnimRateScale = 0.0f;
	Harness.RunFrames(64);
	EXPECT_NEAR(Mesh->GetAnimationTime(), 0.5, 1e-9);

	FActorSpawnParameters Deferred;
	// Deferred so that the widget component can be added and given its class before the actor
	// begins play. The widget itself is made only when the spawn finishes, so it is null before
	// that and present after.
	Deferred.bDeferConstruction = true;
	ATestCharacter* WithBar = World->SpawnActor<ATestCharacter>(FVector(0, 300, 90.15), FRotator::ZeroRotator, Deferred);
	UWidgetComponent* Bar = WithBar->CreateDefaultSubobject<UWidgetComponent>(TEXT("HPBar"));
	Bar->SetupAttachment(WithBar->GetCapsuleComponent());
	Bar->SetWidgetClass(UTestHealthBar::StaticClass());
	EXPECT_EQ(Bar->GetUserWidgetObject(), nullptr);
	World->FinishSpawningActor(WithBar);
	ASSERT_NE(Bar->GetUserWidgetObject(), nullptr);
	UTestHealthBar* Widget = Cast<UTestHealthBar>(Bar->GetUserWidgetObject());
	ASSERT_NE(Widget, nullptr);

	// The widget ticks with its component in the world's time while the component is visible.
	Harness.AdvanceSeconds(0.5);
	// The tolerance of 0.05 covers about three frames of 1/64 s, so a tick more or less at the
	// start doesn't matter. The hidden half second is compared exactly, since not one tick may
	// arrive.
	EXPECT_NEAR(Widget->Ticked, 0.5f, 0.05f);
	Bar->SetVisibility(false);
	const float Shown = Widget->Ticked;
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(Widget->Ticked, Shown) << "a hidden widget component's widget does not tick";
}

namespace
{
	std::string ReadRepositoryFile(const std::string& RelativePath)
	{
		// Opened as binary so the bytes reach the harness unchanged. A file that can't be opened
		// gives an empty string, which the caller has to check for.
		std::ifstream In(AwTest::SourceRoot() / RelativePath, std::ios::binary);
		std::stringstream Text;
		Text << In.rdbuf();
		return Text.str();
	}
}

// The shipped settings and the forest stage, loaded as the game loads them.
TEST(ShippedCollisionAndStageTest, ProfilesAndTheForestWalkWork)
{
	const std::string Ini = ReadRepositoryFile("Config/DefaultEngine.ini");
	const std::string Stage = ReadRepositoryFile("Content/Maps/stage_Forest.json");
	ASSERT_FALSE(Ini.empty());
	ASSERT_FALSE(Stage.empty());
	FEngineTestHarness Harness;
	// The settings and maps are written before Boot. The profiles are then read again, so that the
	// lookups below answer from the settings put into this harness.
	Harness.WriteFile("Config/DefaultEngine.ini", Ini);
	Harness.AddMap(TEXT("Login"), TEXT("{\"Actors\": []}"));
	Harness.WriteFile("Content/Maps/stage_Forest.json", Stage);
	ASSERT_TRUE(Harness.Boot());
	UCollisionProfile::Get()->Reload();

	ECollisionChannel HitTarget = ECC_MAX;
	// The channel is looked up by its name in the settings, and the result is used for the last
	// column of the table. If the lookup fails the test stops, since the responses to it could not
	// be checked.
	ASSERT_TRUE(UCollisionProfile::Get()->FindChannel(TEXT("HitTarget"), HitTarget));
	EXPECT_EQ(HitTarget, ECC_GameTraceChannel2);
	struct FCase
	{
		const TCHAR* Profile;
		ECollisionChannel ObjectType;
		ECollisionResponse ToPawn;
		ECollisionResponse ToHitTarget;
	};
	// Each row gives a profile's object type, then its response to pawns and to HitTarget. The
	// player and plain pawn profiles block each other but only overlap HitTarget, while
	// projectiles and drops overlap pawns and ignore HitTarget.
	const FCase Cases[] = {
		{TEXT("Pawn"), ECC_Pawn, ECR_Block, ECR_Overlap},
		{TEXT("PlayerPawn"), ECC_Pawn, ECR_Block, ECR_Overlap},
		{TEXT("ShadowPlayer"), ECC_Pawn, ECR_Block, ECR_Overlap},
		{TEXT("Pet"), ECC_Pawn, ECR_Ignore, ECR_Ignore},
		{TEXT("CharacterMesh"), ECC_Pawn, ECR_Ignore, ECR_Ignore},
		{TEXT("Ragdoll"), ECC_PhysicsBody, ECR_Ignore, ECR_Ignore},
		{TEXT("Projectile"), ECC_WorldDynamic, ECR_Overlap, ECR_Ignore},
		{TEXT("DropItem"), ECC_WorldDynamic, ECR_Overlap, ECR_Ignore},
		{TEXT("NoCollision"), ECC_WorldStatic, ECR_Ignore, ECR_Ignore},
	};
	for (const FCase& Case : Cases)
	{
		FCollisionResponseTemplate Template;
		ASSERT_TRUE(UCollisionProfile::Get()->GetProfileTemplate(FName(Case.Profile), Template)) << Case.Profile;
		EXPECT_EQ(Template.ObjectType, Case.ObjectType) << Case.Profile;
		EXPECT_EQ(Template.ResponseToChannels.GetResponse(ECC_Pawn), Case.ToPawn) << Case.Profile;
		EXPECT_EQ(Template.ResponseToChannels.GetResponse(HitTarget), Case.ToHitTarget) << Case.Profile;
	}

	// A character walks the stage from the west start to the east one, across the open centre.
	const FCharacterWalkReport Report =
		FCharacterWalkTrial::Run(Harness.GetGameInstance(), TEXT("stage_Forest"), FName(TEXT("Pre")), FName(TEXT("Next")));
	ASSERT_TRUE(Report.bLoaded) << *Report.Error;
	EXPECT_EQ(Report.Polygons, 9);
	ASSERT_TRUE(Report.bPathFound) << *Report.Error;
	// Two points mean a straight line from start to goal, so nothing in the stage's centre forces
	// a detour. A blocker added there would change this number.
	EXPECT_EQ(Report.PathPoints.Num(), 2);
	EXPECT_TRUE(Report.bArrived);
	EXPECT_LE(FVector::Dist2D(Report.Final, Report.Goal), 34.5 + 1e-3);
	EXPECT_GE(Report.Walked, 1800.0);
	// bLoaded covers more than the map file: it is false for a name that is no stage and also for
	// a stage that lacks the named goal.
	EXPECT_FALSE(FCharacterWalkTrial::Run(Harness.GetGameInstance(), TEXT("../Config"), FName(TEXT("Pre")), FName(TEXT("Next"))).bLoaded);
	EXPECT_FALSE(FCharacterWalkTrial::Run(Harness.GetGameInstance(), TEXT("stage_Forest"), FName(TEXT("Pre")), FName(TEXT("Nowhere"))).bLoaded);
}

// Characters that pass through one another (their capsules overlap pawns) stand and walk on a
// flat floor: neither the floor probe, nor the push out of another capsule, nor a step onto it
// may lift one off the ground or take another capsule for its floor.
TEST_F(CharacterTest, OverlappingCharactersOnAFlatFloorKeepWalking)
{
	// All four start within 37 of one another, while two capsules of radius 34 need 68 to stand
	// clear. Every pair therefore overlaps from the first frame.
	const FVector Starts[] = {FVector(0, 0, 90.15), FVector(20, 5, 90.15), FVector(-15, 10, 90.15), FVector(5, -20, 90.15)};
	TArray<ATestCharacter*> Crowd;
	for (const FVector& Start : Starts)
	{
		ATestCharacter* Character = SpawnCharacter(Start);
		ASSERT_NE(Character, nullptr);
		Character->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
		Crowd.Add(Character);
	}
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		for (int32 Index = 0; Index < Crowd.Num(); ++Index)
		{
			// Half walk through the crowd's middle, half stand in it.
			if (Index % 2 == 0)
			{
				// The first walks along +X and the third along -X, so they pass through each other
				// and through the two that stand.
				Crowd[Index]->AddMovementInput(FVector(Index == 0 ? 1.0 : -1.0, 0.2, 0.0).GetSafeNormal());
			}
		}
		Harness.RunFrames(1);
		for (ATestCharacter* Character : Crowd)
		{
			// Checked after every frame, because a character lifted for a moment could be back on
			// the floor by the end. The landing count below catches a fall that began and ended
			// within one frame.
			ASSERT_EQ(Character->GetCharacterMovement()->MovementMode, MOVE_Walking) << Frame;
			EXPECT_NEAR(FeetZ(Character), 2.15, 0.3) << Frame;
		}
	}
	for (ATestCharacter* Character : Crowd)
	{
		EXPECT_EQ(Character->LandedCount, 0);
	}
}

// A character put with its capsule's centre on the ground point (or under the floor's top) starts
// falling, but stands on the floor from its first movement tick instead of sinking through it;
// one put in the air falls and lands as before.
TEST_F(CharacterTest, ACapsuleSunkIntoTheFloorIsLiftedOntoIt)
{
	struct FCase
	{
		double CentreZ;
		EMovementMode ModeAtSpawn;
	};
	// With a half height of 88, a centre at 0 puts the feet 88 under the floor and one at -60 puts
	// them 148 under, with only the capsule's top 28 above it. A centre at 30 is also sunk but
	// already starts out walking. The one at 300 has to drop about 212, which takes some 0.66 s of
	// the 60 frames.
	const FCase Cases[] = {{0.0, MOVE_Falling}, {-0.136, MOVE_Falling}, {-60.0, MOVE_Falling}, {30.0, MOVE_Walking}, {300.0, MOVE_Falling}};
	double X = -300.0;
	for (const FCase& Case : Cases)
	{
		ATestCharacter* Character = SpawnCharacter(FVector(X, -500.0, Case.CentreZ));
		// Steps of 150 keep the capsules, each 68 wide, clear of one another.
		X += 150.0;
		ASSERT_NE(Character, nullptr);
		Character->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
		UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
		EXPECT_EQ(Movement->MovementMode, Case.ModeAtSpawn) << Case.CentreZ;
		Harness.RunFrames(60);
		EXPECT_EQ(Movement->MovementMode, MOVE_Walking) << Case.CentreZ;
		EXPECT_NEAR(FeetZ(Character), 2.15, 0.3) << Case.CentreZ;
		EXPECT_TRUE(Movement->CurrentFloor.IsWalkableFloor()) << Case.CentreZ;
	}
	// Sunk and falling already (its floor was off while it was put there): it lands at once.
	ATestCharacter* Sinking = SpawnCharacter(FVector(600.0, -500.0, 300.0));
	ASSERT_NE(Sinking, nullptr);
	// Moved while still in falling mode, which the assert confirms, so the very next frame has to
	// resolve a fall that begins inside the floor. It counts as one landing, reported like any
	// other.
	Sinking->SetActorLocation(FVector(600.0, -500.0, -10.0));
	ASSERT_TRUE(Sinking->GetCharacterMovement()->IsFalling());
	Harness.RunFrames(1);
	EXPECT_EQ(Sinking->GetCharacterMovement()->MovementMode, MOVE_Walking);
	EXPECT_EQ(Sinking->LandedCount, 1);
	EXPECT_NEAR(FeetZ(Sinking), 2.15, 0.3);
}

// A character put away (its collision off, its movement deactivated, as a pool does) stops its
// movement tick instead of falling where it rests; activated again it ticks and walks.
TEST_F(CharacterTest, DeactivatedMovementStopsTickingUntilActivated)
{
	ATestCharacter* Character = SpawnCharacter(FVector(0, -500, 90.15));
	ASSERT_NE(Character, nullptr);
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	ASSERT_TRUE(Movement->IsComponentTickEnabled());
	// With collision off there is nothing to stand on. If the movement still ticked, 30 frames of
	// free fall would lower the character by about 107, so an unchanged position proves that the
	// tick is off.
	Character->SetActorEnableCollision(false);
	Movement->SetActive(false);
	EXPECT_FALSE(Movement->IsComponentTickEnabled());
	const FVector Rest = Character->GetActorLocation();
	Harness.RunFrames(30);
	EXPECT_EQ(Character->GetActorLocation(), Rest);

	// Collision comes back before the movement does, so the first tick has a floor to find.
	Character->SetActorEnableCollision(true);
	Movement->SetActive(true);
	EXPECT_TRUE(Movement->IsComponentTickEnabled());
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		Character->AddMovementInput(FVector(1, 0, 0));
		Harness.RunFrames(1);
	}
	EXPECT_GT(Character->GetActorLocation().X, Rest.X + 10.0);
	EXPECT_NEAR(FeetZ(Character), 2.15, 0.3);
}

// A character standing still keeps the floor it found while nothing it could stand on changes: a
// crowd passing through it costs it no new probe. Once a body of a type its capsule blocks moves
// or goes, it probes again, and a floor taken away from under it lets it fall.
TEST_F(CharacterTest, AStandingCharacterProbesItsFloorAgainOnlyWhenSomethingItCouldStandOnChanges)
{
	AActor* Platform = nullptr;
	// The platform comes from the map and the test holds no pointer to it, so it is found by its
	// actor name.
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		if (It->GetName() == TEXT("Platform"))
		{
			Platform = *It;
		}
	}
	ASSERT_NE(Platform, nullptr);
	ATestCharacter* Standing = SpawnCharacter(FVector(-1000.0, 0.0, 290.15));
	ATestCharacter* Passing = SpawnCharacter(FVector(-1150.0, -60.0, 290.15));
	ASSERT_TRUE(Standing && Passing);
	for (ATestCharacter* Character : {Standing, Passing})
	{
		// The capsules overlap pawns from here on, so the passing one can neither push the
		// standing one nor count as its floor.
		Character->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
	}
	UTestMovement* Movement = static_cast<UTestMovement*>(Standing->GetCharacterMovement());
	Harness.RunFrames(10);
	ASSERT_EQ(Movement->MovementMode, MOVE_Walking);
	const UPrimitiveComponent* Floor = Movement->CurrentFloor.HitResult.GetComponent();
	ASSERT_NE(Floor, nullptr);
	EXPECT_EQ(Floor->GetOwner(), Platform);

	// A pawn walks through it (pawns it overlaps are nothing to stand on).
	const int32 Probes = Movement->FloorProbes;
	const int32 PassingProbes = static_cast<UTestMovement*>(Passing->GetCharacterMovement())->FloorProbes;
	for (int32 Frame = 0; Frame < 40; ++Frame)
	{
		Passing->AddMovementInput(FVector(1.0, 0.2, 0.0).GetSafeNormal());
		Harness.RunFrames(1);
	}
	EXPECT_GT(static_cast<UTestMovement*>(Passing->GetCharacterMovement())->FloorProbes, PassingProbes + 30);
	EXPECT_EQ(Movement->FloorProbes, Probes);
	EXPECT_EQ(Movement->CurrentFloor.HitResult.GetComponent(), Floor);
	EXPECT_NEAR(FeetZ(Standing), 202.15, 0.3);

	// The platform sinks by 100: the standing character probes again, falls and lands on it.
	Platform->SetActorLocation(Platform->GetActorLocation() - FVector(0.0, 0.0, 100.0));
	Harness.RunFrames(60);
	EXPECT_GT(Movement->FloorProbes, Probes);
	EXPECT_EQ(Standing->LandedCount, 1);
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
	EXPECT_NEAR(FeetZ(Standing), 102.15, 0.3);

	// A world-static body switched off under it: it falls to the floor below.
	TArray<UPrimitiveComponent*> Bodies;
	Platform->GetComponents(Bodies);
	for (UPrimitiveComponent* Body : Bodies)
	{
		// The body stays in the world and doesn't move; only its collision setting changes. That
		// alone must make the kept floor invalid. The fall then goes from 102.15 to 2.15 and
		// counts as the second landing.
		Body->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
	Harness.RunFrames(90);
	EXPECT_EQ(Standing->LandedCount, 2);
	EXPECT_NEAR(FeetZ(Standing), 2.15, 0.3);
}

// The kept floor answers only for the capsule's settings it was found with: a standing character
// whose own responses, size or walkable slope change probes again. Once it blocks pawns, a pawn
// moving far from it costs no probe, nor one walking through it that lets pawns pass.
TEST_F(CharacterTest, AStandingCharacterProbesItsFloorAgainWhenItsOwnSettingsChange)
{
	ATestCharacter* Standing = SpawnCharacter(FVector(-1000.0, 0.0, 290.15));
	// Y -300 is beyond the platform's edge at -200, so this one drops to the floor below while the
	// other stands.
	ATestCharacter* Passing = SpawnCharacter(FVector(-1000.0, -300.0, 290.15));
	ASSERT_TRUE(Standing && Passing);
	for (ATestCharacter* Character : {Standing, Passing})
	{
		Character->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
	}
	UTestMovement* Movement = static_cast<UTestMovement*>(Standing->GetCharacterMovement());
	UCapsuleComponent* Capsule = Standing->GetCapsuleComponent();
	Harness.RunFrames(10);
	ASSERT_EQ(Movement->MovementMode, MOVE_Walking);

	// The changes stay in place from row to row. Blocking pawns must be last, because the checks
	// after the loop need the capsule in that state.
	const struct
	{
		const TCHAR* What;
		TFunction<void()> Change;
	} Changes[] = {
		{TEXT("a response to a channel"), [&] { Capsule->SetCollisionResponseToChannel(ECC_Camera, ECR_Overlap); }},
		{TEXT("the radius"), [&] { Capsule->SetCapsuleRadius(Capsule->GetUnscaledCapsuleRadius() - 1.0f); }},
		{TEXT("the walkable slope"), [&] { Movement->SetWalkableFloorZ(0.6f); }},
		{TEXT("blocking pawns"), [&] { Capsule->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block); }},
	};
	for (const auto& Case : Changes)
	{
		// The first two frames let the previous change settle, the next two must cost no probe.
		// Only then can the single probe after the change be put down to the change itself.
		Harness.RunFrames(2);
		const int32 Probes = Movement->FloorProbes;
		Harness.RunFrames(2);
		EXPECT_EQ(Movement->FloorProbes, Probes) << Case.What;
		Case.Change();
		Harness.RunFrames(1);
		// Exactly one probe: the new setting is noticed once, and the floor found with it is kept
		// again.
		EXPECT_EQ(Movement->FloorProbes, Probes + 1) << Case.What;
		EXPECT_EQ(Movement->MovementMode, MOVE_Walking) << Case.What;
	}

	// It blocks pawns now: one walking by 300 away is out of its probes' reach.
	const int32 Probes = Movement->FloorProbes;
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		Passing->AddMovementInput(FVector(1.0, 0.0, 0.0));
		Harness.RunFrames(1);
	}
	EXPECT_EQ(Movement->FloorProbes, Probes);

	// One walking through it (it only overlaps pawns), within that reach: no probe either.
	Passing->SetActorLocation(Standing->GetActorLocation() + FVector(-40.0, 10.0, 0.0));
	Harness.RunFrames(1);
	const int32 Beside = Movement->FloorProbes;
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		Passing->AddMovementInput(FVector(1.0, 0.0, 0.0));
		Harness.RunFrames(1);
	}
	EXPECT_EQ(Movement->FloorProbes, Beside);
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
}

// The kept floor against a fresh probe: after each change the kept answer equals what the probes
// find afresh, and the probes run again exactly when a body within their reach (not the
// character's own) came, went or changed.
TEST_F(CharacterTest, TheKeptFloorEqualsAFreshProbeAfterEachChange)
{
	AActor* Platform = nullptr;
	AActor* Wall = nullptr;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		Platform = It->GetName() == TEXT("Platform") ? *It : Platform;
		Wall = It->GetName() == TEXT("Wall") ? *It : Wall;
	}
	ASSERT_TRUE(Platform && Wall);
	ATestCharacter* Standing = SpawnCharacter(FVector(-1000.0, 0.0, 290.15));
	ATestCharacter* Other = SpawnCharacter(FVector(-1000.0, -300.0, 290.15));
	ASSERT_TRUE(Standing && Other);
	Other->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
	Harness.RunFrames(10);
	UTestMovement* Movement = static_cast<UTestMovement*>(Standing->GetCharacterMovement());
	ASSERT_EQ(Movement->MovementMode, MOVE_Walking);
	// Nothing ticks from here: each change is followed by one floor question.
	Standing->GetCharacterMovement()->SetComponentTickEnabled(false);
	Other->GetCharacterMovement()->SetComponentTickEnabled(false);
	const FVector Here = Standing->GetActorLocation();
	// The line and sweep length for the fresh probe. It has to match what the kept floor was found
	// with, or the distances compared below could differ without any fault in keeping it.
	const float Reach = UCharacterMovementComponent::MaxFloorDist + Movement->MaxStepHeight;
	const float Radius = Standing->GetCapsuleComponent()->GetScaledCapsuleRadius();
	FFindFloorResult Kept;
	Movement->FindFloor(Here, Kept);

	const auto Move = [](AActor* Actor, const FVector& By) { Actor->SetActorLocation(Actor->GetActorLocation() + By); };
	// Each row starts from the state the previous one left, and "that pawn" is the same one
	// throughout, so the order can't be changed. A pawn that stops blocking or leaves counts as a
	// change too, since the kept answer was found while it was there.
	const struct
	{
		const TCHAR* What;
		TFunction<void()> Change;
		bool bProbesAgain;
	} Changes[] = {
		{TEXT("a pawn moving far off"), [&] { Move(Other, FVector(5.0, 0.0, 0.0)); }, false},
		{TEXT("a world-static body moving far off"), [&] { Move(Wall, FVector(0.0, 1.0, 0.0)); }, false},
		{TEXT("its own capsule turning"), [&] { Standing->SetActorRotation(FRotator(0.0, 30.0, 0.0)); }, false},
		{TEXT("a pawn that lets pawns pass coming within reach"), [&] { Other->SetActorLocation(Here + FVector(20.0, 0.0, 0.0)); }, false},
		{TEXT("that pawn moving within reach"), [&] { Move(Other, FVector(0.0, 5.0, 0.0)); }, false},
		{TEXT("that pawn blocking pawns"), [&] { Other->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block); }, true},
		{TEXT("that blocking pawn moving within reach"), [&] { Move(Other, FVector(0.0, -5.0, 0.0)); }, true},
		{TEXT("that pawn letting pawns pass again"), [&] { Other->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap); }, true},
		{TEXT("that pawn blocking again"), [&] { Other->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block); }, true},
		{TEXT("that pawn leaving"), [&] { Other->SetActorLocation(Here + FVector(0.0, -300.0, 0.0)); }, true},
		{TEXT("a blocking pawn moving far off"), [&] { Move(Other, FVector(5.0, 0.0, 0.0)); }, false},
		{TEXT("the floor rising by 1"), [&] { Move(Platform, FVector(0.0, 0.0, 1.0)); }, true},
		{TEXT("the floor's collision switched off"),
			[&] {
				TArray<UPrimitiveComponent*> Bodies;
				Platform->GetComponents(Bodies);
				for (UPrimitiveComponent* Body : Bodies)
				{
					Body->SetCollisionEnabled(ECollisionEnabled::NoCollision);
				}
			},
			true},
	};
	for (const auto& Case : Changes)
	{
		Case.Change();
		// Read in every round, because the fresh probe at the end of the previous one raised the
		// counter as well.
		const int32 Probes = Movement->FloorProbes;
		Movement->FindFloor(Here, Kept);
		EXPECT_EQ(Movement->FloorProbes, Probes + (Case.bProbesAgain ? 1 : 0)) << Case.What;
		FFindFloorResult Fresh;
		Movement->ComputeFloorDist(Here, Reach, Reach, Fresh, Radius, nullptr);
		// Compared with plain equality, floats included: the kept answer must be the very result a
		// probe gives now, not one close to it.
		EXPECT_EQ(Kept.bBlockingHit, Fresh.bBlockingHit) << Case.What;
		EXPECT_EQ(Kept.bWalkableFloor, Fresh.bWalkableFloor) << Case.What;
		EXPECT_EQ(Kept.bLineTrace, Fresh.bLineTrace) << Case.What;
		EXPECT_EQ(Kept.FloorDist, Fresh.FloorDist) << Case.What;
		EXPECT_EQ(Kept.LineDist, Fresh.LineDist) << Case.What;
		EXPECT_EQ(Kept.HitResult.GetComponent(), Fresh.HitResult.GetComponent()) << Case.What;
		EXPECT_EQ(Kept.HitResult.ImpactNormal, Fresh.HitResult.ImpactNormal) << Case.What;
	}
	// The last row switched the platform's collision off, so the kept answer must have become "no
	// floor" and not stayed at the last good one.
	EXPECT_FALSE(Kept.IsWalkableFloor());
}

namespace
{
	// Counts the transform notices it is given.
	class UNoticedComponent : public USceneComponent
	{
		AW_CLASS(UNoticedComponent, USceneComponent)

	public:
		int32 Notices = 0;

	protected:
		// Counts calls only, so a change that reaches a component in two steps shows as two
		// notices.
		void OnUpdateTransform() override { ++Notices; }
	};
}

// A transform set to the value it already holds (bit for bit) is no move: neither the component
// nor what hangs from it is told. Any other value is (-0 for 0 too), and tells both.
TEST(SceneComponentTransformTest, ASetterGivenTheValueItHoldsTellsNobody)
{
	UNoticedComponent* Parent = NewObject<UNoticedComponent>();
	UNoticedComponent* Child = NewObject<UNoticedComponent>();
	Parent->SetRelativeLocation(FVector(10.0, 20.0, 30.0));
	Parent->SetRelativeRotation(FRotator(0.0, 45.0, 0.0));
	Parent->SetRelativeScale3D(FVector(2.0, 2.0, 2.0));
	Child->AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform);
	Child->SetRelativeLocation(FVector(1.0, 0.0, 0.0));
	// The rows build on one another, and the final locations depend on all of them. The combined
	// world setter tells twice, for location and rotation, while the combined relative one tells
	// once. A change to the parent also reaches the child, but a change to the child never reaches
	// the parent.
	const struct
	{
		const TCHAR* What;
		TFunction<void()> Set;
		int32 ParentNotices;
		int32 ChildNotices;
	} Cases[] = {
		{TEXT("its own location"), [&] { Parent->SetRelativeLocation(Parent->GetRelativeLocation()); }, 0, 0},
		{TEXT("its own world location"), [&] { Parent->SetWorldLocation(Parent->GetComponentLocation()); }, 0, 0},
		{TEXT("its own rotation"), [&] { Parent->SetWorldRotation(Parent->GetComponentRotation()); }, 0, 0},
		{TEXT("its own scale"), [&] { Parent->SetRelativeScale3D(Parent->GetRelativeScale3D()); }, 0, 0},
		{TEXT("its own location and rotation"),
			[&] { Parent->SetRelativeLocationAndRotation(Parent->GetRelativeLocation(), Parent->GetRelativeRotation()); }, 0, 0},
		{TEXT("its own world location and rotation"),
			[&] { Parent->SetWorldLocationAndRotation(Parent->GetComponentLocation(), Parent->GetComponentRotation()); }, 0, 0},
		{TEXT("a move by nothing"), [&] { Parent->MoveComponent(FVector::ZeroVector, Parent->GetComponentRotation(), false); }, 0, 0},
		{TEXT("the child's own relative location"), [&] { Child->SetRelativeLocation(Child->GetRelativeLocation()); }, 0, 0},
		{TEXT("the child's own world rotation"), [&] { Child->SetWorldRotation(Child->GetComponentRotation()); }, 0, 0},
		{TEXT("a location one step of the last bit up"),
			[&] {
				const FVector L = Parent->GetRelativeLocation();
				// nextafter gives the closest representable number above Z. A comparison with a
				// tolerance would take it for the same value and tell nobody.
				Parent->SetRelativeLocation(FVector(L.X, L.Y, std::nextafter(L.Z, 1.0e9)));
			},
			1, 1},
		{TEXT("a roll of -0 for 0"),
			[&] {
				const FRotator R = Parent->GetRelativeRotation();
				// -0 and 0 are equal under ==, so this row passes only if the stored bits are
				// compared.
				Parent->SetRelativeRotation(FRotator(R.Pitch, R.Yaw, -0.0));
			},
			1, 1},
		{TEXT("a new scale"), [&] { Parent->SetRelativeScale3D(FVector(3.0, 3.0, 3.0)); }, 1, 1},
		{TEXT("a new location and rotation"),
			[&] { Parent->SetRelativeLocationAndRotation(FVector(5.0, 5.0, 5.0), FRotator(0.0, 90.0, 0.0)); }, 1, 1},
		{TEXT("a world location and rotation both new"),
			[&] { Parent->SetWorldLocationAndRotation(FVector(6.0, 5.0, 5.0), FRotator(0.0, 80.0, 0.0)); }, 2, 2},
		{TEXT("a move"), [&] { Parent->MoveComponent(FVector(1.0, 0.0, 0.0), Parent->GetComponentRotation(), false); }, 1, 1},
		{TEXT("the child moved alone"), [&] { Child->SetRelativeLocation(FVector(2.0, 0.0, 0.0)); }, 0, 1},
	};
	for (const auto& Case : Cases)
	{
		// Reset before each row, so the expected counts belong to that row alone.
		Parent->Notices = 0;
		Child->Notices = 0;
		Case.Set();
		EXPECT_EQ(Parent->Notices, Case.ParentNotices) << Case.What;
		EXPECT_EQ(Child->Notices, Case.ChildNotices) << Case.What;
	}
	// The parent goes to (5, 5, 5), then to (6, 5, 5), and the move adds 1 to X. The child's own
	// value is untouched by all of that, because it is relative to the parent.
	EXPECT_EQ(Parent->GetRelativeLocation(), FVector(7.0, 5.0, 5.0));
	EXPECT_EQ(Child->GetRelativeLocation(), FVector(2.0, 0.0, 0.0));
}

// A body set again where it stands: a character standing on it keeps its floor without a probe;
// the least real move is probed, and the floor kept after each equals a fresh probe.
TEST_F(CharacterTest, AFloorSetWhereItStandsIsNoChange)
{
	AActor* Platform = nullptr;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		Platform = It->GetName() == TEXT("Platform") ? *It : Platform;
	}
	ASSERT_NE(Platform, nullptr);
	ATestCharacter* Standing = SpawnCharacter(FVector(-1000.0, 0.0, 290.15));
	ASSERT_NE(Standing, nullptr);
	Harness.RunFrames(10);
	UTestMovement* Movement = static_cast<UTestMovement*>(Standing->GetCharacterMovement());
	ASSERT_EQ(Movement->MovementMode, MOVE_Walking);
	// Stops the character's own probing, so each round makes one floor question and the counter
	// can be compared exactly.
	Movement->SetComponentTickEnabled(false);
	USceneComponent* Root = Platform->GetRootComponent();
	ASSERT_NE(Root, nullptr);
	const FVector Here = Standing->GetActorLocation();
	const float Reach = UCharacterMovementComponent::MaxFloorDist + Movement->MaxStepHeight;
	const float Radius = Standing->GetCapsuleComponent()->GetScaledCapsuleRadius();
	// Kept as read, so that setting it again restores exactly the same bits. The last row relies
	// on this: the second return is then no change at all.
	const FVector Start = Root->GetComponentLocation();
	FFindFloorResult Kept;
	Movement->FindFloor(Here, Kept);

	const struct
	{
		const TCHAR* What;
		TFunction<void()> Change;
		bool bProbesAgain;
	} Changes[] = {
		{TEXT("its own location"), [&] { Root->SetWorldLocation(Root->GetComponentLocation()); }, false},
		{TEXT("the actor put where it stands"), [&] { Platform->SetActorLocation(Platform->GetActorLocation()); }, false},
		{TEXT("a swept move by nothing"), [&] { Root->MoveComponent(FVector::ZeroVector, Root->GetComponentRotation(), true); }, false},
		{TEXT("the least step up"), [&] { Root->SetWorldLocation(FVector(Start.X, Start.Y, std::nextafter(Start.Z, 1.0e9))); }, true},
		{TEXT("back where it was"), [&] { Root->SetWorldLocation(Start); }, true},
		{TEXT("back where it was again"), [&] { Root->SetWorldLocation(Start); }, false},
	};
	for (const auto& Case : Changes)
	{
		// Taken before the change, so a probe started by the move itself would show up as well.
		const int32 Probes = Movement->FloorProbes;
		Case.Change();
		Movement->FindFloor(Here, Kept);
		EXPECT_EQ(Movement->FloorProbes, Probes + (Case.bProbesAgain ? 1 : 0)) << Case.What;
		FFindFloorResult Fresh;
		Movement->ComputeFloorDist(Here, Reach, Reach, Fresh, Radius, nullptr);
		EXPECT_EQ(Kept.bWalkableFloor, Fresh.bWalkableFloor) << Case.What;
		EXPECT_EQ(Kept.FloorDist, Fresh.FloorDist) << Case.What;
		EXPECT_EQ(Kept.HitResult.GetComponent(), Fresh.HitResult.GetComponent()) << Case.What;
		EXPECT_EQ(Kept.HitResult.ImpactPoint, Fresh.HitResult.ImpactPoint) << Case.What;
	}
	EXPECT_TRUE(Kept.IsWalkableFloor());
}

// The movement's capsule and character are its updated component's and owner's as they stand:
// another updated component that is no capsule leaves it without one, a new capsule is taken up,
// a destroyed one is gone.
TEST_F(CharacterTest, TheMovementsCapsuleFollowsItsUpdatedComponent)
{
	ATestCharacter* Character = SpawnCharacter(FVector(0.0, 0.0, 100.0));
	ASSERT_NE(Character, nullptr);
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
	EXPECT_EQ(Movement->GetCapsule(), Capsule);
	EXPECT_EQ(Movement->GetCharacterOwner(), Character);
	USceneComponent* Plain = NewObject<USceneComponent>(Character);
	UCapsuleComponent* Second = NewObject<UCapsuleComponent>(Character);
	Movement->SetUpdatedComponent(Plain);
	// The capsule is looked up through the updated component, so a component that is no capsule
	// gives null. The character comes from the owner and stays the same through all of these
	// switches.
	EXPECT_EQ(Movement->GetCapsule(), nullptr);
	Movement->SetUpdatedComponent(Capsule);
	EXPECT_EQ(Movement->GetCapsule(), Capsule);
	Movement->SetUpdatedComponent(Second);
	EXPECT_EQ(Movement->GetCapsule(), Second);
	// The movement is not told of this. It must find out for itself that the component is gone and
	// return null instead of the old pointer.
	Second->DestroyComponent();
	EXPECT_EQ(Movement->GetCapsule(), nullptr);
	Movement->SetUpdatedComponent(Capsule);
	EXPECT_EQ(Movement->GetCapsule(), Capsule);
	EXPECT_EQ(Movement->GetCharacterOwner(), Character);
	// After all the switches the movement must still work with the original capsule, not just
	// report it.
	Harness.RunFrames(2);
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
}

// The floor is kept against the world's collision scene it was found in: a scene service that goes
// and is made again is looked up afresh, and the floor probed in the new scene.
TEST_F(CharacterTest, AReplacedCollisionSceneIsProbedAfresh)
{
	ATestCharacter* Standing = SpawnCharacter(FVector(-1000.0, 0.0, 290.15));
	ASSERT_NE(Standing, nullptr);
	UTestMovement* Movement = static_cast<UTestMovement*>(Standing->GetCharacterMovement());
	Harness.RunFrames(10);
	ASSERT_EQ(Movement->MovementMode, MOVE_Walking);
	const int32 Probes = Movement->FloorProbes;
	Harness.RunFrames(5);
	// Shows that the floor really was being kept before the scene is replaced. Otherwise the rise
	// in the count at the end would prove nothing.
	EXPECT_EQ(Movement->FloorProbes, Probes);

	UPhysicsSceneService* Old = World->GetWorldService<UPhysicsSceneService>();
	ASSERT_NE(Old, nullptr);
	// Retires the service while the character still keeps a floor found in its scene. The call to
	// Get then has to make a new one.
	Old->MarkAsGarbage();
	IPhysicsScene* Fresh = FPhysicsScenes::Get(World);
	ASSERT_NE(Fresh, nullptr);
	// Old is used only as an address to compare with. If the same service came back, the rest of
	// the test would not be about a replaced scene.
	ASSERT_NE(World->GetWorldService<UPhysicsSceneService>(), Old);
	Harness.RunFrames(1);
	// Only the new probe is required here; what it finds in the new scene is left open.
	EXPECT_GT(Movement->FloorProbes, Probes);
}
