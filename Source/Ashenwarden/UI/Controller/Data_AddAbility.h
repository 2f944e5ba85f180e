// UData_AddAbility: the view record of one added-ability line, of the skill set or the advancement
// set. It holds only the line's address (group, index), its set and the skill line's unlock level;
// every read and change goes to the stored line through the player data manager, which records
// locks and rolls for the next idle sync. A line that is not open (or of no set) answers neutrally.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FAddAbility;

AW_ENUM(EAddAbilityType, uint8,
	None = 0,
	Skill = 1,
	Advancement = 2,
	MaxCount = 3)

class UData_AddAbility : public UObject
{
	AW_CLASS(UData_AddAbility, UObject)

public:
	// A skill line opens at 300 total skill levels per line.
	static constexpr int32 SkillLevelsPerLine = 300;

	void SetData(int32 Group, int32 Index, EAddAbilityType Type);
	int32 GetGroupIndex() const { return GroupIndex_; }
	int32 GetIndex() const { return Index_; }
	int32 GetLevel() const { return Level_; }
	FString GetFStringLevel() const;
	EAddAbilityType GetAbilityType() const { return AbilityType_; }

	// The stored line, or null when it is not open. The pointer is good until the next change of
	// the set's lines: read it, do not keep it.
	const FAddAbility* GetAddAbility() const;
	bool IsAwake() const;
	bool IsLock() const;
	EAddAbilityKind GetAbilityKind() const;
	float MinAbilityPercent() const;
	float MaxAbilityPercent() const;
	// The stored percent held within its kind's range, for display: the stored value is not changed.
	float GetAbilityPercent() const;
	// Where the percent lies between the kind's minimum (0) and maximum (1); 0 when they are equal.
	float GetAbilityProgressPercent() const;
	// "<kind's short text> : 12.50%"; empty for a line not open or not rolled.
	FText GetFTextAbilityExp() const;
	bool IsMax(bool bTopGradeOnly) const;
	bool CanRefresh() const;
	void ResetRandom() const;
	bool ToggleLock() const;
	void SetLock(bool bLock) const;

private:
	FAddAbility* Find() const;

	int32 GroupIndex_ = 0;
	int32 Index_ = 0;
	int32 Level_ = 0;
	EAddAbilityType AbilityType_ = EAddAbilityType::None;
};
