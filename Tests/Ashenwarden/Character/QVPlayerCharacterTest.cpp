// The hero in a battle level: who it registers with, the floor clamp, the teleport between the
// stage starts, its reactions to damage and the opponent hero's differences.
#include "QVPlayerCharacterTestWorld.h"

#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Engine/Framework/CameraComponents.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/PlayerCameraManager.h"

using namespace AwHeroTest;

TEST_F(HeroTest, TheOwnHeroRegistersAndTheOpponentDoesNot)
{
	AQVPlayerCharacter* Hero = World.SpawnHero(1);
	// The checks on the status, the camera and the registration need a hero whose loads are done.
	ASSERT_TRUE(Hero->IsLoad_Completed_);
	EXPECT_EQ(World.PlayerData->PlayerCharacter_.Get(), Hero);
	EXPECT_EQ(World.PlayerData->CharacterStatus_.Get(), Hero->CharacterStatus);
	EXPECT_EQ(World.Teams->GetPlayerCharacter(1), Hero);
	EXPECT_TRUE(Hero->ActorHasTag(FName(TEXT("Player"))));
	EXPECT_NE(Cast<UQVPlayerStatusComponent>(Hero->CharacterStatus), nullptr) << "the hero makes its own status class";
	ASSERT_NE(Hero->GetSpringArm(), nullptr);
	EXPECT_FLOAT_EQ(Hero->GetSpringArm()->TargetArmLength, 2000.0f);
	EXPECT_EQ(Hero->Camera->FieldOfView, 90.0f);

	// Spawned after the own hero, so a registration by whoever comes last would replace the first
	// one and fail the check below.
	AQVPlayerCharacter* Opponent = World.SpawnHero(2, FVector(500.0, 0.0, 100.0));
	Opponent->SetOpponentPlayer(true);
	EXPECT_EQ(World.PlayerData->PlayerCharacter_.Get(), Hero) << "the opponent does not take the player's place";
	EXPECT_EQ(World.Teams->GetPlayerCharacter(2), Opponent);
	EXPECT_TRUE(Opponent->IsSkillable(1001)) << "every skill is the opponent's to use";
}

TEST_F(HeroTest, TheHeroHoldsTheCameraBetweenItsPitchLimitsAndSetsUpItsWing)
{
	// The level's own player controller, whose camera manager the hero finds.
	APlayerController* Player = World.GetWorld()->GetFirstPlayerController();
	ASSERT_NE(Player, nullptr);
	ASSERT_NE(Player->PlayerCameraManager, nullptr);
	AQVPlayerCharacter* Hero = World.SpawnHero();
	// The hero sets both limits on the level's camera manager when it spawns; the test sets
	// neither.
	EXPECT_EQ(Player->PlayerCameraManager->ViewPitchMin, -60.0f);
	EXPECT_EQ(Player->PlayerCameraManager->ViewPitchMax, -25.0f);
	// Dragging the camera turns the view no flatter than -25 and no steeper than -60.
	for (const auto& [Input, Pitch] : {std::pair{30.0f, -25.0}, std::pair{-90.0f, -60.0}, std::pair{10.0f, -50.0}})
	{
		// The cases build on each other. An input of 30 stops at -25, then -90 would lead from
		// there to -115 and stops at -60, and 10 more gives -50. Changing the order changes the
		// expected values.
		Player->AddPitchInput(Input);
		// The pitch input is only collected by the call above; it reaches the control rotation in
		// the next frame.
		World.RunFrames(1);
		EXPECT_DOUBLE_EQ(Player->GetControlRotation().Pitch, Pitch) << "after a pitch input of " << Input;
	}

	ASSERT_NE(Hero->WingMesh, nullptr);
	EXPECT_EQ(Hero->WingMesh->GetFName(), FName(TEXT("WingMesh0")));
	EXPECT_FALSE(Hero->WingMesh->PrimaryComponentTick.bCanEverTick);
	EXPECT_TRUE(Hero->WingMesh->AlwaysLoadOnClient);
	EXPECT_FALSE(Hero->WingMesh->bOwnerNoSee);
	EXPECT_TRUE(Hero->WingMesh->bCastDynamicShadow);
	EXPECT_TRUE(Hero->WingMesh->bAffectDynamicIndirectLighting);
	EXPECT_EQ(Hero->WingMesh->VisibilityBasedAnimTickOption, EVisibilityBasedAnimTickOption::AlwaysTickPose);
	// With no collision and no effect on navigation the wing stays out of the hero's movement.
	EXPECT_EQ(Hero->WingMesh->GetCollisionProfileName(), FName(TEXT("NoCollision")));
	EXPECT_FALSE(Hero->WingMesh->bCanEverAffectNavigation);
	// Dragging the camera changes the control rotation; with this off the movement component does
	// not turn the hero after it.
	EXPECT_FALSE(Hero->GetCharacterMovement()->bUseControllerDesiredRotation);
}

TEST_F(HeroTest, TheFloorClampLiftsASunkenHeroOnceLoaded)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	const float HalfHeight = Hero->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	// The floor lies at Z 0, so -50 puts the centre of the capsule below it.
	Hero->SetActorLocation(FVector(10.0, 20.0, -50.0));
	World.RunFrames(1);
	// Lifted to the half height (the walk then keeps its small floor distance).
	EXPECT_GE(Hero->GetActorLocation().Z, HalfHeight - 1e-3);
	EXPECT_LT(Hero->GetActorLocation().Z, HalfHeight + 5.0);
	EXPECT_NEAR(Hero->GetActorLocation().X, 10.0, 1e-3);

	// Before its assets are in, nothing lifts it.
	Hero->IsLoad_Completed_ = false;
	// Sunk once more, as the frame above has lifted the hero. The same frame now leaves it at -50,
	// because the clamp waits for IsLoad_Completed_.
	Hero->SetActorLocation(FVector(10.0, 20.0, -50.0));
	World.RunFrames(1);
	EXPECT_NEAR(Hero->GetActorLocation().Z, -50.0, 1e-3);
}

TEST_F(HeroTest, TeleportStageLandsOnTheTaggedStartAtFullHealthAndMana)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	UCharacterStatusComponent* Status = Hero->CharacterStatus;
	// The loop sets the health to 1, which would already be full if the maximum were 1, and the
	// refill would go unnoticed.
	ASSERT_GT(Status->GetMaxHP(false), FBigInteger(1));
	const float HalfHeight = Hero->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	struct FCase
	{
		bool bPre;
		double X;
	};
	for (const FCase& C : {FCase{true, -1200.0}, FCase{false, 1200.0}})
	{
		// Each case starts with low health, no mana and a moving hero, so the second teleport
		// cannot pass on what the first one restored.
		Status->SetCurrentHP(FBigInteger(1));
		Status->SetCurrentMP(0);
		Hero->SetState(ECharState::CS_Move, 0);
		EXPECT_TRUE(Hero->TeleportStage(C.bPre));
		EXPECT_NEAR(Hero->GetActorLocation().X, C.X, 1e-3);
		// The height follows the hero's own capsule: a half height of 92 would give 100 + 92 - 92
		// + 2 = 102, and a taller capsule stands higher by the difference.
		EXPECT_NEAR(Hero->GetActorLocation().Z, 100.0 + HalfHeight - 92.0 + 2.0, 1e-3);
		EXPECT_EQ(Hero->State_, ECharState::CS_Stand);
		EXPECT_EQ(Status->GetCurrentHP(), Status->GetMaxHP(false));
		EXPECT_EQ(Status->GetCurrentMP(), Status->GetMaxMP());
	}
	// The last case ended on the start "Next", the only one of the two that the level gives a
	// rotation.
	EXPECT_NEAR(Hero->GetActorRotation().Yaw, 180.0, 1e-3) << "the start's rotation";
}

TEST_F(HeroTest, ResetCharacterBringsADeadHeroBackStandingAtFullHealth)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	UCharacterStatusComponent* Status = Hero->CharacterStatus;
	Status->SetCurrentHP(FBigInteger(0));
	// Health and state are set by hand, without a hit, and IsDead confirms the starting point
	// before the reset.
	Hero->SetState(ECharState::CS_Death, 0);
	ASSERT_TRUE(Hero->IsDead());
	Hero->ResetCharacter();
	EXPECT_FALSE(Hero->IsDead());
	EXPECT_EQ(Hero->State_, ECharState::CS_Stand);
	EXPECT_EQ(Status->GetCurrentHP(), Status->GetMaxHP(false));
	// A living hero keeps its health: only the dead are refilled.
	Status->SetCurrentHP(FBigInteger(5));
	Hero->ResetCharacter();
	EXPECT_EQ(Status->GetCurrentHP(), FBigInteger(5));
}

TEST_F(HeroTest, TeleportStageWithoutItsStartStaysAndStillRefills)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	for (TActorIterator<APlayerStart> It(World.GetWorld()); It; ++It)
	{
		// Only "Next" goes. The start "Pre" stays in the level, so there is still one that could
		// wrongly be used instead.
		if ((*It)->PlayerStartTag == FName(TEXT("Next")))
		{
			(*It)->Destroy();
		}
	}
	const FVector Before = Hero->GetActorLocation();
	Hero->CharacterStatus->SetCurrentHP(FBigInteger(1));
	EXPECT_FALSE(Hero->TeleportStage(false)) << "the game mode's fallback start is not the one asked for";
	// Compared exactly, which works because no frame runs between the two readings.
	EXPECT_EQ(Hero->GetActorLocation(), Before);
	EXPECT_EQ(Hero->CharacterStatus->GetCurrentHP(), Hero->CharacterStatus->GetMaxHP(false));
}

TEST_F(HeroTest, DamageImpulsesScaleByWeightAndBigHitsQueueASpeechLine)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	struct FCase
	{
		FVector Impulse;
		float Weight;
		bool bPushed;
		double ExpectedX;
	};
	// A push of 100 / weight times the hit's; none at a squared length of 0.1 or less.
	const FCase Cases[] = {
		{FVector(0.3, 0.0, 0.0), 100.0f, false, 0.0},
		{FVector(300.0, 0.0, 0.0), 50.0f, true, 600.0},
		{FVector(300.0, 0.0, 0.0), 0.0f, true, 300.0},
	};
	for (const FCase& C : Cases)
	{
		Hero->Weight_ = C.Weight;
		// Impulses add up until a frame uses them, and no frame runs in this loop, so the push of
		// the case before has to be cleared.
		Hero->GetCharacterMovement()->ClearAccumulatedForces();
		FDamageParam Param;
		Param.ImpulseVector = C.Impulse;
		Hero->OnDamage(Param, QVUnitInt());
		const FVector Pending = Hero->GetCharacterMovement()->GetPendingImpulse();
		EXPECT_EQ(!Pending.IsNearlyZero(), C.bPushed) << C.Weight;
		EXPECT_NEAR(Pending.X, C.ExpectedX, 1e-3) << C.Weight;
	}

	// A hit of at least half the maximum HP makes the hero say it needs health; a small one does not.
	UCharacterStatusComponent* Status = Hero->CharacterStatus;
	for (const bool bBig : {false, true})
	{
		Status->ResetCurrentHP();
		// Asking for the line also removes it. This call empties what is left from before, so the
		// check after the hit sees only what that hit queued.
		World.PlayerData->SomethingToSay_HaveAndRemove(ESpeechState::NeedToHP);
		// The big hit is four times the maximum HP, far over the half that triggers the line; the
		// small one is 1.
		const QVUnitInt Amount = bBig ? QVUnitInt(Status->GetMaxHP(false)) * 4.0 : QVUnitInt::FromInt64(1);
		Hero->TakeFlatDamage(Amount, EDamageType::Physical);
		EXPECT_EQ(World.PlayerData->SomethingToSay_HaveAndRemove(ESpeechState::NeedToHP), bBig);
	}
}

TEST_F(HeroTest, TheJoystickMovesOnlyTheOwnHeroAndStopsItsAttacks)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	ABattlePlayerController* Controller = NewObject<ABattlePlayerController>(World.GetWorld());
	Hero->SetBattlePlayerController(Controller);
	Controller->SetJoystick(FVector(0.0, 1.0, 0.0), true);
	EXPECT_TRUE(Hero->IsMoveStick());
	EXPECT_FALSE(Hero->IsAttackable()) << "no attack while the stick is held";
	// The stick is still held on the same controller; only the opponent flag makes the hero ignore
	// it.
	Hero->SetOpponentPlayer(true);
	EXPECT_FALSE(Hero->IsMoveStick());
	// The hero is made the player's own again before the stick is let go, so the last check
	// depends on the release and not on the flag.
	Hero->SetOpponentPlayer(false);
	Controller->SetJoystick(FVector::ZeroVector, false);
	EXPECT_FALSE(Hero->IsMoveStick());
}

TEST_F(HeroTest, TheHeroStaysOutOfItsPoolAtTheEnd)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	// The flag is set by hand; EndCharacter has to use it up and still leave the hero alive.
	Hero->EndCharacter_ = true;
	Hero->EndCharacter();
	EXPECT_FALSE(Hero->EndCharacter_);
	EXPECT_TRUE(IsValid(Hero));
}
