/*
 * Turns the address of an ability line into values and texts for display, and passes changes on to
 * the player data. Nothing of the stored line is cached: Find looks it up again for every
 * question, so an answer reflects rolls and locks made in between. The set type picks between the
 * skill and advancement calls of the player data manager, and a record without a set falls through
 * to the neutral default.
 */
#include "Ashenwarden/UI/Controller/Data_AddAbility.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

namespace
{
	UQVPlayerDataManager* PlayerData()
	{
		return UQVPlayerDataManager::Get();
	}
}

void UData_AddAbility::SetData(int32 Group, int32 Index, EAddAbilityType Type)
{
	GroupIndex_ = Group;
	Index_ = Index;
	AbilityType_ = Type;
	// Index counts from 0, so the first line opens at level 300 and the third at 2 * 300 + 300 =
	// 900. Lines of other sets have no unlock level and keep 0.
	Level_ = Type == EAddAbilityType::Skill ? Index * SkillLevelsPerLine + SkillLevelsPerLine : 0;
}

FString UData_AddAbility::GetFStringLevel() const
{
	return FString::Printf(TEXT("Lv.%d"), Level_);
}

// A null result covers three cases alike: no player data, no set, and a line that is not open. The
// callers here need just one test.
FAddAbility* UData_AddAbility::Find() const
{
	UQVPlayerDataManager* Data = PlayerData();
	if (!Data)
	{
		return nullptr;
	}
	switch (AbilityType_)
	{
	case EAddAbilityType::Skill: return Data->Skill_GetAddAbility(GroupIndex_, Index_);
	case EAddAbilityType::Advancement: return Data->Advancement_GetAddAbility(GroupIndex_, Index_);
	default: return nullptr;
	}
}

const FAddAbility* UData_AddAbility::GetAddAbility() const
{
	return Find();
}

bool UData_AddAbility::IsAwake() const
{
	return Find() != nullptr;
}

bool UData_AddAbility::IsLock() const
{
	const FAddAbility* Line = Find();
	return Line && Line->Lock;
}

EAddAbilityKind UData_AddAbility::GetAbilityKind() const
{
	const FAddAbility* Line = Find();
	return Line ? Line->Kind : EAddAbilityKind::None;
}

float UData_AddAbility::MinAbilityPercent() const
{
	// The range belongs to the kind rolled, not to the line, so a new roll can change both ends.
	const UQVPlayerDataManager* Data = PlayerData();
	return Data ? Data->AddAbility_MinValue(GetAbilityKind()) : 0.0f;
}

float UData_AddAbility::MaxAbilityPercent() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	return Data ? Data->AddAbility_MaxValue(GetAbilityKind()) : 0.0f;
}

float UData_AddAbility::GetAbilityPercent() const
{
	const float Min = MinAbilityPercent();
	const float Max = MaxAbilityPercent();
	const FAddAbility* Line = Find();
	if (!Line)
	{
		return 0.0f;
	}
	float Value = Line->Value;
	// The upper end is applied first and the lower end last. With a range of 5 to 20, a stored 25
	// shows as 20 and a stored 2 as 5. The negated comparison also sends a NaN to Max.
	if (!(Value < Max))
	{
		Value = Max;
	}
	if (!(Min < Value))
	{
		Value = Min;
	}
	return Value;
}

float UData_AddAbility::GetAbilityProgressPercent() const
{
	const float Min = MinAbilityPercent();
	const float Max = MaxAbilityPercent();
	// Guards the division below against an empty or reversed range.
	if (!(Max > Min))
	{
		return 0.0f;
	}
	// The result is a fraction, not a percent: 12.5 in a range of 5 to 20 gives 7.5 / 15 = 0.5.
	return (GetAbilityPercent() - Min) / (Max - Min);
}

FText UData_AddAbility::GetFTextAbilityExp() const
{
	const FAddAbility* Line = Find();
	const int32 Kind = Line ? int32(Line->Kind) : 0;
	// Only kinds 1 to 10 are given a text key, such as AddAbilityKind3 for kind 3; 0 also stands
	// for a line that is not open.
	if (Kind < 1 || Kind > 10)
	{
		return FText();
	}
	const FString Name = UStringMgr::GetStringShort(FString::Printf(TEXT("AddAbilityKind%d"), Kind)).ToString();
	return FText::FromString(Name + FString::Printf(TEXT(" : %0.2f%%"), double(GetAbilityPercent())));
}

bool UData_AddAbility::IsMax(bool bTopGradeOnly) const
{
	UQVPlayerDataManager* Data = PlayerData();
	// Missing player data is mapped to None, so the default branch doubles as the null check and
	// Data is not dereferenced in the other cases.
	switch (Data ? AbilityType_ : EAddAbilityType::None)
	{
	case EAddAbilityType::Skill: return Data->Skill_IsMaxAddAbility(GroupIndex_, Index_, bTopGradeOnly);
	case EAddAbilityType::Advancement: return Data->Advancement_IsMaxAddAbility(GroupIndex_, Index_, bTopGradeOnly);
	default: return false;
	}
}

bool UData_AddAbility::CanRefresh() const
{
	// Both tests are needed, since IsLock also answers false for a line that is not open.
	return IsAwake() && !IsLock();
}

void UData_AddAbility::ResetRandom() const
{
	UQVPlayerDataManager* Data = PlayerData();
	switch (Data ? AbilityType_ : EAddAbilityType::None)
	{
	case EAddAbilityType::Skill: Data->Skill_ResetRandomAddAbility(GroupIndex_, Index_, true); break;
	case EAddAbilityType::Advancement: Data->Advancement_ResetRandomAddAbility(GroupIndex_, Index_, true); break;
	default: break;
	}
}

bool UData_AddAbility::ToggleLock() const
{
	UQVPlayerDataManager* Data = PlayerData();
	switch (Data ? AbilityType_ : EAddAbilityType::None)
	{
	case EAddAbilityType::Skill: return Data->Skill_ToggleLockAddAbility(GroupIndex_, Index_);
	case EAddAbilityType::Advancement: return Data->Advancement_ToggleLockAddAbility(GroupIndex_, Index_);
	default: return false;
	}
}

void UData_AddAbility::SetLock(bool bLock) const
{
	UQVPlayerDataManager* Data = PlayerData();
	switch (Data ? AbilityType_ : EAddAbilityType::None)
	{
	case EAddAbilityType::Skill: Data->Skill_SetLockAddAbility(GroupIndex_, Index_, bLock); break;
	case EAddAbilityType::Advancement: Data->Advancement_SetLockAddAbility(GroupIndex_, Index_, bLock); break;
	default: break;
	}
}
