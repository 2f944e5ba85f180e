// Passive skills: what the learnt passives give the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

int64 UQVPlayerDataManager::PassiveSkill_GetValue(EPassiveSkill) const { return 0; }

double UQVPlayerDataManager::PassiveSkill_GetPercent(EPassiveSkill) const { return 0.0; }

int32 UQVPlayerDataManager::Passive_GetLearCount() const { return 0; }
