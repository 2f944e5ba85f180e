#include "Ashenwarden/Character/QVPetCharacter.h"

#include "Ashenwarden/Character/QVCharacterMovementComponent.h"

AQVPetCharacter::AQVPetCharacter() = default;

void AQVPetCharacter::PostInitProperties()
{
	Super::PostInitProperties();
	CharacterCategory_ = ECharacterCategory::Pet;
}

UClass* AQVPetCharacter::GetCharacterMovementClass() const
{
	return UQVCharacterMovementComponent::StaticClass();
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
}

bool AQVPetCharacter::IsMovable() const
{
	return State_ != ECharState::CS_Pickup && Super::IsMovable();
}

void AQVPetCharacter::OnAttack() {}

void AQVPetCharacter::OnStateChanged(ECharState OldState, ECharState NewState) {}

void AQVPetCharacter::OnMontageEnd_Complete(UAnimMontage* Montage) {}

void AQVPetCharacter::PoolEndPlay()
{
	Super::PoolEndPlay();
}

bool AQVPetCharacter::IsPickupTimeoutArmed() const
{
	return false;
}

void AQVPetCharacter::OnPickupTimeout() {}
