// The enumerations of the growth and content tables (player skills, passives, pets) that no other
// part of the game declared first. Their values are stored in saves and sent to the server, so the
// numbering is fixed; their names are what the table files write. (ESoulStat, EAwaken_Stat and
// EEnhanceLevel live in Core/QVEnums.h.)
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"

// Where a player skill is listed.
AW_ENUM(EPlayerSkillCategory, uint8,
	None = 0,
	BattleSkill = 1,
	PassiveSkill = 2)

// What a passive skill does when it fires.
AW_ENUM(EPassiveType, uint8,
	Buff = 0,
	ForceActiveSkill = 1)

// When a passive skill fires; also the key of the team manager's passive-skill maps.
AW_ENUM(EPassiveActiveConditionType, uint8,
	Always = 0,
	Hit_Prev = 1,
	Attack_Critical = 2,
	Attack = 3)

// The stats a pet raises. Gold to SoulDrop count a tenth per level, AttackPower_P and MagicPower_P
// a whole point per level.
AW_ENUM(EPetStat, uint8,
	None = 0,
	Gold = 1,
	Exp = 2,
	Abrasive = 3,
	Dice = 4,
	WeaponDrop = 5,
	AccessoryDrop = 6,
	ArmorDrop = 7,
	SoulDrop = 8,
	AttackPower_P = 9,
	MagicPower_P = 10,
	Max = 11)
