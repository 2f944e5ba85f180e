// core.dump, the battle's shared operations as counted since start: spawns by kind, the shared
// pools' hand-outs and returns, range searches and range hits with the last targets, instant
// damages and the battle sounds the caps refused. The end-of-run report prints it too.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwCombatCoreDump
{
	extern const TCHAR* const DumpHelp;
	void DumpCommand(UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
