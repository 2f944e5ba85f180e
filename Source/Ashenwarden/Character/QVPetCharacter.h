// AQVPetCharacter: the hero's companion that fetches drop items. A pooled battle character of the
// hero's team that never fights: it walks where its behaviour tree sends it, faces where its
// controller looks, and plays a pick-up animation (state CS_Pickup) while it takes a drop.
//
// CS_Pickup is the pet's own state (the core never stores it): its behaviour tree sets it when the
// pet reaches a drop, and the pet stops and cannot move while in it. The pick-up ends with the
// "PickupEnd" notify of its animation (UQVPetAnimInstance). A pick-up animation without that notify
// leaves the pet in CS_Pickup until something else changes its state.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Character/QVCharacter.h"

class AQVPlayerCharacter;

class AQVPetCharacter : public AQVCharacter
{
	AW_CLASS(AQVPetCharacter, AQVCharacter)

public:
	AQVPetCharacter();
	void PostInitProperties() override;
	UClass* GetCharacterMovementClass() const override;

	// The hero of the pet's team (set by InitCharacter when a team manager exists).
	TWeakObjectPtr<AQVPlayerCharacter> OwnerCharacter_;

	// ---- Engine operations
	void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.0f) override;

	// ---- The core's operations, in its slot order
	void SetState(ECharState State, int32 Param) override;
	void InitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID, float Factor) override;
	bool IsMovable() const override;
	void OnAttack() override;
	int32 GetCustomDepthStencilValue() const override { return 2; }
	void OnMontageEnd_Complete(UAnimMontage* Montage) override;
};
