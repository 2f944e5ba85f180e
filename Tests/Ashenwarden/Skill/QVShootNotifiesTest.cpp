// The shooting notifies: launch points, aims, turns and teams of UAN_Shoot and the start and target
// frames of UAN_ShootTargetting.
#include "ProjectileTestWorld.h"

#include "Ashenwarden/Character/Notifies/QVShootNotifies.h"
#include "Engine/Character/SkeletalMeshComponent.h"

using namespace AwSkillTest;

namespace
{
	// Fires the shooting notifies from a spawned caster and checks the projectile that comes out:
	// where it starts, what it aims at, and its delay and ground marker. Fire is the common path:
	// it triggers the notify and finds the new projectile by comparing the manager's list before
	// and after. The tests register the projectile class with the manager before they fire, and
	// set the present enemy when the shot should have one.
	class QVShootNotifiesTest : public FProjectileWorld
	{
	protected:
		AProjectileBase* Fire(UAN_Shoot* Notify, ASkillTestCharacter* Caster)
		{
			// Held as a copy, because the shot changes the manager's list. A projectile that was
			// already listed would not be reported, and a notify that fires nothing gives null, so
			// callers assert on the result.
			const TArray<AProjectileBase*> Before = Manager->GetProjectiles();
			Notify->Notify(Caster->GetMesh(), nullptr, FAnimNotifyEventReference());
			for (AProjectileBase* Each : Manager->GetProjectiles())
			{
				if (!Before.Contains(Each))
				{
					return Each;
				}
			}
			return nullptr;
		}
	};
}

TEST_F(QVShootNotifiesTest, AShotLeavesTheCapsuleTopTowardTheEnemyOrStraightAheadAndTurnsByItsRotation)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	RunLoads();
	Manager->AddNewProjectile(ANormalTestProjectile::StaticClass());
	UAN_Shoot* Notify = NewObject<UAN_Shoot>();
	Notify->ProjectileClass_ = ANormalTestProjectile::StaticClass();
	Notify->ProjectileData_.Speed = 1.0f;
	// The actor location is the centre of the capsule; adding the scaled half height gives its
	// top.
	const FVector Top = Hero->GetActorLocation() + FVector(0.0, 0.0, Hero->GetCapsuleComponent()->GetScaledCapsuleHalfHeight());

	AProjectileBase* Ahead = Fire(Notify, Hero);
	ASSERT_NE(Ahead, nullptr);
	EXPECT_TRUE(Ahead->StartLocation_.Equals(Top, 0.01)) << "no socket: the top of the capsule";
	EXPECT_TRUE(Ahead->ProjectileData_.TargetLocation.Equals(Top + Hero->GetActorForwardVector() * 1000.0, 0.01)) << "no enemy: straight ahead";
	EXPECT_EQ(Ahead->ProjectileData_.TeamID, 1);
	EXPECT_FALSE(Ahead->TestPlay_);

	// Placed straight along +Y and 200 cm higher than the hero. The height difference shows that
	// the aim takes X and Y from the enemy but keeps the launch height.
	ASkillTestCharacter* Monster = Spawn(99, FVector(0.0, 600.0, 300.0));
	RunLoads();
	Hero->SetEnemyPresent(Monster);
	Notify->IsHominShoot = true;
	AProjectileBase* AtEnemy = Fire(Notify, Hero);
	ASSERT_NE(AtEnemy, nullptr);
	EXPECT_NEAR(AtEnemy->ProjectileData_.TargetLocation.X, Monster->GetActorLocation().X, 0.01);
	EXPECT_NEAR(AtEnemy->ProjectileData_.TargetLocation.Y, Monster->GetActorLocation().Y, 0.01);
	EXPECT_NEAR(AtEnemy->ProjectileData_.TargetLocation.Z, Top.Z, 0.01) << "aimed at the launch height";
	EXPECT_EQ(AtEnemy->ProjectileData_.HomingTarget.Get(), Monster);

	struct FCase
	{
		const char* Name;
		FQuat Turn;
		double Yaw;
	};
	// The enemy on +Y gives an unturned yaw of 90 degrees, so a turn of 30 yields 120. A
	// quaternion and its negative are the same rotation, so (0, 0, 0, -1) has to leave the yaw at
	// 90.
	const FCase Cases[] = {
		{"30 degrees about Z", FQuat(FVector(0.0, 0.0, 1.0), FMath::DegreesToRadians(30.0)), 120.0},
		{"the negated identity", FQuat(0.0, 0.0, 0.0, -1.0), 90.0},
	};
	for (const FCase& Case : Cases)
	{
		Notify->ShootRot_ = Case.Turn;
		AProjectileBase* Turned = Fire(Notify, Hero);
		ASSERT_NE(Turned, nullptr) << Case.Name;
		EXPECT_NEAR((Turned->ProjectileData_.TargetLocation - Turned->StartLocation_).Rotation().Yaw, Case.Yaw, 0.01) << Case.Name;
	}
}

TEST_F(QVShootNotifiesTest, ATargetingShotLandsAtTheEnemysGroundPointWithItsDelay)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	ASkillTestCharacter* Monster = Spawn(99, FVector(500.0, 200.0, 100.0));
	RunLoads();
	Hero->SetEnemyPresent(Monster);
	Manager->AddNewProjectile(ANormalTestProjectile::StaticClass());
	UAN_ShootTargetting* Notify = NewObject<UAN_ShootTargetting>();
	Notify->ProjectileClass_ = ANormalTestProjectile::StaticClass();
	Notify->StartLocation_ = FVector(0.0, 0.0, 800.0);
	Notify->TargetLocationTarget_ = EShootLocationTarget::Enemy;
	// The expected Z is 20 although the enemy's actor stands at about 100: the offset counts from
	// the ground below the enemy, not from its centre.
	Notify->TargetLocation_ = FVector(0.0, 0.0, 20.0);
	Notify->ShootLauncherDelay_ = 0.5f;
	AProjectileBase* Shot = Fire(Notify, Hero);
	ASSERT_NE(Shot, nullptr);
	const FVector Enemy = Monster->GetActorLocation();
	EXPECT_TRUE(Shot->ProjectileData_.TargetLocation.Equals(FVector(Enemy.X, Enemy.Y, 20.0), 0.01));
	// The start height counts from the mesh origin, so the mesh's relative Z is added to the 800
	// cm offset.
	EXPECT_NEAR(Shot->StartLocation_.Z - Hero->GetActorLocation().Z, 800.0 + Hero->GetMesh()->GetRelativeLocation().Z, 0.01) << "above the feet";
	EXPECT_FLOAT_EQ(Shot->ProjectileData_.ShootDelay, 0.5f);
	// The life span includes the delay: of the 3.5 s, 0.5 s pass before the launch and 3 s remain
	// for the shot.
	EXPECT_NEAR(Shot->GetLifeSpanPool(), 3.5f, 0.05f);
}

// The landing point gets its ground marker 10 cm above height 0 by default, handed to the projectile;
// without a marker template the shot has none.
TEST_F(QVShootNotifiesTest, ATargetingShotMarksItsLandingPointOnTheGround)
{
	Write("Test/P_Decal.json", R"({"Class": "ParticleSystem", "Duration": 5.0})");
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	ASkillTestCharacter* Monster = Spawn(99, FVector(500.0, 200.0, 100.0));
	RunLoads();
	Hero->SetEnemyPresent(Monster);
	// A scale other than 1 shows that the marker takes over the caster's scale.
	Hero->SetActorScale3D(FVector(2.0, 2.0, 2.0));
	Manager->AddNewProjectile(ANormalTestProjectile::StaticClass());
	UAN_ShootTargetting* Notify = NewObject<UAN_ShootTargetting>();
	Notify->ProjectileClass_ = ANormalTestProjectile::StaticClass();
	Notify->TargetLocationTarget_ = EShootLocationTarget::Enemy;
	Notify->TargetLocation_ = FVector(0.0, 0.0, 20.0);
	// Fired before the template is set, so this first shot covers the case without a marker.
	AProjectileBase* Unmarked = Fire(Notify, Hero);
	ASSERT_NE(Unmarked, nullptr);
	EXPECT_EQ(Unmarked->TargetDecalFx_, nullptr);

	Notify->TargetDecalParticleTemplate_ = TSoftObjectPtr<UParticleSystem>(FSoftObjectPath(TEXT("/Game/Test/P_Decal.P_Decal")));
	AProjectileBase* Shot = Fire(Notify, Hero);
	ASSERT_NE(Shot, nullptr);
	UFXSystemComponent* Decal = Shot->TargetDecalFx_;
	ASSERT_NE(Decal, nullptr);
	const FVector Enemy = Monster->GetActorLocation();
	// The marker lies at 10 and not at the 20 of TargetLocation_: it shares X and Y with the
	// landing point but has its own height.
	EXPECT_TRUE(Decal->GetComponentLocation().Equals(FVector(Enemy.X, Enemy.Y, 10.0), 0.01));
	EXPECT_TRUE(Decal->GetComponentRotation().Equals(FRotator::ZeroRotator, 0.01));
	EXPECT_TRUE(Decal->GetComponentScale().Equals(FVector(2.0, 2.0, 2.0), 0.01));
	// With no parent the marker stays on the ground while the projectile flies.
	EXPECT_EQ(Decal->GetAttachParent(), nullptr);
	// Returning to the pool must drop the pointer, or the projectile would still hold this shot's
	// marker when it is reused.
	Shot->ReturnToPool();
	EXPECT_EQ(Shot->TargetDecalFx_, nullptr);
}
