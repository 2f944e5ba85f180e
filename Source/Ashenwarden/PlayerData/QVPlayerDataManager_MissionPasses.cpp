// Mission passes: the pass ladders (not renewed yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void UQVPlayerDataManager::MissionPasses_NewDay() {}
