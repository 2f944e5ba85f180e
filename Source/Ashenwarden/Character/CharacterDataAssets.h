// The character data assets designers author: UCostDataAsset (the enhancement upgrade cost by
// level, built by code), UHitDataAsset (one prepared hit a character delivers when an animation or
// a blueprint fires it) and UEffectDataAsset (an effect to spawn on a component).
//
// The cost table multiplies a big integer by single-precision factors widened to double, with the
// big integer's two-decimal rule (whole hundredths, truncated). Each float lies just under its
// decimal, so 1.03f counts as 1.02, 1.04f as 1.03, 1.025f as 1.02, 1.015f as 1.01, and 1.01f,
// 1.009f and 1.0011f as 1.00: level 11 costs 12 (exact multiplication would give 13) and the table
// stops growing at level 300.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/DataAsset.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Reflection.h"

class AActor;
class USceneComponent;

class UCostDataAsset : public UPrimaryDataAsset
{
	AW_CLASS(UCostDataAsset, UPrimaryDataAsset)

public:
	static constexpr int32 NumLevels = 100010;
	static constexpr int32 LastGrowingLevel = 100000;

	// Levels 0 to 100009.
	TArray<FBigInteger> EnhanceLevel_UpgradeCost_;

	void PostInitProperties() override;
	void InitEnhanceLevel_UpgradeCost();
	// The factor of a level's band (single precision, widened).
	static double GetBandFactor(int32 Level);
};

class UHitDataAsset : public UPrimaryDataAsset
{
	AW_CLASS(UHitDataAsset, UPrimaryDataAsset)

public:
	FHitParam HitParam;
	FHitCollision HitRange;
	bool UseImpulse = false;
	FImpulseData ImpulseData_;
	bool bRange = false;

	AW_REFLECT(HitParam, HitRange, UseImpulse, ImpulseData_, bRange)

	// From the hit-data anim notify with the animated mesh: a copy of the hit, with a new hit id,
	// delivered by the mesh's character. Nothing unless the mesh belongs to a character.
	void Apply_HitEvent(USceneComponent* MeshComp);
	// The asset's own hit, with a new hit id, delivered from damageCauser for pOwner. Nothing unless
	// both are given and pOwner is a character.
	void Apply_HitEvent_ByActor(AActor* damageCauser, AActor* pOwner);
};

// An effect data asset file names its template by path ("PSTemplate": "/Game/Tavik/FX/P_X.P_X"); a
// path that gives no effect system leaves the template empty, with a warning.
class UEffectDataAsset : public UPrimaryDataAsset, public IJsonAssetReader
{
	AW_CLASS(UEffectDataAsset, UPrimaryDataAsset)

public:
	TObjectPtr<UFXSystemAsset> PSTemplate;
	FVector LocationOffset = FVector::ZeroVector;
	FRotator RotationOffset = FRotator(0.0, 0.0, 0.0);
	FVector Scale = FVector(1.0, 1.0, 1.0);
	bool Attached = false;
	FName SocketName;
	bool bAbsoluteRotation = false;
	EPSCPoolMethod ParticlePoolType = EPSCPoolMethod::None;

	AW_REFLECT(PSTemplate, LocationOffset, RotationOffset, Scale, Attached, SocketName, bAbsoluteRotation, ParticlePoolType)

	// The effect spawned on AttachTo's actor (attached to AttachTo at the socket when Attached is
	// set, otherwise placed in its frame; offsets kept relative, destroyed when finished, pooled by
	// ParticlePoolType, activated, its rotation absolute when bAbsoluteRotation is set); null
	// without a template or a component with an actor.
	virtual UFXSystemComponent* SpawnParticleSystem(USceneComponent* AttachTo);

	void ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems) override;
};
