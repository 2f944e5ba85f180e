// Passive skills: the passive skills of the skill table seen by kind (EPassiveSkill). Their levels
// live in the player's skill records; here they become flat values and percentages.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/TableManager.h"

int32 UQVPlayerDataManager::PassiveSkill_GetSkillID(EPassiveSkill Kind)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const int32 ID = Tables ? Tables->FindSkillID_ByPassiveSkill(Kind) : 0;
	return ID >= 1 ? ID : 0;
}

int32 UQVPlayerDataManager::PassiveSkill_GetLevel(EPassiveSkill Kind) const
{
	const int32 ID = PassiveSkill_GetSkillID(Kind);
	return ID ? FMath::Max(GetGameData().GetSkillLevel(ID), 0) : 0;
}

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
	return int64(PerLevel) * PassiveSkill_GetLevel(Kind);
}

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
	return double(float(PassiveSkill_GetLevel(Kind)) * PerLevel * 0.01f);
}
