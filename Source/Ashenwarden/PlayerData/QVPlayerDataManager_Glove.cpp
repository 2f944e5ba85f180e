// Gloves: what the owned gloves give the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

double UQVPlayerDataManager::Glove_GetStat(EGloveStat) const { return 0.0; }
