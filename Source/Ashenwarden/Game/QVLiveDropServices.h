// The drop seam answered from the live game: drops spawned through the level's spawn object, the
// client's drop log and the HUD's gold position. The game instance installs it while it is up (see
// IQVDropServices).
#pragma once

#include "Ashenwarden/Core/QVDropServices.h"

IQVDropServices& GetLiveDropServices();
