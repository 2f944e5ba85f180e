/*
 * Evaluates float curves and runs the life cycle of effect components, which simulate nothing and
 * write their calls to the engine event log. A spawn function gets a component, sets its asset,
 * flags and transform, and then activates it; ticking adds up time until the asset's duration is
 * reached. The end of an effect depends on its pooling method and bAutoDestroy: it is destroyed,
 * put to rest on its owner for reuse, or left there stopped. A pool is no separate container, just
 * the owner's components with bInPool set.
 */
#include "Engine/Animation/MaterialsAndEffects.h"

#include <cmath>

#include "Engine/Framework/Actor.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	FString Describe(const FVector& V) { return FString::Printf(TEXT("(X=%g,Y=%g,Z=%g)"), V.X, V.Y, V.Z); }
}

// ---- Curves -------------------------------------------------------------------------------------

float FRichCurve::Eval(float InTime) const
{
	if (Keys.IsEmpty())
	{
		return 0.0f;
	}
	if (!std::isfinite(InTime) || InTime <= Keys[0].Time)
	{
		// Finite times up to the first key and minus infinity give the first value; plus infinity
		// and NaN give the last, as NaN fails both tests.
		return std::isfinite(InTime) || InTime < 0.0f ? Keys[0].Value : Keys.Last().Value;
	}
	for (int32 Index = 1; Index < Keys.Num(); ++Index)
	{
		const FRichCurveKey& B = Keys[Index];
		if (InTime <= B.Time)
		{
			const FRichCurveKey& A = Keys[Index - 1];
			const float Span = B.Time - A.Time;
			// With keys (0, 10) and (2, 20), time 0.5 gives 10 + 10 * 0.25 = 12.5. Two keys at one
			// time form a step: that exact time yields the earlier key's value, and anything later
			// starts from the second key.
			return Span > 0.0f ? A.Value + (B.Value - A.Value) * ((InTime - A.Time) / Span) : B.Value;
		}
	}
	return Keys.Last().Value;
}

void FRichCurve::GetTimeRange(float& OutMin, float& OutMax) const
{
	OutMin = Keys.IsEmpty() ? 0.0f : Keys[0].Time;
	OutMax = Keys.IsEmpty() ? 0.0f : Keys.Last().Time;
}

void UCurveFloat::PostLoad()
{
	// Must come before the sort: a NaN time would leave the comparison without a consistent order.
	FloatCurve.Keys.RemoveAll([](const FRichCurveKey& K) { return !std::isfinite(K.Time) || !std::isfinite(K.Value); });
	// Stable, so keys with equal times keep their authored order, which decides the direction of a
	// step in Eval.
	FloatCurve.Keys.StableSort([](const FRichCurveKey& A, const FRichCurveKey& B) { return A.Time < B.Time; });
}

// ---- Effects ------------------------------------------------------------------------------------

UFXSystemComponent::UFXSystemComponent()
{
	// Ticking is allowed but switched on only by Activate and off again by StopActivation, so a
	// stopped effect costs no ticks.
	PrimaryComponentTick.bCanEverTick = true;
	bAutoActivate = false;
}

float UFXSystemComponent::GetDuration() const
{
	if (const UNiagaraSystem* Niagara = Cast<UNiagaraSystem>(Asset.Get()))
	{
		return Niagara->Duration;
	}
	if (const UParticleSystem* Particles = Cast<UParticleSystem>(Asset.Get()))
	{
		return Particles->Duration;
	}
	// No asset, or one of another kind, counts as endless: TickComponent never finishes an effect
	// whose duration is 0.
	return 0.0f;
}

void UFXSystemComponent::Record(const TCHAR* Category, const FString& Detail) const
{
	const UFXSystemAsset* System = Asset.Get();
	// The log entry is filed under the asset's name; the component's own name is the detail when
	// the caller gives none.
	FEngineEventLog::Get().Add(Category, System ? System->GetName() : FString(TEXT("None")), Detail.IsEmpty() ? GetName() : Detail);
}

void UFXSystemComponent::SetActorParameter(FName ParameterName, AActor* Param)
{
	// The value goes to the log only and is not kept on the component, as with the other parameter
	// setters.
	Record(TEXT("Effect.Parameter"), ParameterName.ToString() + TEXT("=") + (Param ? Param->GetName() : FString(TEXT("None"))));
}

void UFXSystemComponent::SetVectorParameter(FName ParameterName, FVector Param)
{
	Record(TEXT("Effect.Parameter"), ParameterName.ToString() + TEXT("=") + Describe(Param));
}

void UFXSystemComponent::SetFloatParameter(FName ParameterName, float Param)
{
	Record(TEXT("Effect.Parameter"), FString::Printf(TEXT("%s=%g"), *ParameterName.ToString(), double(Param)));
}

void UFXSystemComponent::SetUsingAbsoluteRotation(bool bInAbsoluteRotation)
{
	bAbsoluteRotation = bInAbsoluteRotation;
	Record(TEXT("Effect.Absolute"), FString::Printf(TEXT("Rotation=%d Scale=%d"), int32(bAbsoluteRotation), int32(bAbsoluteScale)));
}

void UFXSystemComponent::SetUsingAbsoluteScale(bool bInAbsoluteScale)
{
	bAbsoluteScale = bInAbsoluteScale;
	Record(TEXT("Effect.Absolute"), FString::Printf(TEXT("Rotation=%d Scale=%d"), int32(bAbsoluteRotation), int32(bAbsoluteScale)));
}

void UParticleSystemComponent::BeginTrails(FName InFirstSocketName, FName InSecondSocketName, float InWidth)
{
	bTrails = true;
	TrailFirstSocket = InFirstSocketName;
	TrailSecondSocket = InSecondSocketName;
	Record(TEXT("Effect.Trail"), FString::Printf(TEXT("First=%s Second=%s"), *TrailFirstSocket.ToString(), *TrailSecondSocket.ToString()));
}

void UParticleSystemComponent::SetTrailSourceData(FName InFirstSocketName, FName InSecondSocketName, float InWidth)
{
	// Meant to be called every frame: it does nothing while the sockets stay the same, so the log
	// gets an entry only on a change. Without running trails the call is ignored, so it cannot
	// start them.
	if (bTrails && (InFirstSocketName != TrailFirstSocket || InSecondSocketName != TrailSecondSocket))
	{
		BeginTrails(InFirstSocketName, InSecondSocketName, InWidth);
	}
}

void UParticleSystemComponent::EndTrails()
{
	if (bTrails)
	{
		bTrails = false;
		Record(TEXT("Effect.TrailEnd"));
	}
}

void UFXSystemComponent::Activate(bool bReset)
{
	if (IsActive() && !bReset)
	{
		return;
	}
	// Activating a resting component directly also takes it out of the pool, so AcquireComponent
	// will not hand it to someone else.
	bInPool = false;
	Elapsed = 0.0f;
	// Undoes the hiding done by ReleaseToPool.
	SetVisibility(true);
	Super::Activate(bReset);
	SetComponentTickEnabled(true);
	Record(TEXT("Effect.Activate"), GetName() + (bReset ? TEXT(" reset") : TEXT("")));
}

void UFXSystemComponent::StopActivation(const TCHAR* Category)
{
	// An inactive effect is left alone, so each stop is logged once however many paths lead here.
	if (!IsActive())
	{
		return;
	}
	// The parent's version is called on purpose: this class's own Deactivate could release to the
	// pool, and ReleaseToPool calls back into this method.
	Super::Deactivate();
	SetComponentTickEnabled(false);
	Record(Category);
}

// An auto-released effect that was stopped stayed on its owner for good, outside the pool, so a
// pooled actor gathered one more with every use: stopped, it is done and goes back to the pool.
void UFXSystemComponent::Deactivate()
{
	// Read before StopActivation clears it, so that only a real stop releases the effect.
	const bool bWasActive = IsActive();
	StopActivation(TEXT("Effect.Deactivate"));
	if (bWasActive && PoolingMethod == ENCPoolMethod::AutoRelease)
	{
		ReleaseToPool();
	}
}

void UFXSystemComponent::DeactivateImmediate()
{
	const bool bWasActive = IsActive();
	StopActivation(TEXT("Effect.DeactivateImmediate"));
	if (bWasActive && PoolingMethod == ENCPoolMethod::AutoRelease)
	{
		ReleaseToPool();
	}
}

void UFXSystemComponent::ActivateSystem(bool bFlagAsJustAttached)
{
	// Always a reset: a running effect starts its time over.
	Activate(true);
}

void UFXSystemComponent::ReleaseToPool()
{
	if (bInPool || !IsValid(this))
	{
		return;
	}
	// Does nothing when called from Deactivate or after finishing, as the effect is already
	// stopped; it matters when a running effect is released directly.
	StopActivation(TEXT("Effect.Deactivate"));
	Record(TEXT("Effect.Release"));
	if (PoolingMethod == ENCPoolMethod::None)
	{
		DestroyComponent();
		return;
	}
	bInPool = true;
	// Once detached, the effect is no longer among the mesh's children and so cannot be matched by
	// a notify that searches them.
	DetachFromComponent();
	SetVisibility(false);
	ResetForPool();
}

void UFXSystemComponent::ResetForPool()
{
	// Listeners of the previous use must not hear about the next one. The asset and pooling method
	// are left as they are; SpawnSystemAttached writes both again on reuse.
	OnSystemFinished.Clear();
	Elapsed = 0.0f;
	bAutoDestroy = false;
	bAbsoluteRotation = false;
	bAbsoluteScale = false;
}

void UParticleSystemComponent::ResetForPool()
{
	Super::ResetForPool();
	// Cleared directly rather than through EndTrails, so no "Effect.TrailEnd" is logged.
	bTrails = false;
	TrailFirstSocket = NAME_None;
	TrailSecondSocket = NAME_None;
}

// Gives a component that may still carry its last asset and transform, so the caller has to set up
// everything it relies on.
UFXSystemComponent* UFXSystemComponent::AcquireComponent(AActor& Owner, UClass* ComponentClass, ENCPoolMethod PoolingMethod)
{
	if (!ComponentClass || !ComponentClass->IsChildOf(StaticClass()) || ComponentClass->IsAbstract())
	{
		return nullptr;
	}
	UFXSystemComponent* Resting = nullptr;
	if (PoolingMethod != ENCPoolMethod::None)
	{
		Owner.ForEachLiveComponent([&](UActorComponent* Component) {
			// The first resting component of exactly this class wins; a subclass is not accepted
			// in its place. The class check above is what makes the static_cast below valid.
			if (!Resting && Component->GetClass() == ComponentClass && Component->GetOuter() == &Owner)
			{
				UFXSystemComponent* Effect = static_cast<UFXSystemComponent*>(Component);
				Resting = Effect->bInPool ? Effect : nullptr;
			}
		});
	}
	if (Resting)
	{
		// Taken at once rather than on activation, so a second request made before then gets a
		// different component.
		Resting->bInPool = false;
		return Resting;
	}
	return Cast<UFXSystemComponent>(Owner.CreateComponent(ComponentClass, NAME_None));
}

void UFXSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (!IsActive())
	{
		return;
	}
	// Negative, NaN and infinite steps count as 0, so the clock never runs backwards or gets stuck
	// on NaN.
	Elapsed += std::isfinite(DeltaTime) && DeltaTime > 0.0f ? DeltaTime : 0.0f;
	const float Duration = GetDuration();
	// With a duration of 2 and steps of 0.5, the effect finishes on the fourth tick, when Elapsed
	// equals the duration.
	if (Duration <= 0.0f || Elapsed < Duration)
	{
		return;
	}
	// Not Deactivate: for an auto-released effect that would run ResetForPool and clear
	// OnSystemFinished before its listeners are told.
	StopActivation(TEXT("Effect.Deactivate"));
	Record(TEXT("Effect.Finish"));
	OnSystemFinished.Broadcast(this);
	// A listener may have destroyed the component during the broadcast.
	if (!IsValid(this))
	{
		return;
	}
	if (PoolingMethod == ENCPoolMethod::AutoRelease)
	{
		ReleaseToPool();
	}
	else if (bAutoDestroy && PoolingMethod == ENCPoolMethod::None)
	{
		// Effects matching neither case stay on their owner, stopped, until they are activated,
		// released or destroyed by someone else.
		DestroyComponent();
	}
}

void UNiagaraComponent::SetNiagaraVariableFloat(const FString& InVariableName, float InValue)
{
	Record(TEXT("Effect.Variable"), FString::Printf(TEXT("%s=%g"), *InVariableName, double(InValue)));
}

void UNiagaraComponent::SetNiagaraVariableVec3(const FString& InVariableName, const FVector& InValue)
{
	Record(TEXT("Effect.Variable"), InVariableName + TEXT("=") + Describe(InValue));
}

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
	FVector Location, FRotator Rotation, FVector Scale, EAttachLocation::Type LocationType, bool bAutoDestroy, ENCPoolMethod PoolingMethod,
	bool bAutoActivate, bool bPreCullCheck)
{
	AActor* Owner = AttachToComponent ? AttachToComponent->GetOwner() : nullptr;
	if (!SystemTemplate || !Owner || !IsValid(Owner))
	{
		return nullptr;
	}
	UNiagaraComponent* Component = Cast<UNiagaraComponent>(UFXSystemComponent::AcquireComponent(*Owner, UNiagaraComponent::StaticClass(), PoolingMethod));
	Component->SetAsset(SystemTemplate);
	Component->bAutoDestroy = bAutoDestroy;
	Component->PoolingMethod = PoolingMethod;
	const bool bSnap = LocationType == EAttachLocation::SnapToTarget || LocationType == EAttachLocation::SnapToTargetIncludingScale;
	Component->AttachToComponent(AttachToComponent,
		LocationType == EAttachLocation::KeepWorldPosition ? FAttachmentTransformRules::KeepWorldTransform : FAttachmentTransformRules::KeepRelativeTransform,
		AttachPointName);
	if (LocationType == EAttachLocation::KeepWorldPosition)
	{
		// Location and Rotation are world values in this mode, and relative to the attach point in
		// the branch below, where the snapping modes replace them with zero.
		Component->SetWorldLocationAndRotation(Location, Rotation);
	}
	else
	{
		Component->SetRelativeLocationAndRotation(bSnap ? FVector::ZeroVector : Location, bSnap ? FRotator() : Rotation);
	}
	Component->SetRelativeScale3D(Scale);
	FEngineEventLog::Get().Add(TEXT("Effect.Spawn"), SystemTemplate->GetName(),
		FString::Printf(TEXT("Attached=%s:%s Offset=%s Scale=%s Pool=%s"), *AttachToComponent->GetName(), *AttachPointName.ToString(), *Describe(Location),
			*Describe(Scale), *StaticEnum<ENCPoolMethod>()->GetNameStringByValue(int64(PoolingMethod))));
	if (bAutoActivate)
	{
		// Activation is also what makes a reused component visible again; without it, one from the
		// pool stays hidden until the caller activates it.
		Component->Activate(true);
	}
	return Component;
}

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
	FVector Location, FRotator Rotation, EAttachLocation::Type LocationType, bool bAutoDestroy, bool bAutoActivate, ENCPoolMethod PoolingMethod,
	bool bPreCullCheck)
{
	// The two overloads order their last parameters differently: here bAutoActivate precedes
	// PoolingMethod, there it follows.
	return SpawnSystemAttached(SystemTemplate, AttachToComponent, AttachPointName, Location, Rotation, FVector(1.0), LocationType, bAutoDestroy,
		PoolingMethod, bAutoActivate, bPreCullCheck);
}

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAtLocation(const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location,
	FRotator Rotation, FVector Scale, bool bAutoDestroy, bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck)
{
	UWorld* World = UGameplayStatics::GetWorldFromContext(WorldContextObject);
	if (!SystemTemplate || !World)
	{
		return nullptr;
	}
	// There is no component to attach to, so a bare actor is spawned to own the effect, which
	// becomes its root. The component is always new, whatever the pooling method.
	AActor* Holder = World->SpawnActor<AActor>();
	if (!Holder)
	{
		return nullptr;
	}
	UNiagaraComponent* Component = Cast<UNiagaraComponent>(Holder->CreateComponent(UNiagaraComponent::StaticClass(), NAME_None));
	Holder->SetRootComponent(Component);
	Component->SetAsset(SystemTemplate);
	Component->bAutoDestroy = bAutoDestroy;
	Component->PoolingMethod = PoolingMethod;
	Component->SetWorldLocationAndRotation(Location, Rotation);
	Component->SetRelativeScale3D(Scale);
	FEngineEventLog::Get().Add(TEXT("Effect.Spawn"), SystemTemplate->GetName(),
		FString::Printf(TEXT("Location=%s Scale=%s Pool=%s"), *Describe(Location), *Describe(Scale),
			*StaticEnum<ENCPoolMethod>()->GetNameStringByValue(int64(PoolingMethod))));
	if (bAutoActivate)
	{
		Component->Activate(true);
	}
	return Component;
}
