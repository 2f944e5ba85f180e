#include "Ashenwarden/UI/Artifact/WS_ArtifactList.h"
