// Team passive skills: passives a character holds for its whole team. When their trigger happens,
// each registered passive of each living registered character either forces its linked skill on its
// targets (ForceActiveSkill) or reaches its targets without further effect (Buff: what a buff
// passive grants is not settled, so it grants nothing), each under its own cool-down.
//
// The team manager keeps one FTeamPassiveSkill per trigger kind and side and decides when they run.
// Nothing registers containers yet: which characters lend which passives (and from which rows) is
// open, so in the game every run finds an empty map. Game thread only; times are world seconds.
#pragma once

#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Table/PassiveSkillTable.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Reflection.h"

class AQVCharacter;
class UWorld;

// One passive of one character.
struct FPassiveSkillInfo
{
	// The passive's row; it must outlive the record. Without a row the record does nothing.
	const FPassiveSkillRow* PassiveSkillRow = nullptr;
	// Whom the passive acts on: TEAM every character of the owner's team, SELF the owner, else no one.
	ESkillTarget SkillTarget = ESkillTarget::None;
	// A range for the passive (cm); not read by the operations here.
	float SkillRange = 0.0f;
	// The passive may fire again from this world time on.
	float ActiveAbleTIme = 0.0f;

	AW_REFLECT(SkillTarget, SkillRange, ActiveAbleTIme)
};

// The passives of one character.
struct FPassiveSkillContainer
{
	AQVCharacter* SkillOwner_ = nullptr;
	TArray<FPassiveSkillInfo> PassiveSkillList_;

	// Fires one passive of the owner when its cool-down allows (a row with a cool time of 0 or less
	// fires every time; the cool-down is spent even when no target is found). Returns how many
	// living targets the passive reached.
	int32 ApplyPassiveSkill(FPassiveSkillInfo& Info);
};

// The passives of one team for one trigger kind.
struct FTeamPassiveSkill
{
	TMap<AQVCharacter*, FPassiveSkillContainer> TeamPassiveMap_;
	// The world time of the last run.
	float ActiveTick = -1.0f;

	// Fires every passive of every living registered character, at most once per world time (a
	// trigger that fires several times in one frame runs the passives once). Nothing without a
	// world. Returns whether it ran.
	bool ActivePassiveSkill(const UWorld* World);
	// Removes the character's container: 1 when one was removed, 0 otherwise.
	int32 RemovePassiveContainer(AQVCharacter* Character);
};
