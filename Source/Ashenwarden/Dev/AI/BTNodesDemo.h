// qv.Dev.AiNodes: the game's decorators and tasks on a tiny tree. On a forest level of its own
// world a monster under a battle AI controller runs the tree against a standing hero, who dies
// half-way: a first-spawn branch (random roll, the wait cleared), an attack branch (enemy in range
// and attackable: the attack state), a chase branch (move to the enemy) and a patrol branch (a point
// 300 units to the monster's right).
// Every change of a node's result is printed with its time, then one line per node with its
// description and its results.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwBTNodesDemo
{
	// The console's form: [seconds, 6] [hero distance, 600].
	extern const TCHAR* const AiNodesHelp;
	void AiNodesCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
