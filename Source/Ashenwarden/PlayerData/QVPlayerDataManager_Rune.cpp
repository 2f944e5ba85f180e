// Runes: what the owned runes give the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

double UQVPlayerDataManager::Rune_GetStat(ERuneStat) const { return 0.0; }
