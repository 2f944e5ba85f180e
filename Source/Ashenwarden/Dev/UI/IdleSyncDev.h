// The development command that sends an idle sync now, as the countdown would, and prints the status
// snapshot the request carries: qv.Dev.IdleSync. It prints "stats" to "stats4" and "mm", or that the
// body holds none (no hero's status held), or why nothing went out.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwIdleSyncDev
{
	extern const TCHAR* Help;
	// Registers qv.Dev.IdleSync (once).
	void Register();
	// Runs it; false (with the reason printed) when no idle sync went out.
	bool IdleSyncCommand(const TFunction<void(const FString&)>& Print);
}
