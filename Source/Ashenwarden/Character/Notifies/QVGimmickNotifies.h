// UAN_SpawnGimmick: places a battle gimmick at a frame of a montage. The gimmick stands relative
// to the caster, or, for a targeting spawn of the hero's active skill, on the best target of the
// skill's hit shape; it deals the hit built from the caster's skill and stats. A caster's gimmick
// comes from the shared pawn pool through the projectile manager; without a character (a test
// placement) the class is spawned directly. The notify keeps no state between firings.
#pragma once

#include "Ashenwarden/Skill/GimmickBase.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Core/CoreMinimal.h"

class UAN_SpawnGimmick : public UAnimNotify
{
	AW_CLASS(UAN_SpawnGimmick, UAnimNotify)

public:
	TSubclassOf<AGimmickBase> GimmickClass_;
	// Place and turn in the spawn frame (the frame carries no scale).
	FVector SpawnLocation_ = FVector::ZeroVector;
	FQuat SpawnRot_ = FQuat::Identity;
	FVector SpawnScale_ = FVector(1.0, 1.0, 1.0);
	bool IsTargetingSpawn = false;
	// Kept for the designer: every spawn hands the gimmick a record of its own.
	FGimmickData GimmickData_;
	// The action of the active skill whose script entry and hit shape the gimmick uses.
	int32 SkillActionID_ = 1;

	AW_REFLECT(GimmickClass_, SpawnLocation_, SpawnRot_, SpawnScale_, IsTargetingSpawn, SkillActionID_)

	void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) override;
	// Does the whole spawn; returns the gimmick set up, or null.
	virtual AGimmickBase* GimmickSpawn(USkeletalMeshComponent* MeshComp);
};
