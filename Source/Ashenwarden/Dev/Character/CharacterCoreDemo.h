// The developer console's look at the character core: a buff and a crowd-control effect applied to
// a test character of its own (a status, a buff and a crowd-control component on a plain actor),
// ticked on simulated time with every change of its figures reported.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwCharacterCoreDemo
{
	// The console's form: <buff id> <seconds> [crowd-control state] — the buff's row from the buff
	// table, lasting the seconds; the state (Flame by default) lasts as long, dealing damage every
	// second. Ticks at 0.25 s to one second past the end and reports the changes.
	extern const TCHAR* const BuffHelp;
	void BuffCommand(const TArray<FString>& Args, TFunction<void(const FString& Line)> Report);
}

namespace AwCharacterCoreDemo
{
	// The console's form: [level] [rounds] — a hero and a monster taken from a character pool on the
	// level (stage_Forest by default) fight on their attack montages until the monster dies and goes
	// back to its pool, as many rounds as asked (2 by default) on the same two actors; prints the
	// states, every hit with its damage and the remaining health, the death and the hand-back.
	extern const TCHAR* const FightHelp;
	void FightCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
