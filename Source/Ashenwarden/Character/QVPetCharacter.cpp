/*
 * Sets up the pet's movement and collision, links it to its team's hero and adds the pick-up state
 * to the character core. A pick-up runs through SetState, which stops the pet, and IsMovable then
 * holds it until another state is set. Other states go to the core unchanged. OnAttack and
 * OnMontageEnd_Complete form a pair that takes and releases the controller's focus on the enemy.
 */
#include "Ashenwarden/Character/QVPetCharacter.h"

#include "Ashenwarden/Character/QVPetAnimInstance.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVCharacterMovementComponent.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Engine/Character/CharacterMovementComponent.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

AQVPetCharacter::AQVPetCharacter()
{
	PrimaryActorTick.bCanEverTick = false;
	// The pets' animation assets name their native class; it must be known before they load.
	UQVPetAnimInstance::StaticClass();
}

UClass* AQVPetCharacter::GetCharacterMovementClass() const
{
	return UQVCharacterMovementComponent::StaticClass();
}

void AQVPetCharacter::PostInitProperties()
{
	Super::PostInitProperties();
	// Pets get their controller when their assets have loaded.
	AutoPossessAI = EAutoPossessAI::Disabled;
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		// A 60 degree walkable floor.
		Move->SetWalkableFloorZ(0.5f);
		Move->MaxStepHeight = 100.0f;
		Move->DefaultLandMovementMode = MOVE_Walking;
		Move->bSweepWhileNavWalking = false;
		Move->SetDefaultMovementMode();
	}
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionProfileName(FName(TEXT("Pet")), false);
	}
	Tags.AddUnique(FName(TEXT("Pet")));
	CharacterCategory_ = ECharacterCategory::Pet;
}

void AQVPetCharacter::FaceRotation(FRotator NewControlRotation, float DeltaTime)
{
	if (!Lock_LookTargetRotation_)
	{
		Super::FaceRotation(NewControlRotation, DeltaTime);
	}
}

void AQVPetCharacter::InitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID, float Factor)
{
	Super::InitCharacter(TeamID, Category, CharacterID, Factor);
	if (const UTeamManager* Teams = UTeamManager::Get())
	{
		OwnerCharacter_ = Cast<AQVPlayerCharacter>(Teams->GetPlayerCharacter(GetTeamID()));
	}
}

void AQVPetCharacter::SetState(ECharState State, int32 Param)
{
	// CS_Pickup bypasses the core's SetState, so this branch repeats what the state needs: a dead
	// pet refuses it, movement stops and the hooks run. Setting it again calls OnSetState but not
	// OnStateChanged, as the old and new states are equal.
	if (State != ECharState::CS_Pickup)
	{
		Super::SetState(State, Param);
		return;
	}
	if (IsDead())
	{
		return;
	}
	const ECharState Old = State_;
	State_ = ECharState::CS_Pickup;
	StopMovement();
	OnSetState(State, Param);
	if (Old != State_)
	{
		OnStateChanged(Old, State_);
	}
}

bool AQVPetCharacter::IsMovable() const
{
	return State_ != ECharState::CS_Pickup && Super::IsMovable();
}

void AQVPetCharacter::OnAttack()
{
	AQVAIController* Controller = AIController_.Get();
	AQVCharacter* Enemy = EnemyPresent_.Get();
	if (Controller && Enemy)
	{
		Controller->SetFocus(Enemy, EAIFocusPriority::Gameplay);
	}
}

void AQVPetCharacter::OnMontageEnd_Complete(UAnimMontage* Montage)
{
	if (AQVAIController* Controller = AIController_.Get())
	{
		// Clears the same priority that OnAttack sets; otherwise the pet would go on facing its
		// last enemy.
		Controller->ClearFocus(EAIFocusPriority::Gameplay);
	}
}
