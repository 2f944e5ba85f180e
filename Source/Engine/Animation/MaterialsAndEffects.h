// Presentation stand-ins: textures, materials with their parameters, float curves and effect
// components. Nothing is drawn: every change a player would see is one FEngineEventLog entry, so
// that tests and runs can read what the game showed.
//
// Entries (category, subject, detail):
//   "Material.Scalar"  material  "Dissolve=0.5"
//   "Material.Vector"  material  "HitColor=(R=1,G=0,B=0,A=1)"
//   "Material.Texture" material  "MainTex=T_Hero"
//   "Effect.Spawn"     system    "Attached=<component>:<socket>" or "Location=(X,Y,Z)", "Scale=(..)", "Pool=AutoRelease"
//   "Effect.Activate" / "Effect.Deactivate" / "Effect.Finish" / "Effect.Release"  system  component name
//   "Effect.Parameter" system  "Dir=(X,Y,Z)", "Width=1.5" or "Target=<actor>" (a particle effect's named parameters)
//   "Effect.Absolute"  system  "Rotation=1 Scale=0" (the component keeps its world rotation or scale)
//
// Assets (JSON under the content folder):
//   { "Class": "Texture2D" }
//   { "Class": "MaterialInstanceConstant", "Parent": "/Game/X/M_Base.M_Base",
//     "ScalarParameters": {"Dissolve": 0}, "VectorParameters": {"HitColor": {"R": 1, "G": 0, "B": 0, "A": 1}},
//     "TextureParameters": {"MainTex": "/Game/X/T_Hero.T_Hero"} }
//   { "Class": "CurveFloat", "FloatCurve": {"Keys": [{"Time": 0, "Value": 0}, {"Time": 0.3, "Value": 1}]} }
//   { "Class": "NiagaraSystem", "Duration": 1.5 }      (0: runs until released)
// A parameter a material does not set is looked up in its parent chain (at most eight deep).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/FXSystem.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/DelegateMacros.h"
#include "Engine/Object/Object.h"

struct FRichCurveKey
{
	float Time = 0.0f;
	float Value = 0.0f;
	AW_REFLECT(Time, Value)
};

struct FRichCurve
{
	TArray<FRichCurveKey> Keys;
	AW_REFLECT(Keys)

	// Linear between keys (sorted by time), the end values outside; 0 without keys.
	float Eval(float InTime) const;
	void GetTimeRange(float& OutMin, float& OutMax) const;
};

class UCurveFloat : public UObject
{
	AW_CLASS(UCurveFloat, UObject)

public:
	FRichCurve FloatCurve;
	AW_REFLECT(FloatCurve)

	float GetFloatValue(float InTime) const { return FloatCurve.Eval(InTime); }
	void GetTimeRange(float& OutMin, float& OutMax) const { FloatCurve.GetTimeRange(OutMin, OutMax); }
	void PostLoad() override;
};

class UNiagaraSystem : public UFXSystemAsset
{
	AW_CLASS(UNiagaraSystem, UFXSystemAsset)

public:
	// How long one activation runs; 0 or less: until deactivated or released.
	float Duration = 0.0f;
	AW_REFLECT(Duration)
};

class UParticleSystem : public UFXSystemAsset
{
	AW_CLASS(UParticleSystem, UFXSystemAsset)

public:
	float Duration = 0.0f;
	AW_REFLECT(Duration)
	// Runs until released (no duration of its own).
	bool IsImmortal() const { return Duration <= 0.0f; }
};

class UFXSystemComponent;
DECLARE_MULTICAST_DELEGATE_OneParam(FOnSystemFinished, UFXSystemComponent*);

// An effect playing on a scene component. Its time runs on the world clock (its owner's tick).
// When a timed activation ends it broadcasts OnSystemFinished, then an auto-destroy component is
// destroyed, an AutoRelease one returns to the pool; an AutoRelease effect stopped before its end
// returns to the pool as well.
//
// The pool keeps a released component on its owner, resting (inactive, detached, hidden, without
// listeners), and the next pooled effect of the same kind spawned on that owner takes it again
// (AcquireComponent): an actor that is used over and over, as pooled actors are, keeps as many
// effect components as it ever plays at once.
class UFXSystemComponent : public USceneComponent
{
	AW_CLASS(UFXSystemComponent, USceneComponent)

public:
	UFXSystemComponent();

	void SetAsset(UFXSystemAsset* InAsset) { Asset = InAsset; }
	UFXSystemAsset* GetFXSystemAsset() const { return Asset.Get(); }
	void Activate(bool bReset = false) override;
	void Deactivate() override;
	// Starts the effect again from its beginning.
	void ActivateSystem(bool bFlagAsJustAttached = false);
	// The effect components' own names for Deactivate and the auto-destroy switch.
	void DeactivateSystem() { Deactivate(); }
	void SetAutoDestroy(bool bInAutoDestroy) { bAutoDestroy = bInAutoDestroy; }
	// Stops at once, without letting live particles finish (headless: the same as Deactivate, recorded apart).
	void DeactivateImmediate();
	// Back to the pool: deactivated, detached, hidden, its listeners cleared (the pooling methods),
	// or destroyed for a component that was not pooled.
	void ReleaseToPool();
	bool IsInPool() const { return bInPool; }
	// A component of the class (an effect component class) for a new effect on the owner: with a
	// pooling method, one of the owner's own that rests in the pool, taken out of it; otherwise, or
	// when none rests there, a new one. Null for a class that is no effect component.
	static UFXSystemComponent* AcquireComponent(AActor& Owner, UClass* ComponentClass, ENCPoolMethod PoolingMethod);
	float GetElapsedTime() const { return Elapsed; }
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Named parameters of the effect (recorded; nothing is drawn).
	void SetActorParameter(FName ParameterName, AActor* Param);
	void SetVectorParameter(FName ParameterName, FVector Param);
	void SetFloatParameter(FName ParameterName, float Param);
	// The effect keeps its world rotation (or scale) whatever its parent does (recorded flags).
	void SetUsingAbsoluteRotation(bool bInAbsoluteRotation);
	void SetUsingAbsoluteScale(bool bInAbsoluteScale);

	ENCPoolMethod PoolingMethod = ENCPoolMethod::None;
	bool bAutoDestroy = false;
	bool bAbsoluteRotation = false;
	bool bAbsoluteScale = false;
	FOnSystemFinished OnSystemFinished;

protected:
	float GetDuration() const;
	void Record(const TCHAR* Category, const FString& Detail = FString()) const;
	// Stops the activation (recorded under the category) without ending the effect's use.
	void StopActivation(const TCHAR* Category);
	// What one use set that the next must not find: cleared as the component goes to the pool.
	virtual void ResetForPool();

	TWeakObjectPtr<UFXSystemAsset> Asset;
	float Elapsed = 0.0f;
	bool bInPool = false;
};

class UNiagaraComponent : public UFXSystemComponent
{
	AW_CLASS(UNiagaraComponent, UFXSystemComponent)

public:
	void SetNiagaraVariableFloat(const FString& InVariableName, float InValue);
	void SetNiagaraVariableVec3(const FString& InVariableName, const FVector& InValue);
	UNiagaraSystem* GetAsset() const { return Cast<UNiagaraSystem>(Asset.Get()); }
	using UFXSystemComponent::SetAsset;
	// bResetExistingOverrideParameters: the component's parameter overrides are not kept headless.
	void SetAsset(UNiagaraSystem* InAsset, bool bResetExistingOverrideParameters) { UFXSystemComponent::SetAsset(InAsset); }
};

class UParticleSystemComponent : public UFXSystemComponent
{
	AW_CLASS(UParticleSystemComponent, UFXSystemComponent)

public:
	void SetTemplate(UParticleSystem* NewTemplate) { SetAsset(NewTemplate); }
	UParticleSystem* GetTemplate() const { return Cast<UParticleSystem>(Asset.Get()); }

	// Trails between two sockets of the component the effect is attached to: begun ("Effect.Trail"
	// "First=<socket> Second=<socket>"), handed new sockets (recorded only when they change), ended
	// ("Effect.TrailEnd").
	void BeginTrails(FName InFirstSocketName, FName InSecondSocketName, float InWidth = 1.0f);
	void SetTrailSourceData(FName InFirstSocketName, FName InSecondSocketName, float InWidth = 1.0f);
	void EndTrails();
	bool HasTrails() const { return bTrails; }
	FName GetTrailFirstSocket() const { return TrailFirstSocket; }
	FName GetTrailSecondSocket() const { return TrailSecondSocket; }

protected:
	void ResetForPool() override;

private:
	bool bTrails = false;
	FName TrailFirstSocket;
	FName TrailSecondSocket;
};

namespace EAttachLocation
{
	enum Type : uint8
	{
		KeepRelativeOffset,
		KeepWorldPosition,
		SnapToTarget,
		SnapToTargetIncludingScale,
	};
}

class UNiagaraFunctionLibrary
{
public:
	// A component of the system attached to the component (at the socket), with the offsets as the
	// location type reads them; null without a system or a component in a world.
	static UNiagaraComponent* SpawnSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
		FVector Location, FRotator Rotation, FVector Scale, EAttachLocation::Type LocationType, bool bAutoDestroy,
		ENCPoolMethod PoolingMethod, bool bAutoActivate = true, bool bPreCullCheck = true);
	static UNiagaraComponent* SpawnSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
		FVector Location, FRotator Rotation, EAttachLocation::Type LocationType, bool bAutoDestroy, bool bAutoActivate = true,
		ENCPoolMethod PoolingMethod = ENCPoolMethod::None, bool bPreCullCheck = true);
	// A component of the system at a place in the world (on an actor of its own).
	static UNiagaraComponent* SpawnSystemAtLocation(const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location,
		FRotator Rotation = FRotator(), FVector Scale = FVector(1.0), bool bAutoDestroy = true, bool bAutoActivate = true,
		ENCPoolMethod PoolingMethod = ENCPoolMethod::None, bool bPreCullCheck = true);
};
