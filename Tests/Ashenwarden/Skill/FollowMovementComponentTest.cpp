// The follow movement (offset follow and orbit) and the floor decal's pinning to the floor plane,
// on actors of an engine world ticked at 1/64 s.
#include <gtest/gtest.h>

#include "Ashenwarden/Skill/FloorDecalComponent.h"
#include "Ashenwarden/Skill/FollowMovementComponent.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/World.h"

namespace
{
	// Serves as both target and follower: a bare root moved by the follow component, with a floor
	// decal attached to it.
	class AFollowTestActor : public AActor
	{
		AW_CLASS(AFollowTestActor, AActor)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			// The root has to exist before the decal is attached to it below.
			Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
			SetRootComponent(Root);
			Follow = CreateDefaultSubobject<UFollowMovementComponent>(TEXT("Follow"));
			Decal = CreateDefaultSubobject<UFloorDecalComponent>(TEXT("FloorDecalComponent"));
			// Being attached, the decal moves with the actor, height included, until its own tick
			// starts to pin it.
			Decal->SetupAttachment(Root);
		}
		USceneComponent* Root = nullptr;
		UFollowMovementComponent* Follow = nullptr;
		UFloorDecalComponent* Decal = nullptr;
	};

	class FollowMovementTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
			ASSERT_TRUE(Harness.Boot());
			FActorSpawnParameters Params;
			Target = Harness.GetWorld()->SpawnActor<AFollowTestActor>(nullptr, FVector(500.0, -200.0, 50.0), FRotator::ZeroRotator, Params);
			Follower = Harness.GetWorld()->SpawnActor<AFollowTestActor>(nullptr, FVector(10.0, 20.0, 30.0), FRotator::ZeroRotator, Params);
			ASSERT_TRUE(Target && Follower);
			// Only the follower may move by itself; the target stays wherever a test puts it.
			Target->Follow->SetComponentTickEnabled(false);
		}

		FEngineTestHarness Harness;
		AFollowTestActor* Target = nullptr;
		AFollowTestActor* Follower = nullptr;
	};

	// Compares axis by axis, so a failure names the coordinate that is off.
	void ExpectNear(const FVector& A, const FVector& B, double Tolerance = 1e-3)
	{
		EXPECT_NEAR(A.X, B.X, Tolerance);
		EXPECT_NEAR(A.Y, B.Y, Tolerance);
		EXPECT_NEAR(A.Z, B.Z, Tolerance);
	}
}

TEST_F(FollowMovementTest, DefaultsAndNoTargetLeaveTheFollowerAlone)
{
	const UFollowMovementComponent& F = *Follower->Follow;
	EXPECT_EQ(F.FollowType_, EFollowType::None);
	EXPECT_TRUE(F.LocationOffset_.IsZero());
	EXPECT_DOUBLE_EQ(F.RotationRate.Yaw, 180.0);
	EXPECT_TRUE(F.bRotationInLocalSpace);
	EXPECT_DOUBLE_EQ(Follower->Decal->WantHeight_, 5.0);
	EXPECT_FALSE(Follower->Decal->IsComponentTickEnabled());

	// Everything for an orbit is set except the target. In these 32 frames, half a second, the
	// default 180 degrees per second would have given a quarter turn.
	Follower->Follow->FollowType_ = EFollowType::Satellite;
	Follower->Follow->LocationOffset_ = FVector(100.0, 0.0, 0.0);
	Harness.RunFrames(32);
	ExpectNear(Follower->GetActorLocation(), FVector(10.0, 20.0, 30.0));
	EXPECT_DOUBLE_EQ(Follower->GetActorRotation().Yaw, 0.0);
}

// FollowType_ keeps its default None, which with a target set means plain offset follow. The place
// is target plus offset, renewed each frame: 50 + 120 = 170 at first, then 0 + 120 = 120 after the
// target has moved.
TEST_F(FollowMovementTest, OffsetFollowTracksTheMovingTargetOnWorldAxes)
{
	Follower->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	Follower->Follow->TargetActor_ = Target;
	Follower->Follow->LocationOffset_ = FVector(0.0, 0.0, 120.0);
	Harness.RunFrames(1);
	ExpectNear(Follower->GetActorLocation(), FVector(500.0, -200.0, 170.0));
	Target->SetActorLocation(FVector(-40.0, 60.0, 0.0));
	Harness.RunFrames(1);
	ExpectNear(Follower->GetActorLocation(), FVector(-40.0, 60.0, 120.0));
	// The rotation is not touched in this mode.
	EXPECT_NEAR(Follower->GetActorRotation().Yaw, 90.0, 1e-6);
}

// The orbit, as a table: local or world spin, and with or without an offset. A half turn per second.
TEST_F(FollowMovementTest, SatelliteCirclesItsTargetFacingAway)
{
	struct FCase
	{
		bool bLocal;
		FVector Offset;
		double Seconds;
		FVector Expected;  // relative to the target
		double Yaw;
	};
	// At 180 degrees per second, 0.5 s is 90 degrees and takes the offset (100, 0, 0) to (0, 100,
	// 0); 2 s is a full turn back to the start. With no offset the follower sits on the target and
	// only spins.
	const FCase Cases[] = {
		{true, FVector(100.0, 0.0, 0.0), 0.5, FVector(0.0, 100.0, 0.0), 90.0},
		{true, FVector(100.0, 0.0, 0.0), 1.0, FVector(-100.0, 0.0, 0.0), 180.0},
		{true, FVector(100.0, 0.0, 0.0), 2.0, FVector(100.0, 0.0, 0.0), 0.0},
		{false, FVector(100.0, 0.0, 0.0), 0.5, FVector(0.0, 100.0, 0.0), 90.0},
		{true, FVector::ZeroVector, 0.5, FVector::ZeroVector, 90.0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "local " << Case.bLocal << " seconds " << Case.Seconds << " offset " << Case.Offset.X);
		// The heading goes back to zero for every case but the location does not: the follower's
		// place comes from the target, its heading and the offset, not from where it was.
		Follower->SetActorRotation(FRotator::ZeroRotator);
		Follower->Follow->TargetActor_ = Target;
		Follower->Follow->FollowType_ = EFollowType::Satellite;
		Follower->Follow->bRotationInLocalSpace = Case.bLocal;
		Follower->Follow->LocationOffset_ = Case.Offset;
		// 64 frames make a second, so half a second is 32 frames.
		Harness.RunFrames(int32(Case.Seconds * 64.0));
		ExpectNear(Follower->GetActorLocation() - Target->GetActorLocation(), Case.Expected, 1e-2);
		// Directions are compared instead of yaw angles, because 180 and -180 degrees are the same
		// heading.
		ExpectNear(Follower->GetActorForwardVector(), FRotator(0.0, Case.Yaw, 0.0).Vector(), 1e-3);
		// Without an offset the two share one location, and there is no direction away from the
		// target to compare with.
		if (!Case.Offset.IsZero())
		{
			// Its own X axis points away from the target.
			const FVector Away = (Follower->GetActorLocation() - Target->GetActorLocation()).GetSafeNormal();
			ExpectNear(Follower->GetActorForwardVector(), Away, 1e-3);
		}
	}
}

TEST_F(FollowMovementTest, FloorDecalHoldsFloorHeightOnlyWhileItTicks)
{
	UFloorDecalComponent* Decal = Follower->Decal;
	Follower->SetActorLocation(FVector(10.0, 20.0, 400.0));
	// The decal's tick is off by default, so it simply rides at the actor's height of 400.
	Harness.RunFrames(1);
	EXPECT_DOUBLE_EQ(Decal->GetComponentLocation().Z, 400.0);

	Decal->SetComponentTickEnabled(true);
	// The heights go up and down, yet the decal stays at WantHeight_, 5, in world space while X
	// and Y still follow the actor.
	for (const double Height : {400.0, 1200.0, 90.0})
	{
		Follower->SetActorLocation(FVector(-70.0, 33.0, Height));
		Harness.RunFrames(1);
		ExpectNear(Decal->GetComponentLocation(), FVector(-70.0, 33.0, 5.0));
	}
}
