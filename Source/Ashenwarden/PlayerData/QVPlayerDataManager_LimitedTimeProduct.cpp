// Limited-time products: offers opened by reaching a stage or a level (none offered yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void UQVPlayerDataManager::LimitedTimeProduct_CheckAfterEnable(ELimitedTimeProductKind, int32) {}
