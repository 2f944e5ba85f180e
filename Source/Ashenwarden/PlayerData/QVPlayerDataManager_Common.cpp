// Common growth of every owned-item kind (the cost curve is not in yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

int64 UQVPlayerDataManager::Common_GetLevelUpCost(int32, int32) const { return 0; }
