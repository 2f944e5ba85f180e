// Special effects: data assets that do one extra thing to the characters inside a volume around
// their source: apply the buffs of a skill action (USpecialEffect_ApplyBuff), or push or pull them
// (USpecialEffect_Impulse). A skill plays the effect of an action when the action runs; a gimmick
// plays its effect on every tick. The base finds the origin (a character's mesh origin, else the
// source's transform) and the targets; each kind says what happens to them.
//
// The assets are shared and stateless: an end works on the targets found at the moment of the end.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/DataAsset.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Reflection.h"

class AActor;
class AQVCharacter;

AW_ENUM(ESpecialEffectTargetType, uint8,
	All = 0,
	Enemy = 1,
	Team = 2,
	Self = 3)

AW_ENUM(ESpecialEffect_ImpulseType, uint8,
	Force = 0,
	Impulse = 1)

AW_ENUM(ESpecialEffect_ImpulseDirType, uint8,
	Pull = 0,
	Push = 1)

AW_ENUM(ESpecialEffect_ImpulseFallOffType, uint8,
	None = 0,
	Linear = 1,
	CurveData = 2)

class USpecialEffectBase : public UPrimaryDataAsset
{
	AW_CLASS(USpecialEffectBase, UPrimaryDataAsset)

public:
	// Stored with the asset; the operations take the team from their caller.
	int32 TeamID_ = 0;
	// The volume in which targets are taken, placed at the origin.
	FHitCollision HitRange_;
	ESpecialEffectTargetType TargetType_ = ESpecialEffectTargetType::All;

	AW_REFLECT(TeamID_, HitRange_, TargetType_)

	// What the kind does to the targets (nothing here).
	virtual void OnApplyEffect(AActor* Source, const FTransform& Origin, const FHitSkill* HitSkill, TArray<AQVCharacter*>& Targets) {}
	virtual void OnApplyEndEffect(AActor* Source, const FTransform& Origin, const FHitSkill* HitSkill, TArray<AQVCharacter*>& Targets) {}

	// Origin and targets, then OnApplyEffect; nothing for a null source.
	void Apply_Effect(AActor* Source, int32 TeamID, const FHitSkill* HitSkill);
	// The same with OnApplyEndEffect.
	void Apply_EndEffect(AActor* Source, int32 TeamID, const FHitSkill* HitSkill);
	// Self on a character: that character alone; otherwise the living characters of the team the
	// target type picks (Enemy: the enemy of TeamID while a team manager is up; Team and Self on
	// another source: TeamID; All: 0) inside HitRange_ placed at the origin.
	TArray<AQVCharacter*> GetEffectTargetList(AActor* Source, const FTransform& Origin, int32 TeamID) const;

	// The source's transform, moved to the mesh origin for a character.
	static FTransform GetEffectOrigin(AActor* Source);
};

class USpecialEffect_ApplyBuff : public USpecialEffectBase
{
	AW_CLASS(USpecialEffect_ApplyBuff, USpecialEffectBase)

public:
	// The buffs of the hit skill's action script at its level, each rolled once per living target
	// on the engine's seeded stream (lands when r x 100 <= Probability).
	void OnApplyEffect(AActor* Source, const FTransform& Origin, const FHitSkill* HitSkill, TArray<AQVCharacter*>& Targets) override;
};

class USpecialEffect_Impulse : public USpecialEffectBase
{
	AW_CLASS(USpecialEffect_Impulse, USpecialEffectBase)

public:
	ESpecialEffect_ImpulseType ImpulseType_ = ESpecialEffect_ImpulseType::Force;
	ESpecialEffect_ImpulseDirType ImpulseDirType_ = ESpecialEffect_ImpulseDirType::Pull;
	// For Impulse a velocity change (cm/s); for Force an acceleration (cm/s^2) times the mass.
	float ImpulsePower_ = 0.0f;
	ESpecialEffect_ImpulseFallOffType FallOffType_ = ESpecialEffect_ImpulseFallOffType::None;
	UCurveFloat* FallOffCurveData = nullptr;
	// Stored with the asset; nothing reads it.
	float FallOffPower_ = 0.0f;

	AW_REFLECT_DERIVED(USpecialEffectBase, ImpulseType_, ImpulseDirType_, ImpulsePower_, FallOffType_, FallOffCurveData, FallOffPower_)

	// Pushes or pulls every target but the bosses.
	void OnApplyEffect(AActor* Source, const FTransform& Origin, const FHitSkill* HitSkill, TArray<AQVCharacter*>& Targets) override;
	// Stops every target but the bosses (velocity zero).
	void OnApplyEndEffect(AActor* Source, const FTransform& Origin, const FHitSkill* HitSkill, TArray<AQVCharacter*>& Targets) override;

	// Direction (not normalised) from the target to the origin.
	static FVector Calc_ImpulseDir_Pull(FVector& OutDir, const FVector& OriginLocation, const AQVCharacter* Target);
	// Direction (not normalised) from the origin to the target.
	static FVector Calc_ImpulseDir_Push(FVector& OutDir, const FVector& OriginLocation, const AQVCharacter* Target);
	FVector Calc_Impulse_NoneFallOff(FVector& OutImpulse, const FVector& Dir, float Reach) const;
	FVector Calc_Impulse_LinearFallOff(FVector& OutImpulse, const FVector& Dir, float Reach) const;
	FVector Calc_Impulse_CurveDataFallOff(FVector& OutImpulse, const FVector& Dir, float Reach) const;
};
