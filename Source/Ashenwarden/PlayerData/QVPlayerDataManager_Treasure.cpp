// Treasures: the whole-step multiplier of the three treasure kinds; 1 without treasures.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

QVUnitInt UQVPlayerDataManager::Treasure_GetStatAll(ERuneStat) const { return QVUnitInt::FromInt64(1); }
