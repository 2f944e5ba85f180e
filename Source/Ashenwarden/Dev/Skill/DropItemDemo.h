// The developer console's look at drops: a monster killed on the forest level drops, each drop
// hops, the hero picks one up by touching it, the pet fetches another and the rest are left to go
// back after their life span; the acquire effects fly to whoever picked up. One line per event.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwDropDemo
{
	// The console's form: [monster id] — 103 (ForestWolf) by default, on the level stage_Forest.
	extern const TCHAR* const DropsHelp;
	void DropsCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
