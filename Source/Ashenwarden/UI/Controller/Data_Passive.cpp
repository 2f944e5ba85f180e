/*
 * Presents one passive skill by joining its table row and awaken group with the player's progress.
 * SetData stores the two pointers and derives the skill id and stat kind; the other methods then
 * ask the player data by one of three keys: the stat kind, the skill id or the group's skill id.
 * Nothing read from the player is cached, so a level gained through AddLevelUp shows at the next
 * call.
 */
#include "Ashenwarden/UI/Controller/Data_Passive.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	UQVPlayerDataManager* PlayerData()
	{
		return UQVPlayerDataManager::Get();
	}

	// Tells the kinds whose value is shown as a whole number; a kind not listed here is shown as a
	// percentage.
	bool IsFlat(EPassiveSkill Kind)
	{
		using K = EPassiveSkill;
		return Kind == K::MP || Kind == K::Accuracy || Kind == K::Dodge || Kind == K::AttackPower || Kind == K::MagicPower || Kind == K::HP ||
			Kind == K::HP_Regen;
	}
}

void UData_Passive::SetData(const FSkillRow* Row, const FSkillAwakenGroup* Group)
{
	// Only the pointers are kept, so the row and the group must outlive this record or be replaced
	// by another SetData.
	SkillRow_ = Row;
	AwakenGroup_ = Group;
	SkillID_ = Row ? Row->SkillID : 0;
	PassiveSkillType_ = Row ? Row->PassiveSkillType : EPassiveSkill::None;
}

int32 UData_Passive::GroupSkillID() const
{
	return AwakenGroup_ ? AwakenGroup_->SkillID : 0;
}

const FSkillRow* UData_Passive::GetSkillTable(int32 AwakenLevel) const
{
	if (!AwakenGroup_)
	{
		return nullptr;
	}
	// With the player at awaken level 3, a request for 0 gives row 3 and a request for 2 gives row
	// 2. With the player at 0, a request for 0 gives row 1.
	const int32 Level = AwakenLevel >= 1 ? AwakenLevel : FMath::Max(1, GetSkillAwakenLevel());
	return AwakenGroup_->TableMap.Find(Level);
}

const FSkillDTRow* UData_Passive::GetSkillDataTable() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	return SkillRow_ && Tables ? Tables->SkillDataTable_Find(SkillRow_->DataName) : nullptr;
}

int32 UData_Passive::GetSkillAwakenLevel() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	return AwakenGroup_ && Data ? Data->Common_GetAwakenLevel(EEquipType::Skill, GroupSkillID()) : 0;
}

int32 UData_Passive::GetSKillAwakenLevel_Max() const
{
	// The number of rows stands for the highest level, which relies on the group's levels running
	// from 1 without gaps.
	return AwakenGroup_ ? AwakenGroup_->TableMap.Num() : 0;
}

int32 UData_Passive::GetSkillLevel() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	// Looked up by stat kind, while GetMaxLevel goes by the group's skill id; the row and the
	// group given to SetData must therefore belong to the same skill.
	return Data ? Data->PassiveSkill_GetLevel(PassiveSkillType_) : 0;
}

int32 UData_Passive::GetMaxLevel() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	return AwakenGroup_ && Data ? Data->Common_GetMaxLevel(EEquipType::Skill, GroupSkillID()) : 0;
}

bool UData_Passive::IsCanUse() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	return Data && Data->Skill_IsLearn(SkillID_);
}

bool UData_Passive::IsMaxLevel() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	// A skill not learned yet is never at its maximum, even where its level and cap would both be
	// 0.
	if (!Data || PassiveSkillType_ == EPassiveSkill::None || !IsCanUse())
	{
		return false;
	}
	return Data->PassiveSkill_GetLevel(PassiveSkillType_) >= Data->PassiveSkill_GetMaxLevel(PassiveSkillType_);
}

bool UData_Passive::AddLevelUp(int32 Count) const
{
	UQVPlayerDataManager* Data = PlayerData();
	return Data && Data->PassiveSkill_AddLevel(PassiveSkillType_, Count);
}

FText UData_Passive::GetFTextName() const
{
	return SkillRow_ ? UStringMgr::GetSkillName(SkillRow_->SkillID) : FText::FromString(TEXT("NoName"));
}

FText UData_Passive::GetFTextLevel() const
{
	if (!SkillRow_)
	{
		return FText::AsCultureInvariant(TEXT("0"));
	}
	return FText::AsCultureInvariant(FString::Printf(TEXT("Lv.%d"), GetSkillLevel()));
}

FText UData_Passive::GetFTextAttrName() const
{
	const UStringMgr* Strings = UStringMgr::_Instance.Get();
	if (!SkillRow_ || !Strings)
	{
		return FText();
	}
	const FText Desc = Strings->GetStringTableByText(FName(TEXT("/Game/StringTables/SkillDescStrings.SkillDescStrings")), SkillRow_->DescStringID);
	// The second argument is the level the description's arguments are worked out for, so this
	// text does not change as the skill grows.
	return SkillRow_->GetTextDataParser(Desc, 0);
}

FText UData_Passive::GetFTextAttrValue() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	if (!SkillRow_)
	{
		return FText::AsCultureInvariant(TEXT("0"));
	}
	if (IsFlat(PassiveSkillType_))
	{
		const int64 Value = Data ? Data->PassiveSkill_GetValue(PassiveSkillType_) : 0;
		return FText::AsCultureInvariant(FString::Printf(TEXT("%d"), int32(Value)));
	}
	// The player data gives a fraction: 0.007 becomes 0.7 and prints as "0.70%".
	const float Percent = Data ? float(Data->PassiveSkill_GetPercent(PassiveSkillType_)) * 100.0f : 0.0f;
	return FText::AsCultureInvariant(FString::Printf(TEXT("%.2f%%"), double(Percent)));
}

FText UData_Passive::GetName_Text(bool bWithLevel) const
{
	FText Name;
	if (SkillRow_)
	{
		// The row wins over the group when both are set, so the awaken level picks the name only
		// for a record without a row.
		Name = UStringMgr::GetSkillName(SkillRow_->SkillID);
	}
	else if (AwakenGroup_)
	{
		const int32 Awaken = GetSkillAwakenLevel();
		// Row 1 gives the name when no level is asked for or the player's awaken level is 0;
		// otherwise the row at that awaken level does.
		const FSkillRow* Row = AwakenGroup_->TableMap.Find(bWithLevel && Awaken != 0 ? Awaken : 1);
		if (!Row)
		{
			return FText::FromString(TEXT("NoName"));
		}
		Name = UStringMgr::GetSkillName(Row->SkillID);
	}
	else
	{
		return FText::FromString(TEXT("NoName"));
	}
	if (!bWithLevel)
	{
		return Name;
	}
	const UQVPlayerDataManager* Data = PlayerData();
	// Without a group the level reads as 0, so a record with only a row ends in "[0]".
	const int32 Level = AwakenGroup_ && Data ? Data->Common_GetLevel(EEquipType::Skill, GroupSkillID()) : 0;
	return FText::Format(FText::FromString(TEXT("{0} [{1}]")), FFormatOrderedArguments{Name, FText::AsNumber(Level)});
}
