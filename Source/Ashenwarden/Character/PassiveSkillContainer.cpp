/*
 * Runs team passives: one run walks the registered containers, skips those whose character is
 * dead, and hands each passive to ApplyPassiveSkill for the cool-down check, the choice of targets
 * and the effect. Cool-down times live in the records themselves, so they carry over from run to
 * run.
 */
#include "Ashenwarden/Character/PassiveSkillContainer.h"

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Engine/Framework/World.h"

int32 FPassiveSkillContainer::ApplyPassiveSkill(FPassiveSkillInfo& Info)
{
	const FPassiveSkillRow* Row = Info.PassiveSkillRow;
	if (!Row || !SkillOwner_)
	{
		return 0;
	}
	UWorld* World = SkillOwner_->GetWorld();
	if (Row->CoolTime > 0.0f)
	{
		const float Now = World ? float(World->GetTimeSeconds()) : 0.0f;
		if (Now < Info.ActiveAbleTIme)
		{
			return 0;
		}
		// With a CoolTime of 5, a passive fired at 20 s is refused until 25 s and allowed at
		// exactly 25 s.
		Info.ActiveAbleTIme = Now + Row->CoolTime;
	}

	TArray<AQVCharacter*> Targets;
	if (Info.SkillTarget == ESkillTarget::TEAM)
	{
		GetCharacterWorld().GetTeamCharacters(World, SkillOwner_->GetTeamID(), Targets);
	}
	else if (Info.SkillTarget == ESkillTarget::SELF)
	{
		Targets.Add(SkillOwner_);
	}

	int32 Reached = 0;
	for (AQVCharacter* Target : Targets)
	{
		if (!Target || Target->IsDead())
		{
			continue;
		}
		switch (Row->PassiveType)
		{
		case EPassiveType::ForceActiveSkill:
			Target->ForceExecuteSkill(Row->LinkTableID);
			++Reached;
			break;
		case EPassiveType::Buff:
			// A buff passive reaches its targets and grants nothing (left open).
			++Reached;
			break;
		default:
			break;
		}
	}
	return Reached;
}

bool FTeamPassiveSkill::ActivePassiveSkill(const UWorld* World)
{
	if (!World)
	{
		return false;
	}
	const double Now = World->GetTimeSeconds();
	if (Now == double(ActiveTick))
	{
		return false;
	}
	ActiveTick = float(Now);
	for (TPair<AQVCharacter*, FPassiveSkillContainer>& Entry : TeamPassiveMap_)
	{
		// The map key decides whether the container runs, while the targets come from SkillOwner_,
		// so both must be set.
		if (!Entry.Key || Entry.Key->IsDead() || !Entry.Value.SkillOwner_)
		{
			continue;
		}
		// Taken by reference, or the new cool-down time would be lost with the copy.
		for (FPassiveSkillInfo& Info : Entry.Value.PassiveSkillList_)
		{
			Entry.Value.ApplyPassiveSkill(Info);
		}
	}
	return true;
}

int32 FTeamPassiveSkill::RemovePassiveContainer(AQVCharacter* Character)
{
	return TeamPassiveMap_.Remove(Character) > 0 ? 1 : 0;
}
