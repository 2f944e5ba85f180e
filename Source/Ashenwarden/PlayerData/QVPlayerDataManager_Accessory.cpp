// Accessories: what the owned accessories give the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

double UQVPlayerDataManager::Accessory_GetStat(EAccessoryStat) const { return 0.0; }
