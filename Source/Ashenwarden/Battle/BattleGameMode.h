// ABattleGameMode: the base of the battle levels' game modes. Here only the type, which the HUD and
// the player data test the world's game mode against; the stage run comes with the battle modes.
#pragma once

#include "Engine/Framework/GameFramework.h"

class ABattleGameMode : public AGameMode
{
	AW_CLASS(ABattleGameMode, AGameMode)
};
