// UQVCharacterAnimInstance: the native base of the characters' animation classes. Each frame it
// copies the owning character's state into plain fields for the animation graph, picks a jump-loop
// animation when the character becomes airborne (FMath::FRand, the engine stream) and offers one
// delayed section jump, cancelled when its montage ends first.
#pragma once

#include "Ashenwarden/Character/QVCharacter.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Runtime/TimerManager.h"


AW_ENUM(EAnimState, uint8,
	Stand = 0,
	Move = 1,
	Stun = 2,
	Down = 3,
	Death = 4,
	Pickup = 5)

class UQVCharacterAnimInstance : public UAnimInstance
{
	AW_CLASS(UQVCharacterAnimInstance, UAnimInstance)

public:
	UQVCharacterAnimInstance();

	// The skeleton the animation class is made for (a setting; native code never reads it).
	TWeakObjectPtr<UObject> TargetSkeleton;
	TWeakObjectPtr<AQVCharacter> PawnRef;
	float DamageBlend = 0.0f;
	ECharState State = ECharState::CS_Stand;
	EAnimState AnimState = EAnimState::Stand;
	float WalkSpeed = 0.0f;
	float WalkDirection = 0.0f;
	bool IsRagdoll = false;
	bool IsAirborne = false;
	TArray<TSoftObjectPtr<UAnimSequence>> JumpLoopAnimList;
	int32 JumpLoop_RandomIndex = -1;
	FTimerHandle JumpToSection_TimerHandle;
	TWeakObjectPtr<UAnimMontage> JumpToSection_Montage;

	virtual void OnInitAnimValues();

	void NativeInitializeAnimation() override {}
	void NativeUpdateAnimation(float DeltaSeconds) override;
	void InitAnimValues();
	void SetDelayJumpToSection(FName SectionName, float Duration, bool bForceSectionChange, UAnimMontage* Montage);
	void ResetDelayJumpToSection(UAnimMontage* Montage, bool bInterrupted);
	void Montage_SetCurAfter_NextSection(FName NextSection, const UAnimMontage* Montage);
};
