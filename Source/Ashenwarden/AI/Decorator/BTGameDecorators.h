// The game's behaviour-tree decorator classes, so that tree assets can name them.
#pragma once

namespace AwGameAINodes
{
	// Registers every decorator class by name (the program and tests call it before loading trees).
	void RegisterDecoratorClasses();
}
