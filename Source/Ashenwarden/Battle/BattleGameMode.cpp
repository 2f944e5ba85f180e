#include "Ashenwarden/Battle/BattleGameMode.h"
