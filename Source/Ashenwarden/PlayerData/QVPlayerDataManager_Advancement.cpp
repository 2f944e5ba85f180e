// Advancement: the factor the reached advancement gives the hero's figures (1 until advanced).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

double UQVPlayerDataManager::Advancement_GetPercent() const { return 1.0; }
