// The hit notifies of the attack montages: a single-target hit (UAN_HitTarget) and a range hit
// (UAN_HitRange, with its hit volume). When one fires on a battle character's mesh, the character
// builds a fresh hit (a new hit id, the notify's damage part and effect) and runs AN_HitTarget or
// AN_HitRange. A notify on a mesh whose owner is no character, or one that is dead or back in its
// pool, does nothing.
#pragma once

#include "Ashenwarden/Character/QVCharacterAssetServices.h"

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Core/CoreMinimal.h"

class AQVCharacter;

class UAN_HitBase : public UAnimNotify
{
	AW_CLASS(UAN_HitBase, UAnimNotify)

public:
	FHitData HitData;
	FImpulseData Impulse;
	// The skill behind the hit; 0 for the default attack.
	int32 SkillID = 0;

	AW_REFLECT(HitData, Impulse, SkillID)

protected:
	// The living, handed-out character that owns the mesh, or null.
	static AQVCharacter* FindCharacter(USkeletalMeshComponent* MeshComp);
	FHitParam MakeHit() const;
};

class UAN_HitTarget : public UAN_HitBase
{
	AW_CLASS(UAN_HitTarget, UAN_HitBase)

public:
	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

class UAN_HitRange : public UAN_HitBase, public IQVHitRangeNotify
{
	AW_CLASS(UAN_HitRange, UAN_HitBase)

public:
	FHitCollision HitRange;

	// The shape an area skill aims with.
	const FHitCollision& GetHitRangeShape() const override { return HitRange; }

	AW_REFLECT_DERIVED(UAN_HitBase, HitRange)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};
