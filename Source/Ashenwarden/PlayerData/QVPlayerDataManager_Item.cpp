// Items: the operations every reward, price and recipe goes through (no category handled yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

bool UQVPlayerDataManager::Item_AddCount(int32, const QVUnitCount&, const FString&) { return false; }

bool UQVPlayerDataManager::Item_SubCount(int32, const QVUnitCount&, const FString&) { return false; }

bool UQVPlayerDataManager::Item_SetCount(int32, const QVUnitCount&, const FString&) { return false; }

bool UQVPlayerDataManager::Item_GetCount(QVUnitCount&, int32) const { return false; }

int32 UQVPlayerDataManager::Item_CompareCount(int32, const QVUnitCount&) const { return 0; }
