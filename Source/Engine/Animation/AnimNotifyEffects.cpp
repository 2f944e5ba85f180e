/*
 * Turns the notify events of a playing animation into effect components on the mesh that plays it.
 * One-shot notifies leave the effect to destroy itself. Timed states and trails keep no pointer to
 * what they spawned; their later calls look it up among the mesh's attached children by template
 * and socket, which works even though one notify object serves many meshes. That pair is the link
 * between a state's begin and end, so it must not change while a window is open.
 */
#include "Engine/Animation/AnimNotifyEffects.h"

#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	FString Describe(const FVector& V) { return FString::Printf(TEXT("(X=%g,Y=%g,Z=%g)"), V.X, V.Y, V.Z); }

	// Every effect of the template attached to the mesh at the socket.
	TArray<UFXSystemComponent*> EffectsAt(USkeletalMeshComponent* MeshComp, const UFXSystemAsset* Template, FName SocketName)
	{
		// The matches are gathered before the caller acts on them, since ending an effect can
		// detach it from the mesh whose children are being walked. Stopped effects are included
		// too: nothing here asks whether an effect is active.
		TArray<UFXSystemComponent*> Out;
		if (!MeshComp || !Template)
		{
			return Out;
		}
		for (USceneComponent* Child : MeshComp->GetAttachChildren())
		{
			UFXSystemComponent* Effect = Cast<UFXSystemComponent>(Child);
			if (Effect && Effect->GetFXSystemAsset() == Template && Effect->GetAttachSocketName() == SocketName)
			{
				Out.Add(Effect);
			}
		}
		return Out;
	}

	// Matching is by template and socket, not by who spawned the effect, so two overlapping
	// windows with the same pair are both ended by whichever closes first.
	void EndEffects(USkeletalMeshComponent* MeshComp, const UFXSystemAsset* Template, FName SocketName, bool bDestroy)
	{
		for (UFXSystemComponent* Effect : EffectsAt(MeshComp, Template, SocketName))
		{
			if (bDestroy)
			{
				Effect->DestroyComponent();
			}
			else
			{
				Effect->DeactivateSystem();
			}
		}
	}
}

UParticleSystemComponent* SpawnParticleOnMesh(UParticleSystem* Template, USkeletalMeshComponent* MeshComp, FName SocketName, const FVector& Location,
	const FRotator& Rotation, const FVector& Scale, bool bAttached, bool bAutoDestroy, ENCPoolMethod PoolMethod, bool bAutoActivate)
{
	AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
	if (!Template || !Owner || !IsValid(Owner))
	{
		return nullptr;
	}
	// Always a new component, never one resting in the pool; PoolMethod only steers what happens
	// once the effect stops or finishes.
	UParticleSystemComponent* Effect = Cast<UParticleSystemComponent>(Owner->CreateComponent(UParticleSystemComponent::StaticClass(), NAME_None));
	if (!Effect)
	{
		return nullptr;
	}
	Effect->SetTemplate(Template);
	Effect->bAutoDestroy = bAutoDestroy;
	Effect->PoolingMethod = PoolMethod;
	FString Where;
	if (bAttached)
	{
		Effect->AttachToComponent(MeshComp, FAttachmentTransformRules::KeepRelativeTransform, SocketName);
		// Set after attaching, so that the offsets are read in the socket's frame.
		Effect->SetRelativeLocationAndRotation(Location, Rotation);
		Where = FString::Printf(TEXT("Attached=%s:%s"), *MeshComp->GetName(), *SocketName.ToString());
	}
	else
	{
		// The offset is turned with the socket: for an unscaled socket at (100,0,50) with a yaw of
		// 90 degrees, Location (10,0,0) puts the effect at (100,10,50). The effect does not follow
		// the mesh afterwards.
		const FTransform Socket = MeshComp->GetSocketTransform(SocketName);
		Effect->SetWorldLocationAndRotation(Socket.TransformPosition(Location), (Socket.GetRotation() * Rotation.Quaternion()).Rotator());
		Where = TEXT("Location=") + Describe(Effect->GetComponentLocation());
	}
	Effect->SetRelativeScale3D(Scale);
	FEngineEventLog::Get().Add(TEXT("Effect.Spawn"), Template->GetName(),
		FString::Printf(TEXT("%s Offset=%s Scale=%s Pool=%s"), *Where, *Describe(Location), *Describe(Scale),
			*StaticEnum<ENCPoolMethod>()->GetNameStringByValue(int64(PoolMethod))));
	// Comes last, so the effect starts fully placed and "Effect.Spawn" is logged ahead of
	// "Effect.Activate".
	if (bAutoActivate)
	{
		Effect->Activate(true);
	}
	return Effect;
}

// ---- Particle and Niagara notifies --------------------------------------------------------------

void UAnimNotify_PlayParticleEffect::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference&)
{
	SpawnParticleSystem(MeshComp, Animation);
}

UFXSystemComponent* UAnimNotify_PlayParticleEffect::SpawnParticleSystem(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	UParticleSystem* Template = GetOverridenPSTemplate(MeshComp, Animation);
	// With auto-destroy on and no pooling, TickComponent destroys the effect once its template's
	// duration has run out.
	return SpawnParticleOnMesh(Template ? Template : PSTemplate, MeshComp, SocketName, LocationOffset, RotationOffset, Scale, Attached, true,
		ENCPoolMethod::None, true);
}

void UAnimNotify_PlayNiagaraEffect::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference&)
{
	// The notify object is shared by every mesh playing the asset, so this holds the latest spawn
	// of whichever mesh fired last; a spawn that fails clears it.
	SpawnedEffect = SpawnEffect(MeshComp, Animation);
}

UFXSystemComponent* UAnimNotify_PlayNiagaraEffect::SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	if (!Template || !MeshComp)
	{
		return nullptr;
	}
	UNiagaraComponent* Effect = nullptr;
	if (Attached)
	{
		Effect = UNiagaraFunctionLibrary::SpawnSystemAttached(Template, MeshComp, SocketName, LocationOffset, RotationOffset, Scale,
			EAttachLocation::KeepRelativeOffset, true, ENCPoolMethod::None);
	}
	else
	{
		const FTransform Socket = MeshComp->GetSocketTransform(SocketName);
		Effect = UNiagaraFunctionLibrary::SpawnSystemAtLocation(MeshComp, Template, Socket.TransformPosition(LocationOffset),
			(Socket.GetRotation() * RotationOffset.Quaternion()).Rotator(), Scale, true);
	}
	if (Effect)
	{
		Effect->SetUsingAbsoluteScale(bAbsoluteScale);
	}
	return Effect;
}

// ---- Timed states -------------------------------------------------------------------------------

void UAnimNotifyState_TimedParticleEffect::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference&)
{
	// Exactly one side does the destroying: NotifyEnd when bDestroyAtEnd is set, otherwise the
	// effect itself on finishing. With bDestroyAtEnd, an effect that finishes before the window
	// closes stays attached but inactive until NotifyEnd finds it.
	SpawnParticleOnMesh(PSTemplate, MeshComp, SocketName, LocationOffset, RotationOffset, FVector(1.0, 1.0, 1.0), true, !bDestroyAtEnd,
		ENCPoolMethod::None, true);
	// Runs even when nothing was spawned, for example without a template.
	Received_NotifyBegin(MeshComp, Animation, TotalDuration);
}

void UAnimNotifyState_TimedParticleEffect::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*, const FAnimNotifyEventReference&)
{
	EndEffects(MeshComp, PSTemplate, SocketName, bDestroyAtEnd);
}

void UAnimNotifyState_TimedNiagaraEffectAdvanced::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float,
	const FAnimNotifyEventReference&)
{
	SpawnEffect(MeshComp, Animation);
}

UFXSystemComponent* UAnimNotifyState_TimedNiagaraEffectAdvanced::SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*)
{
	if (!Template || !MeshComp)
	{
		return nullptr;
	}
	// This overload takes no scale and spawns at scale 1. Its auto-destroy flag is the reverse of
	// bDestroyAtEnd, as in the timed particle state.
	return UNiagaraFunctionLibrary::SpawnSystemAttached(Template, MeshComp, SocketName, LocationOffset, RotationOffset,
		EAttachLocation::KeepRelativeOffset, !bDestroyAtEnd);
}

void UAnimNotifyState_TimedNiagaraEffectAdvanced::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*, const FAnimNotifyEventReference&)
{
	EndEffects(MeshComp, Template, SocketName, bDestroyAtEnd);
}

// ---- Trail --------------------------------------------------------------------------------------

UParticleSystemComponent* UAnimNotifyState_Trail::FindTrail(USkeletalMeshComponent* MeshComp, const UParticleSystem* Template)
{
	// Trail components are attached without a socket, hence NAME_None; the two trail sockets are
	// data on the component and play no part in the search.
	for (UFXSystemComponent* Effect : EffectsAt(MeshComp, Template, NAME_None))
	{
		if (UParticleSystemComponent* Trail = Cast<UParticleSystemComponent>(Effect))
		{
			return Trail;
		}
	}
	return nullptr;
}

void UAnimNotifyState_Trail::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float, const FAnimNotifyEventReference&)
{
	UParticleSystem* Override = GetOverridenPSTemplate(MeshComp, Animation);
	UParticleSystem* Template = Override ? Override : PSTemplate;
	if (!MeshComp || !Template)
	{
		return;
	}
	UParticleSystemComponent* Trail = FindTrail(MeshComp, Template);
	if (!Trail)
	{
		// Spawned without auto-destroy, so the component outlives the window for later ones to
		// reuse, and without activation, because new and reused components are both activated
		// below.
		Trail = SpawnParticleOnMesh(Template, MeshComp, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator, FVector(1.0, 1.0, 1.0), true, false,
			ENCPoolMethod::None, false);
	}
	if (Trail)
	{
		Trail->ActivateSystem();
		Trail->BeginTrails(FirstSocketName, SecondSocketName);
	}
}

void UAnimNotifyState_Trail::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float, const FAnimNotifyEventReference&)
{
	// The override is asked afresh in begin, tick and end. A subclass must give the same template
	// throughout a window, or the running trail is not found.
	UParticleSystem* Override = GetOverridenPSTemplate(MeshComp, Animation);
	if (UParticleSystemComponent* Trail = FindTrail(MeshComp, Override ? Override : PSTemplate))
	{
		Trail->SetTrailSourceData(FirstSocketName, SecondSocketName);
	}
}

void UAnimNotifyState_Trail::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference&)
{
	UParticleSystem* Override = GetOverridenPSTemplate(MeshComp, Animation);
	if (UParticleSystemComponent* Trail = FindTrail(MeshComp, Override ? Override : PSTemplate))
	{
		// Only the trails end; the component stays attached and is picked up again by the next
		// NotifyBegin.
		Trail->EndTrails();
	}
}
