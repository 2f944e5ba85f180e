/*
 * Adds an execution step to the shooting skill: the base hit event runs first, then the targets
 * cached on the owner are scanned and those weak enough are put straight into the death state.
 */
#include "Ashenwarden/Skill/Skill_EarthStrike.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVBossCharacter.h"
#include "Ashenwarden/Character/QVCharacter.h"

void USkill_EarthStrike::OnHitEvent(int32 actionID, int32 skillAwakenLv, int32 skillLv, AQVCharacter* skillOwner, float hitInterval,
	FVector locationOffset, FVector sweepOffset)
{
	Super::OnHitEvent(actionID, skillAwakenLv, skillLv, skillOwner, hitInterval, locationOffset, sweepOffset);
	if (!SkillOwner_)
	{
		return;
	}
	// A copy keeps the loop valid if a death changes the owner's list.
	const TArray<TWeakObjectPtr<AQVCharacter>> HitTargets = SkillOwner_->Cach_HitTargets;
	for (const TWeakObjectPtr<AQVCharacter>& Each : HitTargets)
	{
		AQVCharacter* Target = Each.Get();
		// Any boss character is spared, the world boss and the defence symbol included.
		if (!Target || Target->IsDead() || Target->IsA<AQVBossCharacter>())
		{
			continue;
		}
		const UCharacterStatusComponent* Status = Target->GetCharacterStatus();
		if (Status && Status->GetHpRatio() <= FinishHpRatio)
		{
			Target->SetState(ECharState::CS_Death, 0);
		}
	}
}
