// Effect notifies of attack and skill montages: UAN_PlaySound3D plays a sound at the caster through
// the battle-sound limiter; UAN_CameraShake shakes the local camera, after an optional delay, and
// for boss casters only when asked.
#pragma once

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
