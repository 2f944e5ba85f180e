/*
 * Turns animation events into sounds, camera shakes, range guides, particles and trails around the
 * mesh that plays the animation. Each event starts from the notify's own fields and the mesh, and
 * the owner of that mesh decides the variants: a boss check for shakes, an attribute template for
 * the hero. Spawned objects are handed back to the caller, not stored. The one thing remembered
 * between events is the pending Niagara activation, a timer handle that is valid only together
 * with the world it was set in.
 */
#include "Ashenwarden/Character/Notifies/QVEffectNotifies.h"

#include "Ashenwarden/Character/QVBossCharacter.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Skill/RangeGuidActor.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/World.h"

void UAN_PlaySound3D::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*, const FAnimNotifyEventReference&)
{
	UWorld* World = MeshComp ? MeshComp->GetWorld() : nullptr;
	AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
	if (!World || !Owner)
	{
		return;
	}
	// An owner without a root component has no location, so its sound is requested at the world
	// origin.
	const FVector At = Owner->GetRootComponent() ? Owner->GetActorLocation() : FVector::ZeroVector;
	UQVGameUtil::PlayBattleSound(World, Sound_, At, VolumeMultiplier_, 1.0f, true);
}

void UAN_CameraShake::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*, const FAnimNotifyEventReference&)
{
	UWorld* World = MeshComp ? MeshComp->GetWorld() : nullptr;
	if (!World)
	{
		return;
	}
	// With the flag set, the owner must be a boss character; without it any owner shakes the
	// camera, even one that is no AQVCharacter.
	if (IsBoss_)
	{
		const AQVCharacter* Caster = Cast<AQVCharacter>(MeshComp->GetOwner());
		if (!Caster || !Caster->IsA<AQVBossCharacter>())
		{
			return;
		}
	}
	if (Interval_ <= 0.0f)
	{
		ApplyCameraShake(World);
		return;
	}
	// The handle is dropped on return, so each firing keeps a timer of its own: with an interval
	// of 0.5, firings at 0 and 0.2 seconds shake at 0.5 and 0.7.
	FTimerHandle Handle;
	World->GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateUObject(this, &UAN_CameraShake::ApplyCameraShake, TWeakObjectPtr<UWorld>(World)),
		Interval_, false);
}

void UAN_CameraShake::ApplyCameraShake(TWeakObjectPtr<UWorld> World)
{
	// The world may have gone during the delay, so it is held weakly and resolved only here.
	UWorld* Alive = World.Get();
	UClass* Shake = CameraSahke_.Get();
	if (Alive && Shake)
	{
		ULegacyCameraShake::StartLegacyCameraShake(Alive, Shake, 1.0f);
	}
}

void UANS_RangeGuidDraw::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
	ShowGuide(MeshComp, TotalDuration);
}

ARangeGuidActor* UANS_RangeGuidDraw::ShowGuide(USkeletalMeshComponent* MeshComp, float TotalDuration)
{
	if (!MeshComp)
	{
		return nullptr;
	}
	UClass* Wanted = RangeActorTemplete.Get();
	// The kind is checked before the pool is touched, so a class that the cast below would reject
	// is neither registered nor spawned.
	UClass* Class = Wanted && Wanted->IsChildOf(ARangeGuidActor::StaticClass()) ? Wanted : ARangeGuidActor::StaticClass();
	AQVSpawnObject* SpawnObject = AQVSpawnObject::Find(MeshComp);
	if (USharedObjectPool* Pool = SpawnObject ? SpawnObject->GetSharedObjectPool() : nullptr)
	{
		// A guide class joins the shared actor pool at its first window (once per class).
		Pool->AddNewClass(Class, GuidePoolSize);
	}
	ARangeGuidActor* Guide = SpawnObject ? Cast<ARangeGuidActor>(SpawnObject->SpawnActor(Class, MeshComp->GetComponentTransform())) : nullptr;
	if (!Guide)
	{
		return nullptr;
	}
	Guide->InitData(HitRange, MeshComp, SocketName);
	// The end of the guide is fixed here, at the start: a window of 1.5 seconds gives a life span
	// of 1.5, and this class handles no end event.
	Guide->SetLifeSpanPool(TotalDuration);
	return Guide;
}

// ---- Particle and Niagara effects ---------------------------------------------------------------

UFXSystemComponent* UAN_PlayParticleEffect::SpawnTemplate(UParticleSystem* Template, USkeletalMeshComponent* MeshComp)
{
	// The notify keeps no reference to the effect, so it could not stop one that loops for ever.
	if (!Template || Template->IsImmortal() || !MeshComp)
	{
		return nullptr;
	}
	UFXSystemComponent* Effect = SpawnParticleOnMesh(Template, MeshComp, SocketName, LocationOffset, RotationOffset, Scale, Attached, true,
		UQVConvertUtil::Convert_PSCPoolToNCPool(ParticlePoolType), true);
	if (Effect)
	{
		// Written for false as well as true, so the result does not depend on what the component
		// had before.
		Effect->SetUsingAbsoluteRotation(bAbsoluteRotation);
	}
	return Effect;
}

UFXSystemComponent* UAN_PlayParticleEffect::SpawnParticleSystem(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*)
{
	return SpawnTemplate(PSTemplate, MeshComp);
}

UParticleSystem* UAN_PlayAttributeEffect::GetOverridenPSTemplate(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*) const
{
	// Null means "no override" to SpawnParticleSystem, both for other owners and for a hero whose
	// template is unset.
	const AQVPlayerCharacter* Player = MeshComp ? Cast<AQVPlayerCharacter>(MeshComp->GetOwner()) : nullptr;
	return Player ? Player->Attribute_FxTemplate : nullptr;
}

UFXSystemComponent* UAN_PlayAttributeEffect::SpawnParticleSystem(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	UParticleSystem* Override = GetOverridenPSTemplate(MeshComp, Animation);
	// The override passes the same checks as the plain template: an immortal one spawns nothing
	// and does not fall back to PSTemplate.
	return SpawnTemplate(Override ? Override : PSTemplate, MeshComp);
}

UFXSystemComponent* UAN_PlayNiagaraEffect::SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*)
{
	if (!Template || !MeshComp)
	{
		return nullptr;
	}
	// Both branches spawn with auto-activation off, so the scale and rotation modes below are in
	// place before the effect starts, and the delay has something to wait for.
	UNiagaraComponent* Effect = nullptr;
	if (Attached)
	{
		Effect = UNiagaraFunctionLibrary::SpawnSystemAttached(Template, MeshComp, SocketName, LocationOffset, RotationOffset, Scale,
			EAttachLocation::KeepRelativeOffset, true, ParticlePoolType, false, true);
	}
	else
	{
		// Unattached, the offsets must be turned into world space by hand. An offset of (0, 0, 10)
		// at an unrotated socket at (100, 0, 50) gives (100, 0, 60), or (100, 0, 70) if the
		// socket's scale is 2.
		const FTransform Socket = MeshComp->GetSocketTransform(SocketName);
		Effect = UNiagaraFunctionLibrary::SpawnSystemAtLocation(MeshComp, Template, Socket.TransformPosition(LocationOffset),
			(Socket.GetRotation() * RotationOffset.Quaternion()).Rotator(), Scale, true, false, ParticlePoolType, true);
	}
	if (!Effect)
	{
		return nullptr;
	}
	// In absolute mode the scale set next ignores the parent: a scale of 2 on a mesh scaled 1.5
	// stays 2, where relative mode gives 3.
	Effect->SetUsingAbsoluteScale(bAbsoluteScale);
	Effect->SetRelativeScale3D(Scale);
	Effect->SetUsingAbsoluteRotation(bAbsoluteRotation);
	UWorld* World = MeshComp->GetWorld();
	if (SpawnDelay <= 0.0f || !World)
	{
		Effect->Activate(false);
		return Effect;
	}
	// One pending activation per notify: a new firing replaces the one still waiting.
	if (UWorld* Pending = PendingWorld_.Get())
	{
		// The handle means something only to the manager that issued it, so it is cleared in the
		// remembered world, which need not be the current one.
		Pending->GetTimerManager().ClearTimer(timeHandler_EffectDelayActivate);
	}
	// Must change together with the handle, since BeginDestroy uses the pair to cancel.
	PendingWorld_ = World;
	World->GetTimerManager().SetTimer(timeHandler_EffectDelayActivate,
		FTimerDelegate::CreateUObject(this, &UAN_PlayNiagaraEffect::EffectDelayActivate, TWeakObjectPtr<UFXSystemComponent>(Effect)), SpawnDelay, false);
	return Effect;
}

void UAN_PlayNiagaraEffect::EffectDelayActivate(TWeakObjectPtr<UFXSystemComponent> Component)
{
	// The component is held weakly because it can be destroyed while the timer runs.
	if (UFXSystemComponent* Effect = Component.Get())
	{
		Effect->Activate(false);
	}
}

void UAN_PlayNiagaraEffect::BeginDestroy()
{
	// The pending activation lives in the timer manager of the world it was set in.
	if (UWorld* Pending = PendingWorld_.Get())
	{
		Pending->GetTimerManager().ClearTimer(timeHandler_EffectDelayActivate);
	}
	Super::BeginDestroy();
}

// ---- Trails and timed effects -------------------------------------------------------------------

UParticleSystem* UANS_Trail::GetOverridenPSTemplate(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) const
{
	// A hero's answer is final even when null; the base class is asked only for other owners.
	const AQVPlayerCharacter* Player = MeshComp ? Cast<AQVPlayerCharacter>(MeshComp->GetOwner()) : nullptr;
	return Player ? Player->AttributeTrail_FxTemplate : Super::GetOverridenPSTemplate(MeshComp, Animation);
}

void UANS_Trail::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference& EventReference)
{
	// The socket name is swapped just for the base call and then put back, because one notify
	// object serves every mesh that plays the animation. A hero with an attribute trail runs the
	// base code with "Trail_End_0", and the field reads "Trail_End" again afterwards.
	const FName Kept = SecondSocketName;
	if (GetOverridenPSTemplate(MeshComp, Animation))
	{
		SecondSocketName = OverrideSecondSocketName;
	}
	Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
	SecondSocketName = Kept;
}

void UANS_Trail::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
	const FAnimNotifyEventReference& EventReference)
{
	// NotifyBegin has already restored the name, so each tick swaps again. The template is also
	// asked for again, so a change within the window takes effect at the next tick.
	const FName Kept = SecondSocketName;
	if (GetOverridenPSTemplate(MeshComp, Animation))
	{
		SecondSocketName = OverrideSecondSocketName;
	}
	Super::NotifyTick(MeshComp, Animation, FrameDeltaTime, EventReference);
	SecondSocketName = Kept;
}

void UANS_Trail::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyEnd(MeshComp, Animation, EventReference);
}

UFXSystemComponent* UANS_TimedNiagaraEffect::SpawnEffect(USkeletalMeshComponent* MeshComp, UAnimSequenceBase*)
{
	if (!Template || !MeshComp)
	{
		return nullptr;
	}
	// Unlike UAN_PlayNiagaraEffect this activates at once. Auto-destroy is off when bDestroyAtEnd
	// is set, so the component does not remove itself before the window closes.
	return UNiagaraFunctionLibrary::SpawnSystemAttached(Template, MeshComp, SocketName, LocationOffset, RotationOffset, Scale_,
		EAttachLocation::KeepRelativeOffset, !bDestroyAtEnd, PoolMethod_, true, true);
}

void UANS_TimedParticleEffect::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference&)
{
	if (PSTemplate && MeshComp)
	{
		SpawnParticleOnMesh(PSTemplate, MeshComp, SocketName, LocationOffset, RotationOffset, Scale_, true, !bDestroyAtEnd, ENCPoolMethod::None, true);
	}
	// The base NotifyBegin is not called, as it would spawn an effect of its own; its script event
	// is therefore raised here, even when nothing was spawned.
	Received_NotifyBegin(MeshComp, Animation, TotalDuration);
}
