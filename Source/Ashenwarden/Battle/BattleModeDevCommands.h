// The developers' console commands of a running battle level, and the kill order they place. They
// exist only in builds with AW_DEVELOPMENT_TOOLS; their server requests stay refused unless the
// developer setting bAllowDeveloperRequests is on (the server manager's gate).
//
//   MonsterDeath <count>          simulated monster kills, at most 10000 a frame
//   LevelUp <levels>              adds the experience of each next level
//   AddItemID <item> <count>      adds a decimal amount of the item, recorded as a drop
//   PVP                           asks the server to enter the PvP stage
//   ResetWeek, ResetMonth, ResetForever   the server's period resets
//   FullSet                       every listed item at its cheat amount, then the server's full set
//   AddLtp <product>              opens a limited-time product
//   PST <seconds>                 the power-saving check time
//   CopyChar <player id>          the server's character copy
//   RPInfo                        the server's player refresh
//   OfflineReward                 a fixed offline-reward answer, as if the server had sent it
//   Fps <rate>                    caps the frame rate (0: no cap)
//   AllSetSkill, AllSetPassive    every skill (attack and active, or passive) to its last awaken level
//   TestReward [kind]             the occupation war's result popup, as after a won war
//
// Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class ABattleGameMode;

namespace AwBattleDevCommands
{
	// The most kills one frame of the kill order simulates.
	constexpr int64 MaxKillsPerFrame = 10000;

	// The kill order's step at the end of the mode's frame (the mode runs it while an order is
	// pending): min(count, 10000) kills of the stage's first monster at the hero (gold rate 1,
	// silent), then the idle sync. Without a stage row the order waits.
	void KillOrderStep(ABattleGameMode& Mode);
	// Whether the commands are part of this build.
	bool AreAvailable();
}
