// Root-motion sources on the character movement: exact paths, priorities, time-outs, removal and
// finish velocities, lift-off of a jump and its landing.
#include <gtest/gtest.h>

#include "Engine/Character/Character.h"
#include "Engine/Character/RootMotionSource.h"
#include "Engine/Framework/EngineTestHarness.h"

namespace
{
	class RootMotionSourceTest : public ::testing::Test
	{
	protected:
		static constexpr float Delta = FEngineTestHarness::DefaultDelta;

		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]}]})"));
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
			Character = World->SpawnActor<ACharacter>(FVector(0.0, 0.0, 90.15), FRotator::ZeroRotator);
			ASSERT_NE(Character, nullptr);
			Move = Character->GetCharacterMovement();
			Harness.RunFrames(2);
			ASSERT_EQ(Move->MovementMode, MOVE_Walking);
			StandZ = Character->GetActorLocation().Z;
		}

		TSharedPtr<FRootMotionSource_MoveToForce> MoveTo(const FVector& Target, float Duration, uint16 Priority = 1000)
		{
			auto Source = MakeShared<FRootMotionSource_MoveToForce>();
			Source->InstanceName = FName(TEXT("MoveTo"));
			Source->Priority = Priority;
			Source->Duration = Duration;
			Source->StartLocation = FVector(Character->GetActorLocation().X, Character->GetActorLocation().Y, 0.0);
			Source->TargetLocation = Target;
			return Source;
		}

		TSharedPtr<FRootMotionSource_ConstantForce> Constant(const FVector& Force, float Duration, uint16 Priority = 1000)
		{
			auto Source = MakeShared<FRootMotionSource_ConstantForce>();
			Source->InstanceName = FName(TEXT("Constant"));
			Source->Priority = Priority;
			Source->Duration = Duration;
			Source->Force = Force;
			return Source;
		}

		void RunFor(float Seconds) { Harness.RunFrames(int32(Seconds / Delta + 0.5f)); }

		FEngineTestHarness Harness;
		UWorld* World = nullptr;
		ACharacter* Character = nullptr;
		UCharacterMovementComponent* Move = nullptr;
		double StandZ = 0.0;
	};
}

TEST_F(RootMotionSourceTest, AMoveToForceReachesItsTargetExactlyAtItsDurationAndEndsWithItsFinishVelocity)
{
	auto Source = MoveTo(FVector(300.0, 0.0, 0.0), 0.5f);
	Source->FinishVelocityParams.Mode = ERootMotionFinishVelocityMode::SetVelocity;
	const uint16 ID = Move->ApplyRootMotionSource(Source);
	EXPECT_NE(ID, 0);
	EXPECT_TRUE(Move->HasRootMotionSources());
	// Half-way after half the time, on the straight line, on the floor.
	RunFor(0.25f);
	EXPECT_NEAR(Character->GetActorLocation().X, 150.0, 1e-3);
	EXPECT_NEAR(Character->GetActorLocation().Y, 0.0, 1e-6);
	EXPECT_NEAR(Character->GetActorLocation().Z, StandZ, 0.5);
	EXPECT_EQ(Move->MovementMode, MOVE_Walking);
	RunFor(0.25f);
	EXPECT_NEAR(Character->GetActorLocation().X, 300.0, 1e-3);
	EXPECT_FALSE(Move->HasRootMotionSources());
	EXPECT_EQ(Move->GetRootMotionSourceByID(ID), nullptr);
	// The set velocity (zero) stops it where it arrived.
	EXPECT_TRUE(Move->Velocity.IsNearlyZero(1e-6));
	RunFor(0.2f);
	EXPECT_NEAR(Character->GetActorLocation().X, 300.0, 1e-3);
}

TEST_F(RootMotionSourceTest, APartialLastTickStopsAConstantForceAtItsDurationUnlessDisabled)
{
	struct FCase
	{
		const char* Name;
		bool bDisablePartialEndTick;
		double ExpectedX;
	};
	// 0.1 s is 6.4 frames of 1/64 s: the seventh frame plays 0.4 of itself, or all of it.
	const FCase Cases[] = {{"partial", false, 30.0}, {"whole frames", true, 300.0 * 7.0 / 64.0}};
	for (const FCase& Case : Cases)
	{
		Character->SetActorLocation(FVector(0.0, 0.0, StandZ));
		Move->StopMovementImmediately();
		auto Source = Constant(FVector(300.0, 0.0, 0.0), 0.1f);
		Source->FinishVelocityParams.Mode = ERootMotionFinishVelocityMode::SetVelocity;
		if (Case.bDisablePartialEndTick)
		{
			Source->Settings.SetFlag(ERootMotionSourceSettingsFlags::DisablePartialEndTick);
		}
		Move->ApplyRootMotionSource(Source);
		RunFor(0.2f);
		EXPECT_NEAR(Character->GetActorLocation().X, Case.ExpectedX, 1e-3) << Case.Name;
		EXPECT_FALSE(Move->HasRootMotionSources()) << Case.Name;
	}
}

TEST_F(RootMotionSourceTest, TheHighestPriorityOverrideDrivesAndRemovalByNameOrAllEndsSources)
{
	auto Low = Constant(FVector(0.0, 640.0, 0.0), 5.0f, 500);
	auto High = Constant(FVector(640.0, 0.0, 0.0), 5.0f, 1000);
	High->InstanceName = FName(TEXT("High"));
	High->FinishVelocityParams.Mode = ERootMotionFinishVelocityMode::ClampVelocity;
	High->FinishVelocityParams.ClampVelocity = 64.0f;
	Move->ApplyRootMotionSource(Low);
	Move->ApplyRootMotionSource(High);
	Harness.RunFrames(1);
	EXPECT_NEAR(Character->GetActorLocation().X, 10.0, 1e-3);
	EXPECT_NEAR(Character->GetActorLocation().Y, 0.0, 1e-6);
	// Removing the higher one hands the move to the lower one; its end clamps the velocity.
	Move->RemoveRootMotionSource(FName(TEXT("High")));
	EXPECT_NEAR(Move->Velocity.Size(), 64.0, 1e-6);
	EXPECT_NE(Move->GetRootMotionSource(FName(TEXT("Constant"))), nullptr);
	Harness.RunFrames(1);
	EXPECT_NEAR(Character->GetActorLocation().Y, 10.0, 1e-3);
	// Removing a name that is not there changes nothing; removing all ends the rest.
	Move->RemoveRootMotionSource(FName(TEXT("Missing")));
	EXPECT_TRUE(Move->HasRootMotionSources());
	Move->RemoveAllRootMotionSources();
	EXPECT_FALSE(Move->HasRootMotionSources());
	EXPECT_EQ(Move->ApplyRootMotionSource(nullptr), 0);
}

TEST_F(RootMotionSourceTest, AJumpForceLiftsOffFollowsItsArcAndLandsItsDistanceAhead)
{
	auto Jump = MakeShared<FRootMotionSource_JumpForce>();
	Jump->InstanceName = FName(TEXT("Jump"));
	Jump->Priority = 500;
	Jump->Duration = 1.0f;
	Jump->Rotation = FRotator(30.0, 90.0, 0.0);
	Jump->Distance = 200.0f;
	Jump->Height = 150.0f;
	Move->ApplyRootMotionSource(Jump);
	RunFor(0.5f);
	// At the middle: half the distance along the yaw (the pitch is ignored), at the full height.
	EXPECT_EQ(Move->MovementMode, MOVE_Falling);
	EXPECT_NEAR(Character->GetActorLocation().X, 0.0, 1e-3);
	EXPECT_NEAR(Character->GetActorLocation().Y, 100.0, 1e-3);
	EXPECT_NEAR(Character->GetActorLocation().Z, StandZ + 150.0, 1e-3);
	// At its end: the distance ahead, back at the starting height.
	RunFor(0.5f);
	EXPECT_FALSE(Move->HasRootMotionSources());
	EXPECT_NEAR(Character->GetActorLocation().Y, 200.0, 1e-3);
	EXPECT_NEAR(Character->GetActorLocation().Z, StandZ, 1e-3);
	// Keeping the last velocity it comes down onto the floor and walks again.
	RunFor(0.3f);
	EXPECT_EQ(Move->MovementMode, MOVE_Walking);
	EXPECT_NEAR(Character->GetActorLocation().Z, StandZ, 0.5);
}

TEST_F(RootMotionSourceTest, AMoveToPathOffsetBendsTheWayButNotTheEnd)
{
	UCurveVector* Curve = NewObject<UCurveVector>();
	Curve->Keys = {{0.0f, FVector::ZeroVector}, {0.5f, FVector(0.0, 50.0, 0.0)}, {1.0f, FVector::ZeroVector}};
	auto Source = MoveTo(FVector(0.0, 320.0, 0.0), 0.5f);
	Source->PathOffsetCurve = Curve;
	Move->ApplyRootMotionSource(Source);
	RunFor(0.25f);
	// Facing +Y, the curve's +Y is the mover's right: -X in the world.
	EXPECT_NEAR(Character->GetActorLocation().X, -50.0, 1e-3);
	EXPECT_NEAR(Character->GetActorLocation().Y, 160.0, 1e-3);
	RunFor(0.25f);
	EXPECT_NEAR(Character->GetActorLocation().X, 0.0, 1e-3);
	EXPECT_NEAR(Character->GetActorLocation().Y, 320.0, 1e-3);
}
