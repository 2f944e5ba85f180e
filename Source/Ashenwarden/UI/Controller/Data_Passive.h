// UData_Passive: one passive skill of the passive list, over its skill row at awaken level 1 and its
// awaken group. The stat kind comes from the row; the level, learning and texts are read from the
// player data at each call (the level and its cap from the same owned skill entry). Without a row or
// a group every getter gives its neutral answer ("NoName", "0", 0, false, null). Game thread only.
#pragma once

#include "Ashenwarden/Core/BattleEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FSkillRow;
struct FSkillAwakenGroup;
struct FSkillDTRow;

class UData_Passive : public UObject
{
	AW_CLASS(UData_Passive, UObject)

public:
	void SetData(const FSkillRow* Row, const FSkillAwakenGroup* Group);

	// The group's row at the awaken level; below 1, at the player's awaken level (1 when none).
	const FSkillRow* GetSkillTable(int32 AwakenLevel) const;
	const FSkillDTRow* GetSkillDataTable() const;
	int32 GetSkillID() const { return SkillID_; }
	EPassiveSkill GetPassiveSkillType() const { return PassiveSkillType_; }
	int32 GetSkillAwakenLevel() const;
	int32 GetSKillAwakenLevel_Max() const;
	int32 GetSkillLevel() const;
	int32 GetMaxLevel() const;
	bool IsCanUse() const;
	bool IsMaxLevel() const;
	bool AddLevelUp(int32 Count) const;
	FText GetFTextName() const;
	// "Lv.<level>".
	FText GetFTextLevel() const;
	// The row's description with its arguments at level 0.
	FText GetFTextAttrName() const;
	// "14" for a flat kind, "0.70%" for a percent kind.
	FText GetFTextAttrValue() const;
	// The name; with bWithLevel "<name> [<level>]".
	FText GetName_Text(bool bWithLevel) const;

private:
	// The group's skill id; 0 without a group.
	int32 GroupSkillID() const;

	const FSkillRow* SkillRow_ = nullptr;
	const FSkillAwakenGroup* AwakenGroup_ = nullptr;
	int32 SkillID_ = 0;
	EPassiveSkill PassiveSkillType_ = EPassiveSkill::None;
};
