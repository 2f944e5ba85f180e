// The team manager's registry and enemy choice: slots and lists by team, the range limit with both
// radii, living before dead and nearest first, the duel's opponent, ties, and swap removal.
#include <gtest/gtest.h>

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Physics/PrimitiveComponent.h"

class ATeamTestCharacter : public AQVCharacter
{
	AW_CLASS(ATeamTestCharacter, AQVCharacter)

public:
	float GetBodyRadius() const override { return TestBodyRadius; }
	bool IsBoss() const override { return bTestBoss; }
	float TestBodyRadius = 0.0f;
	bool bTestBoss = false;
};

namespace
{
	class FStageServices : public IQVBattleStageServices
	{
	public:
		// Null stands for having no stage. The row is only pointed to, so whoever sets it must
		// keep it alive.
		const FStageRow* GetStageRow() const override { return Row; }
		const FStageRow* Row = nullptr;
	};

	class TeamManagerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The level has no actors, so a test that needs a spawn object has to add one itself.
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
			Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("TeamManager")));
			Teams->Init();
		}

		// UTeamManager::Get() looks for a live instance, so the manager is marked as garbage to
		// keep it from being found by a later test.
		void TearDown() override { Teams->MarkAsGarbage(); }

		// A character of the team at (X, Y), capsule radius 10, body radius 20.
		ATeamTestCharacter* Make(int32 TeamID, double X, double Y, bool bDead = false,
			ECharacterCategory Category = ECharacterCategory::Monster)
		{
			ATeamTestCharacter* Character = World->SpawnActor<ATeamTestCharacter>(FVector(X, Y, 0.0), FRotator::ZeroRotator);
			// The two radii differ so that a test can tell which one counts: the range rule takes
			// the larger, here the body's 20 and not the capsule's 10.
			Character->GetCapsuleComponent()->SetCapsuleSize(10.0f, 50.0f, false);
			Character->TestBodyRadius = 20.0f;
			Character->TeamID_ = TeamID;
			Character->CharacterCategory_ = Category;
			if (bDead)
			{
				// The state is written straight to the field, so no death event goes out and a
				// dead character can still be filed.
				Character->State_ = ECharState::CS_Death;
			}
			return Character;
		}

		ATeamTestCharacter* Hero()
		{
			// The hero stands at the origin, so a monster's coordinates give its distance
			// directly. It is also put in the player slot of team 1, where the monsters' search
			// finds it.
			ATeamTestCharacter* Hero = Make(1, 0.0, 0.0, false, ECharacterCategory::Player);
			Teams->SetPlayerCharacter(1, Hero);
			return Hero;
		}

		FEngineTestHarness Harness;
		UWorld* World = nullptr;
		UTeamManager* Teams = nullptr;
	};
}

TEST_F(TeamManagerTest, TheLiveInstanceIsTheNewestAndNeverTheDefaultObject)
{
	EXPECT_EQ(UTeamManager::Get(), Teams);
	// The class default object is an instance of the class too, and must not be taken for a
	// running manager.
	EXPECT_NE(UTeamManager::Get(), GetDefault<UTeamManager>());
	EXPECT_EQ(Teams->SpawnPointTries, 10);
	EXPECT_EQ(Teams->SpawnPointRadius, 100);
	EXPECT_EQ(&GetCharacterWorld(), static_cast<IQVCharacterWorld*>(Teams)) << "serves the characters' seam once initialised";
}

// The hero (capsule 10) with a find range of 0 reaches monsters whose larger radius is 20: the
// limit is 30 units on the ground plane.
TEST_F(TeamManagerTest, HighPriorityEnemyFollowsRangeLifeAndDistance)
{
	struct FMonster
	{
		double X, Y;
		bool bDead;
	};
	struct FCase
	{
		const char* Name;
		TArray<FMonster> Monsters;
		int32 Expected; // index into Monsters, -1: none
	};
	// From the origin the first case has distances 25, 12 and 20, so index 1 wins. The limit is 0
	// + 10 + 20 = 30, and it is inclusive: 30 passes and 30.01 does not. The point (18, 24) lies
	// at the root of 324 + 576, exactly 30, so it passes only if both axes are combined properly.
	const FCase Cases[] = {
		{"nearest living wins", {{25, 0, false}, {12, 0, false}, {-20, 0, false}}, 1},
		{"a living farther monster beats a dead nearer one", {{5, 0, true}, {29, 0, false}}, 1},
		{"only dead candidates give none", {{5, 0, true}, {10, 0, true}}, -1},
		{"exactly at the limit stays", {{30, 0, false}}, 0},
		{"beyond the limit is never chosen, even alone", {{30.01, 0, false}}, -1},
		{"the ground distance counts, not the height", {{18, 24, false}}, 0},
	};
	// The variable hides the method of the same name from its own declaration on, so the call
	// needs this->.
	ATeamTestCharacter* Hero = this->Hero();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Teams->ResetMonsters();
		TArray<ATeamTestCharacter*> Made;
		for (const FMonster& M : Case.Monsters)
		{
			Made.Add(Make(99, M.X, M.Y, M.bDead));
			Teams->SetCharacter(Made.Last());
		}
		// An expected index of -1 becomes null, which is also the manager's answer when nobody
		// qualifies.
		AQVCharacter* Expected = Case.Expected >= 0 ? Made[Case.Expected] : nullptr;
		EXPECT_EQ(Teams->FindHighPriorityEnemy(Hero), Expected);
		for (ATeamTestCharacter* Monster : Made)
		{
			// Each monster is taken out of the lists before it is destroyed, so the manager never
			// keeps a pointer to a destroyed actor and the next case starts empty.
			Teams->RemoveMonsterCharacter(Monster);
			Monster->Destroy();
		}
	}
}

TEST_F(TeamManagerTest, CandidatesDependOnTheTeamAndTheSearch)
{
	ATeamTestCharacter* Hero = this->Hero();
	ATeamTestCharacter* Monster = Make(99, 25, 0);
	ATeamTestCharacter* Other = Make(99, 5, 0);
	Teams->SetCharacter(Monster);
	Teams->SetCharacter(Other);
	// The opponent stands at 3, nearer to the hero than the monsters at 5 and 25, so it wins as
	// soon as it counts as a candidate.
	ATeamTestCharacter* Opponent = Make(2, 3, 0, false, ECharacterCategory::Player);
	Teams->SetPlayerCharacter(2, Opponent);

	// A hero in a duel considers the monsters and the opponent; the projectile search ignores the
	// opponent and has no range limit.
	EXPECT_EQ(Teams->FindHighPriorityEnemy(Hero), Opponent);
	// Seen from X 1000, Monster is 975 away and Other 995, so the nearest is now the one farther
	// from the hero. Both are far beyond the hero's limit of 30.
	EXPECT_EQ(Teams->FindHighestPriorityEnemy(1, FVector(1000.0, 0.0, 0.0)), Monster);
	// Monsters and the opponent only see the hero; nobody is ever their own enemy.
	EXPECT_EQ(Teams->FindHighPriorityEnemy(Other), Hero);
	// Other is only 2 units from the opponent and the hero is 3 away, yet the hero is chosen: the
	// team decides who is a candidate before distance does.
	EXPECT_EQ(Teams->FindHighPriorityEnemy(Opponent), Hero);
	// Filing a character in another slot does three things at once: it replaces the hero in slot
	// 1, empties slot 2 and changes the character's own team id.
	Teams->SetPlayerCharacter(1, Opponent);
	EXPECT_EQ(Teams->GetPlayerCharacter(2), nullptr) << "moved from the opponent slot";
	EXPECT_EQ(Opponent->GetTeamID(), 1);
	EXPECT_EQ(Teams->FindHighPriorityEnemy(Opponent), Other) << "now on team 1 it hunts monsters, never itself";
	Hero->State_ = ECharState::CS_Death;
	// The dead hero takes slot 1 back, so the slot is filled but nobody in it is alive. Both
	// searches must answer null then, not the dead hero.
	Teams->SetPlayerCharacter(1, Hero);
	EXPECT_EQ(Teams->FindHighPriorityEnemy(Monster), nullptr) << "a dead hero is nobody's target";
	EXPECT_EQ(Teams->FindHighestPriorityEnemy(99, FVector::ZeroVector), nullptr);
	EXPECT_EQ(Teams->FindHighPriorityEnemy(nullptr), nullptr);
}

TEST_F(TeamManagerTest, EquidistantMonstersGiveOneOfThem)
{
	ATeamTestCharacter* Hero = this->Hero();
	TArray<ATeamTestCharacter*> Ring;
	// All four stand 20 units away, inside the limit of 30. Which one wins is left open; the test
	// asks only that it is one of them and that asking again gives the same one.
	for (const FVector& Spot : {FVector(20, 0, 0), FVector(0, 20, 0), FVector(-20, 0, 0), FVector(0, -20, 0)})
	{
		Ring.Add(Make(99, Spot.X, Spot.Y));
		Teams->SetCharacter(Ring.Last());
	}
	AQVCharacter* Chosen = Teams->FindHighPriorityEnemy(Hero);
	EXPECT_TRUE(Ring.Contains(static_cast<ATeamTestCharacter*>(Chosen)));
	EXPECT_EQ(Teams->FindHighPriorityEnemy(Hero), Chosen) << "the same list gives the same choice";
}

TEST_F(TeamManagerTest, ListsFileByTeamAndCategory)
{
	ATeamTestCharacter* A = Make(99, 0, 0);
	ATeamTestCharacter* B = Make(99, 0, 0);
	ATeamTestCharacter* C = Make(99, 0, 0);
	C->bTestBoss = true;
	// A comes up twice, so four calls must leave three monsters. C is marked as a boss before it
	// is filed, and has to appear among the bosses as well.
	for (ATeamTestCharacter* M : {A, B, C, A})
	{
		Teams->SetCharacter(M);
	}
	EXPECT_EQ(Teams->GetMonsterNum(), 3) << "filed once";
	EXPECT_EQ(Teams->GetBosses().Num(), 1);
	Teams->RemoveMonsterCharacter(A);
	// The list was A, B, C. Taking out A moves the last entry into index 0 and leaves C, B. The
	// order is therefore not kept, and a loop that removes while going forward would skip the
	// entry that was moved.
	const TArray<AQVCharacter*> After = Teams->GetCharacters(99);
	ASSERT_EQ(After.Num(), 2);
	EXPECT_EQ(After[0], C) << "the last monster moved into the hole";
	EXPECT_EQ(After[1], B);
	// A boss is in two lists, and one removal has to clear it from both.
	Teams->RemoveMonsterCharacter(C);
	EXPECT_EQ(Teams->GetBosses().Num(), 0);

	// Souls: the first of a kind stays filed.
	ATeamTestCharacter* Soul1 = Make(1, 0, 0, false, ECharacterCategory::Soul);
	ATeamTestCharacter* Soul2 = Make(1, 0, 0, false, ECharacterCategory::Soul);
	// Both ids fall under the kind asked for below, so the second soul competes with the first for
	// one place and must not replace it.
	Soul1->CharacterID_ = 2201;
	Soul2->CharacterID_ = 2202;
	Teams->SetCharacter(Soul1);
	Teams->SetCharacter(Soul2);
	EXPECT_EQ(Teams->Soul_Get(1, 2), Soul1);
	// The pet is filed under its own team, so asking for team 1 finds none.
	ATeamTestCharacter* Pet = Make(2, 0, 0, false, ECharacterCategory::Pet);
	Teams->SetCharacter(Pet);
	EXPECT_EQ(Teams->Pet_Get(2), Pet);
	EXPECT_EQ(Teams->Pet_Get(1), nullptr);

	// One-element lists hold the slot even when it is empty.
	const TArray<AQVCharacter*> Heroes = Teams->GetCharacters(1);
	// No hero was filed in this test, so the list has one entry and that entry is null. Code that
	// walks these lists has to check each entry, not just the count.
	ASSERT_EQ(Heroes.Num(), 1);
	EXPECT_EQ(Heroes[0], nullptr);
	// Null is a valid argument here, even when the slot is already empty.
	Teams->SetPlayerCharacter(1, nullptr);
	EXPECT_EQ(Teams->GetPlayerCharacter(1), nullptr);

	Teams->ResetMonsters();
	EXPECT_EQ(Teams->GetMonsterNum(), 0);
	EXPECT_EQ(Teams->GetCharacters(99).Num(), 0);
}

TEST_F(TeamManagerTest, EnemyTeamFollowsTheStageKind)
{
	struct FCase
	{
		const char* Name;
		bool bStage;
		EBattleKind Kind;
		int32 Team;
		int32 Expected;
	};
	// Without a stage the answer is 0, which is none of the teams used here. For team 1 the stage
	// kind decides between the monsters, 99, and the opponent, 2. Teams 2 and 99 both face team 1.
	const FCase Cases[] = {
		{"no stage", false, EBattleKind::None, 1, 0},
		{"story", true, EBattleKind::StoryStage, 1, 99},
		{"pvp", true, EBattleKind::Pvp, 1, 2},
		{"advancement", true, EBattleKind::Advancement, 1, 2},
		{"opponent side", true, EBattleKind::Pvp, 2, 1},
		{"monsters", true, EBattleKind::StoryStage, 99, 1},
	};
	FStageRow Row;
	FStageServices Stages;
	// Declared after Row and Stages, so it is destroyed first and the service ends before the
	// objects behind it do.
	TScopedQVServices<IQVBattleStageServices> Scope(Stages);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Row.StageType = Case.Kind;
		// The row is swapped behind the registered service, so each case takes effect without
		// registering it again.
		Stages.Row = Case.bStage ? &Row : nullptr;
		EXPECT_EQ(Teams->GetEnemyTeamID(Case.Team), Case.Expected);
	}
}

TEST_F(TeamManagerTest, CreateCharacterRefusesWhatItCannotMake)
{
	// No spawn object in this level.
	EXPECT_EQ(Teams->CreateCharacter(99, ECharacterCategory::Monster, 1, 1.0f, FTransform::Identity), nullptr);
	EXPECT_EQ(Teams->GetMonsterNum(), 0);
}

namespace
{
	// A game mode that hears about created characters.
	class ATeamTestGameMode : public AGameModeBase, public IQVCharacterSpawnListener
	{
		AW_CLASS(ATeamTestGameMode, AGameModeBase)

	public:
		// Keeps every announcement in order, so a missing or a doubled one shows in the count.
		void CharacterSpawnComplete(AQVCharacter* Character) override { Heard.Add(Character); }
		TArray<AQVCharacter*> Heard;
	};

	class APooledTextForTest : public APooledActor
	{
		// Adds nothing but a class of its own, which can be registered in a pool and set as the
		// damage text class.
		AW_CLASS(APooledTextForTest, APooledActor)
	};
}

TEST_F(TeamManagerTest, CreateCharacterOfAGivenClassIsInitialisedFiledAndAnnounced)
{
	AQVSpawnObject* Spawner = World->SpawnActor<AQVSpawnObject>();
	ASSERT_NE(Spawner, nullptr);
	ATeamTestGameMode* Mode = World->SpawnActor<ATeamTestGameMode>();
	// The mode has to be on the world before the character is created, since the announcement goes
	// to the world's game mode.
	World->SetGameMode(Mode);

	const FTransform At(FRotator::ZeroRotator, FVector(300.0, 0.0, 0.0), FVector::OneVector);
	// The class is passed in, so no pool has to hold it. The id 7 and team 99 are read back below
	// to show that the character was initialised and not merely spawned.
	AQVCharacter* Monster = Teams->CreateCharacter(99, ECharacterCategory::Monster, 7, 1.0f, At, ATeamTestCharacter::StaticClass());
	ASSERT_NE(Monster, nullptr);
	EXPECT_EQ(Monster->GetClass(), ATeamTestCharacter::StaticClass());
	EXPECT_EQ(Monster->GetTeamID(), 99);
	EXPECT_EQ(Monster->GetCharacterID(), 7);
	EXPECT_EQ(Teams->GetMonsterNum(), 1);
	ASSERT_EQ(Mode->Heard.Num(), 1);
	EXPECT_EQ(Mode->Heard[0], Monster);
	// Categories without a pool give nothing without a class.
	for (ECharacterCategory Category : {ECharacterCategory::ShadowPlayer, ECharacterCategory::DefenceSymbol, ECharacterCategory::ServerPlayer})
	{
		EXPECT_EQ(Teams->CreateCharacter(99, Category, 1, 1.0f, At), nullptr);
	}
	// Still 1 after three refused categories: a creation that fails is not announced.
	EXPECT_EQ(Mode->Heard.Num(), 1);
	World->SetGameMode(nullptr);
}

TEST_F(TeamManagerTest, ResetMonstersHandsBackTheFloatingTextsInUse)
{
	AQVSpawnObject* Spawner = World->SpawnActor<AQVSpawnObject>();
	ASSERT_NE(Spawner, nullptr);
	// The Init in SetUp ran before this level had a spawn object, so it is run again now that
	// there is one.
	Teams->Init();
	Spawner->FloatingTextDamageClass_ = APooledTextForTest::StaticClass();
	Spawner->GetSharedObjectPool()->AddNewClass(APooledTextForTest::StaticClass(), 3);
	TArray<APooledActor*> Texts;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// Takes out all three registered texts, so the reset has to hand back each of them and not
		// just the first.
		Texts.Add(Spawner->SpawnActor(APooledTextForTest::StaticClass(), FTransform::Identity));
		ASSERT_NE(Texts.Last(), nullptr);
	}
	// A monster is filed as well, so the single call below must both empty the list and hand back
	// the texts.
	Teams->SetCharacter(Make(99, 0, 0));
	Teams->ResetMonsters();
	EXPECT_EQ(Teams->GetMonsterNum(), 0);
	for (APooledActor* Text : Texts)
	{
		EXPECT_FALSE(Text->IsSpawnedInPool());
	}
}
