// Effect notifies of attack and skill montages: UAN_PlaySound3D plays a sound at the caster through
// the battle-sound limiter; UAN_CameraShake shakes the local camera, after an optional delay, and
// for boss casters only when asked; UANS_RangeGuidDraw shows a pooled range guide at a socket of
// the caster's mesh for the length of its window.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"

#include "Ashenwarden/Skill/RangeGuidActor.h"
#include "Ashenwarden/Skill/SkillBase.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Sound.h"

class UAN_PlaySound3D : public UAnimNotify
{
	AW_CLASS(UAN_PlaySound3D, UAnimNotify)

public:
	USoundCue* Sound_ = nullptr;
	float VolumeMultiplier_ = 1.0f;

	AW_REFLECT(Sound_, VolumeMultiplier_)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

class UAN_CameraShake : public UAnimNotify
{
	AW_CLASS(UAN_CameraShake, UAnimNotify)

public:
	TSubclassOf<ULegacyCameraShake> CameraSahke_;
	// Seconds of delay before the shake.
	float Interval_ = 0.0f;
	// Only a boss caster shakes the camera.
	bool IsBoss_ = false;

	AW_REFLECT(CameraSahke_, Interval_, IsBoss_)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	virtual void ApplyCameraShake(TWeakObjectPtr<UWorld> World);
};


class UANS_RangeGuidDraw : public UAnimNotifyState
{
	AW_CLASS(UANS_RangeGuidDraw, UAnimNotifyState)

public:
	// Guides a class brings into the shared actor pool when it first shows.
	static constexpr int32 GuidePoolSize = 2;

	// The guide class; ARangeGuidActor itself when unset or of another kind.
	TSubclassOf<ARangeGuidActor> RangeActorTemplete;
	FHitCollision HitRange;
	// The socket the guide stands at (the mesh's own frame when it has none).
	FName SocketName;

	AW_REFLECT(RangeActorTemplete, HitRange, SocketName)

	// Shows the guide for the window (ShowGuide).
	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	// Takes a guide from the spawn object's shared pool, places it and gives it the window's length
	// as its pool life span. Null without a mesh, a spawn object or a guide from the pool.
	ARangeGuidActor* ShowGuide(USkeletalMeshComponent* MeshComp, float TotalDuration);
};
