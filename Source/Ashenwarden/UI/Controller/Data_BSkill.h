// UData_BSkill: the view record of one active skill the player can learn. It keeps the skill's
// awaken group (owned by the skill table) and reads the player's level, awaken level and slots from
// the player data at every call.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FEquipInfo;
struct FSkillAwakenGroup;
struct FSkillRow;

class UData_BSkill : public UObject
{
	AW_CLASS(UData_BSkill, UObject)

public:
	UData_BSkill* SetData(const FSkillAwakenGroup* Group);
	const FSkillAwakenGroup* GetGroup() const { return Group_; }

	// 0 without a group.
	int32 GetSkillID() const;
	// The player's awaken level and level of the skill; 0 when not owned or without a group.
	int32 GetSkillAwakenLevel() const;
	int32 GetSKillAwakenLevel_Max() const;
	int32 GetSkillLevel() const;
	// "NoName" without a row; with the level: "<name> [<level>]" from the row of the player's awaken
	// level (1 when not awakened), else the awaken-level-1 name.
	FText GetName_Text(bool bWithLevel) const;
	// "[<label>]" of the row of the player's awaken level (Passive, MagicDamage or PhysicalDamage);
	// empty and OutType untouched when there is no such row or the type has no label.
	FText GetDamageType_Text(EDamageType& OutType) const;
	// The GroupID of the awaken-level-1 row; 0 without it.
	int32 GetSkillGroup() const;
	// 0 without a group.
	int32 GetMaxLevel() const;
	bool IsMaxLevel() const;
	// One level up through the player data; false when refused (also without a group).
	bool AddLevelUp() const;
	// The row of the awaken level; below 1 means the player's awaken level (1 when not awakened).
	const FSkillRow* GetBSkillTable(int32 AwakenLevel) const;
	// Learned: the game record holds the skill at awaken level 1 or more.
	bool IsCanUse() const;
	// Whether the skill stands in the slot group's list (negative: the selected group).
	bool IsEquip(int32 Group) const;
	bool IsEquip(int32 Group, const FEquipInfo* Info) const;

private:
	const FSkillAwakenGroup* Group_ = nullptr;
};
