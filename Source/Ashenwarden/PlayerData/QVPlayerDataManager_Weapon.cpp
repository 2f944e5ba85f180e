// Weapons: what the equipped and owned weapons give the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

double UQVPlayerDataManager::Weapon_GetStat(EWeaponStat) { return 0.0; }
