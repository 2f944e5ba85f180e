// qv.Dev.Spawn: a stage's spawns without playing it. The stage's level is loaded into a world of
// its own beside the running one, the stage manager serves that stage meanwhile (and its own stage
// again after), each spawn zone spawns as the battle would, and the zones' monsters (id, position)
// and the live count are reported, one line each.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwSpawnDemo
{
	// <stage id> [seconds]: 101 by default; the world is ticked for the seconds (at most 60) first.
	extern const TCHAR* const SpawnHelp;
	void SpawnCommand(const TArray<FString>& Args, UWorld* RunningWorld, const TFunction<void(const FString& Line)>& Report);
}
