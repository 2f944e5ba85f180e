// Effect notifies of attack and skill montages: UAN_PlaySound3D plays a sound at the caster through
// the battle-sound limiter; UAN_CameraShake shakes the local camera, after an optional delay, and
// for boss casters only when asked; UANS_RangeGuidDraw shows a pooled range guide at a socket of
// the caster's mesh for the length of its window. The particle, Niagara, timed and trail notifies
// are the animation layer's with one step changed each: the pool method and rotation mode, a
// delayed activation, the hero's weapon-attribute template, or the scale.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVHitRecords.h"

#include "Ashenwarden/Skill/RangeGuidActor.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Animation/AnimNotifyEffects.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Sound.h"

class UAN_PlaySound3D : public UAnimNotify
{
	AW_CLASS(UAN_PlaySound3D, UAnimNotify)

public:
	USoundCue* Sound_ = nullptr;
	float VolumeMultiplier_ = 1.0f;

	AW_REFLECT(Sound_, VolumeMultiplier_)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

class UAN_CameraShake : public UAnimNotify
{
	AW_CLASS(UAN_CameraShake, UAnimNotify)

public:
	TSubclassOf<ULegacyCameraShake> CameraSahke_;
	// Seconds of delay before the shake.
	float Interval_ = 0.0f;
	// Only a boss caster shakes the camera.
	bool IsBoss_ = false;

	AW_REFLECT(CameraSahke_, Interval_, IsBoss_)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	virtual void ApplyCameraShake(TWeakObjectPtr<UWorld> World);
};


class UANS_RangeGuidDraw : public UAnimNotifyState
{
	AW_CLASS(UANS_RangeGuidDraw, UAnimNotifyState)

public:
	// Guides a class brings into the shared actor pool when it first shows.
	static constexpr int32 GuidePoolSize = 2;

	// The guide class; ARangeGuidActor itself when unset or of another kind.
	TSubclassOf<ARangeGuidActor> RangeActorTemplete;
	FHitCollision HitRange;
	// The socket the guide stands at (the mesh's own frame when it has none).
	FName SocketName;

	AW_REFLECT(RangeActorTemplete, HitRange, SocketName)

	// Shows the guide for the window (ShowGuide).
	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	// Takes a guide from the spawn object's shared pool, places it and gives it the window's length
	// as its pool life span. Null without a mesh, a spawn object or a guide from the pool.
	ARangeGuidActor* ShowGuide(USkeletalMeshComponent* MeshComp, float TotalDuration);
};

// A particle effect at the socket (not attached by default), with a pool method and rotation mode.
class UAN_PlayParticleEffect : public UAnimNotify_PlayParticleEffect
{
	AW_CLASS(UAN_PlayParticleEffect, UAnimNotify_PlayParticleEffect)

public:
	UAN_PlayParticleEffect() { Attached = false; }

	bool bAbsoluteRotation = false;
	EPSCPoolMethod ParticlePoolType = EPSCPoolMethod::AutoRelease;

	AW_REFLECT_DERIVED(UAnimNotify_PlayParticleEffect, bAbsoluteRotation, ParticlePoolType)

	// Nothing for no template or one that never ends by itself.
	UFXSystemComponent* SpawnParticleSystem(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

protected:
	UFXSystemComponent* SpawnTemplate(UParticleSystem* Template, USkeletalMeshComponent* MeshComp);
};

// The same with the hero's weapon-attribute effect in place of the template (the template for
// others, and for a hero without one).
class UAN_PlayAttributeEffect : public UAN_PlayParticleEffect
{
	AW_CLASS(UAN_PlayAttributeEffect, UAN_PlayParticleEffect)

public:
	UFXSystemComponent* SpawnParticleSystem(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;
	UParticleSystem* GetOverridenPSTemplate(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const override;
};

// A Niagara effect spawned inactive and activated after SpawnDelay seconds (at once for 0). The
// pending activation belongs to the notify: a second firing within the delay replaces the first.
class UAN_PlayNiagaraEffect : public UAnimNotify_PlayNiagaraEffect
{
	AW_CLASS(UAN_PlayNiagaraEffect, UAnimNotify_PlayNiagaraEffect)

public:
	UAN_PlayNiagaraEffect() { Attached = false; }

	bool bAbsoluteRotation = false;
	ENCPoolMethod ParticlePoolType = ENCPoolMethod::AutoRelease;
	float SpawnDelay = 0.0f;
	FTimerHandle timeHandler_EffectDelayActivate;

	AW_REFLECT_DERIVED(UAnimNotify_PlayNiagaraEffect, bAbsoluteRotation, ParticlePoolType, SpawnDelay)

	UFXSystemComponent* SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;
	void EffectDelayActivate(TWeakObjectPtr<UFXSystemComponent> Component);
	void BeginDestroy() override;

private:
	TWeakObjectPtr<UWorld> PendingWorld_;
};

// A weapon trail; a hero's attribute trail runs from "Trail_Start" to OverrideSecondSocketName.
class UANS_Trail : public UAnimNotifyState_Trail
{
	AW_CLASS(UANS_Trail, UAnimNotifyState_Trail)

public:
	UANS_Trail()
	{
		FirstSocketName = FName(TEXT("Trail_Start"));
		SecondSocketName = FName(TEXT("Trail_End"));
	}

	FName OverrideSecondSocketName = FName(TEXT("Trail_End_0"));

	AW_REFLECT_DERIVED(UAnimNotifyState_Trail, OverrideSecondSocketName)

	UParticleSystem* GetOverridenPSTemplate(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const override;
	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
		const FAnimNotifyEventReference& EventReference) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

// A Niagara effect for the window, attached at the socket with a scale and a pool method.
class UANS_TimedNiagaraEffect : public UAnimNotifyState_TimedNiagaraEffectAdvanced
{
	AW_CLASS(UANS_TimedNiagaraEffect, UAnimNotifyState_TimedNiagaraEffectAdvanced)

public:
	FVector Scale_ = FVector(1.0, 1.0, 1.0);
	ENCPoolMethod PoolMethod_ = ENCPoolMethod::AutoRelease;

	AW_REFLECT_DERIVED(UAnimNotifyState_TimedNiagaraEffectAdvanced, Scale_, PoolMethod_)

	UFXSystemComponent* SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;
};

// A particle effect for the window, attached at the socket with a scale.
class UANS_TimedParticleEffect : public UAnimNotifyState_TimedParticleEffect
{
	AW_CLASS(UANS_TimedParticleEffect, UAnimNotifyState_TimedParticleEffect)

public:
	FVector Scale_ = FVector(1.0, 1.0, 1.0);

	AW_REFLECT_DERIVED(UAnimNotifyState_TimedParticleEffect, Scale_)

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
};
