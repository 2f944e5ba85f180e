// AQVPetCharacter: the hero's companion that fetches drop items. A pooled battle character of the
// hero's team that never fights: it walks where its behaviour tree sends it, faces where its
// controller looks, and plays a pick-up animation (state CS_Pickup) while it takes a drop.
//
// CS_Pickup is the pet's own state (the core never stores it): its behaviour tree sets it when the
// pet reaches a drop, and the pet stops and cannot move while in it. The pick-up ends with the
// "PickupEnd" notify of its animation (UQVPetAnimInstance). A pick-up animation without that notify
// would leave the pet in CS_Pickup for good, so entering CS_Pickup also arms a time-out
// (PickupTimeout seconds) that puts the pet back in CS_Stand.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Runtime/TimerManager.h"

class AQVPlayerCharacter;

class AQVPetCharacter : public AQVCharacter
{
	AW_CLASS(AQVPetCharacter, AQVCharacter)

public:
	// How long a pick-up may last before the pet is put back in CS_Stand without its notify.
	static constexpr float PickupTimeout = 3.0f;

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
	void OnStateChanged(ECharState OldState, ECharState NewState) override;
	int32 GetCustomDepthStencilValue() const override { return 2; }
	void OnMontageEnd_Complete(UAnimMontage* Montage) override;
	void PoolEndPlay() override;

	// True while the pick-up time-out is armed.
	bool IsPickupTimeoutArmed() const;

private:
	void OnPickupTimeout();

	FTimerHandle PickupTimeoutHandle_;
};
