// The ready-made effect notifies of the animation layer: play a particle or Niagara effect at a
// frame, show one for the length of a window, and draw a trail between two sockets.
//
// - Particle and Niagara notifies: Notify spawns the template at SocketName of the mesh, attached
//   (offsets relative to the socket) or, when not Attached, at the socket's world frame with the
//   offsets applied in it; the effect destroys itself when finished. Subclasses replace the spawn.
// - Timed states: NotifyBegin spawns the template attached at the socket; NotifyEnd ends every
//   effect of that template attached to the mesh at that socket: destroyed with bDestroyAtEnd,
//   else deactivated (its live particles finish).
// - Trail: NotifyBegin starts trails between FirstSocketName and SecondSocketName on a particle
//   component of the template (GetOverridenPSTemplate's when it gives one) attached to the mesh,
//   made once per template and reused; NotifyTick hands the running trail the current sockets;
//   NotifyEnd ends the trails.
// Nothing is drawn: the effect components record their calls (MaterialsAndEffects.h).
#pragma once

#include "Engine/Animation/AnimNotify.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Core/CoreMinimal.h"

class UAnimNotify_PlayParticleEffect : public UAnimNotify
{
	AW_CLASS(UAnimNotify_PlayParticleEffect, UAnimNotify)

public:
	UParticleSystem* PSTemplate = nullptr;
	FVector LocationOffset = FVector::ZeroVector;
	FRotator RotationOffset = FRotator::ZeroRotator;
	FVector Scale = FVector(1.0, 1.0, 1.0);
	bool Attached = true;
	FName SocketName;

	AW_REFLECT(PSTemplate, LocationOffset, RotationOffset, Scale, Attached, SocketName)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	virtual UFXSystemComponent* SpawnParticleSystem(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation);
	// The template a subclass plays instead of PSTemplate (none by default).
	virtual UParticleSystem* GetOverridenPSTemplate(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const { return nullptr; }
};

class UAnimNotify_PlayNiagaraEffect : public UAnimNotify
{
	AW_CLASS(UAnimNotify_PlayNiagaraEffect, UAnimNotify)

public:
	UNiagaraSystem* Template = nullptr;
	FVector LocationOffset = FVector::ZeroVector;
	FRotator RotationOffset = FRotator::ZeroRotator;
	FVector Scale = FVector(1.0, 1.0, 1.0);
	bool bAbsoluteScale = false;
	bool Attached = true;
	FName SocketName;

	AW_REFLECT(Template, LocationOffset, RotationOffset, Scale, bAbsoluteScale, Attached, SocketName)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	virtual UFXSystemComponent* SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation);
	// The effect of the last firing, while it exists.
	UFXSystemComponent* GetSpawnedEffect() const { return SpawnedEffect.Get(); }

protected:
	TWeakObjectPtr<UFXSystemComponent> SpawnedEffect;
};

class UAnimNotifyState_TimedParticleEffect : public UAnimNotifyState
{
	AW_CLASS(UAnimNotifyState_TimedParticleEffect, UAnimNotifyState)

public:
	UParticleSystem* PSTemplate = nullptr;
	FName SocketName;
	FVector LocationOffset = FVector::ZeroVector;
	FRotator RotationOffset = FRotator::ZeroRotator;
	bool bDestroyAtEnd = false;

	AW_REFLECT(PSTemplate, SocketName, LocationOffset, RotationOffset, bDestroyAtEnd)

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	// The designer's begin event (empty natively).
	virtual void Received_NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) {}
};

class UAnimNotifyState_TimedNiagaraEffectAdvanced : public UAnimNotifyState
{
	AW_CLASS(UAnimNotifyState_TimedNiagaraEffectAdvanced, UAnimNotifyState)

public:
	UNiagaraSystem* Template = nullptr;
	FName SocketName;
	FVector LocationOffset = FVector::ZeroVector;
	FRotator RotationOffset = FRotator::ZeroRotator;
	bool bDestroyAtEnd = false;

	AW_REFLECT(Template, SocketName, LocationOffset, RotationOffset, bDestroyAtEnd)

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	virtual UFXSystemComponent* SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation);
};

class UAnimNotifyState_Trail : public UAnimNotifyState
{
	AW_CLASS(UAnimNotifyState_Trail, UAnimNotifyState)

public:
	UParticleSystem* PSTemplate = nullptr;
	FName FirstSocketName;
	FName SecondSocketName;

	AW_REFLECT(PSTemplate, FirstSocketName, SecondSocketName)

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
		const FAnimNotifyEventReference& EventReference) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	virtual UParticleSystem* GetOverridenPSTemplate(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const { return nullptr; }
	// The mesh's trail component of the template, or null.
	static UParticleSystemComponent* FindTrail(USkeletalMeshComponent* MeshComp, const UParticleSystem* Template);
};

// A particle effect on the mesh at the socket: attached with the offsets (relative to the socket),
// or placed at the socket's world frame with the offsets applied in it. Recorded "Effect.Spawn".
// Null without a template, a mesh or its owner.
UParticleSystemComponent* SpawnParticleOnMesh(UParticleSystem* Template, USkeletalMeshComponent* MeshComp, FName SocketName, const FVector& Location,
	const FRotator& Rotation, const FVector& Scale, bool bAttached, bool bAutoDestroy, ENCPoolMethod PoolMethod, bool bAutoActivate);
