// Player awakening: what the awaken level gives the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

double UQVPlayerDataManager::Awaken_GetStat(EAwaken_Stat) const { return 0.0; }
