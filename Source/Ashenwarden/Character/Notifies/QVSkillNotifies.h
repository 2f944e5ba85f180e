// The notifies that drive skills from montages:
//   UAN_ApplyHitData         a hit and effects taken from data assets
//   UAN_PlaySkill            fires one action of the owner's active skill (ApplySkillActive)
//   UANS_PlaySkill           a window that fires the action when it closes, with the move vector from
//                            where the mesh stands at the end back to where it stood at the start
//   UAN_StopIfCantFindEnemy  stops the player character's montage
//   UAN_JumpToSection        queues a montage section after a delay
//   UAN_ActiveBuff           looks the owner's skill row up; nothing more
// They hold designer data only; the character core deals hits and the skill object runs actions.
// One notify object serves every character that plays the asset. Game thread only.
#pragma once

#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"

class AQVCharacter;

class UAN_ApplyHitData : public UAnimNotify
{
	AW_CLASS(UAN_ApplyHitData, UAnimNotify)

public:
	UHitDataAsset* DataAsset_ = nullptr;
	TArray<UEffectDataAsset*> EffectDataAssets_;

	AW_REFLECT(DataAsset_, EffectDataAssets_)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

class UAN_PlaySkill : public UAnimNotify
{
	AW_CLASS(UAN_PlaySkill, UAnimNotify)

public:
	UAN_PlaySkill() { bIsNativeBranchingPoint = true; }

	int32 ActionID = 1;
	bool bHitEvent = true;
	bool bPlayFx = false;
	// Seconds, passed through to the skill.
	float HitEventInterval = 0.0f;
	FVector LocationOffset_ = FVector::ZeroVector;

	AW_REFLECT(ActionID, bHitEvent, bPlayFx, HitEventInterval, LocationOffset_)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

// One open window of a UANS_PlaySkill on a mesh.
struct FANS_PlaySkillData
{
	// World time after which the entry is stale.
	float RmoveTime_ = 0.0f;
	// The montage event that opened the window (an identity key only, never read).
	const FAnimNotifyEvent* NotifyEvent = nullptr;
	FVector StartLocation_ = FVector::ZeroVector;
};

struct FANS_PlaySkillDataGroup
{
	TArray<FANS_PlaySkillData> DataList;
};

class UANS_PlaySkill : public UAnimNotifyState
{
	AW_CLASS(UANS_PlaySkill, UAnimNotifyState)

public:
	UANS_PlaySkill() { bIsNativeBranchingPoint = true; }

	// An entry left by a window that never closed is dropped this long after it opened (seconds).
	static constexpr float StaleAfter = 300.0f;

	int32 ActionID = 1;
	bool bHitEvent = true;
	bool bPlayFx = false;
	float HitEventInterval = 0.0f;
	FVector LocationOffset_ = FVector::ZeroVector;

	AW_REFLECT(ActionID, bHitEvent, bPlayFx, HitEventInterval, LocationOffset_)

	// Not saved: the open windows per mesh (weak keys: a mesh that is gone is dropped by the purge).
	TMap<TWeakObjectPtr<USkeletalMeshComponent>, FANS_PlaySkillDataGroup> SkillDataMap_;

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

class UAN_StopIfCantFindEnemy : public UAnimNotify
{
	AW_CLASS(UAN_StopIfCantFindEnemy, UAnimNotify)

public:
	UAN_StopIfCantFindEnemy() { bIsNativeBranchingPoint = true; }

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};

class UAN_JumpToSection : public UAnimNotify
{
	AW_CLASS(UAN_JumpToSection, UAnimNotify)

public:
	float Duration_ = 10.0f;
	FName TargetSectionName_;

	AW_REFLECT(Duration_, TargetSectionName_)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	// The timer's step: when the mesh still plays the same montage play, its current section is
	// followed by the target section.
	void JumpToSection(TWeakObjectPtr<USkeletalMeshComponent> MeshComp, FName SectionName, int32 MontageInstanceID);
};

class UAN_ActiveBuff : public UAnimNotify
{
	AW_CLASS(UAN_ActiveBuff, UAnimNotify)

public:
	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
};
