// The shooting skill: how many shots fly at whom, their fan directions and volley timings, homing
// and pass-through aims, the fallback to the skill base's hit, and the earth strike's finishing blow.
#include "ProjectileTestWorld.h"

#include "Ashenwarden/Skill/SkillShoot.h"
#include "Ashenwarden/Skill/Skill_EarthStrike.h"

using namespace AwSkillTest;

namespace
{
	// Skills of the content (action 1):
	//   40 Shoot 5 / 41 Shoot 2 / 42 Shoot 0 / 43 Shoot 6, ShootGroup 2, ShootInterval 0.2 / 44 a plain hit
	class SkillShootTest : public FProjectileWorld
	{
	protected:
		void WriteContent() override
		{
			// The base content goes first, so that the skills table written next is the one that
			// stands, whatever the base put at the same path.
			FProjectileWorld::WriteContent();
			Write("Tavik/Table/jsons/Skills.json", "{\"Class\": \"SkillsTable\", \"Rows\": [" + SkillRow(11, "TARGET", {{1, "Att$100"}}) + "," +
				SkillRow(40, "TARGET", {{1, "Att$100#Shoot$5"}}) + "," + SkillRow(41, "TARGET", {{1, "Att$100#Shoot$2"}}) + "," +
				SkillRow(42, "TARGET", {{1, "Att$100#Shoot$0"}}) + "," +
				SkillRow(43, "TARGET", {{1, "Att$100#Shoot$6#ShootGroup$2#ShootInterval$0.2"}}) + "," + SkillRow(44, "TARGET", {{1, "Att$100"}}) +
				"]}");
		}

		// A shooting skill of the hero with a wide search and the given projectile class.
		template <typename TSkill = USkillShoot>
		TSkill* MakeShooter(ASkillTestCharacter* Hero, int32 SkillRowID, UClass* Projectile)
		{
			TSkill* Skill = Cast<TSkill>(NewObject<USkillBase>(Hero, TSkill::StaticClass()));
			Skill->ProjectileClass_ = Projectile;
			// A search of 2000 cm reaches the monsters of these tests where they are first placed,
			// the farthest being 1100 cm away.
			Skill->DefaultHitRange.Radius = 2000.0f;
			Skill->DefaultHitRange.ShapeType = EHitCollisionShape::Sphere;
			// Binds owner and row. It must come before GetSkillRow and before SkillID is used as a
			// key, since both depend on the row.
			Skill->SetSkillData(Hero, SkillRowID);
			if (const FSkillRow* Row = Skill->GetSkillRow())
			{
				// The hero also needs the row in its own tables, because the skill is created here
				// directly and not through AddSkill.
				Hero->SkillTables_.Add(Row->SkillID, *Row);
			}
			Hero->Skills.Add(Skill->SkillID, Skill);
			return Skill;
		}

		// The projectiles launched since Before (the manager's list in launch order is not kept).
		TArray<AProjectileBase*> Flying() const
		{
			// The manager's list can hold projectiles that carry no launch data. bDataSetting
			// picks out those that were set up for a flight.
			TArray<AProjectileBase*> Out;
			for (AProjectileBase* Each : Manager->GetProjectiles())
			{
				if (Each->bDataSetting)
				{
					Out.Add(Each);
				}
			}
			return Out;
		}

		static double YawOf(const FVector& Direction) { return FRotator::NormalizeAxis(Direction.Rotation().Yaw); }
	};
}

TEST_F(SkillShootTest, TheShootValueFixesHowManyFlyAndAtWhom)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 2000.0));
	TArray<ASkillTestCharacter*> Monsters;
	// The distances from the hero rise with the index: 300, 500, 700, 900 and 1100 cm. The
	// farthest two are therefore the last two.
	const FVector Places[] = {FVector(300.0, 0.0, 2000.0), FVector(0.0, 500.0, 2000.0), FVector(-700.0, 0.0, 2000.0), FVector(0.0, -900.0, 2000.0),
		FVector(1100.0, 0.0, 2000.0)};
	for (const FVector& At : Places)
	{
		Monsters.Add(Spawn(99, At));
	}
	RunLoads();
	struct FCase
	{
		const char* Name;
		int32 Row;
		int32 Candidates;
		int32 Expected;
	};
	// Shots are shared out evenly and rounded up: 5 shots at 2 candidates give 3 each, so 6 fly
	// and not 5.
	const FCase Cases[] = {
		{"Shoot 5 with 2 candidates: each three times", 40, 2, 6},
		{"Shoot 2 with 5 candidates: the two farthest", 41, 5, 2},
		{"Shoot 0 with 5 candidates: all of them", 42, 5, 5},
	};
	for (const FCase& Case : Cases)
	{
		for (int32 Index = 0; Index < Monsters.Num(); ++Index)
		{
			// Only the first candidates stand within the search.
			Monsters[Index]->SetActorLocation(Index < Case.Candidates ? Places[Index] : Places[Index] + FVector(50000.0, 0.0, 0.0));
		}
		USkillShoot* Skill = MakeShooter(Hero, Case.Row, ANormalTestProjectile::StaticClass());
		// At this speed the shots hardly move, so none lands and vanishes before it is counted.
		Skill->ProjectileData_.Speed = 1.0f;
		Hero->SetActiveSkill(Skill->SkillID);
		Skill->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
		const TArray<AProjectileBase*> Shots = Flying();
		EXPECT_EQ(Shots.Num(), Case.Expected) << Case.Name;
		if (Case.Row == 41)
		{
			TSet<FString> Aimed;
			for (const AProjectileBase* Shot : Shots)
			{
				for (const ASkillTestCharacter* Monster : Monsters)
				{
					// The launch order is not kept, so a shot is matched to a monster by where it
					// aims. The set makes two shots at the same monster show up as one name.
					if (Shot->ProjectileData_.TargetLocation.Equals(Monster->GetActorLocation(), 0.01))
					{
						Aimed.Add(Monster->GetName());
					}
				}
			}
			EXPECT_EQ(Aimed, TSet<FString>({Monsters[3]->GetName(), Monsters[4]->GetName()})) << Case.Name;
		}
		// Shots left over from this case would be counted by Flying() in the next one. The short
		// run lets their removal take effect.
		Manager->ClearProjectiles();
		RunFor(0.05f);
		Skill->StopSkill();
	}
}

TEST_F(SkillShootTest, VolleysLeaveInGroupsAtTheirIntervalAlongTheFan)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 2000.0));
	Spawn(99, FVector(400.0, 0.0, 2000.0));
	Spawn(99, FVector(-400.0, 0.0, 2000.0));
	Spawn(99, FVector(0.0, 400.0, 2000.0));
	RunLoads();
	// With the facing at yaw 0 the angles of the fan can be read directly as world yaws.
	Hero->SetActorRotation(FRotator::ZeroRotator);
	USkillShoot* Skill = MakeShooter(Hero, 43, AThroughTestProjectile::StaticClass());
	Skill->ProjectileData_.Speed = 1.0f;
	Skill->ProjectileSpace_ = 50.0f;
	Hero->SetActiveSkill(Skill->SkillID);
	const float Start = Now();
	Skill->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);

	// 6 shots at 3 candidates (each twice): ShootGroup 2 gives volleys of two, 0.2 s apart; shots 0
	// and 3 leave at once, 1 and 4 after 0.2 s, 2 and 5 after 0.4 s. Pass-through shots fly along
	// the fan: the facing turned by 30, 90, ... 330 degrees.
	TMap<AProjectileBase*, float> Launched;
	for (int32 Frame = 0; Frame < 40; ++Frame)
	{
		// Checked before the frame is run, so the volley that leaves at once is noted at time 0.
		for (AProjectileBase* Shot : Flying())
		{
			// A shot is noted when first seen, which can be a frame after its launch. The
			// comparison of times below therefore allows one frame.
			if (!Launched.Contains(Shot))
			{
				Launched.Add(Shot, Now() - Start);
			}
		}
		Harness.RunFrames(1);
	}
	ASSERT_EQ(Launched.Num(), 6);
	TArray<double> Yaws;
	TArray<float> Times;
	for (const auto& [Shot, Time] : Launched)
	{
		const FVector Direction = Shot->ProjectileData_.TargetLocation - Shot->StartLocation_;
		EXPECT_NEAR(Direction.Size(), 1000.0, 0.01) << "a pass-through shot aims 1000 cm ahead";
		EXPECT_NEAR((Shot->StartLocation_ - Hero->GetActorLocation()).Size2D(), 50.0, 0.01) << "it starts ProjectileSpace_ out";
		double Yaw = YawOf(Direction);
		// YawOf gives values from -180 to 180. Adding 360 to the negative ones, such as -150 to
		// 210, lets them be sorted in the order of the fan.
		Yaws.Add(Yaw < 0.0 ? Yaw + 360.0 : Yaw);
		Times.Add(Time);
	}
	Yaws.Sort();
	// Six shots divide the circle into steps of 60 degrees, and the first stands half a step, 30
	// degrees, off the facing.
	const double Expected[] = {30.0, 90.0, 150.0, 210.0, 270.0, 330.0};
	for (int32 Index = 0; Index < 6; ++Index)
	{
		EXPECT_NEAR(Yaws[Index], Expected[Index], 0.01);
	}
	Times.Sort();
	const float ExpectedTimes[] = {0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f};
	for (int32 Index = 0; Index < 6; ++Index)
	{
		EXPECT_NEAR(Times[Index], ExpectedTimes[Index], Delta + 1e-4f);
	}
}

TEST_F(SkillShootTest, OneCandidateIsShotAlongTheFacingAndHomingShotsAimAhead)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 2000.0));
	// About 424 cm away at 45 degrees. An aim point 1000 cm out can thus not be mistaken for the
	// monster's own place.
	ASkillTestCharacter* Monster = Spawn(99, FVector(300.0, 300.0, 2000.0));
	RunLoads();
	struct FCase
	{
		const char* Name;
		bool bHoming;
	};
	for (const FCase& Case : {FCase{"aimed at the target", false}, FCase{"homing", true}})
	{
		USkillShoot* Skill = MakeShooter(Hero, 40, ANormalTestProjectile::StaticClass());
		Skill->ProjectileData_.Speed = 1.0f;
		Skill->IsHomingShoot_ = Case.bHoming;
		Hero->SetActiveSkill(Skill->SkillID);
		Skill->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
		const TArray<AProjectileBase*> Shots = Flying();
		ASSERT_EQ(Shots.Num(), 5) << Case.Name << ": Shoot 5 at one candidate";
		for (const AProjectileBase* Shot : Shots)
		{
			if (Case.bHoming)
			{
				// A homing shot follows its target through HomingTarget, so its TargetLocation
				// only gives the direction in which it sets out.
				EXPECT_EQ(Shot->ProjectileData_.HomingTarget.Get(), Monster) << Case.Name;
				EXPECT_NEAR((Shot->ProjectileData_.TargetLocation - Shot->StartLocation_).Size(), 1000.0, 0.01) << Case.Name;
			}
			else
			{
				EXPECT_TRUE(Shot->ProjectileData_.TargetLocation.Equals(Monster->GetActorLocation(), 0.01)) << Case.Name;
				EXPECT_EQ(Shot->ProjectileData_.HomingTarget.Get(), nullptr) << Case.Name;
			}
			EXPECT_EQ(Shot->ProjectileData_.TeamID, 1) << Case.Name;
			EXPECT_EQ(Shot->HitSkillData_.SkillID, 40) << Case.Name << ": the skill's hit record travels with the shot";
		}
		Manager->ClearProjectiles();
		RunFor(0.05f);
		Skill->StopSkill();
	}
}

TEST_F(SkillShootTest, ShotsLandTheSkillsHitsAndAnActionWithoutShootHitsAsTheSkillBase)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	ASkillTestCharacter* Monster = Spawn(99, FVector(500.0, 0.0, 100.0));
	RunLoads();
	USkillShoot* Skill = MakeShooter(Hero, 41, ANormalTestProjectile::StaticClass());
	Hero->SetActiveSkill(Skill->SkillID);
	Skill->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	// Asked before a frame has run: the event itself deals no hit when the action shoots, the
	// projectiles do so on landing.
	EXPECT_TRUE(Hero->Hits.IsEmpty()) << "the shots are still in flight";
	RunFor(0.5f);
	ASSERT_EQ(Hero->Hits.Num(), 2) << "Shoot 2 at one candidate";
	EXPECT_EQ(Hero->Hits[0].Victim, Monster->GetName());
	EXPECT_EQ(Hero->Hits[0].SkillID, 41);
	EXPECT_FLOAT_EQ(Hero->Hits[0].DamageWeight, 1.0f) << "Att$100 from the script";
	// Each shot takes its own hit id, unlike the timed repeats of one hit, which share theirs.
	EXPECT_NE(Hero->Hits[0].HitUID, Hero->Hits[1].HitUID);

	Hero->Hits.Reset();
	USkillShoot* Plain = MakeShooter(Hero, 44, ANormalTestProjectile::StaticClass());
	// Narrower than the shooter's search, but the monster at 500 cm is still inside, so the
	// fallback hit can reach it.
	Plain->DefaultHitRange.Radius = 600.0f;
	Hero->SetEnemyPresent(Monster);
	// The script of row 44 has no Shoot entry. That alone sends the action to the base's hit,
	// although a projectile class is set.
	EXPECT_FALSE(Plain->IsShootAction(1));
	Hero->SetActiveSkill(Plain->SkillID);
	Plain->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	EXPECT_TRUE(Flying().IsEmpty());
	EXPECT_EQ(Hero->Hits.Num(), 1) << "the range hit of the skill base, at once";
}

TEST_F(SkillShootTest, StoppingTheSkillCancelsVolleysNotYetFiredAndNoOwnerShootsNothing)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 2000.0));
	Spawn(99, FVector(400.0, 0.0, 2000.0));
	RunLoads();
	USkillShoot* Skill = MakeShooter(Hero, 43, ANormalTestProjectile::StaticClass());
	// The first volley has to stay in the air for the whole test, since the count of flying shots
	// is compared before and after the stop.
	Skill->ProjectileData_.Speed = 1.0f;
	Hero->SetActiveSkill(Skill->SkillID);
	Skill->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	const int32 First = Flying().Num();
	// Six shots at one candidate in groups of two make three volleys. The first leaves at once;
	// the others wait for 0.2 s and 0.4 s.
	EXPECT_EQ(First, 2);
	Skill->StopSkill();
	// Past the 0.4 s at which the last volley would have left.
	RunFor(0.6f);
	EXPECT_EQ(Flying().Num(), First);

	// Never given to SetSkillData, so it has neither owner nor row. It is started all the same, to
	// leave the missing owner as the reason that nothing flies.
	USkillShoot* Orphan = NewObject<USkillShoot>(Hero);
	Orphan->ProjectileClass_ = ANormalTestProjectile::StaticClass();
	Orphan->StartSkill(1, 1);
	TArray<AQVCharacter*> Targets;
	FHitParam Hit;
	Orphan->CreateShootData(Targets, Hit, 0.0f, 0);
	// The shoot event is called directly, as a volley timer would, and is even handed the hero.
	// The skill's own owner is what counts.
	Orphan->OnShootEvent(1, 1, 1, Hero);
	EXPECT_EQ(Flying().Num(), First) << "a shooting skill bound to no owner has nothing to shoot from";
}

TEST_F(SkillShootTest, EarthStrikeFinishesOffEnemiesAtFivePercentButNoBoss)
{
	ASkillTestCharacter* Hero = Spawn(1, FVector(0.0, 0.0, 100.0));
	ASkillTestCharacter* Weak = Spawn(99, FVector(150.0, 0.0, 100.0));
	ASkillTestCharacter* Strong = Spawn(99, FVector(0.0, 150.0, 100.0));
	// The world boss is a boss character, though it does not count as a raid or gold boss.
	AQVCharacter* Boss = SpawnBoss(FVector(-150.0, 0.0, 100.0));
	ASSERT_NE(Boss, nullptr);
	RunLoads();
	// Row 44 is a plain hit, so the strike goes through the base's range hit and no projectile has
	// to land first.
	USkill_EarthStrike* Skill = MakeShooter<USkill_EarthStrike>(Hero, 44, ANormalTestProjectile::StaticClass());
	Skill->DefaultHitRange.Radius = 400.0f;
	// With an attack of 1 the ordinary damage cannot account for 40000 health, so the death of the
	// weak monster must come from the finishing blow.
	Hero->Attack = 1;
	Hero->UpdateStat();
	// 1000000 health: left at 4 % and 50 % before the strike (the world boss's health follows its
	// phases: none are set here, so its share of health reads as nothing left).
	Weak->Status->SetCurrentHP(FBigInteger(40000));
	// Half of its health lies far above the 5 percent limit, so this monster is hit but must
	// survive.
	Strong->Status->SetCurrentHP(FBigInteger(500000));
	Hero->SetEnemyPresent(Weak);
	Hero->SetActiveSkill(Skill->SkillID);
	Skill->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
	// Counts the boss as well. It was struck like the others, so its survival below is not due to
	// being out of reach.
	EXPECT_EQ(Hero->Cach_HitTargets.Num(), 3) << "the immediate range hit reached all three";
	EXPECT_TRUE(Weak->IsDead());
	EXPECT_FALSE(Strong->IsDead());
	// Its share of health reads as nothing left, which lies under the limit. Being a boss
	// character is what spares it.
	EXPECT_FALSE(Boss->IsDead());
}
