// Advancement: the reached advancement level and the factor it gives the hero's figures (1 until
// advanced).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"

double UQVPlayerDataManager::Advancement_GetPercent() const { return 1.0; }

int32 UQVPlayerDataManager::Advancement_GetLevel() const { return GetGameData().ContentInfo_.AdvancementLevel; }
