// The development layer's console commands: each shows one feature of the game in a run (a
// test world of its own or the running one) and prints what happened. They exist only in builds
// with the development tools; the program registers them at start.
#pragma once

namespace AwDevCommands
{
	// Registers every command of the layer (once; later calls do nothing).
	void Register();
}
