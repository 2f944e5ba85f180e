// Monsters on the character test world: their defaults, the turn on the hero (or the forced target)
// when hurt, knock-back scaled by weight, the fall rescue, the end of a patrol, the AI controller's
// focus, the health bar, the tree per stage kind and the death's hand-over to the team manager.
#include <gtest/gtest.h>

#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/QVCharacterMovementComponent.h"
#include "Ashenwarden/Control/FloatingHpBar.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/Character/CharacterMovementComponent.h"
#include "Engine/Character/WidgetComponent.h"
#include "QVMonsterTestKinds.h"

using namespace AwMonsterTest;

namespace
{
	class MonsterTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(W.StartBattle());
			Hero = W.SpawnFiled<ATestAttacker>(1, FVector(0.0, 0.0, 100.0));
			Monster = W.SpawnFiled<ATestMonster>(99, FVector(300.0, 0.0, 100.0));
			W.Battle.Hero = Hero;
			W.Teams->SetPlayerCharacter(1, Hero);
			W.RunLoads();
			ASSERT_TRUE(Monster->IsLoad_Completed_);
		}

		FMonsterWorld W;
		ATestAttacker* Hero = nullptr;
		ATestMonster* Monster = nullptr;
	};
}

TEST_F(MonsterTest, DefaultsOfTheKind)
{
	EXPECT_TRUE(Monster->ActorHasTag(FName(TEXT("Monster"))));
	EXPECT_FALSE(Monster->ActorHasTag(FName(TEXT("Boss"))));
	EXPECT_EQ(Monster->PhyMaterialType_, EPhyMaterialType::Monster);
	EXPECT_EQ(Monster->GetCustomDepthStencilValue(), 2);
	EXPECT_EQ(Monster->AutoPossessAI, EAutoPossessAI::Disabled);
	EXPECT_TRUE(Monster->PrimaryActorTick.bCanEverTick);
	const UCharacterMovementComponent* Move = Monster->GetCharacterMovement();
	ASSERT_NE(Cast<UQVCharacterMovementComponent>(Move), nullptr);
	EXPECT_FLOAT_EQ(Move->GetWalkableFloorZ(), 0.5f);
	EXPECT_FLOAT_EQ(Move->MaxStepHeight, 100.0f);
	EXPECT_FALSE(Move->bSweepWhileNavWalking);
	// Its controller is the monster AI controller of its DT row.
	EXPECT_NE(Cast<AMonsterAIController>(Monster->AIController_.Get()), nullptr);
	EXPECT_TRUE(Monster->UseEnemyFollowLimit());
	EXPECT_FALSE(Monster->IsBoss());
}

// Who the hurt monster turns on: the hero for any attacker of another team, nobody new for its own
// team or no attacker; a forced target wins over everything.
TEST_F(MonsterTest, AHurtMonsterTurnsOnTheHeroOrTheForcedTarget)
{
	ATestAttacker* Pet = W.SpawnFiled<ATestAttacker>(1, FVector(-200.0, 0.0, 100.0));
	ATestMonster* Mate = W.SpawnFiled<ATestMonster>(99, FVector(600.0, 0.0, 100.0));
	ATestMonster* Symbol = W.SpawnFiled<ATestMonster>(99, FVector(0.0, 600.0, 100.0));
	W.RunLoads();
	struct FCase
	{
		const char* Name;
		AQVCharacter* Attacker;
		AQVCharacter* Forced;
		AQVCharacter* Expected;
	};
	const FCase Cases[] = {
		{"a pet of team 1", Pet, nullptr, Hero},
		{"the hero itself", Hero, nullptr, Hero},
		{"a monster of its team", Mate, nullptr, nullptr},
		{"no attacker", nullptr, nullptr, nullptr},
		{"a pet while a target is forced", Pet, Symbol, Symbol},
		{"no attacker while a target is forced", nullptr, Symbol, Symbol},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		W.Battle.Forced = nullptr;
		Monster->SetEnemyPresent(nullptr);
		W.Battle.Forced = Case.Forced;
		Monster->OnDamage(FMonsterWorld::Hit(Case.Attacker, 1), QVUnitInt());
		EXPECT_EQ(Monster->GetEnemyPresent(), Case.Expected);
	}
	// The forced target replaces any enemy set, null included.
	Monster->SetEnemyPresent(Pet);
	EXPECT_EQ(Monster->EnemyPresent_.Get(), Symbol);
	W.Battle.Forced = nullptr;
	Monster->SetEnemyPresent(Pet);
	EXPECT_EQ(Monster->GetEnemyPresent(), Pet);
	Monster->SetEnemyPresent(nullptr);
	EXPECT_EQ(Monster->GetEnemyPresent(), nullptr);
}

// The knock-back the movement receives: 100 / Weight_ of the impulse (the whole one for no weight),
// nothing at a squared length of 0.1 or less or for a vector that is not finite.
TEST_F(MonsterTest, KnockBackIsScaledByWeight)
{
	struct FCase
	{
		float Weight;
		FVector Impulse;
		double ExpectedX;
	};
	const FCase Cases[] = {
		{100.0f, FVector(400.0, 0.0, 0.0), 400.0},
		{200.0f, FVector(400.0, 0.0, 0.0), 200.0},
		{0.0f, FVector(400.0, 0.0, 0.0), 400.0},
		{50.0f, FVector(400.0, 0.0, 0.0), 800.0},
		{100.0f, FVector(0.3, 0.1, 0.0), 0.0},
		{100.0f, FVector(std::nan(""), 0.0, 0.0), 0.0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "weight " << Case.Weight << " impulse " << Case.Impulse.X);
		UCharacterMovementComponent* Move = Monster->GetCharacterMovement();
		Move->ClearAccumulatedForces();
		Monster->Weight_ = Case.Weight;
		Monster->OnDamage(FMonsterWorld::Hit(Hero, 1, Case.Impulse), QVUnitInt());
		EXPECT_NEAR(Move->GetPendingImpulse().X, Case.ExpectedX, 1e-6);
	}
}

TEST_F(MonsterTest, AnAirborneMonsterKnockedBackStandsFirst)
{
	FMesmerizedInfo Airborne;
	Airborne.MesState = EMesmerizedState::Airborne;
	Airborne.Probability = 100.0f;
	Airborne.EndTime = 5.0f;
	Monster->SetMesmerizedStateWithInfo(Airborne, FSimpleStatus(), true);
	ASSERT_TRUE(Monster->CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Airborne));
	// (The core keeps a mesmerized character from standing; a hit one stands.)
	Monster->State_ = ECharState::CS_Hit;
	Monster->OnDamage(FMonsterWorld::Hit(Hero, 1, FVector(300.0, 0.0, 0.0)), QVUnitInt());
	EXPECT_EQ(Monster->State_, ECharState::CS_Stand);
}

// A fall below Z -10000 puts the monster on the navigation within 1000 of the hero; above it, or
// without a point to go to, it stays where it is.
TEST_F(MonsterTest, AFallenMonsterIsPutBackNearTheHero)
{
	struct FCase
	{
		double OldZ;
		FVector Hero;
		bool bMoved;
	};
	const FCase Cases[] = {
		{-9999.0, FVector(0.0, 0.0, 100.0), false},
		{-10001.0, FVector(0.0, 0.0, 100.0), true},
		{-10001.0, FVector(50000.0, 0.0, 100.0), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "old Z " << Case.OldZ << " hero X " << Case.Hero.X);
		Hero->SetActorLocation(Case.Hero);
		const FVector Lost(9000.0, 9000.0, -12000.0);
		Monster->SetActorLocation(Lost);
		Monster->MovementUpdateSignature(1.0f / 64.0f, FVector(Lost.X, Lost.Y, Case.OldZ), FVector::ZeroVector);
		const FVector Now = Monster->GetActorLocation();
		if (Case.bMoved)
		{
			EXPECT_LE(FVector::Dist2D(Now, Case.Hero), 1000.0 + 1e-3);
			EXPECT_NEAR(Now.Z, 0.0, 1.0);
		}
		else
		{
			EXPECT_EQ(Now, Lost);
		}
	}
	// The movement update itself reaches the rescue.
	Hero->SetActorLocation(FVector(0.0, 0.0, 100.0));
	Monster->SetActorLocation(FVector(100.0, 0.0, -20000.0));
	W.RunFrames(2);
	EXPECT_LE(FVector::Dist2D(Monster->GetActorLocation(), Hero->GetActorLocation()), 1000.0 + 1e-3);
}

TEST_F(MonsterTest, APatrolEndsOnceThePathFollowingStops)
{
	Monster->SetState(ECharState::CS_PatrolMove, 0);
	ASSERT_EQ(Monster->State_, ECharState::CS_PatrolMove);
	ASSERT_NE(Monster->AIController_->GetMoveStatus(), EPathFollowingStatus::Moving);
	W.RunFrames(1);
	EXPECT_EQ(Monster->State_, ECharState::CS_Stand);
}

TEST_F(MonsterTest, AttacksFocusTheEnemyAndTheFocusIsLetGo)
{
	AQVAIController* Controller = Monster->AIController_.Get();
	ASSERT_NE(Controller, nullptr);
	Monster->SetEnemyPresent(Hero);
	Monster->OnAttack();
	EXPECT_EQ(Controller->GetFocusActorForPriority(EAIFocusPriority::Gameplay), Hero);
	// The controller turns the monster toward its focus, unless a skill locks the look.
	Monster->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	Monster->SetLock_LookTargetRotation(true);
	W.RunFrames(1);
	EXPECT_NEAR(Monster->GetActorRotation().Yaw, 90.0, 1e-6);
	Monster->SetLock_LookTargetRotation(false);
	W.RunFrames(1);
	EXPECT_NEAR(FMath::Abs(Monster->GetActorRotation().Yaw), 180.0, 1e-3);
	Monster->OnMontageEnd_Complete(nullptr);
	EXPECT_EQ(Controller->GetFocusActorForPriority(EAIFocusPriority::Gameplay), nullptr);
	Monster->OnAttack();
	Monster->Release_LookRotation();
	EXPECT_EQ(Controller->GetFocusActorForPriority(EAIFocusPriority::Gameplay), nullptr);
}

TEST_F(MonsterTest, TheHealthBarShowsWithTheTemplateAndFollowsTheDamage)
{
	// Without a template the bar stays hidden.
	EXPECT_EQ(Monster->HpBarWidget->GetUserWidgetObject(), nullptr);

	class FWithBar : public FBattle
	{
	public:
		UClass* GetHpBarWidgetTemplate() const override { return UFloatingHpBar::StaticClass(); }
	} Battle;
	Battle.Hero = Hero;
	FScopedMonsterBattleServices Scope(Battle);
	ATestMonster* Other = W.SpawnFiled<ATestMonster>(99, FVector(0.0, 300.0, 100.0), 400);
	W.RunLoads();
	UFloatingHpBar* Bar = Cast<UFloatingHpBar>(Other->HpBarWidget->GetUserWidgetObject());
	ASSERT_NE(Bar, nullptr);
	EXPECT_EQ(Other->HpBarWidget->GetDrawSize(), FVector2D(100.0, 40.0));
	EXPECT_GT(Other->HpBarWidget->GetRelativeLocation().Z, 0.0);
	EXPECT_EQ(Bar->GetBoundStatus(), Other->GetCharacterStatus());
	Other->OnDamage(FMonsterWorld::Hit(Hero, 100), QVUnitInt());
	EXPECT_EQ(Bar->GetShownHits(), 1);
	EXPECT_FLOAT_EQ(Bar->GetShownRatio(), 0.75f);
}

TEST_F(MonsterTest, AStageKindWithItsOwnTreeRunsItAndANullEntryKeepsTheDefault)
{
	AMonsterAIController* Controller = Cast<AMonsterAIController>(Monster->AIController_.Get());
	ASSERT_NE(Controller, nullptr);
	UBehaviorTree* Raid = NewObject<UBehaviorTree>(Controller);
	Controller->StageTypeOverride_BTAsset.Add(EBattleKind::RaidStage, Raid);
	Controller->StageTypeOverride_BTAsset.Add(EBattleKind::GoldStage, nullptr);
	EXPECT_EQ(Controller->GetTreeForStage(EBattleKind::RaidStage), Raid);
	EXPECT_EQ(Controller->GetTreeForStage(EBattleKind::GoldStage), Controller->BTAsset.LoadSynchronous());
	EXPECT_EQ(Controller->GetTreeForStage(EBattleKind::None), Controller->BTAsset.LoadSynchronous());
}

TEST_F(MonsterTest, ADyingMonsterLeavesTheTeamListsAndClearsTheFocus)
{
	ASSERT_EQ(W.Teams->GetMonsterNum(), 1);
	Monster->SetEnemyPresent(Hero);
	Monster->OnAttack();
	Monster->OnDamage(FMonsterWorld::Hit(Hero, 5000), QVUnitInt());
	EXPECT_TRUE(Monster->IsDead());
	EXPECT_EQ(W.Teams->GetMonsterNum(), 0);
	EXPECT_EQ(Monster->AIController_->GetFocusActorForPriority(EAIFocusPriority::Gameplay), nullptr);
	// The end delay hands it back to its pool (its asset load ran on a plain actor here, so it is
	// simply let go).
	W.RunFrames(64 * 8);
}
