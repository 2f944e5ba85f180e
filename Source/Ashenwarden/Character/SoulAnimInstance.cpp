/*
 * Sets the soul's pose on each update from the state of the character that owns the mesh.
 */
#include "Ashenwarden/Character/SoulAnimInstance.h"

#include "Ashenwarden/Character/QVSoulCharacter.h"
#include "Engine/Character/SkeletalMeshComponent.h"

void USoulAnimInstance::NativeUpdateAnimation(float DeltaSeconds)
{
	if (!PawnRef.Get())
	{
		USceneComponent* Owner = GetOwningComponent();
		AQVSoulCharacter* Soul = Owner ? Cast<AQVSoulCharacter>(Owner->GetOwner()) : nullptr;
		if (!Soul)
		{
			return;
		}
		// Kept for later updates; the owner is looked up again only when this reference is empty.
		PawnRef = Soul;
	}
	State = PawnRef->GetState();
	AnimState = EAnimState::Stand;
	// Must follow the State refresh, which it reads.
	OnInitAnimValues();
}

void USoulAnimInstance::OnInitAnimValues()
{
	AnimState = State == ECharState::CS_Move ? EAnimState::Move : EAnimState::Stand;
}
