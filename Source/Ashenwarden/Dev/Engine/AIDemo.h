// A behaviour tree run for show: the developer console's way to see a tree, its blackboard and its
// services at work on a controller in a running game.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwAIDemo
{
	// Loads the tree, spawns a pawn possessed by a controller whose brain runs it (seeded stream),
	// and a "Player"-tagged target 600 units away, which dies halfway through. Reports the start,
	// every change of the active branch with the world time, the pawn's X and the blackboard's
	// "Target", and the end; after Seconds of world time the three actors go. False (with a
	// report) without a world or with a tree that does not load or cannot run.
	bool RunTree(UWorld* World, const FString& TreePath, float Seconds, int32 Seed, TFunction<void(const FString& Line)> Report);

	// The console's form: [tree path] [seconds] [seed] (the monster's tree for 4 s, seed 1 without
	// them), on the running world.
	extern const TCHAR* const RunTreeHelp;
	void RunTreeCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);
}
