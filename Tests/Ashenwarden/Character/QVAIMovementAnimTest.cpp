// The battle AI controller, the monster movement component and the character anim instance on a
// small level: a square of navigation on a floor, with a character possessed by the controller.
#include <gtest/gtest.h>

#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterAnimInstance.h"
#include "Ashenwarden/Character/QVCharacterMovementComponent.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/World.h"

namespace
{
	// A character whose airborne flag the test sets.
	class AAirborneTestCharacter : public AQVCharacter
	{
		AW_CLASS(AAirborneTestCharacter, AQVCharacter)

	public:
		bool bAir = false;
		bool IsAirborne() const override { return bAir; }
	};

	// A character that walks with the monster movement, as the monster kinds do.
	class AMonsterTestCharacter : public AQVCharacter
	{
		AW_CLASS(AMonsterTestCharacter, AQVCharacter)

	public:
		UClass* GetCharacterMovementClass() const override { return UQVCharacterMovementComponent::StaticClass(); }
	};

	class QVAIControllerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [
				{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]},
				{"Class": "NavMeshPolygon", "Name": "Square", "Location": [0, 0, 0], "Points": [[-1000, -1000, 0], [1000, -1000, 0], [1000, 1000, 0], [-1000, 1000, 0]]}]})"));
			// Three one-second sections, none linked: the montage ends after the section it plays.
			Harness.WriteFile("Content/Test/AM_Sections.json", R"({"Class": "AnimMontage", "SequenceLength": 3.0, "RateScale": 1.0,
				"CompositeSections": [{"SectionName": "A", "StartTime": 0.0, "NextSectionName": ""},
					{"SectionName": "B", "StartTime": 1.0, "NextSectionName": ""}, {"SectionName": "C", "StartTime": 2.0, "NextSectionName": ""}]})");
			Harness.WriteFile("Content/Test/BB_Test.json", R"({"Class": "BlackboardData", "Keys": [
				{"EntryName": "FirstSpawnWait", "KeyType": "Float"}, {"EntryName": "EnemyPresent", "KeyType": "Object"},
				{"EntryName": "AttackRange", "KeyType": "Float"}, {"EntryName": "RunRange", "KeyType": "Float"}]})");
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
			Character = World->SpawnActor<AQVCharacter>(FVector(0, 0, 100), FRotator::ZeroRotator);
			Controller = World->SpawnActor<AQVAIController>();
			ASSERT_NE(Character, nullptr);
			Controller->Possess(Character);
			Harness.RunFrames(10);
		}

		FEngineTestHarness Harness;
		UWorld* World = nullptr;
		AQVCharacter* Character = nullptr;
		AQVAIController* Controller = nullptr;
	};
}

TEST_F(QVAIControllerTest, PossessionSwitchesTheTickAndTheBlackboardGetsItsStartingValues)
{
	EXPECT_TRUE(Controller->IsActorTickEnabled());
	// Without a blackboard asset nothing is written.
	Controller->RunAI();
	EXPECT_EQ(Controller->GetBlackboardComponent(), nullptr);

	Controller->BBAsset = TSoftObjectPtr<UBlackboardData>(FString(TEXT("/Game/Test/BB_Test.BB_Test")));
	Controller->RunAI();
	UBlackboardComponent* Blackboard = Controller->GetBlackboardComponent();
	ASSERT_NE(Blackboard, nullptr);
	EXPECT_EQ(Blackboard->GetValueAsFloat(AQVAIController::FirstSpawnWait), 1.0f);
	EXPECT_EQ(Blackboard->GetValueAsObject(AQVAIController::EnemyPresent), nullptr);
	EXPECT_EQ(Blackboard->GetValueAsFloat(AQVAIController::AttackRange), Character->GetCharacterStatus()->GetAttackRange());
	EXPECT_EQ(Blackboard->GetValueAsFloat(AQVAIController::RunRange), 0.0f);

	Controller->UnPossess();
	EXPECT_FALSE(Controller->IsActorTickEnabled());
}

TEST_F(QVAIControllerTest, MoveToTargetDebouncesNearbyRepeatsWithinASecond)
{
	// Slow, so that the character is still on its way at the end.
	Character->GetCharacterMovement()->MaxWalkSpeed = 10.0f;
	ASSERT_EQ(Controller->MoveToTarget(FVector(500, 0, 0)), EPathFollowingRequestResult::RequestSuccessful);
	struct FCase
	{
		const char* Name;
		double Seconds;
		FVector Destination;
		bool bNewRequest;
	};
	const FCase Cases[] = {
		{"5 units off after 0.5 s keeps the move", 0.5, FVector(505, 0, 0), false},
		{"a different height does not count", 0.0, FVector(500, 0, 300), false},
		{"10 units off makes a new request", 0.0, FVector(510, 0, 0), true},
		{"the same spot 1 s later makes a new request", 1.0, FVector(510, 0, 0), true},
	};
	for (const FCase& C : Cases)
	{
		Harness.AdvanceSeconds(C.Seconds);
		const FAIRequestID Before = Controller->GetCurrentMoveRequestID();
		const float CallTime = float(World->GetTimeSeconds());
		EXPECT_EQ(Controller->MoveToTarget(C.Destination), EPathFollowingRequestResult::RequestSuccessful) << C.Name;
		EXPECT_EQ(Controller->GetCurrentMoveRequestID() != Before, C.bNewRequest) << C.Name;
		if (C.bNewRequest)
		{
			EXPECT_EQ(Controller->GetLastMoveTargetTime(), CallTime) << C.Name;
			EXPECT_EQ(Controller->GetLastMoveTargetLocation(), C.Destination) << C.Name;
		}
	}
	// A request the engine refuses (far outside the navigation, projected) keeps the last
	// destination but takes the time.
	Harness.AdvanceSeconds(1.0);
	const FVector Last = Controller->GetLastMoveTargetLocation();
	const EPathFollowingRequestResult::Type Code = Controller->MoveToTarget(FVector(50000, 0, 0));
	if (Code == EPathFollowingRequestResult::Failed)
	{
		EXPECT_EQ(Controller->GetLastMoveTargetLocation(), Last);
	}
	EXPECT_EQ(Controller->GetLastMoveTargetTime(), float(World->GetTimeSeconds()));
}

TEST_F(QVAIControllerTest, FailedPathsRetryStraightAndAStuckPawnIsPutBackOnlyInABattle)
{
	// A goal outside the navigation without projection: no path, so a straight move is made.
	FAIMoveRequest Request(FVector(1500, 0, 0));
	Request.SetAcceptanceRadius(0.5f).SetAllowPartialPath(false);
	const float FailedAt = float(World->GetTimeSeconds());
	const FPathFollowingRequestResult Result = Controller->MoveTo(Request);
	EXPECT_EQ(Result.Code, EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_TRUE(Controller->IsMoveFailed());
	EXPECT_EQ(Controller->GetMoveFailedTime(), FailedAt);
	// A second failure keeps the first time.
	Harness.AdvanceSeconds(0.5);
	Controller->MoveTo(Request);
	EXPECT_EQ(Controller->GetMoveFailedTime(), FailedAt);

	// Outside a battle nothing repositions the pawn.
	Harness.AdvanceSeconds(4.0);
	EXPECT_TRUE(Controller->IsMoveFailed());

	// In a battle: more than 3.0 s after the first failure the pawn is put on the navigation.
	IQVCharacterWorld Battle;
	FScopedCharacterWorld Installed(Battle);
	Harness.RunFrames(1);
	EXPECT_FALSE(Controller->IsMoveFailed());
	const FVector At = Character->GetActorLocation();
	EXPECT_LE(FMath::Abs(At.X), 1000.0);
	EXPECT_LE(FMath::Abs(At.Y), 1000.0);
	// A successful move stops the clock too.
	EXPECT_EQ(Controller->MoveToLocation(FVector(100, 100, 0), 0.5f), EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_FALSE(Controller->IsMoveFailed());
}

TEST_F(QVAIControllerTest, TheFocalPointOfAnActorIsAtThePawnsViewHeight)
{
	EXPECT_EQ(Controller->GetFocalPointOnActor(nullptr), FAISystem::InvalidLocation);
	AActor* Above = World->SpawnActor<AQVCharacter>(Character->GetActorLocation() + FVector(200, 0, 300), FRotator::ZeroRotator);
	const FVector Point = Controller->GetFocalPointOnActor(Above);
	EXPECT_EQ(Point.X, Above->GetActorLocation().X);
	EXPECT_EQ(Point.Z, Character->GetPawnViewLocation().Z);

	// The pawn changing under the controller (another character at another height, a pawn that is
	// no character, none at all): each answer as the pawn's own reading gives it.
	AQVCharacter* Other = World->SpawnActor<AQVCharacter>(FVector(300, 0, 450), FRotator::ZeroRotator);
	APawn* Plain = World->SpawnActor<APawn>(FVector(-300, 0, 700), FRotator::ZeroRotator);
	ASSERT_NE(Other, nullptr);
	ASSERT_NE(Plain, nullptr);
	struct FCase { const char* Name; APawn* Pawn; };
	for (const FCase& C : {FCase{"another character", Other}, FCase{"a plain pawn", Plain}, FCase{"the first again", Character},
			 FCase{"no pawn", nullptr}, FCase{"the plain pawn again", Plain}})
	{
		SCOPED_TRACE(C.Name);
		Controller->UnPossess();
		if (C.Pawn)
		{
			Controller->Possess(C.Pawn);
		}
		ASSERT_EQ(Controller->GetPawn(), C.Pawn);
		FVector Expected = Above->GetActorLocation();
		if (C.Pawn)
		{
			const ACharacter* AsCharacter = Cast<ACharacter>(C.Pawn);
			Expected.Z = AsCharacter ? AsCharacter->GetPawnViewLocation().Z : C.Pawn->GetActorLocation().Z;
		}
		EXPECT_EQ(Controller->GetFocalPointOnActor(Above), Expected);
	}
	EXPECT_NE(Character->GetPawnViewLocation().Z, Plain->GetActorLocation().Z);
}

TEST(QVCharacterMovementTest, AFallKeepsItsDirectionAtTheSafeHorizontalSpeed)
{
	UQVCharacterMovementComponent* Movement = NewObject<UQVCharacterMovementComponent>();
	struct FCase
	{
		float Limit;
		FVector Velocity;
		FVector Expected;
	};
	const FCase Cases[] = {
		{1000.0f, FVector(1500, 0, 0), FVector(1000, 0, 0)},
		{1000.0f, FVector(900, 1200, 0), FVector(600, 800, 0)},
		{1000.0f, FVector(800, 0, 0), FVector(800, 0, 0)},
		{0.0f, FVector(1500, 0, 0), FVector(1500, 0, 0)},
		{0.0001f, FVector(1500, 0, 0), FVector(1500, 0, 0)},
	};
	for (const FCase& C : Cases)
	{
		Movement->SafeFallVelocityLimit = C.Limit;
		// Without time the gravity adds nothing, so the cap shows alone.
		const FVector Result = Movement->NewFallVelocity(C.Velocity + FVector(0, 0, -50), FVector(0, 0, -980), 0.0f);
		EXPECT_NEAR(Result.X, C.Expected.X, 1e-3) << C.Limit;
		EXPECT_NEAR(Result.Y, C.Expected.Y, 1e-3) << C.Limit;
		EXPECT_NEAR(Result.Z, -50.0, 1e-3) << C.Limit;
	}
	// The developer switches: code 3 stops sliding.
	FHitResult Wall(1.0f);
	Wall.bBlockingHit = true;
	UQVCharacterMovementComponent::SetMovementTestID(3);
	EXPECT_EQ(Movement->SlideAlongSurface(FVector(10, 0, 0), 1.0f, FVector(-1, 0, 0), Wall), 0.0f);
	UQVCharacterMovementComponent::SetMovementTestID(0);
	Movement->MarkAsGarbage();
}

TEST_F(QVAIControllerTest, LeavingNavWalkingAlwaysSucceedsIntoTheDefaultLandMode)
{
	AMonsterTestCharacter* Monster = World->SpawnActor<AMonsterTestCharacter>(FVector(-300, 0, 100), FRotator::ZeroRotator);
	UQVCharacterMovementComponent* Movement = Monster->GetCharacterMovement<UQVCharacterMovementComponent>();
	ASSERT_NE(Movement, nullptr);
	struct FCase
	{
		EMovementMode Default;
		EMovementMode Expected;
	};
	for (const FCase& C : {FCase{MOVE_Walking, MOVE_Walking}, FCase{MOVE_NavWalking, MOVE_Walking}, FCase{MOVE_Falling, MOVE_Falling}})
	{
		Movement->DefaultLandMovementMode = C.Default;
		Movement->SetMovementMode(MOVE_NavWalking);
		EXPECT_TRUE(Movement->TryToLeaveNavWalking());
		EXPECT_EQ(Movement->MovementMode, C.Expected) << int32(C.Default);
	}
	// Placed inside another body it is moved to a free spot (or stays) and still leaves nav-walking.
	Monster->SetActorLocation(Character->GetActorLocation());
	Movement->DefaultLandMovementMode = MOVE_Walking;
	Movement->SetMovementMode(MOVE_NavWalking);
	EXPECT_TRUE(Movement->TryToLeaveNavWalking());
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
}

TEST_F(QVAIControllerTest, TheAnimInstanceCopiesTheCharactersStateEveryFrame)
{
	UQVCharacterAnimInstance* Anim = NewObject<UQVCharacterAnimInstance>(Character);
	// Without a character owner nothing changes.
	Anim->AnimState = EAnimState::Pickup;
	Anim->NativeUpdateAnimation(0.1f);
	EXPECT_EQ(Anim->AnimState, EAnimState::Pickup);

	Anim->PawnRef = Character;
	if (Character->CharacterMesEffect)
	{
		Character->CharacterMesEffect->InitMesEffect(Character);
	}
	struct FCase
	{
		ECharState State;
		bool bStun;
		EAnimState Expected;
	};
	const FCase Cases[] = {
		{ECharState::CS_Stand, false, EAnimState::Stand},
		{ECharState::CS_Move, false, EAnimState::Move},
		{ECharState::CS_PatrolMove, false, EAnimState::Move},
		{ECharState::CS_Attack, false, EAnimState::Stand},
		{ECharState::CS_Hit, false, EAnimState::Stand},
		{ECharState::CS_Pickup, false, EAnimState::Stand},
		{ECharState::CS_Mesmerized, false, EAnimState::Stand},
		{ECharState::CS_Mesmerized, true, EAnimState::Stun},
		{ECharState::CS_Death, false, EAnimState::Death},
	};
	for (const FCase& C : Cases)
	{
		Character->State_ = C.State;
		Character->DamageMotionBlend_ = 0.2f;
		if (Character->CharacterMesEffect)
		{
			Character->CharacterMesEffect->SetMesmerizedState(EMesmerizedState::None);
			if (C.bStun)
			{
				FMesmerizedInfo Stun;
				Stun.MesState = EMesmerizedState::Stun;
				Stun.RemainTime = 10.0f;
				Character->CharacterMesEffect->SetMesmerizedState(Stun);
			}
		}
		else if (C.bStun)
		{
			continue;
		}
		// The character leaves crowd control by itself when it ends: the state is set afterwards.
		Character->State_ = C.State;
		Anim->NativeUpdateAnimation(0.1f);
		EXPECT_EQ(Anim->AnimState, C.Expected) << int32(C.State);
		EXPECT_EQ(Anim->DamageBlend, C.State == ECharState::CS_Death ? 0.0f : 0.2f) << int32(C.State);
		EXPECT_EQ(Anim->State, C.State);
	}
}

TEST_F(QVAIControllerTest, AJumpLoopIsPickedWhenTheCharacterBecomesAirborneAndKeptInTheAir)
{
	AAirborneTestCharacter* Jumper = World->SpawnActor<AAirborneTestCharacter>(FVector(300, 0, 100), FRotator::ZeroRotator);
	UQVCharacterAnimInstance* Anim = NewObject<UQVCharacterAnimInstance>(Jumper);
	Anim->PawnRef = Jumper;
	// An empty list gives -1.
	Jumper->bAir = true;
	Anim->NativeUpdateAnimation(0.1f);
	EXPECT_EQ(Anim->JumpLoop_RandomIndex, -1);
	Jumper->bAir = false;
	Anim->NativeUpdateAnimation(0.1f);

	Anim->JumpLoopAnimList.SetNum(3);
	FMath::RandInit(7);
	bool bSeen[3] = {false, false, false};
	for (int32 Jump = 0; Jump < 30; ++Jump)
	{
		Jumper->bAir = true;
		Anim->NativeUpdateAnimation(0.1f);
		const int32 Picked = Anim->JumpLoop_RandomIndex;
		ASSERT_GE(Picked, 0);
		ASSERT_LE(Picked, 2);
		bSeen[Picked] = true;
		for (int32 Frame = 0; Frame < 5; ++Frame)
		{
			Anim->NativeUpdateAnimation(0.1f);
			EXPECT_EQ(Anim->JumpLoop_RandomIndex, Picked);
		}
		Jumper->bAir = false;
		Anim->NativeUpdateAnimation(0.1f);
		EXPECT_EQ(Anim->JumpLoop_RandomIndex, Picked);
	}
	EXPECT_TRUE(bSeen[0] && bSeen[1] && bSeen[2]);
}

TEST_F(QVAIControllerTest, ADelayedSectionJumpHappensOnTimeUnlessItsMontageEndsFirst)
{
	UAnimMontage* Montage = LoadObject<UAnimMontage>(nullptr, TEXT("/Game/Test/AM_Sections.AM_Sections"));
	ASSERT_NE(Montage, nullptr);
	struct FCase
	{
		const char* Name;
		bool bForce;
		// Stop the montage at this time and play it again from the start (never when negative).
		double StopAt;
		// A second call at 0.25 s to section C replaces the first.
		bool bReplace;
		// The section playing at 0.75 s and at 1.25 s ("" when none plays).
		const TCHAR* At075;
		const TCHAR* At125;
	};
	const FCase Cases[] = {
		{"next section B after A", false, -1.0, false, TEXT("A"), TEXT("B")},
		{"forced jump to B at 0.5 s", true, -1.0, false, TEXT("B"), TEXT("B")},
		{"a montage that ends first never jumps, even when played again", true, 0.3, false, TEXT("A"), TEXT("A")},
		{"a second call replaces the first", true, -1.0, true, TEXT("A"), TEXT("C")},
	};
	for (const FCase& C : Cases)
	{
		AActor* Host = World->SpawnActor<AActor>();
		Host->SetRootComponent(Host->CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
		UAnimPlayerComponent* Player = Host->CreateDefaultSubobject<UAnimPlayerComponent>(TEXT("AnimPlayer"));
		UQVCharacterAnimInstance* Anim = Cast<UQVCharacterAnimInstance>(Player->InitAnim(UQVCharacterAnimInstance::StaticClass()));
		ASSERT_NE(Anim, nullptr) << C.Name;
		ASSERT_GT(Anim->Montage_Play(Montage, 1.0f), 0.0f) << C.Name;
		Anim->SetDelayJumpToSection(FName(TEXT("B")), 0.5f, C.bForce, Montage);
		double Now = 0.0;
		auto AdvanceTo = [&](double Time) {
			Harness.AdvanceSeconds(Time - Now);
			Now = Time;
		};
		auto Section = [&]() { return Anim->Montage_IsPlaying(Montage) ? Anim->Montage_GetCurrentSection(Montage).ToString() : FString(); };
		if (C.bReplace)
		{
			AdvanceTo(0.25);
			Anim->SetDelayJumpToSection(FName(TEXT("C")), 0.625f, C.bForce, Montage);
		}
		if (C.StopAt >= 0.0)
		{
			AdvanceTo(C.StopAt);
			Anim->Montage_Stop(0.0f, Montage);
			EXPECT_EQ(Anim->JumpToSection_Montage.Get(), nullptr) << C.Name;
			Anim->Montage_Play(Montage, 1.0f);
		}
		AdvanceTo(0.75);
		EXPECT_EQ(Section(), FString(C.At075)) << C.Name;
		AdvanceTo(1.25);
		EXPECT_EQ(Section(), FString(C.At125)) << C.Name;
		Anim->StopAllMontages(0.0f);
		Host->Destroy();
	}
}

TEST_F(QVAIControllerTest, ANavWalkingMonsterPushedOffTheNavigationStaysNavWalking)
{
	AMonsterTestCharacter* Monster = World->SpawnActor<AMonsterTestCharacter>(FVector(950, -300, 100), FRotator::ZeroRotator);
	Harness.RunFrames(10);
	UQVCharacterMovementComponent* Movement = Monster->GetCharacterMovement<UQVCharacterMovementComponent>();
	ASSERT_NE(Movement, nullptr);
	Movement->SetMovementMode(MOVE_NavWalking);
	const FVector Start = Monster->GetActorLocation();
	// Pushed diagonally into the east edge (X = 1000) in steps long enough that the planned point
	// lies beyond the reach of the floor search (where the engine's component drops to walking).
	const FVector Direction = FVector(1, 1, 0).GetSafeNormal();
	for (int32 Step = 0; Step < 5; ++Step)
	{
		Movement->Velocity = Direction * double(Movement->MaxWalkSpeed);
		Movement->Acceleration = Direction * double(Movement->GetMaxAcceleration());
		Movement->PhysNavWalking(0.2f, 0);
		EXPECT_EQ(Movement->MovementMode, MOVE_NavWalking) << Step;
	}
	// It went to the edge, no further out than the corrected point's reach (twice its radius).
	EXPECT_GT(Monster->GetActorLocation().X, Start.X);
	EXPECT_GT(Monster->GetActorLocation().Y, Start.Y);
	EXPECT_LE(Monster->GetActorLocation().X, 1000.0 + 2.0 * Movement->GetNavAgentPropertiesRef().AgentRadius + 1e-3);
}
