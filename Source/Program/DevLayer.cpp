// Built into the program with the development tools alone: the Dev layer's console commands
// register as the program starts, beside the game's own.
#include "Ashenwarden/Dev/DevCommands.h"

namespace
{
	[[maybe_unused]] const bool GDevCommandsRegistered = (AwDevCommands::Register(), true);
}
