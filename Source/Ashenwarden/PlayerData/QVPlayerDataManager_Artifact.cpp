// Artifacts: what the owned artifacts give the hero (nothing yet).
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemEnums.h"

double UQVPlayerDataManager::Artifact_GetStat(EArtifactStat) const { return 0.0; }
