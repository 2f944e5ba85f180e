// Assignments: the counted daily and repeated tasks (not counted yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Core/TableDefs.h"

void UQVPlayerDataManager::Assignment_AddCount(EAssignmentKind, int32) {}

void UQVPlayerDataManager::Assignment_NewDay() {}
