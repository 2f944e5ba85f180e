// How a monster walks and finds its floor, on a small level: a platform (top at Z 0, X and Y within
// 400 and 1000 of the origin) with a wall across it at X -300 and a 30-unit step at Y 450..550,
// over a far ground at Z -2000. Which characters walk with the monster movement at all.
#include <gtest/gtest.h>

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterMovementComponent.h"
#include "Ashenwarden/Character/QVPetCharacter.h"
#include "Ashenwarden/Character/QVSPCharacter.h"
#include "Ashenwarden/Character/QVSoulCharacter.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	// Records the time each fall is given; a move along the floor can be made to knock the
	// character into the air after part of its way (as a hit reaction may).
	class UWalkProbeMovement : public UQVCharacterMovementComponent
	{
		AW_CLASS(UWalkProbeMovement, UQVCharacterMovementComponent)

	public:
		TArray<float> FallTimes;
		// Below 0: the plain move along the floor; else the share of the move travelled before the fall.
		double FallAfter = -1.0;

		void PhysFalling(float DeltaTime, int32 Iterations) override
		{
			FallTimes.Add(DeltaTime);
			Super::PhysFalling(DeltaTime, Iterations);
		}
		void MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult = nullptr) override
		{
			if (FallAfter < 0.0)
			{
				Super::MoveAlongFloor(InVelocity, DeltaSeconds, OutStepDownResult);
				return;
			}
			MoveUpdatedComponent(FVector(InVelocity.X, InVelocity.Y, 0.0) * double(DeltaSeconds) * FallAfter,
				GetUpdatedComponent()->GetComponentRotation(), false);
			SetMovementMode(MOVE_Falling);
		}
	};

	class AWalkTestMonster : public AQVCharacter
	{
		AW_CLASS(AWalkTestMonster, AQVCharacter)

	public:
		UClass* GetCharacterMovementClass() const override { return UWalkProbeMovement::StaticClass(); }
	};

	class QVCharacterWalkTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [
				{"Class": "StaticFloor", "Name": "Platform", "Location": [0, 0, 0], "Extent": [400, 1000, 50]},
				{"Class": "StaticFloor", "Name": "Wall", "Location": [-300, 0, 300], "Extent": [20, 400, 150]},
				{"Class": "StaticFloor", "Name": "Step", "Location": [0, 500, 30], "Extent": [400, 50, 15]},
				{"Class": "StaticFloor", "Name": "Ground", "Location": [0, 0, -2000]}]})"));
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
		}

		// A monster standing on the platform at (X, Y), walking by itself at Velocity with no
		// friction or braking; its floor found as the movement tick finds it.
		UWalkProbeMovement* Stand(double X, double Y, const FVector& Velocity)
		{
			AWalkTestMonster* Monster = World->SpawnActor<AWalkTestMonster>(FVector(X, Y, 88.0 + 2.15), FRotator::ZeroRotator);
			UWalkProbeMovement* Movement = Monster ? Monster->GetCharacterMovement<UWalkProbeMovement>() : nullptr;
			if (!Movement)
			{
				return nullptr;
			}
			Movement->bRunPhysicsWithNoController = true;
			Movement->GroundFriction = 0.0f;
			Movement->BrakingDecelerationWalking = 0.0f;
			Movement->MaxWalkSpeed = 10000.0f;
			Movement->MaxStepHeight = 45.0f;
			Movement->SetMovementMode(MOVE_Walking);
			Movement->FindFloor(Movement->GetUpdatedComponent()->GetComponentLocation(), Movement->CurrentFloor);
			Movement->Velocity = Velocity;
			return Movement;
		}

		static FVector At(const UWalkProbeMovement* Movement) { return Movement->GetUpdatedComponent()->GetComponentLocation(); }

		FEngineTestHarness Harness;
		UWorld* World = nullptr;
	};
}

TEST_F(QVCharacterWalkTest, OnlyMonstersAndThePetWalkWithTheMonsterMovement)
{
	struct FCase
	{
		const char* Name;
		ACharacter* Character;
		bool bMonsterMovement;
	};
	const FCase Cases[] = {
		{"soul", World->SpawnActor<AQVSoulCharacter>(FVector(0, 0, 300), FRotator::ZeroRotator), false},
		{"shadow player", World->SpawnActor<AQVSPCharacter>(FVector(100, 0, 300), FRotator::ZeroRotator), false},
		{"pet", World->SpawnActor<AQVPetCharacter>(FVector(200, 0, 300), FRotator::ZeroRotator), true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		ASSERT_NE(C.Character, nullptr);
		const UCharacterMovementComponent* Movement = C.Character->GetCharacterMovement();
		ASSERT_NE(Movement, nullptr);
		EXPECT_EQ(Cast<UQVCharacterMovementComponent>(Movement) != nullptr, C.bMonsterMovement);
		if (!C.bMonsterMovement)
		{
			EXPECT_EQ(Movement->GetClass(), UCharacterMovementComponent::StaticClass());
		}
	}
}

// A walk into the wall: the velocity becomes what the step travelled over its time, not the speed
// asked for. Without a controller (and no leave to walk without one) the monster stands still.
TEST_F(QVCharacterWalkTest, ABlockedWalksVelocityIsItsDisplacement)
{
	// The capsule's side is 10 units from the wall; a step of 0.05 s at 600 plans 30.
	UWalkProbeMovement* Movement = Stand(-280.0 + 34.0 + 10.0, 0.0, FVector(-600, 0, 0));
	ASSERT_NE(Movement, nullptr);
	ASSERT_TRUE(Movement->CurrentFloor.IsWalkableFloor());
	const FVector Before = At(Movement);
	Movement->PhysWalking(0.05f, 0);
	const FVector Moved = At(Movement) - Before;
	EXPECT_NEAR(Moved.X, -10.0, 0.5);
	EXPECT_NEAR(Movement->Velocity.X, Moved.X / 0.05, 1e-3);
	EXPECT_NEAR(Movement->Velocity.X, -200.0, 10.0);
	EXPECT_EQ(Movement->Velocity.Z, 0.0);
	EXPECT_TRUE(Movement->IsWalking());

	UWalkProbeMovement* Idle = Stand(0.0, -300.0, FVector(600, 0, 0));
	ASSERT_NE(Idle, nullptr);
	Idle->bRunPhysicsWithNoController = false;
	const FVector IdleAt = At(Idle);
	Idle->PhysWalking(0.05f, 0);
	EXPECT_EQ(At(Idle), IdleAt);
	EXPECT_EQ(Idle->Velocity, FVector::ZeroVector);
}

// A move along the floor that ends in a fall gives the fall the part of the step it did not
// travel: step x (1 - travelled / planned).
TEST_F(QVCharacterWalkTest, AFallGivesBackTheUntravelledTime)
{
	struct FCase
	{
		double Travelled;
		float Expected;
	};
	const FCase Cases[] = {{0.5, 0.025f}, {0.0, 0.05f}, {1.0, 0.0f}};
	double Y = -600.0;
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Travelled);
		UWalkProbeMovement* Movement = Stand(0.0, Y, FVector(600, 0, 0));
		Y += 200.0;
		ASSERT_NE(Movement, nullptr);
		Movement->FallAfter = C.Travelled;
		Movement->PhysWalking(0.05f, 0);
		EXPECT_TRUE(Movement->IsFalling());
		if (C.Expected > 0.0f)
		{
			ASSERT_EQ(Movement->FallTimes.Num(), 1);
			EXPECT_NEAR(Movement->FallTimes[0], C.Expected, 1e-6);
		}
		else
		{
			EXPECT_EQ(Movement->FallTimes.Num(), 0);
		}
	}
}

// A 30-unit step (within the step height) is climbed; the walk goes on at the step's height.
TEST_F(QVCharacterWalkTest, AWalkStepsUpALowStep)
{
	UWalkProbeMovement* Movement = Stand(0.0, 400.0, FVector(0, 300, 0));
	ASSERT_NE(Movement, nullptr);
	const double StartZ = At(Movement).Z;
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		Movement->PhysWalking(0.05f, 0);
	}
	EXPECT_TRUE(Movement->IsWalking());
	EXPECT_GT(At(Movement).Y, 450.0);
	EXPECT_NEAR(At(Movement).Z - StartZ, 30.0, 1.0);
}

// Over another character only, the line finds no floor (it sees world-static geometry alone), and
// with no floor accepted the distance is the sweep distance; over the platform the line finds it.
TEST_F(QVCharacterWalkTest, AFloorProbeOverAnotherCharacterFindsNoLineFloor)
{
	struct FCase
	{
		const char* Name;
		double X;
		double Z;
		bool bLineFloor;
	};
	// The other character stands (as placed) with its top 1 unit below the probing capsule's bottom,
	// 1.8 radii to the side: the sweep meets its shoulder, too steep to stand on. Sunk into the
	// platform, its top lies 46 above it, so the platform is within the line's reach.
	const FCase Cases[] = {{"over the far ground", 1000.0, -1000.0, false}, {"over the platform", 100.0, -42.0, true}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		AWalkTestMonster* Other = World->SpawnActor<AWalkTestMonster>(FVector(C.X, 0.0, C.Z), FRotator::ZeroRotator);
		UWalkProbeMovement* Movement = Stand(0.0, 0.0, FVector::ZeroVector);
		ASSERT_NE(Other, nullptr);
		ASSERT_NE(Movement, nullptr);
		Other->GetCharacterMovement()->Deactivate();
		const FVector Probe(C.X + 1.8 * 34.0, 0.0, C.Z + 2.0 * 88.0 + 1.0);
		Movement->GetUpdatedComponent()->SetWorldLocation(Probe);
		FFindFloorResult Floor;
		Movement->ComputeFloorDist(Probe, 50.0f, 50.0f, Floor, 34.0f);
		EXPECT_EQ(Floor.bLineTrace, C.bLineFloor);
		EXPECT_EQ(Floor.IsWalkableFloor(), C.bLineFloor);
		if (!C.bLineFloor)
		{
			EXPECT_TRUE(Floor.bBlockingHit);
			EXPECT_EQ(Floor.FloorDist, 50.0f);
		}
		Other->Destroy();
	}
}
