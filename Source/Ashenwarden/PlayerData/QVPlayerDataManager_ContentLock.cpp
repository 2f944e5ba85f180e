// Content locks (every content open for now).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

bool UQVPlayerDataManager::IsOpenContents(EOpenContent, const FString&) const { return true; }
