// qv.Dev.Shadow: the hero's shadow on the forest stage, in a world of its own: a hero and its
// shadow from the team manager, a monster in front of the hero; every time the shadow shows up at
// the hero and attacks, and every time it vanishes with its next allowed time, is printed.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwShadowDemo
{
	// The console's form: [seconds, 25].
	extern const TCHAR* const ShadowHelp;
	void ShadowCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
