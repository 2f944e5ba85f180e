// The hero's passive extra attacks: the automatic extra attack of the frame tick (its chance, the
// block after a failed roll, the action it fires, its cool-down, its search range and its repeats)
// and the extra attack on every outgoing hit, each landing through the skill's own object on a
// monster of team 99 in a battle level.
#include "Ashenwarden/Character/QVPlayerCharacterTestWorld.h"
#include "HeroTargetMonster.h"
#include "SkillTestWorld.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/StagesTable.h"

using namespace AwHeroTest;

namespace
{
	// A monster that stands still and writes down every hit it takes.
	class ADummyMonster : public AHeroTargetMonster
	{
		AW_CLASS(ADummyMonster, AHeroTargetMonster)

	public:
		struct FTaken
		{
			float Time = 0.0f;
			int32 SkillID = 0;
			int32 ActionID = 0;
			int32 HitUID = 0;
			float Weight = 0.0f;
		};
		QVUnitInt OnDamage(const FDamageParam& Damage, const QVUnitInt& Extra) override
		{
			Hits.Add({float(GetWorld()->GetTimeSeconds()), Damage.SkillData.SkillID, Damage.SkillData.SkillActionID, Damage.HitUID, Damage.DamageWeight});
			return Super::OnDamage(Damage, Extra);
		}
		TArray<FTaken> Of(int32 SkillID) const
		{
			TArray<FTaken> Out;
			for (const FTaken& Each : Hits)
			{
				if (Each.SkillID == SkillID)
				{
					Out.Add(Each);
				}
			}
			return Out;
		}

		TArray<FTaken> Hits;
	};

	// A story stage: the hero's team fights team 99.
	class FStoryStage : public IQVBattleStageServices
	{
	public:
		const FStageRow* GetStageRow() const override { return &Row; }
		FStageRow Row;
	};

	// Passive rows of the tests (awaken 1, Active_Passive, the skill class hits a sphere of 300):
	//   3101 "AutoAdditionalAttack$0@ActionID&2@CoolTime&5"            action 2 "Att$50"
	//   3102 "AutoAdditionalAttack$0.001@ActionID&2"                     (a roll that fails)
	//   3103 "AutoAdditionalAttack$0@ActionID&2@CoolTime&5@SearchRange&200"
	//   3104 "AutoAdditionalAttack$0@ActionID&2@CoolTime&30@IntervalCount&2@IntervalTime&0.5"
		//   3105 "AutoAdditionalAttack$100@ActionID&2@CoolTime&5"            (a roll that always passes)
	//   3106 "AdditionalAttack$0@ActionID&2@CoolTime&5"                  action 2 "Att$50"
	//   3107 "AdditionalAttack$0@ActionID&1"                                       action 1 "Att$100"
	class HeroExtraAttackTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!World.bHasContent)
			{
				GTEST_SKIP() << "no game content";
			}
			AddRows();
			World.Harness.WriteFile("Content/Test/BP_TestSkill.json",
				R"({"Class": "BlueprintGeneratedClass", "ParentClass": "SkillBase", "Defaults": {"DefaultHitRange": {"ShapeType": "Sphere", "Radius": 300}}})");
			ASSERT_TRUE(World.Start());
			ScopedStage = std::make_unique<TScopedQVServices<IQVBattleStageServices>>(Stage);
			AQVCharacter::SetClassStaticData(ADummyMonster::StaticClass(), FCharacterStaticData());
			FMath::SRandInit(11);
			FMath::RandInit(11);
		}
		void TearDown() override
		{
			for (const TWeakObjectPtr<ADummyMonster>& Each : Monsters)
			{
				if (ADummyMonster* Alive = Each.Get())
				{
					Alive->Destroy();
				}
			}
			AQVCharacter::ClearClassStaticData(ADummyMonster::StaticClass());
			ScopedStage.reset();
		}

		void AddRows()
		{
			const std::filesystem::path Path = std::filesystem::path(World.Harness.GetRoot().GetStd()) / "Content/Tavik/Table/jsons/Skills.json";
			nlohmann::json Json;
			{
				std::ifstream In(Path);
				Json = nlohmann::json::parse(In);
			}
			nlohmann::json Template;
			for (const nlohmann::json& Row : Json["Rows"])
			{
				if (Row["nID"] == 104)
				{
					Template = Row;
				}
			}
			auto Add = [&](int32 ID, const char* Equip, const char* Action1, const char* Action2) {
				nlohmann::json Row = Template;
				Row["nID"] = ID;
				Row["nSkillID"] = ID;
				Row["nAwakenLv"] = 1;
				Row["szSkillType"] = "Active_Passive";
				Row["nMinUseMP"] = 0;
				Row["nUseMP"] = 0;
				Row["nMaxLevel"] = 10;
				Row["nGroupID"] = 0;
				Row["szEquipEffect"] = Equip;
				Row["szScript01"] = Action1;
				Row["szScript02"] = Action2;
				Json["Rows"].push_back(Row);
			};
			Add(3101, "AutoAdditionalAttack$0@ActionID&2@CoolTime&5", "Att$100", "Att$50");
			Add(3102, "AutoAdditionalAttack$0.001@ActionID&2", "Att$100", "Att$50");
			Add(3103, "AutoAdditionalAttack$0@ActionID&2@CoolTime&5@SearchRange&200", "Att$100", "Att$50");
			Add(3104, "AutoAdditionalAttack$0@ActionID&2@CoolTime&30@IntervalCount&2@IntervalTime&0.5", "Att$100", "Att$50");
			Add(3105, "AutoAdditionalAttack$100@ActionID&2@CoolTime&5", "Att$100", "Att$50");
			Add(3106, "AdditionalAttack$0@ActionID&2@CoolTime&5", "Att$100", "Att$50");
			Add(3107, "AdditionalAttack$0@ActionID&1", "Att$100", "Att$50");
			std::ofstream Out(Path, std::ios::trunc);
			Out << Json.dump(1, '\t');
		}

		// The hero with the passive skill (and the basic attack) in its slots, and a monster at the
		// distance in front of it, listed with the team manager.
		AQVPlayerCharacter* Arrange(int32 SkillID, double Distance, ADummyMonster*& OutMonster)
		{
			ADummyMonster* Monster =
				World.GetWorld()->SpawnActor<ADummyMonster>(ADummyMonster::StaticClass(), FVector(Distance, 0.0, 100.0), FRotator::ZeroRotator);
			Monsters.Add(Monster);
			Monster->PoolBeginPlay();
			Monster->InitCharacter(99, ECharacterCategory::Monster, 103, 1.0f);
			World.Teams->SetCharacter(Monster);
			World.RunLoads();
			Monster->Hits.Reset();
			World.Own(11);
			World.Own(SkillID);
			World.SetSlots({SkillID, 0, 0, 0, 0, 0, 0, 0, 11});
			AQVPlayerCharacter* Hero =
				World.GetWorld()->SpawnActor<AQVPlayerCharacter>(AQVPlayerCharacter::StaticClass(), FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
			World.Heroes.Add(Hero);
			Hero->PoolBeginPlay();
			Hero->InitCharacter(1, ECharacterCategory::Player, 1, 1.0f);
			// The target of the hero's last attack: the core's range hits of a skill look for it.
			Hero->SetEnemyPresent(Monster);
			Hero->SetSkillTarget(Monster);
			// The passive ticks from the frame the hero's skill set is built, during its loads.
			World.RunLoads();
			OutMonster = Monster;
			return Hero;
		}

		FHeroWorld World;
		// The skill rows of the hits, as the game's record services answer them.
		AwSkillTest::FCharacterRecords Records;
		FScopedRecordServices ScopedRecords{Records};
		FStoryStage Stage;
		std::unique_ptr<TScopedQVServices<IQVBattleStageServices>> ScopedStage;
		TArray<TWeakObjectPtr<ADummyMonster>> Monsters;
	};
}

// Each row alone on a hero for twelve seconds: when its extra attacks land, with which action and
// weight, and that they carry no hit id of their own.
TEST_F(HeroExtraAttackTest, TheTickFiresTheRowsActionByItsChanceCoolDownRangeAndRepeats)
{
	struct FCase
	{
		int32 SkillID;
		double Distance;
		// Seconds after the first extra attack at which each further one lands.
		TArray<float> After;
		const char* What;
	};
	const FCase Cases[] = {
		{3101, 150.0, {5.0f, 10.0f}, "once per cool-down of its action"},
		{3105, 150.0, {5.0f, 10.0f}, "a chance of 100 always passes"},
		{3103, 150.0, {5.0f, 10.0f}, "an enemy inside the search range"},
		{3104, 150.0, {0.5f, 1.0f}, "the attack and its two repeats, then the long cool-down"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.What);
		ADummyMonster* Monster = nullptr;
		AQVPlayerCharacter* Hero = Arrange(C.SkillID, C.Distance, Monster);
		ASSERT_NE(Hero->GetPassiveRows(EBSkillStat::AutoAdditionalAttack), nullptr);
		World.RunFrames(int32(12.0f / FEngineTestHarness::DefaultDelta));
		const TArray<ADummyMonster::FTaken> Hits = Monster->Of(C.SkillID);
		ASSERT_EQ(Hits.Num(), C.After.Num() + 1) << C.SkillID;
		for (int32 I = 0; I < Hits.Num(); ++I)
		{
			EXPECT_EQ(Hits[I].ActionID, 2) << "the effect's action";
			EXPECT_FLOAT_EQ(Hits[I].Weight, 0.5f) << "Att$50 of action 2";
			EXPECT_EQ(Hits[I].HitUID, 0) << "extra attacks make no hit id";
			if (I > 0)
			{
				EXPECT_NEAR(Hits[I].Time - Hits[0].Time, C.After[I - 1], 2.0f * FEngineTestHarness::DefaultDelta) << C.SkillID << " hit " << I;
			}
		}
		Hero->Destroy();
		Monster->Destroy();
	}
}

TEST_F(HeroExtraAttackTest, NoExtraAttackOutsideTheSearchRangeOrAfterAFailedRoll)
{
	struct FCase
	{
		int32 SkillID;
		double Distance;
		const char* What;
	};
	// The skill's own hit shape (300) would reach both monsters: only the search range and the roll
	// keep the attack back.
	for (const FCase& C : {FCase{3103, 260.0, "the monster beyond the search range"}, FCase{3102, 150.0, "a roll of 0.001 % fails"}})
	{
		SCOPED_TRACE(C.What);
		ADummyMonster* Monster = nullptr;
		AQVPlayerCharacter* Hero = Arrange(C.SkillID, C.Distance, Monster);
		World.RunFrames(int32(3.0f / FEngineTestHarness::DefaultDelta));
		EXPECT_TRUE(Monster->Of(C.SkillID).IsEmpty());
		Hero->Destroy();
		Monster->Destroy();
	}
}

TEST_F(HeroExtraAttackTest, AFailedRollBlocksTheNextRollForTenSeconds)
{
	ADummyMonster* Monster = nullptr;
	AQVPlayerCharacter* Hero = Arrange(3102, 150.0, Monster);
	USkillBase* Skill = Hero->FindSkillObject(3102);
	ASSERT_NE(Skill, nullptr);
	// The first tick rolls and fails: nothing lands and the block starts.
	World.RunFrames(1);
	EXPECT_TRUE(Skill->IsStillOnCoolDown(1));
	// A passing roll inside the block would still be held back: make every roll pass from now on.
	FSkillTableContainer* Rows = Hero->PassiveSkills_.Find(EBSkillStat::AutoAdditionalAttack);
	ASSERT_NE(Rows, nullptr);
	const TArray<FSkillEquipEffect> Passing = UQVSkillScript::CreateEquipEffectData(TEXT("AutoAdditionalAttack$100@ActionID&2@CoolTime&60"));
	ASSERT_EQ(Passing.Num(), 1);
	Rows->SkillTables[0].EquipEffectData = Passing;
	World.RunFrames(int32(9.0f / FEngineTestHarness::DefaultDelta));
	EXPECT_TRUE(Monster->Of(3102).IsEmpty()) << "blocked for ten seconds";
	World.RunFrames(int32(1.5f / FEngineTestHarness::DefaultDelta));
	EXPECT_EQ(Monster->Of(3102).Num(), 1) << "the first roll after the block passes";
}

// The extra attack on every outgoing hit: the hero's own attacks bring the row's action along,
// through its skill object, within the cool-down of its action.
TEST_F(HeroExtraAttackTest, OutgoingHitsBringTheRowsActionWithinItsCoolDown)
{
	struct FCase
	{
		int32 SkillID;
		int32 Action;
		float Weight;
		bool bCooled;
	};
	for (const FCase& C : {FCase{3106, 2, 0.5f, true}, FCase{3107, 1, 1.0f, false}})
	{
		SCOPED_TRACE(C.SkillID);
		ADummyMonster* Monster = nullptr;
		AQVPlayerCharacter* Hero = Arrange(C.SkillID, 150.0, Monster);
		for (int32 I = 0; I < 3; ++I)
		{
			FHitParam Hit;
			Hit.SkillData.SkillID = 11;
			Hero->OnPrevAttack(Hit);
		}
		const TArray<ADummyMonster::FTaken> Hits = Monster->Of(C.SkillID);
		ASSERT_EQ(Hits.Num(), C.bCooled ? 1 : 3) << "one per outgoing hit, or one per cool-down";
		EXPECT_EQ(Hits[0].ActionID, C.Action);
		EXPECT_FLOAT_EQ(Hits[0].Weight, C.Weight);
		EXPECT_TRUE(Hero->FindSkillObject(C.SkillID)->bCreateHitUID) << "hit ids are made again after it";
		Hero->Destroy();
		Monster->Destroy();
	}
}
