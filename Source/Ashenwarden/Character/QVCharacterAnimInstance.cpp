/*
 * Each update finds the pawn through the owning component, copies its values, then lets a virtual
 * step turn the copied State into the AnimState. The delayed section jump is a separate path: one
 * timer handle and one remembered montage, dropped when that montage ends.
 */
#include "Ashenwarden/Character/QVCharacterAnimInstance.h"

#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Engine/Framework/World.h"

UQVCharacterAnimInstance::UQVCharacterAnimInstance()
{
	OnMontageEnded.AddDynamic(this, &UQVCharacterAnimInstance::ResetDelayJumpToSection);
}

void UQVCharacterAnimInstance::NativeUpdateAnimation(float DeltaSeconds)
{
	// The pawn is held weakly, so it is looked up again whenever it is gone; until one is found
	// the fields keep their last values.
	if (!PawnRef.Get())
	{
		USceneComponent* Owner = GetOwningComponent();
		PawnRef = Owner ? Cast<AQVCharacter>(Owner->GetOwner()) : nullptr;
		if (!PawnRef.Get())
		{
			return;
		}
	}
	InitAnimValues();
}

void UQVCharacterAnimInstance::InitAnimValues()
{
	AQVCharacter* Character = PawnRef.Get();
	if (!Character)
	{
		return;
	}
	// Read before the overwrite below, so that a new jump loop is picked on take-off and kept
	// while airborne.
	const bool bWasAirborne = IsAirborne;
	State = Character->GetState();
	DamageBlend = Character->DamageMotionBlend_;
	AnimState = EAnimState::Stand;
	IsAirborne = Character->IsAirborne();
	WalkSpeed = Character->GetCurrentMoveSpeed();
	const USceneComponent* Root = Character->GetRootComponent();
	WalkDirection = Root ? float(Root->GetComponentRotation().Yaw) : 0.0f;
	IsRagdoll = Character->IsRagdoll();
	if (IsAirborne && !bWasAirborne)
	{
		const int32 Num = JumpLoopAnimList.Num();
		// With 3 entries a roll of 0.5 gives index 1; the cap keeps a roll rounding up to 3 at
		// index 2. An empty list gives -1.
		JumpLoop_RandomIndex = Num > 0 ? FMath::Min(int32(FMath::FRand() * float(Num)), Num - 1) : -1;
	}
	OnInitAnimValues();
}

void UQVCharacterAnimInstance::OnInitAnimValues()
{
	switch (State)
	{
	case ECharState::CS_Move:
	case ECharState::CS_PatrolMove:
		AnimState = EAnimState::Move;
		break;
	case ECharState::CS_Mesmerized:
		// A mesmerized state other than stun keeps the Stand set in InitAnimValues.
		if (const AQVCharacter* Character = PawnRef.Get(); Character && Character->CharacterMesEffect
			&& Character->CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Stun))
		{
			AnimState = EAnimState::Stun;
		}
		break;
	case ECharState::CS_Death:
		DamageBlend = 0.0f;
		AnimState = EAnimState::Death;
		break;
	default:
		AnimState = EAnimState::Stand;
		break;
	}
}

void UQVCharacterAnimInstance::SetDelayJumpToSection(FName SectionName, float Duration, bool bForceSectionChange, UAnimMontage* Montage)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	JumpToSection_Montage = Montage;
	// The montage may be destroyed before the timer fires, so the lambda holds it weakly.
	const TWeakObjectPtr<UAnimMontage> WeakMontage(Montage);
	World->GetTimerManager().SetTimer(JumpToSection_TimerHandle,
		FTimerDelegate::CreateWeakLambda(this, [this, SectionName, WeakMontage, bForceSectionChange]() {
			UAnimMontage* Target = WeakMontage.Get();
			if (bForceSectionChange)
			{
				Montage_JumpToSection(SectionName, Target);
			}
			else
			{
				Montage_SetCurAfter_NextSection(SectionName, Target);
			}
		}),
		Duration, false);
}

void UQVCharacterAnimInstance::ResetDelayJumpToSection(UAnimMontage* Montage, bool bInterrupted)
{
	UWorld* World = GetWorld();
	// Every montage's end arrives here; others must not cancel the pending jump.
	if (!World || Montage != JumpToSection_Montage.Get())
	{
		return;
	}
	JumpToSection_Montage = nullptr;
	if (JumpToSection_TimerHandle.IsValid())
	{
		World->GetTimerManager().ClearTimer(JumpToSection_TimerHandle);
		JumpToSection_TimerHandle.Invalidate();
	}
}

void UQVCharacterAnimInstance::Montage_SetCurAfter_NextSection(FName NextSection, const UAnimMontage* Montage)
{
	Montage_SetNextSection(Montage_GetCurrentSection(Montage), NextSection, Montage);
}
