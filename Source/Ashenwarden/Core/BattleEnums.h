// The enumerations of the battle tables that no other part of the game declared first. Their values
// are stored in saves and sent to the server, so the numbering is fixed; their names are what the
// table files write. (EBattleKind, EDamageType, EDeathActionType, EMesmerizedState,
// ECharacterBuffType, EPhyMaterialType and EExpendableType live in Core/QVEnums.h.)
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"

// What a skill is.
AW_ENUM(ESkillType, uint8,
	None = 0,
	DefaultAttack = 1,
	Passive = 2,
	Active = 3,
	Active_Passive = 4,
	Toggle_Active_Passive = 5,
	Soul_Active = 6)

// Whom a skill aims at.
AW_ENUM(ESkillTarget, uint8,
	None = 0,
	TARGET = 1,
	SELF = 2,
	TEAM = 3)

// What a skill does.
AW_ENUM(ESkillActionType, uint8,
	None = 0,
	ATTACK = 1,
	Range_ATTACK = 2,
	HEAL_HP = 3,
	Self_Buff = 4,
	Debuff_Stat = 5,
	ATTACK_Target_Defense_H = 6)

// The stat a passive skill raises.
AW_ENUM(EPassiveSkill, uint8,
	None = 0,
	AttackPower_P = 1,
	MagicPower_P = 2,
	HP_P = 3,
	HP_Regen_P = 4,
	MP = 5,
	CriticalChance_P = 6,
	CriticalDamage_P = 7,
	Exp_P = 8,
	Gold_P = 9,
	Accuracy = 10,
	Dodge = 11,
	AttackPower = 12,
	MagicPower = 13,
	HP = 14,
	HP_Regen = 15,
	FatalChance_P = 16,
	FatalDamage_P = 17,
	PenetrationArmor_P = 18,
	PenetrationMagicResist_P = 19,
	Armor_P = 20,
	MagicResist_P = 21,
	PenetrationDamage_P = 22,
	MagicPenetrationDamage_P = 23,
	SuperCriticalChance_P = 24,
	SuperCriticalDamage_P = 25,
	Max = 26)

// The stat kinds of a skill's equip and additional effects.
AW_ENUM(EBSkillStat, uint8,
	None = 0,
	AttSPD_P = 1,
	StatMax = 2,
	ChangeHitEff = 3,
	AdditionalAttack = 4,
	AdditionalDamage = 5,
	AdditionalMes = 6,
	AdditionalBuff = 7,
	Absorb_HP = 8,
	AddDamage_Target_BloodState = 9,
	AutoAdditionalAttack = 10,
	BloodOverHit = 11,
	DevilsDeal_Buff = 12,
	DevilsDeal_DeBuff = 13,
	AdditionalSkill = 14)

// What a killed monster can drop.
AW_ENUM(EMonsterDropKind, uint8,
	None = 0,
	Weapon = 1,
	Accessory = 2,
	Soul = 3,
	Armor = 4,
	Booty = 5,
	Exp = 6,
	AwakeningStone = 7,
	Dice = 8,
	GrowthStone = 9,
	Gold = 10,
	Abrasive = 11,
	RuneEnhanceStone = 12,
	Glove = 13,
	Belt = 14)

// The pet stat that raises a drop's chance (Glove and Belt have none).
AW_ENUM(EMonsterDropUseStat, uint8,
	None = 0,
	Weapon = 1,
	Accessory = 2,
	Soul = 3,
	Armor = 4,
	Dice = 5,
	Glove = 6,
	Belt = 7)

// The state of a battle character's state machine; the state sounds of a character are keyed by it.
AW_ENUM(ECharState, uint8,
	CS_Stand = 0,
	CS_Attack = 1,
	CS_Death = 2,
	CS_Move = 3,
	CS_PatrolMove = 4,
	CS_Mesmerized = 5,
	CS_Hit = 6,
	CS_Pickup = 7)

// The named montages of a character; the default attack plays under Attack01.
AW_ENUM(ECharacterMontage, uint8,
	Attack01 = 0)

// The montages a character plays in the character preview; the preview shows the same named
// montages as the battle.
AW_ENUM(EPreviewCharacterMontage, uint8,
	Attack01 = 0)

// How the direction of a hit's knock-back is chosen.
AW_ENUM(EImpulseDirection, uint8,
	Forward = 0,
	Radial = 1,
	Side = 2,
	NoDirection = 3,
	Max = 4)

// How a knock-back weakens with distance.
AW_ENUM(EImpulseFalloff, uint8,
	Constant = 0,
	Linear = 1,
	Max = 2)
