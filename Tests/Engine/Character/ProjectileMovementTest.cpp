// The projectile movement: the bounce rule (reflection damped by bounciness and friction), speed
// limit, gravity on the world clock, and StopSimulating.
#include <gtest/gtest.h>

#include "Engine/Character/ProjectileMovementComponent.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	// Checks the movement in two ways: bounce and speed-limit arithmetic on a bare component with
	// no actor, then one flight of a spawned actor through a booted harness world. For the flight,
	// this actor supplies a sphere as its root and holds the movement that carries it.
	class AProjectileTestActor : public AActor
	{
		AW_CLASS(AProjectileTestActor, AActor)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			SetRootComponent(CreateDefaultSubobject<USphereComponent>(FName(TEXT("Body"))));
			Movement = CreateDefaultSubobject<UProjectileMovementComponent>(FName(TEXT("Movement")));
		}
		UProjectileMovementComponent* Movement = nullptr;
	};
}

TEST(ProjectileMovementTest, BounceReflectsAndDampsAlongTheNormalAndTheSurface)
{
	struct FCase
	{
		const char* Name;
		FVector Velocity;
		FVector Normal;
		float Bounciness;
		float Friction;
		bool bAngleFriction;
		FVector Expected;
	};
	// The part of the velocity going into the surface is reversed and scaled by the bounciness,
	// and the sliding part loses the friction: (100, 100, 0) gives -100 * 0.5 = -50 and 100 * (1 -
	// 0.2) = 80. With angle friction, 100 in over 200 along halves 0.2 to 0.1, so 200 becomes 180.
	const FCase Cases[] = {
		{"straight into a wall", FVector(100, 0, 0), FVector(-1, 0, 0), 0.5f, 0.2f, false, FVector(-50, 0, 0)},
		{"at an angle, friction on the slide", FVector(100, 100, 0), FVector(-1, 0, 0), 0.5f, 0.2f, false, FVector(-50, 80, 0)},
		{"friction scaled by the angle", FVector(100, 200, 0), FVector(-1, 0, 0), 0.5f, 0.2f, true, FVector(-50, 180, 0)},
		{"moving away from the surface: unchanged", FVector(-100, 0, 0), FVector(-1, 0, 0), 0.5f, 0.2f, false, FVector(-100, 0, 0)},
		{"no bounciness: slides", FVector(0, 0, -100), FVector(0, 0, 1), 0.0f, 0.0f, false, FVector(0, 0, 0)},
	};
	// One component serves every case, so each pass must set all three settings again.
	UProjectileMovementComponent* Movement = NewObject<UProjectileMovementComponent>(nullptr);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Movement->Bounciness = Case.Bounciness;
		Movement->Friction = Case.Friction;
		Movement->bBounceAngleAffectsFriction = Case.bAngleFriction;
		FHitResult Hit;
		Hit.Normal = Case.Normal;
		const FVector Result = Movement->ComputeBounceDelta(Hit, Case.Velocity);
		EXPECT_NEAR(Result.X, Case.Expected.X, 1e-3);
		EXPECT_NEAR(Result.Y, Case.Expected.Y, 1e-3);
		EXPECT_NEAR(Result.Z, Case.Expected.Z, 1e-3);
	}
	// Set after the loop, so this cap plays no part in the bounce cases. The input below has
	// length 500 and must shrink to 50.
	Movement->MaxSpeed = 50.0f;
	EXPECT_NEAR(Movement->LimitVelocity(FVector(300, 400, 0)).Size(), 50.0, 1e-4);
	Movement->MarkAsGarbage();
}

TEST(ProjectileMovementTest, FlightFallsOnTheWorldClockAndStopsWhenAsked)
{
	FEngineTestHarness Harness;
	Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
	ASSERT_TRUE(Harness.Boot());
	AProjectileTestActor* Shot = Harness.GetWorld()->SpawnActor<AProjectileTestActor>(FVector(0, 0, 1000), FRotator(0, 90, 0));
	ASSERT_NE(Shot, nullptr);
	UProjectileMovementComponent* Movement = Shot->Movement;
	Movement->Velocity = FVector(100, 0, 0);
	Movement->SetActive(true, true);
	Harness.RunFrames(64);
	// Launched along the actor's forward (local space, yaw 90: +Y), falling under gravity for 1 s.
	EXPECT_NEAR(Shot->GetActorLocation().X, 0.0, 1e-3);
	EXPECT_NEAR(Shot->GetActorLocation().Y, 100.0, 0.5);
	// The drop is half of 980 times one second squared, 490.
	EXPECT_NEAR(Shot->GetActorLocation().Z, 1000.0 - 490.0, 1.0);
	int32 Stops = 0;
	// Bound after the flight, so the count covers just the explicit stop.
	Movement->OnProjectileStop.AddLambda([&Stops](const FHitResult&) { ++Stops; });
	Movement->StopSimulating(FHitResult());
	EXPECT_EQ(Stops, 1);
	EXPECT_EQ(Movement->Velocity, FVector::ZeroVector);
	EXPECT_EQ(Movement->GetUpdatedComponent(), nullptr);
	const FVector Stopped = Shot->GetActorLocation();
	// Eight frames are 1/8 s: even from rest, gravity would pull it down about 7.7 units, so an
	// exact match proves that it no longer moves.
	Harness.RunFrames(8);
	EXPECT_EQ(Shot->GetActorLocation(), Stopped);
}
