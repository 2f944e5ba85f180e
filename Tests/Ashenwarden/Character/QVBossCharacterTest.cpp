// Bosses and the defence symbol: the boss's turn on the hero without knock-back, the raid shield and
// its end, the raid armour with a crowd, the gold boss's untouchable health, the world boss's phases
// and skills, and the symbol that gives nothing when it dies.
#include <gtest/gtest.h>

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Control/FloatingHpBar.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Character/CharacterMovementComponent.h"
#include "QVMonsterTestKinds.h"

using namespace AwMonsterTest;

namespace
{
	// Plays boss kinds and the defence symbol in a small battle world and checks how each answers
	// hits, phase changes and death. The fixture starts the battle and places two attackers on
	// side 1, one of them registered as the battle's hero. A test then spawns its subject, usually
	// on side 99, lets the asset loads finish where they matter, strikes through OnDamage and
	// reads the outcome from the status component. W holds the shared state: tests steer the
	// bosses by changing W.Battle and read the monster count from W.Teams.
	class BossTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// A fatal failure here makes gtest skip the test body, so no test runs against a
			// battle that did not start.
			ASSERT_TRUE(W.StartBattle());
			Hero = W.SpawnFiled<ATestAttacker>(1, FVector(0.0, 0.0, 100.0));
			Pet = W.SpawnFiled<ATestAttacker>(1, FVector(-300.0, 0.0, 100.0));
			W.Battle.Hero = Hero;
		}

		// The damage the hit took off the character.
		static int64 TakenBy(AQVCharacter* Victim, const FDamageParam& Hit, int64 Extra = 0)
		{
			// Measures the change in health rather than the amount sent, so shields and
			// untouchable health show up in the result. It also works below zero: from 200 to -300
			// gives 500.
			const FBigInteger Before = Victim->GetCharacterStatus()->GetCurrentHP();
			Victim->OnDamage(Hit, QVUnitInt::FromInt64(Extra));
			return (Before - Victim->GetCharacterStatus()->GetCurrentHP()).ToInt64();
		}

		// gtest builds a new fixture for each test, so battle flags set in one test do not reach
		// the next.
		FMonsterWorld W;
		ATestAttacker* Hero = nullptr;
		ATestAttacker* Pet = nullptr;
	};
}

TEST_F(BossTest, KindsCarryTheirTagsStatusClassesAndBossFlags)
{
	struct FCase
	{
		UClass* Class;
		UClass* Status;
		// Compared with IsBoss(), which is separate from the "Boss" tag: the plain boss and the
		// world boss carry the tag yet answer false.
		bool bBoss;
		const char* ExtraTag;
	};
	const FCase Cases[] = {
		{AQVBossCharacter::StaticClass(), UCharacterStatusComponent::StaticClass(), false, "Boss"},
		{AQVRaidBossCharacter::StaticClass(), URaidBossStatusComponent::StaticClass(), true, "Boss"},
		{AQVGoldBossCharacter::StaticClass(), UGoldBossStatusComponent::StaticClass(), true, "Boss"},
		{AQVRaidWorldBossCharacter::StaticClass(), URaidWorldBossStatusComponent::StaticClass(), false, "Boss"},
		{AQVDefenceSymbolCharacter::StaticClass(), UDefenceSymbolStatusComponent::StaticClass(), false, "DefenceSymbol"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*Case.Class->GetName());
		AQVCharacter* Boss = Cast<AQVCharacter>(W.GetWorld()->SpawnActor<AQVCharacter>(Case.Class, FVector(0.0, 500.0, 100.0), FRotator::ZeroRotator));
		ASSERT_NE(Boss, nullptr);
		W.Spawned.Add(Boss);
		ASSERT_NE(Boss->GetCharacterStatus(), nullptr);
		EXPECT_EQ(Boss->GetCharacterStatus()->GetClass(), Case.Status);
		// The status class differs by kind but the component's name must not, so each kind swaps
		// the class under the same name.
		EXPECT_EQ(Boss->GetCharacterStatus()->GetFName(), AQVCharacter::CharacterStatusComponentName);
		EXPECT_EQ(Boss->IsBoss(), Case.bBoss);
		EXPECT_FALSE(Boss->UseEnemyFollowLimit());
		EXPECT_TRUE(Boss->ActorHasTag(FName(TEXT("Monster"))));
		EXPECT_TRUE(Boss->ActorHasTag(FName(Case.ExtraTag)));
	}
	AQVDefenceSymbolCharacter* Symbol = Cast<AQVDefenceSymbolCharacter>(
		W.GetWorld()->SpawnActor<AQVCharacter>(AQVDefenceSymbolCharacter::StaticClass(), FVector(0.0, 900.0, 100.0), FRotator::ZeroRotator));
	W.Spawned.Add(Symbol);
	EXPECT_EQ(Symbol->PhyMaterialType_, EPhyMaterialType::Stone);
	EXPECT_EQ(Symbol->GetCharacterMovement()->DefaultLandMovementMode, MOVE_None);
}

TEST_F(BossTest, AHurtBossTurnsOnTheHeroAndIsNotPushed)
{
	ATestBoss* Boss = W.SpawnFiled<ATestBoss>(99, FVector(400.0, 0.0, 100.0));
	W.RunLoads();
	// The pet strikes, not the hero, so the next check can tell turning on the hero from turning
	// on the attacker. The hit carries a push of 500 along X that must leave no pending impulse.
	EXPECT_EQ(TakenBy(Boss, FMonsterWorld::Hit(Pet, 100, FVector(500.0, 0.0, 0.0))), 100);
	EXPECT_EQ(Boss->GetEnemyPresent(), Hero);
	EXPECT_TRUE(Boss->GetCharacterMovement()->GetPendingImpulse().IsZero());
	if (UBlackboardComponent* Blackboard = Boss->AIController_.IsValid() ? Boss->AIController_->GetBlackboardComponent() : nullptr)
	{
		EXPECT_EQ(Blackboard->GetValueAsObject(AQVAIController::EnemyPresent), Hero);
	}
}

// The shield: 80 percent of the whole hit (the weighted damage and the incoming amount) while the
// escort lives or spawning goes on; the first tick alone on a finished stage removes it for good.
TEST_F(BossTest, TheRaidShieldHoldsUntilTheBossIsAloneOnAFinishedStage)
{
	// The health of 100000 leaves room for all the hits below, about 4000 in total.
	ATestRaidBoss* Boss = W.SpawnFiled<ATestRaidBoss>(99, FVector(400.0, 0.0, 100.0), 100000);
	ATestMonster* Escort = W.SpawnFiled<ATestMonster>(99, FVector(800.0, 0.0, 100.0));
	W.RunLoads();
	const FCharacterBuffInfo* Shield = Boss->BuffComponent->GetBuffInfo(ECharacterBuffType::RaidBossDefenceUp);
	ASSERT_NE(Shield, nullptr);
	EXPECT_FLOAT_EQ(Shield->Value, 80.0f);
	// (The decimal damage rounds the scaled parts down.)
	EXPECT_NEAR(TakenBy(Boss, FMonsterWorld::Hit(Hero, 1000)), 800, 1);
	// (1000 + 500) x 0.8 = 1200. Reducing only the weighted damage would give 800 + 500 = 1300.
	// The tolerance is 2 because both parts may be rounded.
	EXPECT_NEAR(TakenBy(Boss, FMonsterWorld::Hit(Hero, 1000), 500), 1200, 2);

	// Alone but spawning goes on; then the escort dies and spawning ends.
	Escort->OnDamage(FMonsterWorld::Hit(Hero, 5000), QVUnitInt());
	ASSERT_EQ(W.Teams->GetMonsterNum(), 1);
	W.RunFrames(2);
	EXPECT_TRUE(Boss->BuffComponent->FindBuffState(ECharacterBuffType::RaidBossDefenceUp));
	// The boss is already alone, so this flag is the only condition still open, and the next
	// single frame must drop the shield.
	W.Battle.bSpawnComplete = true;
	W.RunFrames(1);
	EXPECT_FALSE(Boss->BuffComponent->FindBuffState(ECharacterBuffType::RaidBossDefenceUp));
	EXPECT_EQ(TakenBy(Boss, FMonsterWorld::Hit(Hero, 1000)), 1000);
	// It does not come back in that life.
	W.SpawnFiled<ATestMonster>(99, FVector(800.0, 300.0, 100.0));
	W.RunFrames(2);
	EXPECT_EQ(TakenBy(Boss, FMonsterWorld::Hit(Hero, 1000)), 1000);
}

TEST_F(BossTest, TheRaidArmourRisesWithThreeLiveMonsters)
{
	ATestRaidBoss* Boss = W.SpawnFiled<ATestRaidBoss>(99, FVector(400.0, 0.0, 100.0));
	Boss->TestStatus()->SetBasicStat64(EBasicStat64::ARMOR, 101);
	// The qualified call bypasses the raid boss's override and gives the armour without the crowd
	// bonus.
	const int64 Base = Boss->TestStatus()->UCharacterStatusComponent::GetArmor();
	W.SpawnFiled<ATestMonster>(99, FVector(800.0, 0.0, 100.0));
	// The boss counts itself, so one more monster makes two and the bonus starts with the second
	// companion.
	EXPECT_EQ(W.Teams->GetMonsterNum(), 2);
	EXPECT_EQ(Boss->GetCharacterStatus()->GetArmor(), Base);
	W.SpawnFiled<ATestMonster>(99, FVector(800.0, 300.0, 100.0));
	// The cast drops the fraction: a Base of 101 would give 151.5 and so 151.
	EXPECT_EQ(Boss->GetCharacterStatus()->GetArmor(), int64(float(Base) * 1.5f));
}

TEST_F(BossTest, TheGoldBossKeepsItsHealthAndAnnouncesEveryHit)
{
	ATestGoldBoss* Boss = W.SpawnFiled<ATestGoldBoss>(99, FVector(400.0, 0.0, 100.0), 500);
	W.RunLoads();
	TArray<FString> Announced;
	Boss->GetCharacterStatus()->OnSubCurrentHP.AddLambda([&](const QVUnitInt& Amount) { Announced.Add(Amount.ToString(ENumberViewType::None)); });
	// Below, one short of and ten times the boss's health of 500. Each must take nothing, yet be
	// announced with its full amount and in order.
	for (const int64 Amount : {10, 499, 5000})
	{
		EXPECT_EQ(TakenBy(Boss, FMonsterWorld::Hit(Hero, Amount)), 0);
	}
	EXPECT_FALSE(Boss->IsDead());
	EXPECT_EQ(Announced, (TArray<FString>{TEXT("10"), TEXT("499"), TEXT("5000")}));
}

TEST_F(BossTest, TheWorldBossFollowsItsPhases)
{
	// The mode, phase and health are filled in before the spawn, because the boss must already
	// know its allowed skills once the loads have run.
	W.Battle.bWorldBossMode = true;
	W.Battle.bHasPhase = true;
	W.Battle.BossID = 101;
	W.Battle.Phase.ActiveSkillIDs = {12, 15};
	W.Battle.Phase.AttackDamage = FBigInteger(700);
	W.Battle.Phase.Armor = 33;
	W.Battle.Phase.AttackSpeed = 1.25f;
	W.Battle.BossMaxHp = FBigInteger(1000);
	W.Battle.BossCurHp = FBigInteger(300);
	ATestWorldBoss* Boss = W.SpawnFiled<ATestWorldBoss>(99, FVector(400.0, 0.0, 100.0));
	W.RunLoads();
	EXPECT_TRUE(Boss->IsSkillable(12));
	EXPECT_FALSE(Boss->IsSkillable(16));

	// A phase change: the mode's health and the phase row's stats and skills; an empty list allows none.
	W.Battle.Phase.ActiveSkillIDs.Reset();
	W.Battle.BossCurHp = FBigInteger(200);
	// The new values are written before the broadcast, since the boss takes them over while
	// handling it.
	W.Battle.PhaseChange.Broadcast(2);
	UCharacterStatusComponent* Status = Boss->GetCharacterStatus();
	EXPECT_EQ(Status->GetCurrentHP(), FBigInteger(200));
	EXPECT_EQ(Status->GetRawMaxHP(), FBigInteger(1000));
	EXPECT_EQ(Status->GetBasicStat64(EBasicStat64::ARMOR), 33);
	EXPECT_DOUBLE_EQ(Status->GetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED), 1.25);
	EXPECT_EQ(Status->GetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER), QVUnitInt::FromInt64(700));
	EXPECT_FALSE(Boss->IsSkillable(12));

	// Damage beyond the phase's health goes below zero and never kills; the bar shows it empty.
	UFloatingHpBar* Bar = NewObject<UFloatingHpBar>(Boss);
	Bar->BindCharacterStatus(Status);
	EXPECT_EQ(TakenBy(Boss, FMonsterWorld::Hit(Hero, 500)), 500);
	EXPECT_EQ(Status->GetCurrentHP(), FBigInteger(-300));
	EXPECT_FALSE(Boss->IsDead());
	// The plain quotient would be -300 / 1000 = -0.3, so the bar has to clamp it at zero.
	EXPECT_FLOAT_EQ(Bar->GetShownRatio(), 0.0f);

	Boss->PoolEndPlay();
	EXPECT_TRUE(Boss->ActiveSkillID_List_.IsEmpty());
}

TEST_F(BossTest, TheDefenceSymbolsDeathTouchesNothing)
{
	AQVDefenceSymbolCharacter* Symbol = Cast<AQVDefenceSymbolCharacter>(
		W.GetWorld()->SpawnActor<AQVCharacter>(AQVDefenceSymbolCharacter::StaticClass(), FVector(0.0, 900.0, 100.0), FRotator::ZeroRotator));
	W.Spawned.Add(Symbol);
	// Spawned directly through the world, the symbol needs its pool start, initialisation and team
	// entry done by hand. The count is taken after that, so it would reveal a death that changed
	// the team.
	Symbol->PoolBeginPlay();
	Symbol->InitCharacter(99, ECharacterCategory::Monster, 101, 1.0f);
	W.Teams->SetCharacter(Symbol);
	const int32 Before = W.Teams->GetMonsterNum();
	Symbol->OnDeath();
	EXPECT_EQ(W.Teams->GetMonsterNum(), Before);
	// Gives the symbol a target first; without one, an empty focus after the attack would prove
	// nothing.
	Symbol->SetEnemyPresent(Hero);
	Symbol->OnAttack();
	EXPECT_EQ(Symbol->AIController_.IsValid() ? Symbol->AIController_->GetFocusActorForPriority(EAIFocusPriority::Gameplay) : nullptr, nullptr);
}
