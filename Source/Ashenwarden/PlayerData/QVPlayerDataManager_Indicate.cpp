// Red dots: the indicator sweep of every client tick (nothing indicated yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void UQVPlayerDataManager::Indicate_CheckAll() {}
