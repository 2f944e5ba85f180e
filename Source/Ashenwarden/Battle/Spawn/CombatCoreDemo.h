// The developer commands of the battle's shared operations:
//   core.dump: spawns by kind, the shared pools' hand-outs and returns, range searches and range
//              hits with the last targets, instant damages and the battle sounds the caps refused.
//   qv.Dev.HitRange [level]: a hero and a ring of monsters on the forest stage; range hits of each
//              shape kind (and a swept sphere) land on them and the targets are printed.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UWorld;

namespace AwCombatCoreDemo
{
	extern const TCHAR* const DumpHelp;
	extern const TCHAR* const HitRangeHelp;
	void DumpCommand(UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
	void HitRangeCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report);
}
