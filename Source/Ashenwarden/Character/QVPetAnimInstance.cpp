/*
 * Turns the pet's character state into a pose family on every animation update and ends the
 * pick-up when its montage reports it. NativeUpdateAnimation copies the state, lets
 * OnInitAnimValues choose the pose and starts the montage on the change into Pickup. The montage's
 * notify returns through OnNotify and stands the pet up, so the following update leaves the Pickup
 * pose.
 */
#include "Ashenwarden/Character/QVPetAnimInstance.h"

#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Framework/SoftObjectPtr.h"

const FName UQVPetAnimInstance::PickupEndNotifyName(TEXT("PickupEnd"));

UQVPetAnimInstance::UQVPetAnimInstance()
{
	OnNotifyFired.AddUObject(this, &UQVPetAnimInstance::OnNotify);
}

void UQVPetAnimInstance::NativeUpdateAnimation(float DeltaSeconds)
{
	if (!PawnRef.Get())
	{
		// The owner of the skeletal mesh component (the instance's outer when nobody set the owner).
		PawnRef = Cast<AQVCharacter>(GetOwningActor());
		if (!PawnRef.Get())
		{
			return;
		}
	}
	// The last update's pose is kept so that the montage starts only on the change into Pickup.
	// Without it, the montage would start again on every frame of the pick-up.
	const EAnimState Before = AnimState;
	State = PawnRef->GetState();
	AnimState = EAnimState::Stand;
	OnInitAnimValues();
	if (AnimState == EAnimState::Pickup && Before != EAnimState::Pickup && !PickupMontage.IsEmpty())
	{
		if (UAnimMontage* Montage = TSoftObjectPtr<UAnimMontage>(PickupMontage).LoadSynchronous())
		{
			Montage_Play(Montage);
		}
	}
}

void UQVPetAnimInstance::OnInitAnimValues()
{
	switch (State)
	{
	case ECharState::CS_Death: AnimState = EAnimState::Death; break;
	case ECharState::CS_Move:
	case ECharState::CS_PatrolMove: AnimState = EAnimState::Move; break;
	case ECharState::CS_Mesmerized:
	{
		const AQVCharacter* Pawn = PawnRef.Get();
		const UCharacterMesEffectComponent* Mes = Pawn ? Pawn->CharacterMesEffect : nullptr;
		// The component's own MesmerizedState_ never leaves None, so reading it would never show a stunned pet stunned.
		AnimState = Mes && Mes->FindMesmerizedState(EMesmerizedState::Stun) ? EAnimState::Stun : EAnimState::Stand;
		break;
	}
	case ECharState::CS_Pickup: AnimState = EAnimState::Pickup; break;
	default: AnimState = EAnimState::Stand; break;
	}
}

void UQVPetAnimInstance::AnimNotify_PickupEnd()
{
	if (AQVCharacter* Pawn = PawnRef.Get())
	{
		Pawn->SetState(ECharState::CS_Stand, 0);
	}
}

void UQVPetAnimInstance::OnNotify(const FAnimNotifyEventReference& Event, EAnimNotifyPhase Phase)
{
	const FAnimNotifyEvent* Notify = Event.GetNotify();
	// The phase test lets one notify end the pick-up once, whatever other phases are reported.
	if (Phase == EAnimNotifyPhase::Fire && Notify && Notify->NotifyName == PickupEndNotifyName)
	{
		AnimNotify_PickupEnd();
	}
}
