// Booties: what the owned booties give the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

double UQVPlayerDataManager::Booty_GetStat(EBootyStat) const { return 0.0; }
