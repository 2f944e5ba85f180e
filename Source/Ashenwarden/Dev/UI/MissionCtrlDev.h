// The crafting, mission-pass, assignment and guide-quest controllers from the console, on the real
// player data and server manager: their ctrl.dump sections (making, missionpass, assignment,
// guidequest) and the commands that act as the screens and the HUD would:
//   ctrl.craft <recipe id>    the recipe checked again and crafted through the idle sync
//   ctrl.pass.claim <kind> <id>  a mission-pass step claimed (the pass checked) and sent
//   ctrl.assignment.claim <id>  a reached assignment claimed through the idle sync
//   ctrl.guidequest           one HUD step: a quest whose goal is met becomes Complete; a Complete
//                             quest is claimed (Finish), its id sent with the idle sync
#pragma once

namespace AwMissionCtrlDev
{
	// Adds the ctrl.dump sections and registers the commands (once).
	void Register();
}
