// The monster and boss seam answered from the live game: the game instance's forced target and
// health-bar class, and the team manager's hero. The game instance installs it while it is up (see
// IQVMonsterBattleServices).
#pragma once

#include "Ashenwarden/Character/QVMonsterBattleServices.h"

IQVMonsterBattleServices& GetLiveMonsterBattleServices();
