// Rewards the server hands out unasked, and the queue of their popups.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void UQVPlayerDataManager::RewardPopupProcess(float) {}
