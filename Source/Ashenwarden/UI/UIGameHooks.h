// What the message widgets ask of the game instance beyond IQVGameServices: the automatic-login flag
// a given-up reconnect sets. The game instance installs it (TQVServices<IQVUIGameHooks>); without
// it the flag is only logged.
#pragma once

#include "Ashenwarden/Core/QVServices.h"

class IQVUIGameHooks
{
public:
	virtual ~IQVUIGameHooks() = default;
	// The next login signs in without waiting for the player (bAutoLogin_BattleConnect_).
	virtual void SetAutoLogin_BattleConnect(bool bAutoLogin);
};
