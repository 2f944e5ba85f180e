// Equipment collection: the whole-step multiplier of the collected sets; 1 without a collection.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Core/TableDefs.h"

QVUnitInt UQVPlayerDataManager::Collection_Equip_GetStat_Percent(ECollectionEquip_Stat) const { return QVUnitInt::FromInt64(1); }
