// Stat training: the trained stats' levels and what they give the hero. Nothing is trained yet, so
// every stat gives nothing.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

int32 UQVPlayerDataManager::Enhance_GetLevel(EEnhanceLevel) const { return 0; }

int64 UQVPlayerDataManager::Enhance_GetValue(EEnhanceLevel, int32) const { return 0; }

double UQVPlayerDataManager::Enhance_GetPercent(EEnhanceLevel, int32) const { return 0.0; }
