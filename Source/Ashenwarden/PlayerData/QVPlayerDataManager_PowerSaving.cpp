// Power saving: the automatic switch after a while without a touch in a story stage.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void UQVPlayerDataManager::AutoPowerSavingProcess(float) {}
