// UQVPetAnimInstance: the native base of the pet's animation class. Each frame it copies the pet's
// state and the pose family the animation plays from it (Stand, Move, Stun, Death, Pickup). The
// pick-up animation ends with a notify named "PickupEnd", which puts the pet back in CS_Stand.
#pragma once

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterAnimInstance.h"
#include "Engine/Animation/AnimInstance.h"

struct FAnimNotifyEventReference;
enum class EAnimNotifyPhase : uint8;

class UQVPetAnimInstance : public UAnimInstance
{
	AW_CLASS(UQVPetAnimInstance, UAnimInstance)

public:
	static const FName PickupEndNotifyName;

	UQVPetAnimInstance();

	// The skeleton the animation class is made for (a setting; native code never reads it).
	TWeakObjectPtr<UObject> TargetSkeleton;
	TWeakObjectPtr<AQVCharacter> PawnRef;
	ECharState State = ECharState::CS_Stand;
	EAnimState AnimState = EAnimState::Stand;
	// For the animation class; native code never reads it.
	bool bUsePickupAnimation = false;
	// The montage of the pick-up pose (its last notify is "PickupEnd"). This engine has no animation
	// graphs: the class plays it when the pose family turns to Pickup, as the graph's pose would.
	FString PickupMontage;

	AW_REFLECT(bUsePickupAnimation, PickupMontage)

	void NativeInitializeAnimation() override {}
	void NativeUpdateAnimation(float DeltaSeconds) override;
	virtual void OnInitAnimValues();
	// The end of the pick-up animation.
	void AnimNotify_PickupEnd();

private:
	void OnNotify(const FAnimNotifyEventReference& Event, EAnimNotifyPhase Phase);
};
