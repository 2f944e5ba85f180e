// USkillBase: the base of the skill classes (a DT_Skills row names one as its SkillObject). For now
// it holds the skill's effects as its class default object carries them: the effect played by the
// skill, its default hit effect, and the effects by step key.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

// The effect a skill plays: a particle system or a Niagara system.
struct FSkillParticle
{
	UParticleSystem* PSTemplate = nullptr;
	UNiagaraSystem* NSTemplate = nullptr;

	AW_REFLECT(PSTemplate, NSTemplate)
};

class USkillBase : public UObject
{
	AW_CLASS(USkillBase, UObject)

public:
	FSkillParticle SkillEffect;
	FHitFx DefaultHitFx;
	TMap<int32, FSkillParticle> SkillEffect_Map;
	TMap<int32, FHitFx> HitFx_Map;

	AW_REFLECT(SkillEffect, DefaultHitFx, SkillEffect_Map, HitFx_Map)
};
