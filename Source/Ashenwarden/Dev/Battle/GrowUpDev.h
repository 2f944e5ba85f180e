// The development command that switches the growth simulation: qv.Dev.GrowUp 0|1. On (1) the
// simulation plays and grows the hero by itself at accelerated time; off (0) it logs what it grew.
// It switches on only with developer requests allowed (Server:bAllowDeveloperRequests).
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwGrowUpDev
{
	extern const TCHAR* Help;
	// Registers qv.Dev.GrowUp (once).
	void Register();
	// Runs it; false (with the usage printed) without a 0 or 1 or without the simulation.
	bool GrowUpCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print);
}
