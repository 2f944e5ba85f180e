// Generic equipment: the operations every equipment family shares (the level-up check answers
// "something left" until the rule is in).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

bool UQVPlayerDataManager::Common_NoItemToLevelUp(EEquipType) const { return true; }
