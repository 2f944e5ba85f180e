// The pooled projectile component: launch at every take, stop at every hand-back, the movement's
// events passed on once per launch, and the flight itself (straight, ballistic, stop and bounce).
#include "PoolTestFixture.h"

#include "Ashenwarden/Battle/ObjectPool/PooledProjectile.h"

// A sphere that flies straight at 1000 units per second, with no gravity by default. It derives
// from APooledActor directly and not through TTraced, so the base's own pool hooks run and nothing
// is written to the trace.
class APoolTestProjectile : public APooledActor
{
	AW_CLASS(APoolTestProjectile, APooledActor)

public:
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		Body = CreateDefaultSubobject<USphereComponent>(FName(TEXT("Body")));
		// The radius enters the expected stopping point: the wall's near face is at x = 500 - 50 =
		// 450, so the centre halts at 440.
		Body->SetSphereRadius(10.0f, false);
		Body->SetCollisionProfileName(FName(TEXT("Pawn")), false);
		SetRootComponent(Body);
		Projectile = CreateDefaultSubobject<UPooledProjectile>(FName(TEXT("Projectile")));
		Projectile->ProjectileGravityScale = 0.0f;
		Projectile->InitialSpeed = 1000.0f;
		Projectile->MaxSpeed = 1000.0f;
	}
	USphereComponent* Body = nullptr;
	UPooledProjectile* Projectile = nullptr;
};

namespace
{
	class PooledProjectileTest : public FPoolTestBase
	{
	protected:
		// The extent is a half size, so the wall covers x 450 to 550, y -500 to 500 and z -400 to
		// 600, across the line of fire.
		FString MapJson() const override
		{
			return TEXT(R"({"Actors": [{"Class": "BlockingVolume", "Name": "Wall", "Location": [500, 0, 100], "Extent": [50, 500, 500]}]})");
		}

		// The base must run first because it creates the spawner, and the template must be swapped
		// before StartSpawner fills the pool. With a size of 1, the inactive object a test
		// configures is the one the next launch hands out.
		void SetUp() override
		{
			FPoolTestBase::SetUp();
			Spawner->ActorPool->TemplateClass = APoolTestProjectile::StaticClass();
			Spawner->ActorPool->PoolSize = 1;
			StartSpawner();
		}

		// Zero rotation makes +X the forward direction. The success flag is dropped, so tests
		// compare the returned pointer with the instance they expect.
		APoolTestProjectile* Launch(const FVector& From)
		{
			bool bOk = false;
			return Cast<APoolTestProjectile>(Take(Spawner->ActorPool, APoolTestProjectile::StaticClass(),
				FTransform(FRotator::ZeroRotator, From, FVector::OneVector), bOk));
		}
	};
}

TEST_F(PooledProjectileTest, TakeLaunchesAndReturnStopsWithoutPassingOnThatStop)
{
	APooledActor* Template = Spawner->ActorPool->GetInactiveObject();
	ASSERT_NE(Template, nullptr);
	Cast<APoolTestProjectile>(Template)->Projectile->Direction = FVector::ZeroVector;
	int32 Stops = 0;
	// The binding sits on the component and outlives the hand-back, so the same counter also
	// covers the second launch.
	Cast<APoolTestProjectile>(Template)->Projectile->OnProjectileStop.AddLambda([&Stops](const FHitResult&) { ++Stops; });

	APoolTestProjectile* Shot = Launch(FVector(0.0, 0.0, 100.0));
	ASSERT_EQ(Shot, Template);
	UProjectileMovementComponent* Movement = Shot->Projectile->GetMovementComponent();
	ASSERT_NE(Movement, nullptr);
	EXPECT_EQ(Shot->Projectile->Direction, FVector(1.0, 0.0, 0.0)) << "a zero direction becomes forward";
	EXPECT_EQ(Movement->OnProjectileStop.Num(), 1);
	EXPECT_EQ(Movement->OnProjectileBounce.Num(), 1);
	Harness.AdvanceSeconds(0.25);
	// 1000 units per second for 0.25 s gives 250, still well short of the wall.
	EXPECT_NEAR(Shot->GetActorLocation().X, 250.0, 1.0);
	EXPECT_NEAR(Shot->GetActorLocation().Z, 100.0, 1e-6);

	Shot->ReturnToPool();
	EXPECT_EQ(Stops, 0) << "the stop of a hand-back is not passed on";
	EXPECT_FALSE(Movement->IsActive());
	const FVector Parked = Shot->GetActorLocation();
	Harness.AdvanceSeconds(0.25);
	EXPECT_EQ(Shot->GetActorLocation(), Parked);

	// The next take reuses the movement with exactly one binding of each event; the flight
	// reaches the wall and that stop is passed on.
	Shot->Projectile->InitialSpeed = 2000.0f;
	// The cap is raised with the initial speed; left at 1000 it would hold the flight to the old
	// speed.
	Shot->Projectile->MaxSpeed = 2000.0f;
	APoolTestProjectile* Again = Launch(FVector(0.0, 0.0, 100.0));
	ASSERT_EQ(Again, Shot);
	EXPECT_EQ(Again->Projectile->GetMovementComponent(), Movement);
	EXPECT_EQ(Movement->OnProjectileStop.Num(), 1);
	EXPECT_FLOAT_EQ(Movement->InitialSpeed, 2000.0f) << "settings are copied at launch";
	// Half a second at 2000 would cover 1000 units, but the centre reaches 440 after 0.22 s and
	// stays there.
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(Stops, 1);
	EXPECT_NEAR(Again->GetActorLocation().X, 440.0, 2.0) << "stopped against the wall's face";
	EXPECT_TRUE(Movement->HasStoppedSimulation());
	Again->ReturnToPool();
}

TEST_F(PooledProjectileTest, BallisticFlightFallsAndABounceIsPassedOn)
{
	APoolTestProjectile* Shot = Cast<APoolTestProjectile>(Spawner->ActorPool->GetInactiveObject());
	ASSERT_NE(Shot, nullptr);
	Shot->Projectile->ProjectileGravityScale = 1.0f;
	// Zero means no speed limit, so gravity can add to the launch speed without being clamped.
	Shot->Projectile->MaxSpeed = 0.0f;
	Shot->Projectile->ShouldBounce = true;
	Shot->Projectile->Bounciness = 0.5f;
	Shot->Projectile->Friction = 0.0f;
	TArray<FVector> Bounces;
	Shot->Projectile->OnProjectileBounce.AddLambda([&Bounces](const FHitResult&, const FVector& Velocity) { Bounces.Add(Velocity); });
	ASSERT_EQ(Launch(FVector(0.0, 0.0, 500.0)), Shot);
	Harness.AdvanceSeconds(0.25);
	// x = v t, z = z0 - g t^2 / 2 with g = 980.
	EXPECT_NEAR(Shot->GetActorLocation().X, 250.0, 1.0);
	EXPECT_NEAR(Shot->GetActorLocation().Z, 500.0 - 0.5 * 980.0 * 0.25 * 0.25, 2.0);
	// Contact comes at about 0.44 s, at a height near 405 and so below the wall's top at 600. Half
	// the speed is kept on the way back, which leaves the shot near x = 285 at 0.75 s with nothing
	// else to hit, hence a single bounce.
	Harness.AdvanceSeconds(0.5);
	ASSERT_EQ(Bounces.Num(), 1);
	// The event carries the velocity from before the reflection, while the movement already holds
	// the reflected one; the opposite signs of X tell them apart.
	EXPECT_GT(Bounces[0].X, 0.0) << "the velocity at impact";
	EXPECT_LT(Shot->Projectile->GetMovementComponent()->Velocity.X, 0.0) << "reflected off the wall";
	Shot->ReturnToPool();
}
