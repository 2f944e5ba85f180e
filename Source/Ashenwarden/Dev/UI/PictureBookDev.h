// The development view of the picture book and the other player's info: ctrl.dump sections
// "userinfo" (the profile last received and its item and skill records), "collection" (the booties
// and the equipment, class and soul sets with the factor each stat gets) and "monsterbook" (the
// monster records as the detail shows them), and the commands that act as a player would:
// ctrl.userinfo asks the server for a ranked player's profile, ctrl.collection.reg registers a
// booty (one collection level) and sends it with the idle sync; ui.picture opens the booty list or
// the monster book.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwPictureBookDev
{
	// Adds the sections to ctrl.dump and registers the commands (once).
	void Register();
}
