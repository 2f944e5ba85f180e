// Souls: what the equipped and owned souls give the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

double UQVPlayerDataManager::Soul_GetStat(ESoulStat) const { return 0.0; }
