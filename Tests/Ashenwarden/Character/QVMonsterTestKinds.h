// Monster and boss kinds for tests: each is the game's class with a status whose health and attack
// are set in code (the stage's figures are not needed), on the character test world's content
// (character 101 "Slime" with a monster AI controller class).
#pragma once

#include "Ashenwarden/AI/MonsterAIController.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/BossStatusComponents.h"
#include "Ashenwarden/Character/QVBossCharacter.h"
#include "Ashenwarden/Character/QVMonsterBattleServices.h"
#include "Ashenwarden/Character/QVMonsterCharacter.h"
#include "Ashenwarden/Table/WorldBossStageInfosTable.h"
#include "QVCharacterTestWorld.h"

// A status of the given kind whose maximum health and attack the test sets.
#define AW_TEST_MONSTER_STATUS(Name, Base)                                                                   \
	class Name : public Base                                                                                 \
	{                                                                                                        \
		AW_CLASS(Name, Base)                                                                                 \
                                                                                                             \
	public:                                                                                                  \
		void Setup(IQVCharacterHost* Host, int64 HP)                                                         \
		{                                                                                                    \
			OwnerCharacter_ = Host;                                                                          \
			MaxHP_ = FBigInteger(HP);                                                                        \
			SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, 1.0);                                           \
			SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, 1.0);                                           \
			SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt::FromInt64(100));                  \
			ResetCurrentHP();                                                                                \
		}                                                                                                    \
		void SetMaxForTest(const FBigInteger& HP) { MaxHP_ = HP; }                                           \
	};

// Each status derives from the game's own status class for its kind, so the behaviour under test
// stays and just the figures are replaced. Setup fills MaxHP_ before ResetCurrentHP(), so that the
// reset can start from the new maximum.
AW_TEST_MONSTER_STATUS(UTestMonsterStatus, UCharacterStatusComponent)
AW_TEST_MONSTER_STATUS(UTestRaidBossStatus, URaidBossStatusComponent)
AW_TEST_MONSTER_STATUS(UTestGoldBossStatus, UGoldBossStatusComponent)
AW_TEST_MONSTER_STATUS(UTestWorldBossStatus, URaidWorldBossStatusComponent)

// A kind of the game with the test status above.
#define AW_TEST_MONSTER_KIND(Name, Base, Status)                                                             \
	class Name : public Base                                                                                 \
	{                                                                                                        \
		AW_CLASS(Name, Base)                                                                                 \
                                                                                                             \
	public:                                                                                                  \
		UClass* GetCharacterStatusComponentClass() const override { return Status::StaticClass(); }         \
		void UpdateStat() override                                                                           \
		{                                                                                                    \
			Base::UpdateStat();                                                                              \
			if (Status* S = Cast<Status>(CharacterStatus))                                                   \
			{                                                                                                \
				S->Setup(this, HP);                                                                          \
			}                                                                                                \
		}                                                                                                    \
		Status* TestStatus() const { return Cast<Status>(CharacterStatus); }                                 \
		int64 HP = 1000;                                                                                     \
	};

AW_TEST_MONSTER_KIND(ATestMonster, AQVMonsterCharacter, UTestMonsterStatus)
AW_TEST_MONSTER_KIND(ATestBoss, AQVBossCharacter, UTestMonsterStatus)
AW_TEST_MONSTER_KIND(ATestRaidBoss, AQVRaidBossCharacter, UTestRaidBossStatus)
AW_TEST_MONSTER_KIND(ATestGoldBoss, AQVGoldBossCharacter, UTestGoldBossStatus)
AW_TEST_MONSTER_KIND(ATestWorldBoss, AQVRaidWorldBossCharacter, UTestWorldBossStatus)
AW_TEST_MONSTER_KIND(ATestAttacker, AQVCharacter, UTestMonsterStatus)

namespace AwMonsterTest
{
	// The battle facts the test sets.
	class FBattle : public IQVMonsterBattleServices
	{
	public:
		// Hero and Forced are weak, so a character destroyed during a test reads back as null here
		// instead of as a dangling pointer.
		AQVCharacter* GetPlayerCharacter() const override { return Hero.Get(); }
		// Null means that no target is forced. A monster given an enemy while this is set takes
		// the forced one instead, so a test that reuses its monster clears Forced between cases.
		AQVCharacter* GetForceTargetCharacter() const override { return Forced.Get(); }
		int32 GetBossMonsterID() const override { return BossID; }
		bool IsSpawnComplete() const override { return bSpawnComplete; }
		bool IsWorldBossMode() const override { return bWorldBossMode; }
		// The row is lent out of this object and stays valid as long as the battle does. Filling
		// Phase has no effect until bHasPhase is set as well.
		const FWorldBossStageInfoRow* GetWorldBossPhaseRow() const override { return bHasPhase ? &Phase : nullptr; }
		FBigInteger GetBoss_MaxHp() const override { return BossMaxHp; }
		FBigInteger GetBoss_CurHpCalc() const override { return BossCurHp; }
		// Tied to the same flag as IsWorldBossMode(), so a test has to set bWorldBossMode before
		// the code that asks for the event runs; until then it gets null.
		FQVWorldBossPhaseChangeEvent* GetWorldBossPhaseChangeEvent() override { return bWorldBossMode ? &PhaseChange : nullptr; }

		TWeakObjectPtr<AQVCharacter> Hero;
		TWeakObjectPtr<AQVCharacter> Forced;
		int32 BossID = 0;
		bool bSpawnComplete = false;
		bool bWorldBossMode = false;
		bool bHasPhase = false;
		FWorldBossStageInfoRow Phase;
		FBigInteger BossMaxHp;
		FBigInteger BossCurHp;
		FQVWorldBossPhaseChangeEvent PhaseChange;
	};

	// The character test world with the monster AI controller on character 101, a navigable square
	// of 6000 around the origin, and a team manager filing the characters.
	class FMonsterWorld : public AwCharacterTest::FQVCharacterTestWorld
	{
	public:
		FMonsterWorld()
		{
			// The square reaches 3000 units each way from the origin. A hero at X 50000 therefore
			// has no navigation within 1000 of it, which is how the fall rescue is tested without
			// a point to go to.
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]},
				{"Class": "NavMeshPolygon", "Name": "Square", "Location": [0, 0, 0],
				 "Points": [[-3000, -3000, 0], [3000, -3000, 0], [3000, 3000, 0], [-3000, 3000, 0]]}]})"));
			// The blueprint class adds nothing of its own; its native parent is what lets the
			// tests cast a monster's controller to AMonsterAIController.
			Write("Test/BP_AI.json", R"({"Class": "BlueprintGeneratedClass", "ParentClass": "MonsterAIController"})");
		}
		~FMonsterWorld()
		{
			// Teams is still null when StartBattle() was not called or failed at Start().
			if (Teams)
			{
				// A destructor's body runs before the members and the base are destroyed, so the
				// manager is let go while the test world still stands.
				Teams->MarkAsGarbage();
			}
		}

		bool StartBattle()
		{
			// The manager needs the world that Start() brings up. On failure Teams stays null and
			// SpawnFiled() must not be called, hence the ASSERT_TRUE around StartBattle() in the
			// fixture.
			if (!Start())
			{
				return false;
			}
			Teams = NewObject<UTeamManager>(GetWorld(), UTeamManager::StaticClass(), FName(TEXT("TeamManager")));
			Teams->Init();
			return true;
		}

		// A character of the kind handed out, initialised and filed with the team manager; its loads done.
		template <typename T>
		T* SpawnFiled(int32 TeamID, FVector Location, int64 HP = 1000)
		{
			T* Character = GetWorld()->SpawnActor<T>(T::StaticClass(), Location, FRotator::ZeroRotator);
			Spawned.Add(Character);
			// Set before initialisation because UpdateStat() passes HP on to Setup(); a value
			// written later counts from the next UpdateStat(). With HP 400, a hit of 100 leaves
			// the health bar at 0.75.
			Character->HP = HP;
			Character->PoolBeginPlay();
			// Team 1 is the player's side and any other id makes a monster; the tests use 99. A
			// pet spawned on team 1 thus gets the Player category too.
			Character->InitCharacter(TeamID, TeamID == 1 ? ECharacterCategory::Player : ECharacterCategory::Monster, 101, 1.0f);
			// Filed after InitCharacter(), which is what gives the character its team and
			// category.
			Teams->SetCharacter(Character);
			return Character;
		}

		// A hit of Amount from Attacker (null: no one credited), with an impulse.
		static FDamageParam Hit(AQVCharacter* Attacker, int64 Amount, FVector Impulse = FVector::ZeroVector)
		{
			FDamageParam Param;
			Param.Attacker = Attacker;
			Param.Damage = QVUnitInt::FromInt64(Amount);
			// The default zero impulse lies under the knock-back threshold (squared length 0.1),
			// so a plain hit does not push the monster.
			Param.ImpulseVector = Impulse;
			// The damage bounds travel with the hit, apart from the attacker's own status
			// component. Equal bounds leave no spread, so the tests can expect exact health
			// ratios.
			Param.AttackerStatus.MinDamage_P = 1.0;
			Param.AttackerStatus.MaxDamage_P = 1.0;
			return Param;
		}

		UTeamManager* Teams = nullptr;
		FBattle Battle;
		// Declared after Battle because it is built from a reference to it. Members are destroyed
		// in reverse order, so the scope ends while Battle still exists; swapping the two would
		// break both ends.
		FScopedMonsterBattleServices BattleScope{Battle};
	};
}
