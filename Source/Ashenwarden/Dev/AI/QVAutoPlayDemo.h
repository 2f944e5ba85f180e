// qv.Dev.AutoPlay: the hero's auto-play on the forest stage. The hero (from the team manager, run
// by its auto-play controller on the player tree) and a few monsters (run by the monster tree)
// fight in a world of their own; one line per simulated second gives the hero's target, how far
// it moved, its attacks and the kills so far.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwAutoPlayDemo
{
	extern const TCHAR* const AutoPlayHelp;
	// qv.Dev.AutoPlay [seconds, 20] [monsters, 4] [monster id, 101]
	void AutoPlayCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
