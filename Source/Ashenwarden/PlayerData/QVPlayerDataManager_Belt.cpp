// Belts: what the owned belts give the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

double UQVPlayerDataManager::Belt_GetStat(EBeltStat) const { return 0.0; }
