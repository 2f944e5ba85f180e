// Skill choice and cool-downs of a battle character: targets by skill target and action type, reach
// in the horizontal plane, the cool-down gauge and count, the mana cost and the forced-skill queue.
#include <gtest/gtest.h>

#include <optional>

#include "QVCharacterTestWorld.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/StagesTable.h"

using namespace AwCharacterTest;

namespace
{
	// A character that keeps a record of skill 15 at a level.
	class AQVSkillRecordCharacter : public AQVCharacter
	{
		AW_CLASS(AQVSkillRecordCharacter, AQVCharacter)

	public:
		FSkillInfo Record;
		const FSkillInfo* GetSkillInfo(int32 SkillID) const override { return SkillID == 15 ? &Record : nullptr; }
	};

	// A stage whose monsters have 1000 HP.
	class FThousandHpStage : public IQVBattleStageServices
	{
	public:
		FThousandHpStage() { Stage.HP = FBigInteger(1000); }
		const FStageRow* GetStageRow() const override { return &Stage; }
		FStageRow Stage;
	};

	class QVCharacterSkillTest : public ::testing::Test
	{
	protected:
		FThousandHpStage StageServices;
		// Installed once the engine is up (its managers install their own stage services as they
		// start), and taken away before it goes down.
		std::optional<TScopedQVServices<IQVBattleStageServices>> StageScope;

		void SetUp() override
		{
			ASSERT_TRUE(World.Start());
			StageScope.emplace(StageServices);
			Caster = World.Spawn<AQVSkillRecordCharacter>(101, 99);
			World.RunLoads();
			ASSERT_TRUE(Caster->IsLoad_Completed_);
			Place(Caster, FVector(0.0, 0.0, 70.0), 40.0f);
			SetHealth(Caster, 1000);
			Caster->InitNextSkillTime(0.0f);
		}

		// A skill-less character of a team at a place, with a body radius and full health.
		AQVCharacter* Other(int32 TeamID, const FVector& Location, float BodyRadius = 60.0f)
		{
			AQVCharacter* C = World.Spawn(102, TeamID);
			Place(C, Location, BodyRadius);
			SetHealth(C, 1000);
			return C;
		}

		// Current health (the maximum is the stage's 1000).
		static void SetHealth(AQVCharacter* C, int32 HP) { C->GetCharacterStatus()->SetCurrentHP(FBigInteger(HP)); }

		static void Place(AQVCharacter* C, const FVector& Location, float BodyRadius)
		{
			C->SetActorLocation(Location);
			C->BodyRadius_ = BodyRadius;
		}

		void TearDown() override { StageScope.reset(); }

		FQVCharacterTestWorld World;
		AQVSkillRecordCharacter* Caster = nullptr;
	};
}

TEST_F(QVCharacterSkillTest, ReachIsMeasuredInThePlaneFromBothRadii)
{
	// Skill 16 (None, range 400): own radius 40 + 400 + the enemy's 60.
	struct FCase
	{
		double X;
		double Z;
		bool bInReach;
	};
	const FCase Cases[] = {{500.0, 70.0, true}, {500.0, 900.0, true}, {500.5, 70.0, false}};
	AQVCharacter* Enemy = Other(1, FVector(0.0));
	for (const FCase& C : Cases)
	{
		Enemy->SetActorLocation(FVector(C.X, 0.0, C.Z));
		Caster->SetEnemyPresent(Enemy);
		EXPECT_EQ(Caster->FindSkillTarget(16, true, true), C.bInReach ? Enemy : nullptr) << C.X << " " << C.Z;
	}
	// Unknown skills and a dead enemy give nothing.
	EXPECT_EQ(Caster->FindSkillTarget(99, true, true), nullptr);
	Enemy->SetActorLocation(FVector(100.0, 0.0, 70.0));
	Enemy->State_ = ECharState::CS_Death;
	EXPECT_EQ(Caster->FindSkillTarget(16, true, true), nullptr);
}

TEST_F(QVCharacterSkillTest, CandidatesAndTheBestOfThemBySkill)
{
	// TARGET (12, reach 40 + 120 + 60): the enemy's team, the first kept in list order; the present
	// enemy when it is among them.
	AQVCharacter* Near = Other(1, FVector(200.0, 0.0, 70.0));
	AQVCharacter* Far = Other(1, FVector(210.0, 0.0, 70.0));
	Other(1, FVector(400.0, 0.0, 70.0));
	Caster->SetEnemyPresent(Far);
	EXPECT_EQ(Caster->FindSkillTarget(12, false, true), Near);
	EXPECT_EQ(Caster->FindSkillTarget(12, true, true), Far);
	// SELF (17): the character itself, whatever the range.
	EXPECT_EQ(Caster->FindSkillTarget(17, true, true), Caster);

	// Highest armour, then the nearest of those (18): armours 300, 500, 500.
	struct FArmored
	{
		double X;
		int64 Armor;
	};
	TArray<AQVCharacter*> Armored;
	for (const FArmored& A : {FArmored{100.0, 300}, FArmored{-400.0, 500}, FArmored{0.0, 500}})
	{
		AQVCharacter* C = Other(2, FVector(A.X, 300.0, 70.0));
		C->GetCharacterStatus()->SetBasicStat64(EBasicStat64::ARMOR, A.Armor);
		Armored.Add(C);
	}
	Caster->SetEnemyPresent(Armored[0]);
	EXPECT_EQ(Caster->FindSkillTarget(18, true, true), Armored[2]);

	// TEAM heal (15): nobody below full health gives nothing; else the most wounded ally.
	AQVCharacter* Ally = Other(99, FVector(0.0, -200.0, 70.0));
	AQVCharacter* Hurt = Other(99, FVector(0.0, -300.0, 70.0));
	EXPECT_EQ(Caster->FindSkillTarget(15, true, true), nullptr);
	Ally->GetCharacterStatus()->SetCurrentHP(FBigInteger(600));
	Hurt->GetCharacterStatus()->SetCurrentHP(FBigInteger(400));
	EXPECT_EQ(Caster->FindSkillTarget(15, true, true), Hurt);
	EXPECT_EQ(Caster->GetMax_SkillRange(), 2000.0f);
}

TEST_F(QVCharacterSkillTest, CoolDownGaugeAndCount)
{
	const float Now = World.Now();
	EXPECT_EQ(Caster->SetNextSkillTime(16), Now + 4.0f);
	EXPECT_EQ(Caster->StartSkillTime_[16], Now);
	EXPECT_EQ(Caster->SetNextSkillTime(99), 0.0f);
	struct FCase
	{
		float Elapsed;
		float Remaining;
		float Gauge;
		int32 Count;
	};
	const FCase Cases[] = {
		{4.0f, 4.0f, 0.5f, 4}, {1.0f, 2.35f, -1.0f, 3}, {1.0f, 2.0f, -1.0f, 2}, {1.0f, 0.05f, -1.0f, 0}, {2.0f, 0.5f, 0.8f, 1},
		{2.0f, -0.5f, 1.0f, 0}, {0.0f, 0.0f, 1.0f, 0},
	};
	for (const FCase& C : Cases)
	{
		Caster->StartSkillTime_.Add(16, Now - C.Elapsed);
		Caster->NextSkillTime_.Add(16, Now + C.Remaining);
		if (C.Gauge >= 0.0f)
		{
			EXPECT_FLOAT_EQ(Caster->GetSkillCoolTimeGauge(16), C.Gauge) << C.Elapsed << " " << C.Remaining;
		}
		EXPECT_EQ(Caster->GetSkillCoolTimeCount(16), C.Count) << C.Elapsed << " " << C.Remaining;
	}
	EXPECT_EQ(Caster->GetSkillCoolTimeGauge(99), 0.0f);
	EXPECT_EQ(Caster->GetSkillCoolTimeCount(99), 0);

	// Every skill ready at once, or none until a later time; the start times stay.
	Caster->InitNextSkillTime(Now + 100.0f);
	EXPECT_EQ(Caster->ForceExecuteSkill(12), false);
	EXPECT_EQ(Caster->StartSkillTime_[16], Now);
	Caster->InitNextSkillTime(0.0f);
	for (const auto& Next : Caster->NextSkillTime_)
	{
		EXPECT_EQ(Next.Value, 0.0f) << Next.Key;
	}
}

TEST_F(QVCharacterSkillTest, ManaCostFollowsTheSkillRecordsLevel)
{
	struct FCase
	{
		int32 Level;
		int32 Cost;
	};
	// Skill 15: MinUseMP 10, UseMP 30, MaxLevel 10.
	for (const FCase& C : {FCase{0, 0}, FCase{5, 20}, FCase{7, 24}, FCase{10, 30}})
	{
		Caster->Record.Level = C.Level;
		EXPECT_EQ(Caster->Skill_UseMP(15), C.Cost) << C.Level;
	}
	EXPECT_EQ(Caster->Skill_UseMP(12), 0) << "no record of the skill";
}

TEST_F(QVCharacterSkillTest, ForcedSkillsPlayBlockWhileTheyCouldRunAndNeverRunOnesAreDropped)
{
	FLogLines Errors;
	const float Now = World.Now();
	Caster->AddForceSkillList(99);
	Caster->AddForceSkillList(19);
	Caster->AddForceSkillList(16);
	Caster->AddForceSkillList(12);
	// Without a present enemy skill 16 finds no target: it stays at the head, nothing is spent.
	EXPECT_FALSE(Caster->TryForceSkillQueue());
	ASSERT_EQ(Caster->ForceSkillQueue_.size(), 2u);
	EXPECT_EQ(Caster->ForceSkillQueue_.front(), 16);
	EXPECT_EQ(Caster->NextSkillTime_[16], 0.0f);
	EXPECT_EQ(Caster->NextSkillTime_[19], 0.0f) << "a skill without montage starts no cool-down";
	EXPECT_EQ(Errors.Count("forced skill 99 is not one of its skills"), 1);
	EXPECT_EQ(Errors.Count("forced skill 19 has no montage"), 1);

	// With an enemy in reach it is used: the attack state, its cool-down, the facing, the next attack.
	AQVCharacter* Enemy = Other(1, FVector(0.0, 300.0, 70.0));
	Caster->SetEnemyPresent(Enemy);
	EXPECT_TRUE(Caster->TryForceSkillQueue());
	EXPECT_EQ(Caster->ForceSkillQueue_.size(), 1u);
	EXPECT_EQ(Caster->State_, ECharState::CS_Attack);
	EXPECT_EQ(Caster->SkillID_, 16);
	EXPECT_EQ(Caster->GetSkillTarget(), Enemy);
	EXPECT_EQ(Caster->StartSkillTime_[16], Now);
	EXPECT_EQ(Caster->NextSkillTime_[16], Now + 4.0f);
	EXPECT_EQ(Caster->NextAttackTime_, Now + 1.0f);
	EXPECT_NEAR(Caster->TargetLookAtRot_.Yaw, 90.0, 1e-6);

	// Used directly (as the attack state does), a head that never runs is dropped too.
	Caster->ForceSkillQueue_.push_front(19);
	EXPECT_FALSE(Caster->ForceExecuteSkill(19));
	EXPECT_EQ(Caster->ForceSkillQueue_.front(), 12);

	// Not ready again, or dead: false and nothing changes.
	EXPECT_FALSE(Caster->ForceExecuteSkill(16));
	Caster->State_ = ECharState::CS_Death;
	EXPECT_FALSE(Caster->ForceExecuteSkill(12));
	EXPECT_EQ(Caster->NextSkillTime_[12], 0.0f);
}

TEST_F(QVCharacterSkillTest, TheAttackStateDropsForcedSkillsTheCharacterDoesNotHave)
{
	FLogLines Errors;
	AQVCharacter* Enemy = Other(1, FVector(0.0, 300.0, 70.0));
	Caster->SetEnemyPresent(Enemy);
	Caster->AddForceSkillList(99);
	Caster->AddForceSkillList(16);
	// The attack state drops the head it does not have and uses the next one at once.
	Caster->SetState(ECharState::CS_Attack, 0);
	EXPECT_TRUE(Caster->ForceSkillQueue_.empty());
	EXPECT_EQ(Caster->State_, ECharState::CS_Attack);
	EXPECT_EQ(Caster->SkillID_, 16);
	EXPECT_EQ(Errors.Count("forced skill 99 is not one of its skills"), 1);

	// Asked directly, such a head goes before the cool-down is looked at (it has none).
	Caster->AddForceSkillList(98);
	EXPECT_FALSE(Caster->ForceExecuteSkill(98));
	EXPECT_TRUE(Caster->ForceSkillQueue_.empty());
}

TEST_F(QVCharacterSkillTest, AreaSkillsAimWhereTheirRangeHitCatchesTheMost)
{
	// Skill 20's range hit: a sphere of 150, 300 ahead; turned in eight steps around the caster.
	AQVCharacter* Lone = Other(1, FVector(300.0, 0.0, 70.0), 20.0f);
	AQVCharacter* Left = Other(1, FVector(-60.0, 280.0, 70.0), 20.0f);
	AQVCharacter* Middle = Other(1, FVector(0.0, 300.0, 70.0), 20.0f);
	AQVCharacter* Right = Other(1, FVector(60.0, 320.0, 70.0), 20.0f);
	Caster->SetEnemyPresent(Lone);
	EXPECT_EQ(Caster->FindSkillTarget(20, true, true), Middle) << "the group of three, its member nearest its centre";
	EXPECT_EQ(Caster->FindSkillTarget(20, false, true), Lone) << "without the best rule, the first in reach";
	// Nobody in any step: the candidates within the shape's reach (150) of the caster make the
	// group; one close by the caster is caught by no step of a sphere 300 ahead.
	for (AQVCharacter* C : {Left, Middle, Right})
	{
		C->State_ = ECharState::CS_Death;
	}
	Lone->SetActorLocation(FVector(0.0, 100.0, 70.0));
	EXPECT_EQ(Caster->FindSkillTarget(20, true, true), Lone);
	Lone->SetActorLocation(FVector(400.0, 400.0, 70.0));
	EXPECT_EQ(Caster->FindSkillTarget(20, true, true), nullptr) << "in the skill's range, but beyond the shape's reach and every step";
}
