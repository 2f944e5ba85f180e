// The soul character: its slot kind, its skill set from its side's record, the skill choice's
// weights, the automatic additional attacks on the soul's tick, the figures it borrows from its hero,
// the buffs it hands on, its animation states, the tree and blackboard values of its controller, and
// a soul from the pool fighting the enemy near its hero.
#include <gtest/gtest.h>

#include "QVPlayerCharacterTestWorld.h"

#include "Ashenwarden/AI/SoulAIController.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/QVSoulCharacter.h"
#include "Ashenwarden/Character/SoulAnimInstance.h"
#include "Ashenwarden/Character/SoulStatusComponent.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"

// Records every hit event the skill's owners fire.
class USoulTestSkill : public USkillBase
{
	AW_CLASS(USoulTestSkill, USkillBase)

public:
	struct FEvent
	{
		int32 ActionID = 0;
		float Interval = 0.0f;
		const UObject* Skill = nullptr;
	};
	// Static, so the hits of all instances land in one list that outlives a test; the fixture
	// empties it before and after each one.
	static inline TArray<FEvent> Events;

protected:
	// Does not call the base version: a hit event handled here leaves a record and nothing else.
	// The repeat delay is kept as the argument gave it, not waited for.
	void OnHitEvent(int32 actionID, int32 skillAwakenLv, int32 skillLv, AQVCharacter* skillOwner, float hitInterval, FVector locationOffset,
		FVector sweepOffset) override
	{
		Events.Add({actionID, hitInterval, this});
	}
};

// An enemy that keeps the blows that reach it and never falls.
class ASoulTestEnemy : public AQVCharacter
{
	AW_CLASS(ASoulTestEnemy, AQVCharacter)

public:
	struct FBlow
	{
		const AQVCharacter* Attacker = nullptr;
		int32 SkillID = 0;
	};
	TArray<FBlow> Blows;

	// This enemy is placed straight through SpawnActor, so it answers true by itself instead of
	// relying on a spawn sequence.
	bool IsSpawned() const override { return true; }
	// The base handler is not called, so a blow costs no health here and the enemy stays a target
	// for the whole fight. The caller is told a fixed damage of 1.
	QVUnitInt OnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra) override
	{
		Blows.Add({DamageParam.Attacker, DamageParam.SkillData.SkillID});
		return QVUnitInt(FBigInteger(1));
	}
};

namespace
{
	using AwHeroTest::FHeroWorld;

	// Soul ids of the tests' own rows (kind 1 to 4, grades from 5 up) and their skills:
	//   2105 skills 4001 (Active, CoolTime 8, weight 30) and 4002 (Active, CoolTime 4, weight 70)
	//   2205 skill 4003 (Active_Passive, AttSPD_P then AdditionalAttack twice)
	//   2305 skill 4004 (auto attack, chance 0, action 1, cool-down 5, 3 repeats 0.5 s apart)
	//   2405 skill 4005 (auto attack, chance 30, action 1, cool-down 2)
	//   2406 skill 4006 (auto attack, chance 30, action 2, cool-down 2)
	//   2106 skills 4007 and 4008 (Active, weight 0 each)
	// Their character rows take 0.5 of the hero's attack power and 0.25 of its magic power.
	class FSoulWorld : public FHeroWorld
	{
	public:
		// Prepares the harness's own copy of the content, so it has to finish before Start() is
		// called in the fixture's SetUp. Without game content it does nothing, and SetUp then
		// skips the test.
		FSoulWorld()
		{
			if (!bHasContent)
			{
				return;
			}
			namespace fs = std::filesystem;
			const fs::path To = fs::path(Harness.GetRoot().GetStd()) / "Content";
			// A path of its own: classes stay known by path for the rest of the process.
			Harness.WriteFile("Content/Test/BP_SoulTestSkill.json", R"({"Class": "BlueprintGeneratedClass", "ParentClass": "SoulTestSkill"})");
			for (const char* Dir : {"Tavik/Character/SoulFire", "Tavik/AI"})
			{
				fs::create_directories(To / Dir);
				// Overwriting matters because this overload of copy throws when a target file
				// already exists.
				fs::copy(AwTest::GameContentDir() / Dir, To / Dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
			}
			fs::copy(AwTest::GameContentDir() / "Tavik/Character/BP_Soul.json", To / "Tavik/Character/BP_Soul.json",
				fs::copy_options::overwrite_existing);
			// The three patch steps edit the copies under the harness root, never the game's
			// content folder. They read the files first, so the tables must already be there when
			// this runs.
			PatchSkills(To / "Tavik/Table/jsons/Skills.json");
			PatchSkillLooks(To / "Tavik/Table/DataTable/DT_Skills.json");
			PatchSouls(To / "Tavik/Table/jsons/SoulsInfo.json", To / "Tavik/Table/jsons/Characters.json");
		}

		// The player owns the soul: an entry with the soul row's skills at level 1.
		FSoulInfo& OwnSoul(int32 SoulID)
		{
			// Calling this again for the same soul returns the existing entry, so a test can
			// change a level first and let SpawnSoul call it a second time.
			FSoulInfo& Soul = Data()->SoulInfos_.FindOrAdd(SoulID);
			Soul.ID = SoulID;
			if (const FSoulInfoRow* Row = Tables->SoulsInfo_Find(SoulID))
			{
				for (const auto& Skill : Row->Skill_ID_AwakenLevel)
				{
					FSkillInfo& Info = Soul.SkillInfos.FindOrAdd(Skill.Key);
					Info.ID = Skill.Key;
					// Keeps a level that a test has raised: 6 stays 6, while a fresh entry's 0
					// becomes 1. The awaken level below is overwritten from the row each time.
					Info.Level = FMath::Max(Info.Level, 1);
					Info.AwakenLevel = Skill.Value;
				}
			}
			return Soul;
		}

		// A player's soul is owned first.
		AQVSoulCharacter* SpawnSoul(int32 TeamID, int32 SoulID, FVector Location = FVector(100.0, 0.0, 100.0))
		{
			// The record belongs to the local player, team 1. A soul of another team must not add
			// to it, which the opponent test checks.
			if (TeamID == 1)
			{
				OwnSoul(SoulID);
			}
			AQVSoulCharacter* Soul = GetWorld()->SpawnActor<AQVSoulCharacter>(AQVSoulCharacter::StaticClass(), Location, FRotator::ZeroRotator);
			Souls.Add(Soul);
			// The order counts: the soul leaves its pooled state, then learns its team and id, and
			// the frames run by RunLoads bring in its assets. Callers may therefore look at skill
			// objects as soon as this returns.
			Soul->PoolBeginPlay();
			Soul->InitCharacter(TeamID, ECharacterCategory::Soul, SoulID, 1.0f);
			RunLoads();
			return Soul;
		}

		// Call this before SpawnSoul when the soul needs a hero, since the soul finds its owner
		// through the team manager's entry for its team.
		AQVPlayerCharacter* SpawnOwner(int32 TeamID = 1)
		{
			AQVPlayerCharacter* Hero = SpawnHero(TeamID, FVector(0.0, 0.0, 100.0));
			Teams->SetPlayerCharacter(TeamID, Hero);
			return Hero;
		}

		// Runs before the base class's destructor, so the souls are still wound down inside a
		// living world. A soul that is already gone reads as null and is passed over.
		~FSoulWorld()
		{
			for (const TWeakObjectPtr<AQVSoulCharacter>& Soul : Souls)
			{
				if (AQVSoulCharacter* Alive = Soul.Get())
				{
					Alive->PoolEndPlay();
					Alive->Destroy();
				}
			}
		}

		TArray<TWeakObjectPtr<AQVSoulCharacter>> Souls;

	private:
		static void PatchSkills(const std::filesystem::path& Path)
		{
			nlohmann::json Json = Load(Path);
			nlohmann::json Template;
			for (const nlohmann::json& Row : Json["Rows"])
			{
				// Row 14 is the pattern for the added skills: each copy keeps its columns except
				// the seven set in Add.
				if (Row["nID"] == 14)
				{
					Template = Row;
				}
			}
			auto Add = [&](int32 ID, const char* Type, float Cool, int32 Weight, const char* Equip) {
				nlohmann::json Row = Template;
				Row["nID"] = ID;
				Row["nSkillID"] = ID;
				Row["nAwakenLv"] = 1;
				Row["szSkillType"] = Type;
				Row["fCoolTime"] = Cool;
				Row["nProbability"] = Weight;
				Row["szEquipEffect"] = Equip;
				Json["Rows"].push_back(Row);
			};
			Add(4001, "Active", 8.0f, 30, "");
			Add(4002, "Active", 4.0f, 70, "");
			// Effects are separated by # and a parameter is joined to its value by &.
			// AdditionalAttack stands here twice on purpose, to show that one row still registers
			// once.
			Add(4003, "Active_Passive", 0.0f, 0, "AttSPD_P$5#AdditionalAttack$ActionID&2#AdditionalAttack$ActionID&3");
			// Here @ separates the parameters, and the number after $ is the chance. Chance 0 does
			// not switch the attack off: the tick test expects this one to fire.
			Add(4004, "Active_Passive", 0.0f, 0, "AutoAdditionalAttack$0@ActionID&1@CoolTime&5@IntervalCount&3@IntervalTime&0.5");
			Add(4005, "Active_Passive", 0.0f, 0, "AutoAdditionalAttack$30@ActionID&1@CoolTime&2");
			Add(4006, "Active_Passive", 0.0f, 0, "AutoAdditionalAttack$30@ActionID&2@CoolTime&2");
			Add(4007, "Active", 1.0f, 0, "");
			Add(4008, "Active", 1.0f, 0, "");
			Save(Path, Json);
		}

		static void PatchSkillLooks(const std::filesystem::path& Path)
		{
			nlohmann::json Json = Load(Path);
			for (nlohmann::json& Row : Json["Rows"])
			{
				// Each look row gets the recording class, so whichever skill a soul loads, its hit
				// events end up in USoulTestSkill::Events.
				Row["SkillObject"] = "/Game/Test/BP_SoulTestSkill.BP_SoulTestSkill_C";
			}
			Save(Path, Json);
		}

		static void PatchSouls(const std::filesystem::path& SoulsPath, const std::filesystem::path& CharactersPath)
		{
			nlohmann::json Souls = Load(SoulsPath);
			nlohmann::json Characters = Load(CharactersPath);
			nlohmann::json SoulTemplate = Souls["Rows"][0];
			nlohmann::json CharacterTemplate;
			for (const nlohmann::json& Row : Characters["Rows"])
			{
				// The character row belonging to the template soul is the pattern for the new
				// characters, so a new soul and its character start from a matching pair.
				if (Row["nID"] == SoulTemplate["nCharacterID"])
				{
					CharacterTemplate = Row;
				}
			}
			auto Add = [&](int32 ID, const char* Skills) {
				nlohmann::json Soul = SoulTemplate;
				Soul["nID"] = ID;
				// Integer division gives the slot kind: 2105 gives 105 / 100 = 1 and 2406 gives
				// 406 / 100 = 4.
				Soul["nSoulKind"] = (ID - 2000) / 100;
				// Each soul gets a character row under its own id, so the attack and magic rates
				// set below do not touch the shipped characters.
				Soul["nCharacterID"] = ID;
				Soul["nFollowRange"] = 240;
				Soul["szSkill_ID_Lvs"] = Skills;
				Souls["Rows"].push_back(Soul);
				nlohmann::json Character = CharacterTemplate;
				Character["nID"] = ID;
				Character["fBaseAttackDamage"] = 0.5;
				Character["fBaseMagicDamage"] = 0.25;
				Characters["Rows"].push_back(Character);
			};
			Add(2105, "4001#1#4002#1");
			// The same skill is listed twice, which the passive test uses to check that it is
			// registered once.
			Add(2205, "4003#1#4003#1");
			Add(2305, "4004#1");
			Add(2405, "4005#1");
			Add(2406, "4006#1");
			Add(2106, "4007#1#4008#1");
			Save(SoulsPath, Souls);
			Save(CharactersPath, Characters);
		}

		static nlohmann::json Load(const std::filesystem::path& Path)
		{
			// A file that cannot be opened leaves nothing to parse, and parse then throws, so a
			// missing table stops the set-up at once.
			std::ifstream In(Path);
			return nlohmann::json::parse(In);
		}
		static void Save(const std::filesystem::path& Path, const nlohmann::json& Json)
		{
			std::ofstream Out(Path, std::ios::trunc);
			Out << Json.dump(1, '\t');
		}
	};

	class FStoryStage : public IQVBattleStageServices
	{
	public:
		FStoryStage() { Row.StageType = EBattleKind::StoryStage; }
		// Hands out the address of a member, so the row is valid just as long as this object
		// lives.
		const FStageRow* GetStageRow() const override { return &Row; }
		FStageRow Row;
	};

	class SoulTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!World.bHasContent)
			{
				GTEST_SKIP() << "no game content";
			}
			ASSERT_TRUE(World.Start());
			// The service keeps a pointer to the fixture's member, and TearDown takes it out again
			// while Stage still exists.
			TQVServices<IQVBattleStageServices>::Install(&Stage);
			USoulTestSkill::Events.Reset();
		}

		// GoogleTest calls this after a skipped or failed SetUp too, so the event list is emptied
		// in those cases as well.
		void TearDown() override
		{
			TQVServices<IQVBattleStageServices>::Uninstall(&Stage);
			USoulTestSkill::Events.Reset();
		}

		// A monster of team 99 at the place, filed with the team manager.
		AQVCharacter* Monster(FVector Location)
		{
			AQVCharacter* Enemy = World.GetWorld()->SpawnActor<AQVCharacter>(Location, FRotator::ZeroRotator);
			// Team 99 is neither the player's team 1 nor the opponent's team 2, so this character
			// is an enemy to both.
			Enemy->TeamID_ = 99;
			Enemy->CharacterCategory_ = ECharacterCategory::Monster;
			World.Teams->SetCharacter(Enemy);
			return Enemy;
		}

		// Members are destroyed in reverse order, Stage before World. The stage must therefore be
		// uninstalled in TearDown, not left for World's destructor, which still winds down souls.
		FSoulWorld World;
		FStoryStage Stage;
	};
}

TEST(SoulKindTest, TheSlotIsTheHundredsOfTheIdAboveTwoThousand)
{
	struct FCase
	{
		int32 SoulID;
		int32 Kind;
	};
	for (const FCase Case : {FCase{2105, 1}, FCase{2301, 3}, FCase{2405, 4}, FCase{2099, 0}, FCase{1999, 0}, FCase{1801, -1}})
	{
		// The division truncates toward zero: 1999 gives -1 / 100 = 0 and 1801 gives -199 / 100 =
		// -1. Rounding down would give -1 and -2 instead.
		EXPECT_EQ(AQVSoulCharacter::KindOfSoulID(Case.SoulID), Case.Kind) << Case.SoulID;
	}
}

TEST_F(SoulTest, TheSkillSetFollowsTheRecordAndRestartsItsClocks)
{
	World.SpawnOwner();
	// Set before the soul is spawned; SpawnSoul owns the soul again but does not lower the level.
	World.OwnSoul(2105).SkillInfos.FindOrAdd(4002).Level = 6;
	AQVSoulCharacter* Soul = World.SpawnSoul(1, 2105);
	ASSERT_TRUE(Soul->IsLoad_Completed_);
	EXPECT_EQ(Soul->GetKind(), 1);
	EXPECT_EQ(Soul->GetOwnerCharacter(), World.Teams->GetPlayerCharacter(1));
	EXPECT_EQ(Soul->GetSkillLevel(4002), 6) << "the player's soul reads the player's record";
	ASSERT_EQ(Soul->SkillTables_.Num(), 2);
	EXPECT_EQ(Soul->SkillObjects_.Num(), 2);
	EXPECT_TRUE(IsValid(Soul->SkillObjects_.FindRef(4001)));

	// The clocks restart from the rebuild's time: the first use after half the cool-down.
	World.RunFrames(30);
	const float Now = World.Now();
	Soul->UpdateSKillData();
	EXPECT_FLOAT_EQ(Soul->StartSkillTime_.FindRef(4001), Now);
	// Half of the 8 second cool-down is 4; for 4002, half of 4 is 2.
	EXPECT_FLOAT_EQ(Soul->NextSkillTime_.FindRef(4001), Now + 4.0f);
	EXPECT_FLOAT_EQ(Soul->NextSkillTime_.FindRef(4002), Now + 2.0f);
	World.RunFrames(30);
	Soul->UpdateSKillData();
	EXPECT_FLOAT_EQ(Soul->NextSkillTime_.FindRef(4001), World.Now() + 4.0f) << "a second rebuild resets them again";

	// The active skill's object starts with the record's level.
	Soul->SetActiveSkill(4002);
	ASSERT_NE(Soul->ActiveSKillObject, nullptr);
	EXPECT_EQ(Soul->ActiveSKillObject, Soul->SkillObjects_.FindRef(4002));
	EXPECT_EQ(Soul->ActiveSKillObject->SkillLevel, 6);
	// An id without a skill object clears the active object, yet the id itself is still stored, so
	// SkillID_ alone does not prove that a skill is active.
	Soul->SetActiveSkill(9999);
	EXPECT_EQ(Soul->ActiveSKillObject, nullptr);
	EXPECT_EQ(Soul->SkillID_, 9999);
}

TEST_F(SoulTest, PassiveSkillsRegisterOnceUnderEachLaterKind)
{
	World.SpawnOwner();
	AQVSoulCharacter* Soul = World.SpawnSoul(1, 2205);
	EXPECT_TRUE(Soul->SkillTables_.IsEmpty()) << "a passive skill is not choosable";
	EXPECT_FALSE(Soul->PassiveSkills_.Contains(EBSkillStat::AttSPD_P)) << "kinds before ChangeHitEff are the stats' business";
	ASSERT_TRUE(Soul->PassiveSkills_.Contains(EBSkillStat::AdditionalAttack));
	// The row lists skill 4003 twice and its script names AdditionalAttack twice, four chances for
	// a duplicate, and one entry remains.
	EXPECT_EQ(Soul->PassiveSkills_[EBSkillStat::AdditionalAttack].SkillTables.Num(), 1) << "once per row id";
	EXPECT_TRUE(IsValid(Soul->SkillObjects_.FindRef(4003)));
}

TEST_F(SoulTest, TwoSoulsWithTheSameSkillKeepTheirOwnObjects)
{
	World.SpawnOwner();
	AQVSoulCharacter* A = World.SpawnSoul(1, 2105, FVector(100.0, 0.0, 100.0));
	AQVSoulCharacter* B = World.SpawnSoul(1, 2105, FVector(-100.0, 0.0, 100.0));
	USkillBase* SkillA = A->SkillObjects_.FindRef(4001);
	USkillBase* SkillB = B->SkillObjects_.FindRef(4001);
	ASSERT_TRUE(SkillA && SkillB);
	EXPECT_NE(SkillA, SkillB);
	// Puts action 7 on a 5 second cool-down on the first soul's object. If both souls shared the
	// object, the second would be on cool-down too.
	SkillA->SetCoolTime(7, 5.0f);
	EXPECT_TRUE(SkillA->IsStillOnCoolDown(7));
	EXPECT_FALSE(SkillB->IsStillOnCoolDown(7));
	A->NextSkillTime_.FindOrAdd(4001) = 50.0f;
	EXPECT_NE(B->NextSkillTime_.FindRef(4001), 50.0f);
}

TEST_F(SoulTest, TheSkillChoiceFollowsTheCumulativeWeights)
{
	World.SpawnOwner();
	AQVCharacter* Enemy = Monster(FVector(200.0, 0.0, 100.0));
	AQVSoulCharacter* Soul = World.SpawnSoul(1, 2105);
	AQVSoulCharacter* Even = World.SpawnSoul(1, 2106);
	for (AQVSoulCharacter* S : {Soul, Even})
	{
		S->SetEnemyPresent(Enemy);
		for (auto& Entry : S->NextSkillTime_)
		{
			// A next-use time of 0 has already passed, so each skill is ready and the weights
			// alone decide.
			Entry.Value = 0.0f;
		}
	}
	// Weights 30 and 70: rolls 0..30 take the first, 31..100 the second.
	int32 Firsts = 0;
	int32 Seconds = 0;
	for (int32 Seed = 0; Seed < 60; ++Seed)
	{
		// Seeding twice with the same number lets the test see the roll in advance: the choice
		// then draws the same value, provided that it is the first draw it makes.
		FMath::RandInit(Seed);
		const int32 Roll = FMath::RandRange(0, 100);
		FMath::RandInit(Seed);
		AQVCharacter* Target = nullptr;
		const int32 Chosen = Soul->GetSkillAvailable(Target);
		ASSERT_NE(Target, nullptr);
		// RandRange includes both ends, so there are 101 rolls: 31 of them (0 to 30) pick 4001 and
		// 70 (31 to 100) pick 4002.
		EXPECT_EQ(Chosen, Roll <= 30 ? 4001 : 4002) << "roll " << Roll;
		(Chosen == 4001 ? Firsts : Seconds)++;
		// Weights 0 and 0: the first in map order always.
		AQVCharacter* EvenTarget = nullptr;
		EXPECT_EQ(Even->GetSkillAvailable(EvenTarget), 4007);
	}
	// Makes sure that the sixty seeds reached both sides of the border; otherwise the loop could
	// pass with one branch untried.
	EXPECT_GT(Firsts, 0);
	EXPECT_GT(Seconds, 0);

	// Nothing ready: no skill, the target untouched.
	Soul->NextSkillTime_.FindOrAdd(4001) = World.Now() + 100.0f;
	Soul->NextSkillTime_.FindOrAdd(4002) = World.Now() + 100.0f;
	// Starts as the soul itself, a value the choice would not give as a target, so a write of null
	// or of the enemy would show.
	AQVCharacter* Untouched = Soul;
	EXPECT_EQ(Soul->GetSkillAvailable(Untouched), 0);
	EXPECT_EQ(Untouched, Soul);
}

TEST_F(SoulTest, AutomaticAttacksFireOnTheSoulsTickWithTheirRepeats)
{
	World.SpawnOwner();
	Monster(FVector(300.0, 0.0, 100.0));
	AQVSoulCharacter* Soul = World.SpawnSoul(1, 2305);
	ASSERT_TRUE(Soul->IsActorTickEnabled()) << "the soul keeps its tick";
	ASSERT_GE(Soul->GetAutoAttackCount(), 1) << "the loads' frames already fired the first attack";
	// Chance 0, action 1, cool-down 5, three repeats 0.5 s apart: the first hit at once, the
	// repeats with growing delays.
	ASSERT_GE(USoulTestSkill::Events.Num(), 4);
	// The delay arrives as an argument of the hit event, so all four events are in the list
	// already: the first at 0 and the repeats at 1, 2 and 3 times 0.5.
	const float Expected[] = {0.0f, 0.5f, 1.0f, 1.5f};
	for (int32 K = 0; K < 4; ++K)
	{
		EXPECT_EQ(USoulTestSkill::Events[K].ActionID, 1);
		EXPECT_FLOAT_EQ(USoulTestSkill::Events[K].Interval, Expected[K]);
	}
	// Nothing more until the cool-down has run out, then the next round.
	const int32 Fired = Soul->GetAutoAttackCount();
	// At 60 frames a second this is 4 seconds, still inside the 5 second cool-down. The 2 seconds
	// that follow reach 6, past one cool-down but short of a second, so exactly one round is
	// added.
	World.RunFrames(60 * 4);
	EXPECT_EQ(Soul->GetAutoAttackCount(), Fired);
	World.RunFrames(60 * 2);
	// The counter goes up by one for a whole round, not for each of its four hits.
	EXPECT_EQ(Soul->GetAutoAttackCount(), Fired + 1);
}

TEST_F(SoulTest, AutomaticAttacksNeedAnEnemy)
{
	World.SpawnOwner();
	AQVSoulCharacter* Soul = World.SpawnSoul(1, 2305);
	// The same soul fires during its loads when an enemy is there, so half a second without a shot
	// is down to the missing enemy.
	World.RunFrames(30);
	EXPECT_EQ(Soul->GetAutoAttackCount(), 0);
	EXPECT_TRUE(USoulTestSkill::Events.IsEmpty());
}

TEST_F(SoulTest, AFailedChanceRollBlocksOnlyActionOne)
{
	World.SpawnOwner();
	Monster(FVector(300.0, 0.0, 100.0));
	// A seed whose first draw fails a 30 percent roll, and one whose first draw passes it.
	int32 Failing = -1;
	int32 Passing = -1;
	for (int32 Seed = 1; Seed < 200 && (Failing < 0 || Passing < 0); ++Seed)
	{
		// SRand draws from the seeded stream that the chance roll uses, which is separate from the
		// one RandInit sets for the skill choice.
		FMath::SRandInit(Seed);
		const float Draw = FMath::SRand() * 100.0f;
		// The border value passes: a draw of exactly 30 counts as a success for chance 30.
		if (Draw > 30.0f && Failing < 0)
		{
			Failing = Seed;
		}
		else if (Draw <= 30.0f && Passing < 0)
		{
			Passing = Seed;
		}
	}
	ASSERT_TRUE(Failing > 0 && Passing > 0);
	struct FCase
	{
		const char* Name;
		int32 SoulID;
		int32 ActionID;
		bool bFiresAfterTheFailure;
	};
	for (const FCase Case : {FCase{"action 1: blocked for 10 s", 2405, 1, false}, FCase{"action 2: the next roll may fire", 2406, 2, true}})
	{
		SCOPED_TRACE(Case.Name);
		AQVSoulCharacter* Soul = World.SpawnSoul(1, Case.SoulID);
		// With the tick off, the calls below are the only ones that roll for this soul. A roll on
		// a frame would use up the seeded draw.
		Soul->SetActorTickEnabled(false);
		USkillBase* Skill = Soul->SkillObjects_.FindRef(Case.SoulID == 2405 ? 4005 : 4006);
		ASSERT_NE(Skill, nullptr);
		// Rolls during the loads may have failed and left action 1 on its default cool-down, so
		// that is cleared first.
		Skill->SetCoolTime(1, 0.0f);
		// Three seconds outlast the 2 second cool-down of an attack that fired during the loads;
		// Before is read afterwards because such an attack is already counted.
		World.RunFrames(60 * 3);
		const int32 Before = Soul->GetAutoAttackCount();
		FMath::SRandInit(Failing);
		Soul->OnPassiveSkillTick();
		EXPECT_EQ(Soul->GetAutoAttackCount(), Before) << "the failed roll fires nothing";
		// This holds for both cases, as a failed roll blocks action 1 whatever action the skill
		// names. Soul 2406 uses action 2, which stays free, so its next passing roll fires.
		EXPECT_TRUE(Skill->IsStillOnCoolDown(1)) << "and puts action 1 on the default cool-down";
		World.RunFrames(2);
		FMath::SRandInit(Passing);
		Soul->OnPassiveSkillTick();
		EXPECT_EQ(Soul->GetAutoAttackCount() > Before, Case.bFiresAfterTheFailure);
	}
}

TEST_F(SoulTest, TheOpponentsSoulFightsWithItsOwnEntry)
{
	World.SpawnOwner(2);
	// Starts from an empty record, so the entry count taken below changes only if a spawn adds to
	// it.
	World.Data()->SoulInfos_.Empty();
	World.OwnSoul(2105).SkillInfos.FindOrAdd(4002).Level = 9;
	const int32 EntriesBefore = World.Data()->SoulInfos_.Num();
	AQVSoulCharacter* Opponent = World.SpawnSoul(2, 2105);
	EXPECT_EQ(Opponent->GetSkillLevel(4002), 1) << "the table's starting level, not the local player's 9";
	EXPECT_EQ(Opponent->SkillTables_.Num(), 2);
	AQVSoulCharacter* Unowned = World.SpawnSoul(2, 2305);
	// Soul 2305 is not in the local record at all, and the opponent's soul still has its skill
	// from the table.
	EXPECT_NE(Unowned->GetSkillInfo(4004), nullptr);
	EXPECT_EQ(World.Data()->SoulInfos_.Num(), EntriesBefore) << "the local record gains no entry";
	EXPECT_EQ(Opponent->GetOwnerCharacter(), World.Teams->GetPlayerCharacter(2));
}

TEST_F(SoulTest, TheStatusBorrowsTheHerosFigures)
{
	AQVPlayerCharacter* Hero = World.SpawnOwner();
	AQVSoulCharacter* Soul = World.SpawnSoul(1, 2105);
	const USoulStatusComponent* Status = Cast<USoulStatusComponent>(Soul->CharacterStatus);
	ASSERT_NE(Status, nullptr);
	const UCharacterStatusComponent* HeroStatus = Hero->CharacterStatus;
	EXPECT_EQ(Status->GetAttackPower(), HeroStatus->GetAttackPower() * 0.5);
	EXPECT_EQ(Status->GetMagicPower(), HeroStatus->GetMagicPower() * 0.25);
	EXPECT_EQ(Status->GetAccuracy(), HeroStatus->GetAccuracy());
	EXPECT_EQ(Status->GetCriticalChance(false), HeroStatus->GetCriticalChance(false));
	EXPECT_EQ(Status->GetFatalDamage(), HeroStatus->GetFatalDamage());

	// Without a hero: no powers; HP never counts as zero.
	World.Teams->SetPlayerCharacter(1, nullptr);
	// The hero stays in the world but is filed under team 2, so a soul of team 1 has nobody to
	// borrow from.
	World.Teams->SetPlayerCharacter(2, Hero);
	AQVSoulCharacter* Alone = World.SpawnSoul(1, 2105);
	const USoulStatusComponent* AloneStatus = Cast<USoulStatusComponent>(Alone->CharacterStatus);
	ASSERT_NE(AloneStatus, nullptr);
	EXPECT_TRUE(AloneStatus->GetAttackPower().IsZero());
	EXPECT_TRUE(AloneStatus->GetMagicPower().IsZero());
	// Writes a real zero, so the check below shows that the status ignores the stored HP.
	Alone->CharacterStatus->SetCurrentHP(FBigInteger(0));
	EXPECT_FALSE(AloneStatus->CurrentHP_IsZero());
	EXPECT_TRUE((uint8(Alone->SpecialStateBitFlag_) & uint8(ECharSpecialStateBit::CSS_DamageImmune)) != 0);
}

TEST_F(SoulTest, TheSoulMaxHpBuffGoesToTheHero)
{
	AQVPlayerCharacter* Hero = World.SpawnOwner();
	AQVSoulCharacter* Soul = World.SpawnSoul(1, 2105);
	auto Buff = [](ECharacterBuffType Type) {
		FCharacterBuffInfo Info;
		Info.BuffType = Type;
		Info.RemainTime = 10.0f;
		Info.Count = 1;
		Info.Value = 10.0f;
		return Info;
	};
	FCharacterBuffInfo MaxHP = Buff(ECharacterBuffType::SOUL_MAX_HP);
	// The call is made on the soul, but this kind of buff ends up in the hero's component. The
	// attack buff further down stays with the soul, so the kind decides the receiver.
	Soul->SetCharacterBuffInfo(MaxHP, FSimpleStatus(), Hero);
	EXPECT_NE(Hero->BuffComponent->GetBuffInfo(ECharacterBuffType::SOUL_MAX_HP), nullptr);
	EXPECT_EQ(Soul->BuffComponent->GetBuffInfo(ECharacterBuffType::SOUL_MAX_HP), nullptr);
	FCharacterBuffInfo Attack = Buff(ECharacterBuffType::ATT_Up);
	Soul->SetCharacterBuffInfo(Attack, FSimpleStatus(), Hero);
	EXPECT_NE(Soul->BuffComponent->GetBuffInfo(ECharacterBuffType::ATT_Up), nullptr);

	// Without a hero the buff is lost.
	World.Teams->SetPlayerCharacter(2, Hero);
	AQVSoulCharacter* Alone = World.SpawnSoul(1, 2305);
	FCharacterBuffInfo Lost = Buff(ECharacterBuffType::SOUL_MAX_HP);
	Alone->SetCharacterBuffInfo(Lost, FSimpleStatus(), Hero);
	EXPECT_EQ(Alone->BuffComponent->GetBuffInfo(ECharacterBuffType::SOUL_MAX_HP), nullptr);
}

TEST_F(SoulTest, TheAnimationShowsMovingOnlyForAMove)
{
	World.SpawnOwner();
	AQVSoulCharacter* Soul = World.SpawnSoul(1, 2105);
	USoulAnimInstance* Anim = NewObject<USoulAnimInstance>(Soul->GetMesh());
	// The instance is created by hand, so its pawn is set by hand too; the update reads the state
	// from it.
	Anim->PawnRef = Soul;
	struct FCase
	{
		ECharState State;
		EAnimState Expected;
	};
	// The raw state is passed on unchanged in each case, and only CS_Move turns into the moving
	// animation. A patrol move shows as standing.
	for (const FCase Case : {FCase{ECharState::CS_Move, EAnimState::Move}, FCase{ECharState::CS_PatrolMove, EAnimState::Stand},
			 FCase{ECharState::CS_Attack, EAnimState::Stand}, FCase{ECharState::CS_Stand, EAnimState::Stand}})
	{
		Soul->State_ = Case.State;
		Anim->NativeUpdateAnimation(1.0f / 60.0f);
		EXPECT_EQ(Anim->State, Case.State);
		EXPECT_EQ(Anim->AnimState, Case.Expected) << int32(Case.State);
	}
	Soul->State_ = ECharState::CS_Stand;
}

TEST_F(SoulTest, TheControllerTellsTheTreeWhomToFollowAndHowFar)
{
	AQVPlayerCharacter* Hero = World.SpawnOwner();
	AQVSoulCharacter* Soul = World.SpawnSoul(1, 2105);
	ASoulAIController* Controller = Cast<ASoulAIController>(Soul->AIController_.Get());
	ASSERT_NE(Controller, nullptr) << "the soul's blueprint names the souls' controller";
	// The tree and blackboard come from the controller's class asset; the soul started them when
	// its assets were in.
	EXPECT_EQ(Controller->BTAsset.ToSoftObjectPath().ToString(), FString(TEXT("/Game/Tavik/AI/BT_Soul.BT_Soul")));
	EXPECT_EQ(Controller->BBAsset.ToSoftObjectPath().ToString(), FString(TEXT("/Game/Tavik/AI/BB_Soul.BB_Soul")));
	const UBehaviorTreeComponent* Brain = Controller->GetBehaviorTreeComponent();
	ASSERT_NE(Brain, nullptr);
	// No call here starts the tree: it is already running once SpawnSoul has run the loads.
	EXPECT_TRUE(Brain->IsRunning());
	const UBlackboardComponent* Blackboard = Controller->GetBlackboardComponent();
	ASSERT_NE(Blackboard, nullptr);
	EXPECT_EQ(Blackboard->GetValueAsInt(ASoulAIController::Team), 1);
	EXPECT_EQ(Blackboard->GetValueAsObject(ASoulAIController::OnwerActor), Hero);
	// The 240 is the nFollowRange written by PatchSouls, so the value has come from the soul's
	// table row to the blackboard.
	EXPECT_FLOAT_EQ(Blackboard->GetValueAsFloat(ASoulAIController::FollowRange), 240.0f);
}

TEST_F(SoulTest, ASoulFromThePoolFightsTheEnemyNearItsHeroAndEachAttackEnds)
{
	// The spawn object's pool hands souls out with their ticks off, the mesh's too.
	FActorSpawnParameters Params;
	// Placed far below the ground of the fight, to keep the spawner itself out of reach.
	AQVSpawnObject* Spawner = World.GetWorld()->SpawnActor<AQVSpawnObject>(nullptr, FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator, Params);
	ASSERT_NE(Spawner, nullptr);
	World.SpawnOwner();
	// Soul_Spawn is called directly here, not through SpawnSoul, so the soul has to be entered in
	// the player's record first.
	World.OwnSoul(2101);
	ASoulTestEnemy* Enemy = World.GetWorld()->SpawnActor<ASoulTestEnemy>(FVector(400.0, 0.0, 100.0), FRotator::ZeroRotator);
	Enemy->TeamID_ = 99;
	Enemy->CharacterCategory_ = ECharacterCategory::Monster;
	World.Teams->SetCharacter(Enemy);
	AQVSoulCharacter* Soul = Cast<AQVSoulCharacter>(World.Teams->Soul_Spawn(1, 2101));
	ASSERT_NE(Soul, nullptr);
	World.RunLoads();

	// Ten seconds beside its hero: the tree takes the enemy in reach and attacks it; the attack
	// skill (a two-second cool-down and montage) strikes it again and again, so each attack ended.
	int32 Attacks = 0;
	ECharState Last = Soul->GetState();
	for (int32 Frame = 0; Frame < 600; ++Frame)
	{
		World.RunFrames(1);
		// Counts entries into the attack state, not frames spent in it: an attack lasting 120
		// frames adds 1.
		Attacks += Soul->GetState() == ECharState::CS_Attack && Last != ECharState::CS_Attack ? 1 : 0;
		Last = Soul->GetState();
	}
	int32 SkillBlows = 0;
	for (const ASoulTestEnemy::FBlow& Blow : Enemy->Blows)
	{
		// The hero stands in the same fight, so a blow counts only if it came from this soul and
		// from skill 14.
		SkillBlows += Blow.Attacker == Soul && Blow.SkillID == 14 ? 1 : 0;
	}
	EXPECT_EQ(Soul->GetEnemyPresent(), Enemy);
	// Three entries mean that the attack state was left at least twice in between, which a soul
	// stuck in its first attack could not reach.
	EXPECT_GE(Attacks, 3);
	EXPECT_GE(SkillBlows, 2) << Enemy->Blows.Num() << " blows";
	Spawner->Destroy();
}
