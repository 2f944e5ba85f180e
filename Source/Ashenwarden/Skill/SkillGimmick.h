// USkillGimmick: the skill kind that, when it starts, places a battle gimmick next to its owner and
// keeps it for as long as the skill runs; stopping or destroying the skill sends the gimmicks it
// placed back to their pool. The gimmick takes the skill's hit record, filled from the script.
//
// A gimmick that went back to its pool on its own (life span, owner's death, a stage change) is
// no longer this skill's: the skill forgets it at that return, so a stop never takes back a
// gimmick another spawner has taken from the pool since.
#pragma once

#include "Ashenwarden/Skill/GimmickBase.h"
#include "Ashenwarden/Skill/SkillBase.h"

struct FGimmickSpawnData
{
	TSubclassOf<AGimmickBase> GimmickClass_;
	// Place relative to the owner, in the owner's rotated frame (cm).
	FVector SpawnLocation_ = FVector::ZeroVector;
	// Editor data; the spawn builds its own record.
	FGimmickData GimmickData_;

	AW_REFLECT(GimmickClass_, SpawnLocation_, GimmickData_)
};

class USkillGimmick : public USkillBase
{
	AW_CLASS(USkillGimmick, USkillBase)

public:
	TMap<int32, FGimmickSpawnData> Gimmick_Map;

	AW_REFLECT_DERIVED(USkillBase, Gimmick_Map)

	void BeginDestroy() override;
	void StartSkill(int32 currentSkillLv, int32 awakenLv) override;
	void StopSkill() override;
	// Places one gimmick for the action; the gimmick placed (null when none).
	AGimmickBase* SpawnGimmick(int32 ActionID);
	// The gimmicks this skill placed that are still out for it.
	TArray<AGimmickBase*> GetPlacedGimmicks() const;

private:
	void OnGimmickPoolEnd(AActor* Gimmick);
	void ReturnPlacedGimmicks();

	TArray<TWeakObjectPtr<AGimmickBase>> Placed_;
};
