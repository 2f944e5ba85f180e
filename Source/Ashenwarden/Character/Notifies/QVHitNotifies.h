// The hit notifies of the attack and skill montages: a single-target hit (UAN_HitTarget) and a
// range hit (UAN_HitRange, with its shape and an optional mesh socket to place it at). When one
// fires on a battle character's mesh it writes the push direction and a fresh hit id into its own
// properties (one notify object serves every character that plays the montage, so it keeps the
// values of its last firing) and has the character deal a copy of its hit. A notify on a mesh
// whose owner is no character, or one that is dead or back in its pool, does nothing.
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
	FHitParam HitParam;
	bool UseImpulse = false;
	FImpulseData ImpulseData_;

	AW_REFLECT(HitParam, UseImpulse, ImpulseData_)

	// The living, handed-out character that owns the mesh, or null.
	static AQVCharacter* FindCharacter(USkeletalMeshComponent* MeshComp);

protected:
	// The firing's own steps: the push flag and direction, then a fresh hit id.
	void PrepareFiring(const AQVCharacter& Character);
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
	// A socket of the mesh at which the shape is placed; none (or a socket the mesh lacks): the actor.
	FName SocketName;

	// The shape an area skill aims with.
	const FHitCollision& GetHitRangeShape() const override { return HitRange; }

	AW_REFLECT_DERIVED(UAN_HitBase, HitRange, SocketName)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};
