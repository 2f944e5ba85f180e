// The developer console's look at the character core: a buff and a crowd-control effect applied to
// a test character of its own (a status, a buff and a crowd-control component on a plain actor),
// ticked on simulated time with every change of its figures reported.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwCharacterCoreDemo
{
	// The console's form: <buff id> <seconds> [crowd-control state] — the buff's row from the buff
	// table, lasting the seconds; the state (Flame by default) lasts as long, dealing damage every
	// second. Ticks at 0.25 s to one second past the end and reports the changes.
	extern const TCHAR* const BuffHelp;
	void BuffCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);
}
