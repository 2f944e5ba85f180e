// The game's behaviour-tree task classes, so that tree assets can name them.
#pragma once

namespace AwGameAINodes
{
	// Registers every task class by name (the program and tests call it before loading trees).
	void RegisterTaskClasses();
}
