// UQVUtil: spawning the particle and Niagara effects of skills and hits.
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVUtil.h"

#include "Engine/Framework/Actor.h"
#include "Engine/Platform/EngineEventLog.h"

// Picks the component class from the asset's type, takes a component for the owner, places it by
// the attach rule or by the component's frame, and activates it last, once asset, position and
// scale are set. With bAttach off, Socket and AttachRule have no effect.
UFXSystemComponent* UQVUtil::SpawnEmitterAttached(UFXSystemAsset* Asset, USceneComponent* Component, FName Socket, FVector Location,
	FRotator Rotation, FVector Scale, bool bAttach, EAttachLocation::Type AttachRule, bool bAutoDestroy, EPSCPoolMethod PoolMethod,
	bool bAutoActivate)
{
	AActor* Owner = Component ? Component->GetOwner() : nullptr;
	UClass* ComponentClass = Cast<UNiagaraSystem>(Asset)	  ? UNiagaraComponent::StaticClass()
							 : Cast<UParticleSystem>(Asset) ? UParticleSystemComponent::StaticClass()
															  : nullptr;
	if (!ComponentClass || !Owner || !IsValid(Owner))
	{
		return nullptr;
	}
	// A pooled effect takes a component of the owner's that rests in the pool.
	UFXSystemComponent* Effect = UFXSystemComponent::AcquireComponent(*Owner, ComponentClass, UQVConvertUtil::Convert_PSCPoolToNCPool(PoolMethod));
	if (!Effect)
	{
		return nullptr;
	}
	Effect->SetAsset(Asset);
	Effect->bAutoDestroy = bAutoDestroy;
	Effect->PoolingMethod = UQVConvertUtil::Convert_PSCPoolToNCPool(PoolMethod);
	FString Where;
	if (bAttach)
	{
		const bool bSnap = AttachRule == EAttachLocation::SnapToTarget || AttachRule == EAttachLocation::SnapToTargetIncludingScale;
		Effect->AttachToComponent(Component,
			AttachRule == EAttachLocation::KeepWorldPosition ? FAttachmentTransformRules::KeepWorldTransform
															 : FAttachmentTransformRules::KeepRelativeTransform,
			Socket);
		// Under KeepWorldPosition, Location and Rotation are world values. Under the other rules
		// they are relative to the attachment, and the two snap rules replace them with zero.
		if (AttachRule == EAttachLocation::KeepWorldPosition)
		{
			Effect->SetWorldLocationAndRotation(Location, Rotation);
		}
		else
		{
			Effect->SetRelativeLocationAndRotation(bSnap ? FVector::ZeroVector : Location, bSnap ? FRotator() : Rotation);
		}
		Where = FString::Printf(TEXT("Attached=%s:%s"), *Component->GetName(), *Socket.ToString());
	}
	else
	{
		const FTransform Frame = Component->GetComponentTransform();
		// The component's whole transform applies, its scale included: with an unrotated component
		// at X=100 and scale 2, Location X=10 lands at X=120. The quaternion product turns by
		// Rotation first and by the component's rotation after it.
		Effect->SetWorldLocationAndRotation(Frame.TransformPosition(Location), (Frame.GetRotation() * Rotation.Quaternion()).Rotator());
		const FVector At = Effect->GetComponentLocation();
		Where = FString::Printf(TEXT("Location=(X=%g,Y=%g,Z=%g)"), At.X, At.Y, At.Z);
	}
	// Set after the attachment, because attaching with KeepWorldTransform rewrites the relative
	// scale.
	Effect->SetRelativeScale3D(Scale);
	FEngineEventLog::Get().Add(TEXT("Effect.Spawn"), Asset->GetName(),
		FString::Printf(TEXT("%s Offset=(X=%g,Y=%g,Z=%g) Scale=(X=%g,Y=%g,Z=%g)"), *Where, Location.X, Location.Y, Location.Z, Scale.X, Scale.Y,
			Scale.Z));
	if (bAutoActivate)
	{
		Effect->Activate(true);
	}
	return Effect;
}
