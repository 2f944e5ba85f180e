// The equipment and summon controllers from the console, on the real player data and server
// manager: their ctrl.dump sections (the families' records, the last summon of a family, the
// store's summon offers) and the commands that run a controller's main operations:
//   ctrl.summon <family> <summon kind>   the offer checked, the summon sent, the answer revealed
//   ctrl.allupgrade <family> <target id> [merge]   the all-upgrade preview (marks, yield), or the
//                                        merge followed by the idle sync
//   ctrl.prize.claim <family> <step>     the summon bonus item of a step claimed (2310)
//   ctrl.soul.mount <id> [release], ctrl.artifact.levelup <id>, ctrl.rune.levelup <id> [levels]
// Families: weapon, class, accessory, glove, belt.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"

class UCtrl_Def_Summon;

namespace AwEquipCtrlDemo
{
	// The family of the last summon ctrl.summon sent (weapon before any), and its summon controller.
	ESummonItemKind LastSummonKind();
	UCtrl_Def_Summon* SummonController(ESummonItemKind Kind);

	// Adds the ctrl.dump sections and registers the commands (once).
	void Register();
}
