// ABattleGameMode: the game mode of the battle levels, as a type for those that ask whether the
// running mode is one (the battle HUD's binding). Its stage loop comes with the battle modes.
#pragma once

#include "Engine/Framework/GameFramework.h"

class ABattleGameMode : public AGameModeBase
{
	AW_CLASS(ABattleGameMode, AGameModeBase)
};
