// Passive skills: the passive skills of the skill table seen by kind (EPassiveSkill). Their levels
// live in the player's skill records; here they become flat values and percentages.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Passive skills have the ids from here on; the active skills the ones below.
	constexpr int32 FirstPassiveSkillID = UQVPlayerDataManager::LastActiveSkillID + 1;
}

int32 UQVPlayerDataManager::PassiveSkill_GetSkillID(EPassiveSkill Kind)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const int32 ID = Tables ? Tables->FindSkillID_ByPassiveSkill(Kind) : 0;
	// Zero stands for "no such skill", and any id below 1 is folded into it, so callers can test
	// the id as a plain condition.
	return ID >= 1 ? ID : 0;
}

int32 UQVPlayerDataManager::PassiveSkill_GetLevel(EPassiveSkill Kind) const
{
	const int32 ID = PassiveSkill_GetSkillID(Kind);
	// A negative level counts as 0, so a passive can never lower a stat through the two methods
	// below.
	return ID ? FMath::Max(GetGameData().GetSkillLevel(ID), 0) : 0;
}

// The flat bonus grows linearly with the level: HP at level 12 gives 12 times 1000, so 12000.
// Percentage kinds fall to the default and give 0; they belong to PassiveSkill_GetPercent.
int64 UQVPlayerDataManager::PassiveSkill_GetValue(EPassiveSkill Kind) const
{
	int32 PerLevel = 0;
	switch (Kind)
	{
	case EPassiveSkill::MP:
	case EPassiveSkill::Accuracy: PerLevel = 3; break;
	case EPassiveSkill::Dodge: PerLevel = 2; break;
	case EPassiveSkill::AttackPower:
	case EPassiveSkill::MagicPower: PerLevel = 40; break;
	case EPassiveSkill::HP: PerLevel = 1000; break;
	case EPassiveSkill::HP_Regen: PerLevel = 100; break;
	default: return 0;
	}
	// One factor is widened first, so the product of two 32-bit numbers cannot overflow.
	return int64(PerLevel) * PassiveSkill_GetLevel(Kind);
}

// The result is a fraction, not a number of percent: HP_P at level 4 is 4 times 2.5 percent,
// returned as about 0.1. Flat kinds give 0.
double UQVPlayerDataManager::PassiveSkill_GetPercent(EPassiveSkill Kind) const
{
	float PerLevel = 0.0f;
	switch (Kind)
	{
	case EPassiveSkill::AttackPower_P:
	case EPassiveSkill::MagicPower_P:
	case EPassiveSkill::CriticalDamage_P:
	case EPassiveSkill::FatalDamage_P:
	case EPassiveSkill::SuperCriticalDamage_P: PerLevel = 1.0f; break;
	case EPassiveSkill::HP_P:
	case EPassiveSkill::HP_Regen_P: PerLevel = 2.5f; break;
	case EPassiveSkill::CriticalChance_P:
	case EPassiveSkill::FatalChance_P:
	case EPassiveSkill::SuperCriticalChance_P: PerLevel = 0.1f; break;
	case EPassiveSkill::Exp_P:
	case EPassiveSkill::Gold_P: PerLevel = 0.2f; break;
	default: return 0.0;
	}
	// The arithmetic stays in single precision and is widened only at the end, so the double
	// carries float rounding.
	return double(float(PassiveSkill_GetLevel(Kind)) * PerLevel * 0.01f);
}

// The cost is the grade of the row for the skill's present awaken level, but at least 1. The
// second parameter is ignored. A 0 means that the player's record or the row was not found, not
// that the level is free.
int32 UQVPlayerDataManager::Passive_GetLevelUpCost(int32 SkillID, int32) const
{
	const FSkillInfo* Info = GetGameData().SkillInfos_.Find(SkillID);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FSkillRow* Row = Info && Tables ? Tables->SkillTable_Find_BySkillID(SkillID, Info->AwakenLevel) : nullptr;
	return Row ? FMath::Max(Row->Grade, 1) : 0;
}

int32 UQVPlayerDataManager::Passive_GetLearCount() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return 0;
	}
	const TMap<int32, FSkillInfo> Skills = GetGameData().SkillInfos_;
	int32 Count = 0;
	for (const auto& Pair : Skills)
	{
		// The row of awaken level 1 is used only to learn the skill's type; whether it counts as
		// learnt depends on the player's own AwakenLevel.
		const FSkillRow* Row = Tables->SkillTable_Find_BySkillID(Pair.Key, 1);
		if (!Row)
		{
			return 0;
		}
		if (Row->SkillType == ESkillType::Passive && Pair.Value.AwakenLevel > 0)
		{
			++Count;
		}
	}
	// The count itself: the guide quest's learning step compares it with its goal.
	return Count;
}

bool UQVPlayerDataManager::PassiveSkill_AddLevel(EPassiveSkill Kind, int32 N)
{
	const int32 ID = PassiveSkill_GetSkillID(Kind);
	// An unknown kind stops at the id and adds nothing; any answer other than AddLevel_Done is
	// reported as false.
	return ID && Common_AddLevel(EEquipType::Passive, ID, N) == AddLevel_Done;
}

int32 UQVPlayerDataManager::PassiveSkill_GetMaxLevel(EPassiveSkill Kind) const
{
	const int32 ID = PassiveSkill_GetSkillID(Kind);
	return ID ? Common_GetMaxLevel(EEquipType::Passive, ID) : 0;
}

// ---- Red dots ----------------------------------------------------------------------------------

bool UQVPlayerDataManager::Passive_LevelUp_CheckIndicate(int32 SkillID) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// One point is the least a level can cost, so this turns away a player without points before
	// any record is looked up. The real cost is tested at the end: a grade 3 passive with 2 points
	// passes here and fails there.
	if (SkillID < FirstPassiveSkillID || !Tables || !Money_Spend_If(EMoneyKind::SKILL_POINT, QVUnitCount(1)))
	{
		return false;
	}
	// Read without adding: a passive the player has never touched is simply not learnt.
	const FCommonInfo* Info = GetGameData().GetCommonInfo(EEquipType::Passive, SkillID, false);
	if (!Info || Info->AwakenLevel == 0 || !Tables->SkillTable_FindAwakenGroup(SkillID))
	{
		return false;
	}
	if (Info->Level >= Common_GetMaxLevel(EEquipType::Passive, SkillID))
	{
		return false;
	}
	return Money_Spend_If(EMoneyKind::SKILL_POINT, QVUnitCount(int64(Passive_GetLevelUpCost(SkillID))));
}

bool UQVPlayerDataManager::Passive_CheckIndicate() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// Without a single skill point no dot is shown at all, and this also holds back the awakening
	// check below.
	if (!Tables || !Money_Spend_If(EMoneyKind::SKILL_POINT, QVUnitCount(1)))
	{
		return false;
	}
	for (const auto& Pair : Tables->SKillAwakenGroup_GetAll())
	{
		const FSkillAwakenGroup& Group = Pair.Value;
		// The awaken groups hold active skills too; their ids lie below the first passive id.
		if (Group.SkillID < FirstPassiveSkillID)
		{
			continue;
		}
		if (Passive_LevelUp_CheckIndicate(Group.SkillID))
		{
			return true;
		}
		// The loop only fetches the first entry of the map and always leaves after it. An empty
		// map is passed over without a special case.
		for (const auto& First : Group.TableMap)
		{
			if (First.Value.SkillType == ESkillType::Passive && Skill_IsAbleToAwakeLevelUp2(First.Value.SkillID) == ECommonErrCode::Success)
			{
				return true;
			}
			break;
		}
	}
	return false;
}
