// The growth simulation's seam answered from the live game: the world's time dilation and the
// hero of the level. The game instance installs it while it is up (see IQVAutoGrowUpServices).
#pragma once

#include "Ashenwarden/Manager/QVAutoGrowUp.h"

IQVAutoGrowUpServices& GetLiveAutoGrowUpServices();
