// The pet: its pick-up state and how it ends, its animation state, its blackboard's start and the
// direct pick-up path its behaviour tree takes.
#include "Ashenwarden/Skill/DropTestWorld.h"

#include "Ashenwarden/AI/PetAIController.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/QVPetAnimInstance.h"
#include "Ashenwarden/Character/QVPetCharacter.h"
#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/AISystem.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/StreamableManager.h"

using namespace AwDropTest;

namespace
{
	class PetTest : public DropWorldTest
	{
	protected:
		void SetUp() override
		{
			DropWorldTest::SetUp();
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			Pet = World->SpawnActor<AQVPetCharacter>(AQVPetCharacter::StaticClass(), FVector(0.0, 0.0, 100.0), FRotator::ZeroRotator);
			ASSERT_TRUE(Pet);
			// Out of its pool, as the team manager hands characters out.
			Pet->FinishSpawnFromPool(false, FTransform(FVector(0.0, 0.0, 100.0)));
			Pet->TeamID_ = 1;
		}

		UQVPetAnimInstance* Animate(const TCHAR* PickupMontage = TEXT(""))
		{
			USkeletalMeshComponent* Mesh = Pet->GetMesh();
			Mesh->SetSkeletalMesh(Cast<USkeletalMesh>(StaticLoadObject(USkeletalMesh::StaticClass(),
				FString(TEXT("/Game/Tavik/Character/PetCat/SK_PetCat.SK_PetCat")))));
			Mesh->SetAnimInstanceClass(UQVPetAnimInstance::StaticClass());
			UQVPetAnimInstance* Anim = Mesh->GetAnimInstance<UQVPetAnimInstance>();
			if (Anim)
			{
				Anim->PickupMontage = PickupMontage;
			}
			return Anim;
		}

		AQVPetCharacter* Pet = nullptr;
	};
}

TEST_F(PetTest, ThePetStandsStillWhilePickingUpAndShowsTwoForOutlines)
{
	EXPECT_EQ(Pet->GetCustomDepthStencilValue(), 2);
	EXPECT_TRUE(Pet->ActorHasTag(FName(TEXT("Pet"))));
	EXPECT_EQ(Pet->GetCharacterCategory(), ECharacterCategory::Pet);
	EXPECT_EQ(Pet->GetCapsuleComponent()->GetCollisionProfileName(), FName(TEXT("Pet")));
	for (ECharState State : {ECharState::CS_Stand, ECharState::CS_Move, ECharState::CS_PatrolMove, ECharState::CS_Pickup})
	{
		Pet->State_ = State;
		const bool bBase = Pet->AQVCharacter::IsMovable();
		EXPECT_TRUE(bBase) << int32(State) << ": nothing else blocks the pet";
		EXPECT_EQ(Pet->IsMovable(), State != ECharState::CS_Pickup) << int32(State);
	}
	Pet->State_ = ECharState::CS_Stand;
}

// The end of a pick-up is the animation's "PickupEnd"; a pick-up animation without it leaves the
// pet in CS_Pickup until something else changes its state.
TEST_F(PetTest, APickUpEndsWithItsNotifyOnly)
{
	UQVPetAnimInstance* Anim = Animate(TEXT("/Game/Tavik/Character/PetCat/AM_PetCat_Pickup.AM_PetCat_Pickup"));
	ASSERT_TRUE(Anim);
	Pet->SetState(ECharState::CS_Pickup, 0);
	EXPECT_EQ(Pet->GetState(), ECharState::CS_Pickup);
	Harness.AdvanceSeconds(0.6);
	EXPECT_EQ(Pet->GetState(), ECharState::CS_Pickup);
	EXPECT_EQ(Anim->AnimState, EAnimState::Pickup);
	EXPECT_FALSE(Pet->IsMovable());
	Harness.AdvanceSeconds(0.2);
	EXPECT_EQ(Pet->GetState(), ECharState::CS_Stand) << "the notify at 0.7 s";
	Harness.RunFrames(1);
	EXPECT_EQ(Anim->AnimState, EAnimState::Stand);

	// No pick-up animation, so no notify: the pet stays picking up.
	Anim = Animate(TEXT(""));
	ASSERT_TRUE(Anim);
	Pet->SetState(ECharState::CS_Pickup, 0);
	Harness.AdvanceSeconds(10.0);
	EXPECT_EQ(Pet->GetState(), ECharState::CS_Pickup);
	EXPECT_EQ(Anim->AnimState, EAnimState::Pickup);
	EXPECT_FALSE(Pet->IsMovable());
	// Until something else stands it up.
	Pet->SetState(ECharState::CS_Stand, 0);
	EXPECT_EQ(Pet->GetState(), ECharState::CS_Stand);
	EXPECT_TRUE(Pet->IsMovable());
}

TEST_F(PetTest, TheAnimationShowsStunOnlyUnderStun)
{
	UQVPetAnimInstance* Anim = Animate();
	ASSERT_TRUE(Anim);
	Anim->PawnRef = Pet;
	struct FCase
	{
		ECharState State;
		EMesmerizedState Mes;
		EAnimState Shown;
	};
	const FCase Cases[] = {
		{ECharState::CS_Stand, EMesmerizedState::None, EAnimState::Stand},
		{ECharState::CS_Attack, EMesmerizedState::None, EAnimState::Stand},
		{ECharState::CS_Hit, EMesmerizedState::None, EAnimState::Stand},
		{ECharState::CS_Move, EMesmerizedState::None, EAnimState::Move},
		{ECharState::CS_PatrolMove, EMesmerizedState::None, EAnimState::Move},
		{ECharState::CS_Pickup, EMesmerizedState::None, EAnimState::Pickup},
		{ECharState::CS_Death, EMesmerizedState::None, EAnimState::Death},
		{ECharState::CS_Mesmerized, EMesmerizedState::Stun, EAnimState::Stun},
		{ECharState::CS_Mesmerized, EMesmerizedState::Frost, EAnimState::Stand},
	};
	UCharacterMesEffectComponent* Mes = Pet->CharacterMesEffect;
	ASSERT_TRUE(Mes);
	Mes->InitMesEffect(Pet);
	for (const FCase& Case : Cases)
	{
		// A dead pet takes no crowd control: the state comes after it.
		Pet->State_ = ECharState::CS_Stand;
		Mes->SetMesmerizedState(EMesmerizedState::None);
		if (Case.Mes != EMesmerizedState::None)
		{
			FMesmerizedInfo Info;
			Info.MesState = Case.Mes;
			Info.RemainTime = 5.0f;
			Mes->SetMesmerizedState(Info);
			ASSERT_TRUE(Mes->FindMesmerizedState(Case.Mes)) << int32(Case.Mes);
		}
		Pet->State_ = Case.State;
		Anim->NativeUpdateAnimation(0.0f);
		EXPECT_EQ(Anim->State, Case.State);
		EXPECT_EQ(Anim->AnimState, Case.Shown) << int32(Case.State) << " / " << int32(Case.Mes);
	}
	Pet->State_ = ECharState::CS_Stand;
}

// The blackboard starts with the first player controller's owning actor as the owner (not the
// team's hero), no target and a 400 search range, whatever the tree had stored.
TEST_F(PetTest, TheBlackboardStartsWithTheFirstPlayerControllersOwnerAndNoTarget)
{
	AQVCharacter* Hero = Character(1, FVector(-300.0, 0.0, 100.0), true);
	Teams->SetPlayerCharacter(1, Hero);
	APetAIController* Controller = World->SpawnActor<APetAIController>(APetAIController::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
	ASSERT_TRUE(Controller);
	Controller->Possess(Pet);
	UBlackboardData* Keys = NewObject<UBlackboardData>();
	Keys->AddKey(APetAIController::PetOwner, EBlackboardKeyType::Object);
	Keys->AddKey(APetAIController::TargetItem, EBlackboardKeyType::Object);
	Keys->AddKey(APetAIController::ItemInstanceID, EBlackboardKeyType::Int);
	Keys->AddKey(APetAIController::SearchRange, EBlackboardKeyType::Float);
	Keys->AddKey(APetAIController::TargetLoc, EBlackboardKeyType::Vector);
	UBlackboardComponent* Blackboard = nullptr;
	ASSERT_TRUE(AwAIBrain::UseBlackboard(*Controller, Keys, Blackboard));
	ADropItem* Drop = Show(Weapon1);
	Blackboard->SetValueAsObject(APetAIController::TargetItem, Drop);
	Blackboard->SetValueAsFloat(APetAIController::SearchRange, 5.0f);
	Blackboard->SetValueAsInt(APetAIController::ItemInstanceID, 17);

	Controller->Update_BlackBoardValue();
	// The first player controller's owning actor, not the hero.
	const APlayerController* First = Pet->GetWorld()->GetFirstPlayerController();
	EXPECT_EQ(Blackboard->GetValueAsObject(APetAIController::PetOwner), First ? First->GetOwner() : nullptr);
	EXPECT_NE(Blackboard->GetValueAsObject(APetAIController::PetOwner), Hero);
	EXPECT_EQ(Blackboard->GetValueAsObject(APetAIController::TargetItem), nullptr);
	EXPECT_FLOAT_EQ(Blackboard->GetValueAsFloat(APetAIController::SearchRange), 400.0f);
	EXPECT_EQ(Blackboard->GetValueAsVector(APetAIController::TargetLoc), FAISystem::InvalidLocation);
	EXPECT_EQ(Blackboard->GetValueAsInt(APetAIController::ItemInstanceID), 17) << "left as it was";
}

// What the pet's move-to-drop task does within reach: the pet in CS_Pickup takes the drop (even
// a locked one), the effect flies to its "Socket_DropTarget", the drop leaves the list.
TEST_F(PetTest, ThePetTakesADropWithinReachAndTheEffectFliesToItsSocket)
{
	Animate();
	ADropItem* Drop = TakeDrop(FVector(30.0, 0.0, 0.0));
	ASSERT_TRUE(Drop);
	Drop->DropItemSetting.AcquireLockDuration = 5.0f;
	ASSERT_TRUE(Drop->InitItemData(Soul3, 1));
	Harness.AdvanceSeconds(2.1);
	// The pet's capsule ignores drops: touching is the hero's.
	Pet->SetActorLocation(Drop->GetActorLocation() + FVector(0.0, 0.0, 70.0));
	Harness.RunFrames(2);
	EXPECT_TRUE(Listed(Drop));
	Pet->SetState(ECharState::CS_Pickup, 0);
	Drop->PickUp(Pet);
	EXPECT_FALSE(Listed(Drop));
	EXPECT_EQ(Drops.Logged, TArray<FLogged>({{Soul3, 1}}));
	ASSERT_EQ(Stages->GetDropEffects().Num(), 1);
	ADropAcquireEffect_V2* Effect = Cast<ADropAcquireEffect_V2>(Stages->GetDropEffects()[0]);
	ASSERT_TRUE(Effect);
	EXPECT_EQ(Effect->TargetSocket_, ADropAcquireEffect_V2::DropTargetSocket);
	Harness.AdvanceSeconds(0.98);
	const FVector Socket = Pet->GetMesh()->GetSocketLocation(ADropAcquireEffect_V2::DropTargetSocket);
	EXPECT_LT((Effect->GetActorLocation() - Socket).Size(), 5.0);
	EXPECT_GT(Socket.Z, Pet->GetActorLocation().Z - 70.0 + 1.0) << "the socket is above the feet";
}
