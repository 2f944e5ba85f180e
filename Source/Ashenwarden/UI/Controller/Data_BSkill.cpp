/*
 * Answers what a skill list shows about one active skill, combining the rows of its awaken group
 * with the player's levels and slots. The group maps awaken levels to rows, and GetBSkillTable
 * chooses the row for the name. GetDamageType_Text looks its row up directly, because it must not
 * fall back to level 1. Without a group the id is 0 and the row lookups give null.
 */
#include "Ashenwarden/UI/Controller/Data_BSkill.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/SkillsTable.h"

namespace
{
	// The skill shown with the passive label instead of a damage type.
	constexpr int32 PassiveLabelSkillID = 11;

	// Read-only access for the getters; AddLevelUp fetches the manager itself because it needs a
	// pointer that is not const.
	const UQVPlayerDataManager* PlayerData()
	{
		return UQVPlayerDataManager::Get();
	}
}

UData_BSkill* UData_BSkill::SetData(const FSkillAwakenGroup* Group)
{
	Group_ = Group;
	return this;
}

int32 UData_BSkill::GetSkillID() const
{
	return Group_ ? Group_->SkillID : 0;
}

int32 UData_BSkill::GetSkillAwakenLevel() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	return Group_ && Data ? Data->Common_GetAwakenLevel(EEquipType::Skill, GetSkillID()) : 0;
}

int32 UData_BSkill::GetSKillAwakenLevel_Max() const
{
	// This is the number of rows, which equals the highest awaken level as long as the levels run
	// from 1 without gaps.
	return Group_ ? Group_->TableMap.Num() : 0;
}

int32 UData_BSkill::GetSkillLevel() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	return Group_ && Data ? Data->Common_GetLevel(EEquipType::Skill, GetSkillID()) : 0;
}

const FSkillRow* UData_BSkill::GetBSkillTable(int32 AwakenLevel) const
{
	if (!Group_)
	{
		return nullptr;
	}
	if (AwakenLevel < 1)
	{
		// Asked with 0, a skill held at awaken level 3 uses row 3 and one not awakened uses row 1.
		// A level above the table finds no row and gives null.
		AwakenLevel = FMath::Max(1, GetSkillAwakenLevel());
	}
	return Group_->TableMap.Find(AwakenLevel);
}

FText UData_BSkill::GetName_Text(bool bWithLevel) const
{
	// Passing 0 asks for the row of the level held, passing 1 for the base row.
	const FSkillRow* Row = Group_ && Group_->TableMap.Num() > 0 ? GetBSkillTable(bWithLevel ? 0 : 1) : nullptr;
	if (!Row)
	{
		return FText::FromString(TEXT("NoName"));
	}
	const FText Name = UStringMgr::GetSkillName(Row->SkillID);
	if (!bWithLevel)
	{
		return Name;
	}
	return FText::Format(FText::FromString(TEXT("{0} [{1}]")), FFormatOrderedArguments{Name, FText::AsNumber(GetSkillLevel())});
}

FText UData_BSkill::GetDamageType_Text(EDamageType& OutType) const
{
	// The row of the awaken level held; a skill not awakened has none (no fallback to level 1).
	const FSkillRow* Row = Group_ ? Group_->TableMap.Find(GetSkillAwakenLevel()) : nullptr;
	if (!Row)
	{
		return FText::GetEmpty();
	}
	const TCHAR* Key = nullptr;
	EDamageType Type = Row->DamageType;
	// Tested before the damage types, so this skill gets the passive label whatever type its row
	// carries.
	if (Row->SkillID == PassiveLabelSkillID)
	{
		Key = TEXT("Passive");
		Type = EDamageType::None;
	}
	else if (Row->DamageType == EDamageType::Magic)
	{
		Key = TEXT("MagicDamage");
	}
	else if (Row->DamageType == EDamageType::Physical)
	{
		Key = TEXT("PhysicalDamage");
	}
	if (!Key)
	{
		return FText::GetEmpty();
	}
	// Written only once a label is certain, so the caller's value survives every empty answer.
	OutType = Type;
	return FText::FromString(FString::Printf(TEXT("[%s]"), *UStringMgr::GetStringMenu(Key).ToString()));
}

int32 UData_BSkill::GetSkillGroup() const
{
	// The group is read from the base row, so it does not depend on the player's awaken level.
	const FSkillRow* Row = Group_ ? Group_->TableMap.Find(1) : nullptr;
	return Row ? Row->GroupID : 0;
}

int32 UData_BSkill::GetMaxLevel() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	return Group_ && Data ? Data->Common_GetMaxLevel(EEquipType::Skill, GetSkillID()) : 0;
}

bool UData_BSkill::IsMaxLevel() const
{
	return Group_ && GetSkillLevel() >= GetMaxLevel();
}

bool UData_BSkill::AddLevelUp() const
{
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// Any result other than AddLevel_Done counts as a refusal.
	return Group_ && Data && Data->Common_AddLevel(EEquipType::Skill, GetSkillID(), 1) == UQVPlayerDataManager::AddLevel_Done;
}

bool UData_BSkill::IsCanUse() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	if (!Data)
	{
		return false;
	}
	// Reads the player's own record instead of the table: a skill without an entry, or with an
	// entry at awaken level 0, cannot be used.
	const FSkillInfo* Info = Data->GetGameData().SkillInfos_.Find(GetSkillID());
	return Info && Info->AwakenLevel >= 1;
}

bool UData_BSkill::IsEquip(int32 Group) const
{
	const UQVPlayerDataManager* Data = PlayerData();
	return Data && IsEquip(Group, &Data->GetGameData().EquipInfo_);
}

bool UData_BSkill::IsEquip(int32 Group, const FEquipInfo* Info) const
{
	if (!Info)
	{
		// The other overload comes back here with the address of a member, which is not null, so
		// the two call each other only once.
		return IsEquip(Group);
	}
	if (Group < 0)
	{
		Group = Info->Select_ActiveSkillSlot;
	}
	// Groups count from 0 while the lists are named from 1: group 1 reads ActiveSkillSlot2_. Group
	// 0 and numbers above 3 read ActiveSkillSlot1_.
	const TArray<int32>& Slots = Group == 1 ? Info->ActiveSkillSlot2_
		: Group == 2							? Info->ActiveSkillSlot3_
		: Group == 3							? Info->ActiveSkillSlot4_
												: Info->ActiveSkillSlot1_;
	return Slots.Contains(GetSkillID());
}
