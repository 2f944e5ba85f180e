// Added abilities of the skills and of the advancement (none rolled yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

float UQVPlayerDataManager::Skill_GetAddAbilityStat(EAddAbilityKind) const { return 0.0f; }

float UQVPlayerDataManager::Advancement_GetAddAbilityStat(EAddAbilityKind) const { return 0.0f; }
