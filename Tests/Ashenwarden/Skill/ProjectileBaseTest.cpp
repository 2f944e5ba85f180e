// Projectiles in a test level: flight (straight, arc, homing, delayed), hits by rule, the pool and the
// projectile manager, and a stage change's clear-up.
#include "ProjectileTestWorld.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Engine/Framework/GameplayStatics.h"

using namespace AwSkillTest;

namespace
{
	// These tests fire projectiles through the fixture's Launch, which takes an instance from the
	// manager's pool and hands it its flight data, then advance the world with RunFor and read the
	// hits recorded on the shooter. The arc test alone needs no world and checks the engine's
	// velocity against Ballistic. Flight, hit rule, life span and return to the pool are read from
	// the projectile itself, which stays readable after its return because the pool keeps it.
	// Instances are reused, so several tests return a shot before launching again, to show that
	// nothing of one flight leaks into the next.
	class ProjectileTest : public FProjectileWorld
	{
	};

	// The position of a ballistic flight after T seconds.
	FVector Ballistic(const FVector& Start, const FVector& Velocity, double GravityZ, double T)
	{
		// GravityZ carries its sign: with -980 the last term pulls the point down by 490 units
		// after one second.
		return Start + Velocity * T + FVector(0.0, 0.0, 0.5 * GravityZ * T * T);
	}
}

TEST(ProjectileArcTest, TheCustomArcPassesThroughTheTargetOrGivesNoSolution)
{
	struct FCase
	{
		const char* Name;
		FVector Start;
		FVector End;
		float Arc;
		bool bSolvable;
	};
	// The last two rows have no answer for different reasons: one has no horizontal distance to
	// arc over, the other aims along the line to the target, and gravity drops any finite shot
	// below that line.
	const FCase Cases[] = {
		{"level ground", FVector(0.0, 0.0, 0.0), FVector(1000.0, 0.0, 0.0), 0.5f, true},
		{"target below", FVector(0.0, 0.0, 200.0), FVector(600.0, 300.0, 0.0), 0.5f, true},
		{"target above, steep arc", FVector(0.0, 0.0, 0.0), FVector(500.0, 0.0, 200.0), 0.3f, true},
		{"straight above", FVector(0.0, 0.0, 0.0), FVector(0.0, 0.0, 500.0), 0.5f, false},
		{"aimed straight at a higher target", FVector(0.0, 0.0, 0.0), FVector(500.0, 0.0, 200.0), 1.0f, false},
	};
	for (const FCase& Case : Cases)
	{
		// Starts non-zero so that the zero check on the failure path shows the call cleared its
		// output, not that it left it untouched.
		FVector Velocity(1.0, 1.0, 1.0);
		const bool bSolved = UGameplayStatics::SuggestProjectileVelocity_CustomArc(nullptr, Velocity, Case.Start, Case.End, -980.0f, Case.Arc);
		EXPECT_EQ(bSolved, Case.bSolvable) << Case.Name;
		if (!bSolved)
		{
			EXPECT_EQ(Velocity, FVector::ZeroVector) << Case.Name;
			// Nothing is left to check without a velocity, and the flight time below would divide
			// by a horizontal speed of zero.
			continue;
		}
		const double Horizontal = (Case.End - Case.Start).Size2D();
		// Gravity does not touch the horizontal speed, so distance over speed gives the moment of
		// arrival. A velocity of 700 across and 700 up covers 1000 units in about 1.43 s, in which
		// it climbs 1000 and falls 0.5 * 980 * 1.43 * 1.43, about 1000, and so ends on level
		// ground.
		const double Time = Horizontal / Velocity.Size2D();
		EXPECT_TRUE(Ballistic(Case.Start, Velocity, -980.0, Time).Equals(Case.End, 0.01)) << Case.Name;
	}
}

TEST_F(ProjectileTest, ANormalShotHitsItsEnemyOnceAndGoesBackToThePool)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	ASkillTestCharacter* Monster = Spawn(99, FVector(600.0, 0.0, 100.0));
	RunLoads();
	ANormalTestProjectile* Shot = Launch<ANormalTestProjectile>(Hero, FVector(50.0, 0.0, 100.0), Monster->GetActorLocation());
	ASSERT_NE(Shot, nullptr);
	EXPECT_TRUE(Shot->bDataSetting);
	EXPECT_EQ(Manager->GetProjectiles().Num(), 1);
	EXPECT_FLOAT_EQ(Shot->Movement_->ProjectileGravityScale, 0.0f);
	const FVector Aim = (Monster->GetActorLocation() - FVector(50.0, 0.0, 100.0)).GetSafeNormal();
	EXPECT_TRUE(Shot->Movement_->Velocity.Equals(Aim * 2000.0, 0.01)) << "the default speed straight at the aim point";
	// The monster's centre is 550 units away, under 0.28 s at this speed, so the 0.5 s below
	// covers the flight and its hit. The 3 s life span is still far off, so the return to the pool
	// can only come from the hit.
	RunFor(0.5f);
	EXPECT_EQ(Victims(Hero), TArray<FString>({Monster->GetName()}));
	EXPECT_FALSE(Shot->IsSpawnedInPool()) << "a Normal projectile goes back after its hit";
	EXPECT_FALSE(Shot->bDataSetting);
	EXPECT_EQ(Manager->GetProjectiles().Num(), 0) << "it left the manager's list on its way back";
}

TEST_F(ProjectileTest, FriendsTriggerNothingAndThroughShotsHitEveryEnemyOnce)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	// Same team as the shooter and directly in the line of fire, so the shot has to pass through
	// it to reach either enemy.
	ASkillTestCharacter* Friend = Spawn(1, FVector(300.0, 0.0, 100.0));
	ASkillTestCharacter* Near = Spawn(99, FVector(600.0, 0.0, 100.0));
	ASkillTestCharacter* Far = Spawn(99, FVector(900.0, 0.0, 100.0));
	RunLoads();
	AThroughTestProjectile* Shot = Launch<AThroughTestProjectile>(Hero, FVector(50.0, 0.0, 100.0), FVector(1500.0, 0.0, 100.0));
	ASSERT_NE(Shot, nullptr);
	// At 2000 units a second the shot covers 1200 units and stands near X 1250, beyond both
	// enemies.
	RunFor(0.6f);
	EXPECT_EQ(Victims(Hero), TArray<FString>({Near->GetName(), Far->GetName()}));
	EXPECT_TRUE(Friend->Hits.IsEmpty());
	EXPECT_TRUE(Shot->IsSpawnedInPool()) << "a Through projectile flies on";
	// Brings the flight to 3.6 s in total, past the 3 s life span.
	RunFor(3.0f);
	EXPECT_FALSE(Shot->IsSpawnedInPool()) << "and goes back when its 3 s life span ends";
	EXPECT_EQ(Victims(Hero).Num(), 2);
}

TEST_F(ProjectileTest, ThroughIntervalHitsWhoStaysInsideEveryTenthOfASecond)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	Spawn(99, FVector(300.0, 0.0, 100.0));
	RunLoads();
	FProjectileData Data;
	// So slow that the shot stays inside the monster for the whole window; at the default 2000 it
	// would be out again before the first interval had passed.
	Data.Speed = 1.0f;
	AIntervalTestProjectile* Shot = Launch<AIntervalTestProjectile>(Hero, FVector(300.0, 0.0, 100.0), FVector(400.0, 0.0, 100.0), Data);
	ASSERT_NE(Shot, nullptr);
	RunFor(0.55f);
	const int32 Hits = Hero->Hits.Num();
	// In 0.55 s the begin overlap and the intervals at 0.1 to 0.5 s make six hits; the bounds
	// leave room for one more or less, depending on how the frames fall.
	EXPECT_GE(Hits, 5) << "the begin overlap and one hit every 0.1 s";
	EXPECT_LE(Hits, 7);
}

TEST_F(ProjectileTest, ARangeShotExplodesAtAWallAndLimitsItsTargets)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	TArray<ASkillTestCharacter*> Monsters;
	for (int32 Index = 0; Index < 5; ++Index)
	{
		// The row runs from X 600 to 840 at Y 200. Measured from a burst at (700, 0, 0), the
		// farthest monster is sqrt(140 * 140 + 200 * 200 + 100 * 100), about 264 units away, so
		// all five lie inside the 300 radius.
		Monsters.Add(Spawn(99, FVector(600.0 + 60.0 * Index, 200.0, 100.0)));
	}
	RunLoads();
	struct FCase
	{
		const char* Name;
		int32 TargetNum;
		int32 Expected;
	};
	// A target number of 0 means no limit, not no targets.
	const FCase Cases[] = {{"everyone in the area", 0, 5}, {"two chosen at random", 2, 2}};
	for (const FCase& Case : Cases)
	{
		// Hits pile up on the hero across cases; without the reset the second case would count
		// seven instead of two.
		Hero->Hits.Reset();
		// Aimed down at the floor beside the group: the floor stops it and it explodes there.
		ARangeTestProjectile* Shot = Launch<ARangeTestProjectile>(Hero, FVector(700.0, 0.0, 100.0), FVector(700.0, 0.0, -100.0));
		ASSERT_NE(Shot, nullptr) << Case.Name;
		// Set after Launch, which has already initialised the shot, and before RunFor, during
		// which it reaches the floor and reads the limit. Both cases write it, as the pool may
		// hand the same instance out again.
		Shot->HitData_.RangeHitTargetNum = Case.TargetNum;
		RunFor(0.2f);
		EXPECT_EQ(Hero->Hits.Num(), Case.Expected) << Case.Name;
		// A set drops duplicates, so a size of 1 means that every victim carries the same hit id.
		TSet<int32> Uids;
		for (const FHitRecord& Hit : Hero->Hits)
		{
			Uids.Add(Hit.HitUID);
		}
		EXPECT_EQ(Uids.Num(), 1) << Case.Name << ": one explosion, one hit id";
		EXPECT_FALSE(Shot->IsSpawnedInPool()) << Case.Name;
	}
}

TEST_F(ProjectileTest, ADelayedLaunchWaitsInPlaceAndLivesDelayPlusThreeSeconds)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	ASkillTestCharacter* Monster = Spawn(99, FVector(120.0, 0.0, 100.0));
	RunLoads();
	FProjectileData Data;
	Data.ShootDelay = 1.5f;
	// Starts inside the monster: the overlap during the wait counts for nothing.
	ANormalTestProjectile* Shot = Launch<ANormalTestProjectile>(Hero, FVector(120.0, 0.0, 100.0), FVector(1000.0, 0.0, 100.0), Data);
	ASSERT_NE(Shot, nullptr);
	// The wait is added to the life span, 1.5 + 3 = 4.5 s, so a delayed shot does not lose flight
	// time while it stands still.
	EXPECT_NEAR(Shot->GetLifeSpanPool(), 4.5f, 0.05f);
	RunFor(1.4f);
	EXPECT_TRUE(Hero->Hits.IsEmpty());
	EXPECT_TRUE(Shot->GetActorLocation().Equals(FVector(120.0, 0.0, 100.0), 0.01)) << "it waits in place";
	// The clock now reads 1.7 s, 0.2 s after the launch.
	RunFor(0.3f);
	EXPECT_EQ(Victims(Hero), TArray<FString>({Monster->GetName()})) << "at launch the monster inside begins to overlap anew";
}

TEST_F(ProjectileTest, ArcsFlyUnderTheirOwnGravityAndAStraightLaunchAfterwardsDoesNotFall)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	RunLoads();
	FProjectileData Arc;
	Arc.ProjectileMoveType = EProjectileMoveType::Parabola;
	ANormalTestProjectile* Shot = Launch<ANormalTestProjectile>(Hero, FVector(0.0, 0.0, 100.0), FVector(1000.0, 0.0, 100.0), Arc);
	ASSERT_NE(Shot, nullptr);
	EXPECT_GT(Shot->Movement_->ProjectileGravityScale, 0.0f);
	EXPECT_GT(Shot->Movement_->Velocity.Z, 0.0) << "an arc of 0.5 leaves upwards";
	// The projectile's own gravity figure and the movement component's scale have to agree, the
	// scale being relative to 980.
	EXPECT_NEAR(Shot->TestGravity_, Shot->Movement_->ProjectileGravityScale * 980.0f, 0.01f);
	// Back in the pool, this instance can be the one the next launch receives, with the arc's
	// gravity still on it unless the launch resets it.
	Shot->ReturnToPool();

	struct FCase
	{
		const char* Name;
		EProjectileMoveType Move;
		FVector Target;
	};
	// The second row has no arc solution, as there is no horizontal distance; the launch then
	// falls back to a straight flight without gravity.
	const FCase Cases[] = {
		{"straight after a parabola", EProjectileMoveType::Straight, FVector(1000.0, 0.0, 100.0)},
		{"a parabola to a point straight above", EProjectileMoveType::Parabola, FVector(0.0, 0.0, 900.0)},
	};
	for (const FCase& Case : Cases)
	{
		FProjectileData Data;
		Data.ProjectileMoveType = Case.Move;
		ANormalTestProjectile* Next = Launch<ANormalTestProjectile>(Hero, FVector(0.0, 0.0, 100.0), Case.Target, Data);
		ASSERT_NE(Next, nullptr) << Case.Name;
		EXPECT_FLOAT_EQ(Next->Movement_->ProjectileGravityScale, 0.0f) << Case.Name;
		const FVector Expected = (Case.Target - FVector(0.0, 0.0, 100.0)).GetSafeNormal() * 2000.0;
		EXPECT_TRUE(Next->Movement_->Velocity.Equals(Expected, 0.01)) << Case.Name;
		RunFor(0.25f);
		// A quarter of a second covers 500 units. Leftover gravity at full scale would pull the
		// shot about 31 units down in that time, well beyond the tolerance of 5.
		EXPECT_TRUE(Next->GetActorLocation().Equals(FVector(0.0, 0.0, 100.0) + Expected * 0.25, 5.0)) << Case.Name;
		Next->ReturnToPool();
	}
}

TEST_F(ProjectileTest, HomingFollowsItsTargetUntilItDiesAndAnOldTargetsDeathChangesNothingLater)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	// The two targets stand on opposite sides of a launch along X, so the sign of the sideways
	// velocity tells which one is followed.
	ASkillTestCharacter* First = Spawn(99, FVector(0.0, 800.0, 100.0));
	ASkillTestCharacter* Second = Spawn(99, FVector(0.0, -800.0, 100.0));
	RunLoads();
	FProjectileData Data;
	Data.HomingTarget = First;
	ALongLivedTestProjectile* Shot = Launch<ALongLivedTestProjectile>(Hero, FVector(0.0, 0.0, 100.0), FVector(1000.0, 0.0, 100.0), Data);
	ASSERT_NE(Shot, nullptr);
	EXPECT_TRUE(Shot->Movement_->bIsHomingProjectile);
	EXPECT_FLOAT_EQ(Shot->Movement_->HomingAccelerationMagnitude, 20000.0f);
	EXPECT_TRUE(Shot->IsBoundToHomingTarget());
	// Long enough to bend the path but too short to reach the target 800 units away, which would
	// end the flight before the checks below.
	RunFor(0.05f);
	EXPECT_GT(Shot->Movement_->Velocity.Y, 0.0) << "it turns towards its target";
	Shot->ReturnToPool();
	EXPECT_FALSE(Shot->IsBoundToHomingTarget()) << "the return to the pool drops the binding";

	Data.HomingTarget = Second;
	ALongLivedTestProjectile* Again = Launch<ALongLivedTestProjectile>(Hero, FVector(0.0, 0.0, 100.0), FVector(1000.0, 0.0, 100.0), Data);
	// The checks on the first target's death mean something only on the same instance, since a
	// leftover binding would live there.
	ASSERT_EQ(Again, Shot) << "the one pooled instance again";
	// The former target dies first, while the current one still lives; in the other order the
	// homing would already be off and a stale binding would go unnoticed.
	First->SetState(ECharState::CS_Death, 0);
	EXPECT_TRUE(Again->Movement_->bIsHomingProjectile) << "the former target's death leaves this flight alone";
	Second->SetState(ECharState::CS_Death, 0);
	// No time passes after the death, so the homing has to end within the state change itself and
	// not on a later tick.
	EXPECT_FALSE(Again->Movement_->bIsHomingProjectile) << "its own target's death ends the homing";
	EXPECT_TRUE(Again->IsSpawnedInPool()) << "and it flies on";

	Data.HomingTarget = Second;
	Again->ReturnToPool();
	ALongLivedTestProjectile* AtDead = Launch<ALongLivedTestProjectile>(Hero, FVector(0.0, 0.0, 100.0), FVector(1000.0, 0.0, 100.0), Data);
	ASSERT_NE(AtDead, nullptr);
	EXPECT_FALSE(AtDead->Movement_->bIsHomingProjectile) << "a target dead at launch gives a straight flight";
}

TEST_F(ProjectileTest, PoolLifeSpansComeFromTheClassAndAClearUpSticksToNoLaterFlight)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	RunLoads();
	struct FCase
	{
		const char* Name;
		UClass* Class;
		float LifeSpan;
	};
	const FCase Cases[] = {
		{"no life span of its own", ANormalTestProjectile::StaticClass(), 3.0f},
		{"five seconds of its own", ALongLivedTestProjectile::StaticClass(), 5.0f},
	};
	for (const FCase& Case : Cases)
	{
		Manager->AddNewProjectile(Case.Class);
		// Spawned without InitProjectile, so the life span read below is set by taking the
		// projectile from the pool, not by its flight data. The height keeps it clear of the floor
		// and the hero.
		AProjectileBase* Shot = Manager->SpawnProjectile(Case.Class, Hero, FTransform(FRotator::ZeroRotator, FVector(0.0, 0.0, 3000.0)));
		ASSERT_NE(Shot, nullptr) << Case.Name;
		EXPECT_NEAR(Shot->GetLifeSpanPool(), Case.LifeSpan, 0.05f) << Case.Name;
		AProjectileBase* Same = Shot;
		// Two steps: the list is emptied inside the call, while the projectiles go back a moment
		// later through a life span cut to 0.01 s.
		Manager->ClearProjectiles();
		EXPECT_EQ(Manager->GetProjectiles().Num(), 0) << Case.Name << ": the list empties at once";
		RunFor(0.05f);
		EXPECT_FALSE(Same->IsSpawnedInPool()) << Case.Name << ": back within 0.01 s";
		AProjectileBase* Later = Manager->SpawnProjectile(Case.Class, Hero, FTransform(FRotator::ZeroRotator, FVector(0.0, 0.0, 3000.0)));
		ASSERT_NE(Later, nullptr) << Case.Name;
		// Fails if the shortened 0.01 s stays on the pooled instance or replaces the class's
		// value.
		EXPECT_NEAR(Later->GetLifeSpanPool(), Case.LifeSpan, 0.05f) << Case.Name << ": the next flight has the class's life span again";
		Later->ReturnToPool();
	}
}

TEST_F(ProjectileTest, TheManagerListsEachInstanceOnceAndIgnoresStrangers)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	RunLoads();
	Manager->AddNewProjectile(ANormalTestProjectile::StaticClass());
	// Adding a class fills the shared pool with 20 instances before the first one is asked for.
	EXPECT_EQ(Spawner->GetSharedObjectPool()->GetObjectArray().Num(), 20);
	AProjectileBase* Shot = Manager->SpawnProjectile(ANormalTestProjectile::StaticClass(), Hero, FTransform::Identity);
	ASSERT_NE(Shot, nullptr);
	EXPECT_EQ(Shot->GetOwner(), Hero);
	Manager->RemoveProjectile(nullptr);
	// Made directly by the world, so neither the pool nor the manager's list knows it.
	AProjectileBase* Stranger = World->SpawnActor<ANormalTestProjectile>(ANormalTestProjectile::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
	Manager->RemoveProjectile(Stranger);
	// Removing null or an unlisted projectile leaves the list as it was, with the one spawned shot
	// in it once.
	EXPECT_EQ(Manager->GetProjectiles(), TArray<AProjectileBase*>({Shot}));
	EXPECT_EQ(Manager->SpawnProjectile(USkillBase::StaticClass(), Hero, FTransform::Identity), nullptr) << "not a projectile class";
	EXPECT_EQ(Manager->SpawnProjectile(nullptr, Hero, FTransform::Identity), nullptr);
	// No pool holds this one, so the test removes it itself.
	Stranger->Destroy();
}

TEST_F(ProjectileTest, AStageChangeClearsEveryProjectile)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	RunLoads();
	TArray<AProjectileBase*> Shots;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// Separate lanes high above the floor and a class that lives 5 s: no hit and no expiry can
		// take these shots back before the clear-up does.
		Shots.Add(Launch<ALongLivedTestProjectile>(Hero, FVector(0.0, 100.0 * Index, 2000.0), FVector(1000.0, 100.0 * Index, 2000.0)));
		ASSERT_NE(Shots.Last(), nullptr);
	}
	// What a stage change does first.
	UBattleStageManager* Stages = NewObject<UBattleStageManager>();
	// This stage manager is new and was told of no shot, so the clear-up has to find the
	// projectiles without its help.
	Stages->ClearBattle();
	Stages->MarkAsGarbage();
	// Covers the 0.01 s after which cleared projectiles return; the stage manager is already
	// marked as garbage, so the return does not depend on it.
	RunFor(0.05f);
	for (AProjectileBase* Shot : Shots)
	{
		EXPECT_FALSE(Shot->IsSpawnedInPool());
	}
	EXPECT_EQ(Manager->GetProjectiles().Num(), 0);
}
