// The hero's auto-play controller: its two switches, what switching does to the hero and its
// path, the blackboard's skill range, and unpossessing.
#include "Ashenwarden/AI/BattlePlayerAIController.h"
#include "Ashenwarden/Character/QVPlayerCharacterTestWorld.h"
#include "Engine/AIModule/BTBuiltinNodes.h"

using namespace AwHeroTest;

// A bare NewObject controller that has possessed nothing is enough here, so both setters must also
// work without a hero.
TEST(ControllerAutoPlay, IsAutoPlayNeedsTheSwitchOnAndTheJoystickFree)
{
	struct FCase
	{
		bool bAuto;
		bool bStick;
		bool bIsAutoPlay;
	};
	// All four combinations of the two switches. Auto-play wins in one of them: with {true, true}
	// the held stick overrides the switch.
	const FCase Cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
	for (const FCase& Case : Cases)
	{
		ABattlePlayerAIController* Controller = NewObject<ABattlePlayerAIController>();
		EXPECT_FALSE(Controller->IsAutoPlay()) << "both switches start off";
		EXPECT_FALSE(Controller->IsMoveStick());
		Controller->SetIsAutoPlay(Case.bAuto);
		Controller->SetIsMoveStick(Case.bStick);
		EXPECT_EQ(Controller->IsAutoPlay(), Case.bIsAutoPlay) << Case.bAuto << Case.bStick;
		EXPECT_EQ(Controller->IsMoveStick(), Case.bStick);
		// Releasing the stick gives auto-play back without another call.
		Controller->SetIsMoveStick(false);
		// SetIsMoveStick must leave the auto-play switch itself untouched. For {true, true} the
		// answer goes from false to true on release; for {false, true} it stays false, so letting
		// go never turns auto-play on.
		EXPECT_EQ(Controller->IsAutoPlay(), Case.bAuto);
		// Each case needs a fresh controller, because the first two checks of the loop expect both
		// switches off.
		Controller->MarkAsGarbage();
	}
}

class ControllerHero : public HeroTest
{
protected:
	// Spawns the controller in the fixture's world and possesses a hero that must already be
	// spawned there.
	ABattlePlayerAIController* Possessed(AQVPlayerCharacter* Hero)
	{
		ABattlePlayerAIController* Controller =
			World.GetWorld()->SpawnActor<ABattlePlayerAIController>(FVector::ZeroVector, FRotator::ZeroRotator);
		Controller->Possess(Hero);
		return Controller;
	}
};

TEST_F(ControllerHero, PossessingTheHeroLinksItAndTheBlackboardGetsItsLongestSkillRange)
{
	World.Own(11);
	World.SetSlots({0, 0, 0, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	ABattlePlayerAIController* Controller = Possessed(Hero);
	EXPECT_EQ(Controller->GetPlayerCharacter(), Hero);
	// The blackboard is built by hand, so no behaviour tree is needed. The keys go in before
	// UseBlackboard turns the asset into a component.
	UBlackboardData* Board = NewObject<UBlackboardData>(Controller);
	for (const FName Key : {AQVAIController::FirstSpawnWait, AQVAIController::EnemyPresent, AQVAIController::AttackRange,
			 AQVAIController::RunRange, ABattlePlayerAIController::SkillRange})
	{
		Board->AddKey(Key, Key == AQVAIController::EnemyPresent ? EBlackboardKeyType::Object : EBlackboardKeyType::Float);
	}
	UBlackboardComponent* Blackboard = nullptr;
	ASSERT_TRUE(AwAIBrain::UseBlackboard(*Controller, Board, Blackboard));
	Controller->Update_BlackBoardValue();
	// Compared with the hero's own maximum and not a literal, so the check still holds when skill
	// 11 gets another range.
	EXPECT_FLOAT_EQ(Blackboard->GetValueAsFloat(ABattlePlayerAIController::SkillRange), Hero->GetMax_SkillRange());
	EXPECT_FLOAT_EQ(Blackboard->GetValueAsFloat(AQVAIController::FirstSpawnWait), 1.0f);

	Controller->UnPossess();
	// GetPlayerCharacter therefore does not tell whether the controller still possesses anyone.
	EXPECT_EQ(Controller->GetPlayerCharacter(), Hero) << "unpossessing keeps the hero";
}

TEST_F(ControllerHero, HoldingTheJoystickPutsTheHeroInItsMoveState)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	ABattlePlayerAIController* Controller = Possessed(Hero);
	Controller->SetIsAutoPlay(true);
	Controller->SetIsMoveStick(true);
	EXPECT_EQ(Hero->State_, ECharState::CS_Move);
	EXPECT_FALSE(Controller->IsAutoPlay());
	Controller->SetIsMoveStick(false);
	EXPECT_TRUE(Controller->IsAutoPlay());
	// Giving auto-play back does not by itself start a path.
	EXPECT_NE(Controller->GetMoveStatus(), EPathFollowingStatus::Moving);
}

TEST_F(ControllerHero, SwitchingAutoPlayOffStopsTheHerosPathAtOnce)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	ABattlePlayerAIController* Controller = Possessed(Hero);
	Controller->SetIsAutoPlay(true);
	// This assert lets an already-at-goal answer through; the Moving check after two frames rules
	// that out.
	ASSERT_NE(Controller->MoveToTarget(Hero->GetActorLocation() + FVector(600.0, 0.0, 0.0)), EPathFollowingRequestResult::Failed);
	World.RunFrames(2);
	ASSERT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Moving);
	Controller->SetIsAutoPlay(true);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Moving) << "switching on leaves the path alone";
	Controller->SetIsAutoPlay(false);
	// No frame runs between the switch and this check, so SetIsAutoPlay(false) has to stop the
	// path within the call.
	EXPECT_NE(Controller->GetMoveStatus(), EPathFollowingStatus::Moving);
}
