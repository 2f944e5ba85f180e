// Classes (armours): what the equipped and owned classes give the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

double UQVPlayerDataManager::Class_GetStat(EClassStat) { return 0.0; }
