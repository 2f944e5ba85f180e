// Skills: the stats the equipped skills give the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Core/BattleEnums.h"

float UQVPlayerDataManager::Skill_GetStat(EBSkillStat) const { return 0.0f; }

int32 UQVPlayerDataManager::Skill_GetLearCount() const { return 0; }

int32 UQVPlayerDataManager::Skill_GetAwakeCount() const { return 0; }

int32 UQVPlayerDataManager::Skill_GetTotalLevel() const { return 0; }
