// qv.Dev.Weaken: the hero weakened on purpose, so that a fight it would win can be lost (a war
// lost and retried, a defeat's screens). `qv.Dev.Weaken <percent>` holds the hero's attack power,
// magic power and health at that percent of its own figures, for the hero of every level until
// `qv.Dev.Weaken off` gives the hero its figures back. The player's record is not changed.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwHeroWeakenDev
{
	extern const TCHAR* const WeakenHelp;
	void WeakenCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);

	// The percent held (100: the hero is not weakened).
	int32 GetPercent();
}
